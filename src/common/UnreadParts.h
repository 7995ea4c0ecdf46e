#pragma once
#include "platform/Xml.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <climits>
#include <utility>
#include <vector>

class TLangList;

// What a file's reader takes of an element. Our files are written whole from what their windows
// hold, so whatever a file holds beyond this is dropped when the window saves: it is found here,
// once for every such file, and the window tells it when it opens.
struct XmlShape {
    std::vector<QByteArray> attributes = {};  // the attributes read
    bool text = false;                   // its first text is read (a leaf)
    // Child elements read: the first of each of these names...
    std::vector<std::pair<QByteArray, const XmlShape*>> children = {};
    // ...or every child element whatever its name, up to eachMax of them (the others are not read
    // and are told by the reader as a whole).
    const XmlShape* each = nullptr;
    int eachMax = INT_MAX;
    // Child elements of other names are written back as they stand: they are no loss.
    bool keepsOthers = false;
};

struct XmlDocShape {
    QByteArray rootName = {};  // the document element read: the first of this name; empty: the first, whatever its name
    const XmlShape* root = nullptr;
    bool versionComment = false;  // comments "SW_VERSION = ..." at document level are the writer's own
};

// A part of a file that its reader leaves out. Blanks between elements are no part.
struct XmlUnreadPart {
    enum class Kind {
        Element,    // an element of a name not read there
        Second,     // a second element of a name of which only the first is read
        Attribute,  // an attribute not read
        Comment,
        Text,       // text where none is read (in an element that holds elements, or after a leaf's first text)
        Instruction,  // a processing instruction (what: its target and data); an XML declaration is none
        Doctype,      // a document type declaration (what: what follows "<!DOCTYPE")
    };
    Kind kind = Kind::Element;
    QString where;  // the path of the element holding it from the document element; empty: document level
    QString what;   // the element's or attribute's name, the comment or text as read
    // Attribute: the attribute read there that this one spells otherwise (in other letter case, or
    // behind a prefix: "enable", "x:Enable" for "Enable"); Element: likewise the child element
    // read there ("x:Key", "KEY" for "Key"); empty when it names none.
    QString reads;
    // The shape of the element holding it (none at document level), and that element's position
    // among the elements read through its parent's `each` (from 0; -1 when it is read by name).
    const XmlShape* holder = nullptr;
    int position = -1;
};

struct XmlUnreadParts {
    std::vector<XmlUnreadPart> parts;  // every part, in document order
    int count = 0;
    bool Any() const { return count > 0; }
};

// The parts of doc that a reader of that shape leaves out, in document order; the inside of a
// part left out is not looked into (it is one part). Walked without recursion. Elements read by
// position show their position from 0 in the path ("Network/Device[2]").
XmlUnreadParts Xml_Unread_Parts(const pugi::xml_document& doc, const XmlDocShape& shape);

// One line per part, for a message (Show_Warning shows the first lines and every line under its
// details): where (fileName at document level) and what. wholePaths: each where whole, for the
// details (two paths cut alike read the same).
QStringList Unread_Part_Lines(const TLangList& texts, const QString& fileName, const XmlUnreadParts& parts,
                              bool wholePaths = false);
