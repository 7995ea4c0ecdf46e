#pragma once
#include "platform/SafeSave.h"

#include <QString>
#include <pugixml.hpp>

// Our thin layer over pugixml for the project's own XML files.
enum class XmlLoadStatus { Ok, Missing, Malformed };

struct XmlLoadResult {
    XmlLoadStatus status = XmlLoadStatus::Missing;
    QString message;  // what went wrong, for the user; empty when Ok
    bool ok() const { return status == XmlLoadStatus::Ok; }
};

// Loads a file into doc (cleared first). A missing file and a file that is not well-formed are
// told apart so that callers can warn instead of silently overwriting a damaged file.
XmlLoadResult Load_Xml(const QString& path, pugi::xml_document& doc,
                       unsigned options = pugi::parse_default | pugi::parse_comments);

// The document element: the first element child of the document, whatever precedes it.
pugi::xml_node Xml_Root(const pugi::xml_document& doc);

// Serialises the way our files are written: UTF-8, no declaration, no indentation.
QByteArray Xml_Bytes(const pugi::xml_document& doc);

// Writes the document atomically (see Safe_Save). False with a reason when it could not.
bool Save_Xml(const pugi::xml_document& doc, const QString& path, QString* error = nullptr,
              SaveAccess access = SaveAccess::Default);

// Text of the child element `name` of `node` (empty when absent) as a QString.
QString Xml_Child_Text(pugi::xml_node node, const char* name);
inline QString Xml_Text(pugi::xml_node node) { return QString::fromUtf8(node.child_value()); }
inline QString Xml_Attr(pugi::xml_node node, const char* name)
{
    return QString::fromUtf8(node.attribute(name).value());
}

// Adds <name>text</name> below parent.
pugi::xml_node Xml_Add_Text_Child(pugi::xml_node parent, const char* name, const QString& text);
