#pragma once
#include "platform/SafeSave.h"

#include <QString>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

// Our thin layer over pugixml for the project's own XML files.
enum class XmlLoadStatus { Ok, Missing, Malformed };

// A file that names a single-byte encoding (Windows-1252, ISO-8859-1) while every byte of it above
// 0x7F belongs to well-formed UTF-8 (a declaration pasted into a file a UTF-8 editor saved): the
// encoding as the file names it, and its first text holding such bytes as read (under that name)
// and as UTF-8 gives it. The texts are read as the file names them; the reader tells the user.
struct XmlDeclaredOverUtf8 {
    QString encoding;
    QString asRead;
    QString asUtf8;
    bool found() const { return !asRead.isEmpty(); }
};

struct XmlLoadResult {
    XmlLoadStatus status = XmlLoadStatus::Missing;
    QString message;  // what went wrong, for the user; empty when Ok
    // The first text (element text, attribute value, name) whose bytes were not UTF-8 in a file
    // that names no other encoding, as read (Windows-1252); empty when there was none. The
    // reader tells the user: the file is written back as UTF-8.
    QString firstWindows1252;
    XmlDeclaredOverUtf8 declaredOverUtf8;
    bool ok() const { return status == XmlLoadStatus::Ok; }
    bool windows1252() const { return !firstWindows1252.isEmpty(); }
};

// How our readers parse: element text made only of blanks is data (a name "  " must read back
// as "  "), so it is kept where it is the element's only content; blanks between elements are
// still dropped. Comments, processing instructions and a document type declaration are kept in
// the document (the readers look up elements, so they read nothing of them) for the checks that
// tell what a save would drop; an XML declaration is not kept (the program writes none).
inline constexpr unsigned kXml_Read_Options =
    pugi::parse_default | pugi::parse_comments | pugi::parse_ws_pcdata_single | pugi::parse_pi | pugi::parse_doctype;

// Largest file a reader takes whole. Our project files and list files stay far below; a larger
// file is refused (with its name and size) rather than read into memory.
inline constexpr qint64 kXml_Max_Bytes = 32LL * 1024 * 1024;
// The small files: settings, communication parameters.
inline constexpr qint64 kXml_Small_Max_Bytes = 1024LL * 1024;

// The encoding that an XML declaration at the very start of the bytes names, as written there;
// empty when the bytes start with no declaration (a byte-order mark comes first, or there is
// none) or it names no encoding. The whole declaration is read, however long.
std::string Xml_Declared_Encoding(std::string_view bytes);

// The encoding the bytes themselves show: UTF-16 or UTF-32 (either byte order) by a byte-order
// mark or by a first "<" written so; UTF-8 otherwise (the declaration then decides, see Parse_Xml).
pugi::xml_encoding Xml_Unit_Encoding(std::string_view bytes);

// What the program makes of an encoding name (letter case aside). Unicode: none named, or UTF-8,
// -16, -32 (left to the byte-order mark and the parser); Ascii: a subset of UTF-8, read as UTF-8;
// Windows1252: decoded into UTF-8 before parsing, every name of ISO-8859-1 included (as browsers
// read it: Windows editors write their code page under that name, and its 0x80-0x9F never hold
// text); Other: not decoded.
enum class XmlEncodingKind { Unicode, Ascii, Windows1252, Other };
XmlEncodingKind Xml_Encoding_Kind(std::string_view name);

// The one reading rule of every XML file the program reads (settings, "ParGen.xml", the network
// file, the lists). Loads a file into doc (cleared first). A missing file and a file that cannot
// be read are told apart so that callers can warn instead of silently overwriting a damaged file.
// Only a regular file is read: a FIFO, a device or a folder in its place (also behind a link)
// counts as unreadable and is not opened for reading. A file larger than maxBytes, and one that
// holds a reference to the character U+0000, to half of a surrogate pair or beyond Unicode (which
// no text can carry: the parser would cut the text or change its letters), count as not
// well-formed, with the reason in the message.
// Encodings: the program decides, the parser is told and never guesses. UTF-16 and UTF-32 by
// the bytes (Xml_Unit_Encoding); otherwise by the whole declaration: a declared Windows-1252 or
// ISO-8859-1 is decoded (and where all its bytes read as UTF-8 too, declaredOverUtf8 says so);
// an encoding the program does not decode is refused by name only where the file holds a byte
// above 0x7F (ASCII reads the same under every such name). Bytes that are not UTF-8 in a file
// that names no other encoding stay in the document as they are: Xml_Text and Xml_Attr read such
// a text as Windows-1252 (the code page an 8-bit editor saves in), and firstWindows1252 names the
// first one for the warning. Refused as not well-formed, with the place, whatever the parser
// lets through: the faults of Xml_Tree_Fault and Xml_Text_Fault (an attribute twice, a character
// XML cannot hold, an entity used or that may be used: the program expands none). A document type
// declaration that declares entities no text uses is kept in the document as any other one (the
// readers tell it).
// Processing instructions (parse_pi) are added to the document after it is parsed, so that they
// change no text that it reads.
// Who looks for the faults of Xml_Tree_Fault: the loader, in a walk of its own, or the reader, in
// the pass it makes over the document anyway; such a reader runs Xml_Tree_Fault itself wherever
// its pass meets what the program does not write, and loads the file again (Loader) to refuse it.
enum class XmlTreeCheck { Loader, Reader };
XmlLoadResult Load_Xml(const QString& path, pugi::xml_document& doc, unsigned options = kXml_Read_Options,
                       qint64 maxBytes = kXml_Max_Bytes, XmlTreeCheck treeCheck = XmlTreeCheck::Loader);

