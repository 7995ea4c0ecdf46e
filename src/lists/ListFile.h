#pragma once
#include "platform/Xml.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// `Access_List_File`: the convention of every list file, apart from any grid.
//
//   <Root>                       document element, fixed per list
//     <Section>                  one per table (a path of nested sections, or none: rows under Root)
//       <row A="..." B="..."/>   one per listed row, attributes in a fixed order, texts as shown
//   </Root><!--SW_VERSION = x.yyy-->
//
// UTF-8, no declaration, no indentation. Readers take the document element as the root whatever
// its name and ignore the version comment.

// One table as written: where its rows go and the rows themselves (attribute name, text).
struct ListFileSection {
    QStringList path;  // section elements below the root, outermost first; empty: the root itself
    std::vector<std::vector<std::pair<QString, QString>>> rows;
};

// The bytes of a list file. Sections that share leading path elements share those elements (so
// nested sections of one parent stay together), in the order in which they are first named; a
// section is written even when it has no rows.
QByteArray List_File_Bytes(const QString& root, const QString& version, const std::vector<ListFileSection>& sections);

// The element of a section path below the root: at each level the first child element of that
// name. A null node when a level is missing; the root itself for an empty path.
pugi::xml_node List_File_Section(pugi::xml_node root, const QStringList& path);

// The rows of a section: its child elements, in order, whatever their names (comments and text
// between them are not rows).
std::vector<pugi::xml_node> List_File_Rows(pugi::xml_node section);

// An attribute of a row as the readers see it.
struct ListAttr {
    enum class State { Missing, Unreadable, Ok };
    State state = State::Missing;
    QString text;  // the value when Ok
};
// Unreadable: the attribute's bytes are not valid UTF-8 (nothing else can make one unreadable
// once the file is well-formed).
ListAttr List_File_Attr(pugi::xml_node row, const QString& name);
