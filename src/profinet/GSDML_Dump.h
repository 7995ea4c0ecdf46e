#pragma once
#include <string>

class TGSDML;

// The whole decoded tree as indented text, one line per field in reading order (attributes as
// "@Name", text references as "Name.TextId", absent children as "absent"). For golden tests and
// for looking into a description; the same declarations drive it as the reader.
std::string Dump_GSDML(const TGSDML& gsdml);