// A fault of well-formedness that the parser lets through, said for a person: the part at fault
// ("the element \"Device\"", "row 2 of \"S\", attribute \"M\",", "the document type declaration",
// "the file"), what it does ("holds the attribute \"Name\" twice"), and where: the offset in the
// text as the parser read it (UTF-8) and, for a fault found in a parsed tree, the node (which
// lives as long as that document).
struct XmlFault {
    QString part;
    QString what;
    pugi::xml_node node;
    ptrdiff_t offset = -1;
    bool found() const { return !what.isEmpty(); }
};

// In a parsed document (its document type declaration kept): an attribute twice on one element,
// and a document type declaration that may use entities (a parameter entity, an entity used in
// a declaration, an entity declared beside an external subset). An entity declared and never
// used is no fault. Walked without recursion.
XmlFault Xml_Tree_Fault(const pugi::xml_document& doc);

// In the bytes as the parser is given them (encoding as it is told): half of a surrogate pair or
// a value beyond Unicode in UTF-16/32; a character XML 1.0 cannot hold (a control character
// other than tab and line breaks, U+FFFE, U+FFFF) written as itself anywhere, or as a reference
// in a text or an attribute value; a reference to U+0000, to half of a surrogate pair or beyond
// Unicode; a reference to an entity other than the five XML declares (the program expands none).
// The bytes must parse (with options, references left as written, when they may hold one).
XmlFault Xml_Text_Fault(const QByteArray& bytes, pugi::xml_encoding encoding, unsigned options = kXml_Read_Options);

// "<part> <what> (line L, column C)", the place counted in the bytes as the parser read them.
QString Xml_Fault_Message(const XmlFault& fault, const QByteArray& bytes, pugi::xml_encoding encoding);
// What the parser found wrong, in words: its own, except for a text that ends before its elements
// are closed, which the parser calls a start-end tags mismatch at its last character. size: the
// number of bytes of UTF-8 text it parsed (0: not known, the parser's words).
QString Xml_Parse_Fault_Text(const pugi::xml_parse_result& parsed, size_t size);
// "line L, column C" of an offset of the parser in those bytes (a line ends at CR LF, LF or CR).
QString Xml_Place_Of(const QByteArray& bytes, pugi::xml_encoding encoding, ptrdiff_t offset);

// The second attribute of a name that the element holds already (see Xml_Tree_Fault); none when
// all its names differ.
pugi::xml_attribute Xml_Doubled_Attribute(pugi::xml_node element);
// In UTF-16 or UTF-32 bytes: the first half of a surrogate pair or value beyond Unicode, which
// the parser would drop without a word (part "the file", place in the text as UTF-8); none else.
XmlFault Xml_Wide_Fault(const QByteArray& bytes, pugi::xml_encoding encoding);
// The bytes as the parser reads them, in UTF-8: UTF-16 and UTF-32 converted (a byte-order mark
// kept as U+FEFF, which the parser skips); the bytes themselves otherwise.
QByteArray Xml_Parsed_Text(const QByteArray& bytes, pugi::xml_encoding encoding);

// The kinds of reference the program cannot read as their writer meant: to an entity other than
// the five XML declares (the program expands none), and a character reference to U+0000, to half
// of a surrogate pair, beyond Unicode or to a character XML cannot hold.
enum : unsigned { kXml_Entity_Reference = 1, kXml_Character_Reference = 2 };

