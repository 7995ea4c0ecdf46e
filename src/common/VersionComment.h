#pragma once
#include <pugixml.hpp>

// Whether node is the comment that the program writes after a file's document element root, in
// its place and words: the first node after root (blanks aside), "SW_VERSION = " and a version
// number ("1.108"). Any other comment, one with more words or a second one, is the user's.
bool Is_Version_Comment(pugi::xml_node node, pugi::xml_node root);
