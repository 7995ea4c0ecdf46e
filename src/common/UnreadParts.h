#pragma once
#include "platform/Xml.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <climits>
#include <functional>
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
    // Child elements of other names are written back as they stand: they are no loss. Not so an
    // element that holds one named as a child read here (Xml_Holds_Read_Name): it is no key of
    // another model but keys of this one out of place, told like any part not read.
    bool keepsOthers = false;
};

// The names of the child elements a shape reads, each also in other letter case or behind a
// prefix ("x:Key", "KEY" for "Key"): looked up at once, whatever the number of names.
class XmlReadNames {
public:
    XmlReadNames() = default;
    explicit XmlReadNames(const XmlShape& shape);
    explicit XmlReadNames(const QStringList& names);
    bool Names(const char* name) const;

private:
    void Add(const QByteArray& name);
    std::vector<QByteArray> lower_;  // sorted
};

// Whether an element holds, at any depth below it, an element of one of these names. Walked
// without recursion.
bool Xml_Holds_Read_Name(pugi::xml_node node, const XmlReadNames& names);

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
    // The texts, made only for the parts a message names (XmlUnreadParts::parts): a file may hold
    // millions of parts, and a message names its first ones.
    QString where = {};  // the path of the element holding it from the document element; empty: document level
    QString what = {};   // the element's or attribute's name, the comment or text as read
    // Attribute: the attribute read there that this one spells otherwise (in other letter case, or
    // behind a prefix: "enable", "x:Enable" for "Enable"); Element: likewise the child element
    // read there ("x:Key", "KEY" for "Key"); empty when it names none.
    QString reads = {};
    // The shape of the element holding it (none at document level), and that element's position
    // among the elements read through its parent's `each` (from 0; -1 when it is read by name).
    const XmlShape* holder = nullptr;
    int position = -1;
    // Known of every part, before any text of it is made:
    bool respells = false;        // Attribute, Element: it spells one read there otherwise (`reads`)
    int meant = -1;               // ... that one: its index in holder's attributes (Attribute) or children (Element)
    pugi::xml_attribute attribute = {};  // Attribute: the attribute itself
    bool holderReadsNone = false; // Attribute: the element holding it carries no attribute that is read
    pugi::xml_node node = {};     // the part (an attribute: the element that carries it)
};

inline constexpr int kXml_Unread_Kinds = 7;

// The parts of a file that its reader leaves out: every part counted, by kind; the first of them
// described, up to kMax_Unread_Described, for the message that tells them (Unread_Part_Lines).
inline constexpr int kMax_Unread_Described = 100;
struct XmlUnreadParts {
    std::vector<XmlUnreadPart> parts;  // the first parts, in document order
    int count = 0;                     // every part
    std::array<int, kXml_Unread_Kinds> kinds{};  // every part, by kind
    bool Any() const { return count > 0; }
    // Whether parts were counted past those described: a message then names the first and counts the others.
    bool Counts_More() const { return count > int(parts.size()); }
    // Whether the next part counted is described (it belongs in `parts`).
    bool Describes() const { return parts.size() < size_t(kMax_Unread_Described); }
    // Counts a part of that kind; the part itself is added to `parts` by the caller where Describes().
    void Count(XmlUnreadPart::Kind kind)
    {
        ++count;
        ++kinds[size_t(kind)];
    }
    // Counts the part, and keeps it where it is among the first.
    void Add(XmlUnreadPart part)
    {
        Count(part.kind);
        if (Describes()) parts.push_back(std::move(part));
    }
};

// The parts of doc that a reader of that shape leaves out, in document order; the inside of a
// part left out is not looked into (it is one part). Walked without recursion. Elements read by
// position show their position from 0 in the path ("Network/Device[2]").
XmlUnreadParts Xml_Unread_Parts(const pugi::xml_document& doc, const XmlDocShape& shape);

// The same, the parts sorted into sets by the caller: sort sees each part before any text of it is
// made (kind, holder, position, respells, holderReadsNone, node, valid while doc lives) and gives
// the sets it counts in, one bit each (set i: bit i; 0: none). Each set counts its parts and
// describes its first ones.
using XmlUnreadSort = std::function<unsigned(const XmlUnreadPart& part)>;
std::vector<XmlUnreadParts> Xml_Unread_Parts(const pugi::xml_document& doc, const XmlDocShape& shape, int sets,
                                             const XmlUnreadSort& sort);

// The lines of a message that tells the parts (Show_Warning shows the first lines and the rest
// under its details): one per part described, where (fileName at document level) and what; then,
// where the file holds more than were described, how many more of each kind. wholePaths: each
// where whole, for the details (two paths cut alike read the same).
QStringList Unread_Part_Lines(const TLangList& texts, const QString& fileName, const XmlUnreadParts& parts,
                              bool wholePaths = false);
// The lines of how many more of each kind there are than were described: kinds counted, described
// of them named one a line. Empty when every part was named.
QStringList Unread_More_Lines(const TLangList& texts, const std::array<int, kXml_Unread_Kinds>& kinds,
                              const std::array<int, kXml_Unread_Kinds>& described);