// What one pass over a text as the parser reads it (UTF-8) finds, each the offset of its first
// occurrence or -1: a byte above 0x7F; a byte that starts no well-formed UTF-8 sequence; a character XML 1.0 cannot
// hold written as itself (Xml_Text_Fault); a reference of each kind anywhere (in a comment too:
// where it stands is found in the parsed document). Costs little beside the parse itself.
struct XmlTextScan {
    qsizetype high = -1;  // a byte above 0x7F
    qsizetype notUtf8 = -1;
    qsizetype refused = -1;
    char32_t refusedChar = 0;
    qsizetype entity = -1;
    qsizetype character = -1;
};
// wellFormedUtf8: the text is known to be well-formed UTF-8 without U+FFFE and U+FFFF (decoded
// here from a single-byte encoding): its letters above 0x7F need no look, and high and notUtf8
// may stay -1.
XmlTextScan Xml_Scan_Text(const QByteArray& text, bool wellFormedUtf8 = false);

// The bytes parsed with references left as written (and without instructions), for
// Xml_Reference_Fault.
void Xml_Parse_References_As_Written(pugi::xml_document& raw, const QByteArray& bytes, pugi::xml_encoding encoding,
                                     unsigned options = kXml_Read_Options);
// In such a document: the first text or attribute value holding a reference of the kinds asked
// for; *entity receives the entity's name when it is an entity reference.
XmlFault Xml_Reference_Fault(const pugi::xml_document& raw, unsigned kinds, QString* entity = nullptr);
// The fault of a document type declaration of the document (see Xml_Tree_Fault), without walking
// the tree: such a declaration stands only at the document's level.
XmlFault Xml_Doctype_Fault(const pugi::xml_document& doc);
// Whether the document type declaration of the document declares the (general) entity.
bool Xml_Doctype_Declares(const pugi::xml_document& doc, const QString& entity);

// Parses bytes the same way (no size check); message says what is wrong when it fails. A
// declaration of a decoded encoding, when the options keep it, then names UTF-8, as the document
// now is.
XmlLoadResult Parse_Xml(const QByteArray& bytes, pugi::xml_document& doc, unsigned options = kXml_Read_Options,
                        XmlTreeCheck treeCheck = XmlTreeCheck::Loader);

// Why a file of `size` bytes is not read (the limit is maxBytes); names the file.
QString Too_Large_Message(const QString& path, qint64 size, qint64 maxBytes);

// True when XML 1.0 can carry every character of the text (as itself or as a reference): no
// control character other than tab and line breaks, no U+FFFE/U+FFFF, no half of a surrogate
// pair. Otherwise false, with the first such character in *bad.
bool Xml_Can_Hold(const QString& text, char32_t* bad = nullptr);

// Xml_Can_Hold and the text's UTF-8 in one pass over it, for a writer that checks each value as
// it writes it: out holds the text's UTF-8 (what toUtf8 gives) and true comes back, or false with
// the first character XML cannot hold in *bad (out then holds what came before it).
bool Xml_Can_Hold_Utf8(const QString& text, std::string& out, char32_t* bad);

// Replaces each character XML 1.0 cannot hold (see Xml_Can_Hold) in the element texts and
// attribute values of the subtree by U+FFFD, so that a text read from a maker's file can be
// stored in the program's own files; the characters replaced, each once, in the order found.
// Walked without recursion.
std::vector<char32_t> Xml_Replace_Refused(pugi::xml_node part);

// The document element: the first element child of the document, whatever precedes it.
pugi::xml_node Xml_Root(const pugi::xml_document& doc);

// The first node of the subtree of part (part itself included, in document order) for which
// test(node) is true; an empty node when there is none. Walked without recursion: a hostile file
// may nest deeper than the stack allows.
template <typename Test>
pugi::xml_node Xml_Find_In_Tree(pugi::xml_node part, Test test)
{
    pugi::xml_node node = part;
    while (node) {
        if (test(node)) return node;
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != part && !node.next_sibling()) node = node.parent();
        if (node == part) break;
        node = node.next_sibling();
    }
    return {};
}

// Serialises the way our files are written: UTF-8, no declaration, no indentation.
QByteArray Xml_Bytes(const pugi::xml_document& doc);

// Writes the document atomically (see Safe_Save). False with a reason when it could not.
bool Save_Xml(const pugi::xml_document& doc, const QString& path, QString* error = nullptr,
              SaveAccess access = SaveAccess::Default);

// A text of a loaded document: UTF-8, or where its bytes are not, Windows-1252 (see Load_Xml).
QString Xml_String(const char* text);
// Text of the child element `name` of `node` (empty when absent) as a QString.
QString Xml_Child_Text(pugi::xml_node node, const char* name);
inline QString Xml_Text(pugi::xml_node node) { return Xml_String(node.child_value()); }
inline QString Xml_Attr(pugi::xml_node node, const char* name) { return Xml_String(node.attribute(name).value()); }

// Adds <name>text</name> below parent.
pugi::xml_node Xml_Add_Text_Child(pugi::xml_node parent, const char* name, const QString& text);
