#include "profinet/GSDML_Encoding.h"

#include "platform/TextCodec.h"
#include "platform/XmlScan.h"

#include <QStringList>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <unordered_map>
#include <cstdint>
#include <cstring>
#include <vector>

GSDML_Text GSDML_Prepare_Text(const QByteArray& bytes)
{
    GSDML_Text t;
    const std::string_view view(bytes.constData(), size_t(bytes.size()));
    if (const pugi::xml_encoding units = Xml_Unit_Encoding(view); units != pugi::encoding_utf8) {
        // Converted here rather than by the parser, so that the faults and their places are found
        // in the one text the parser reads.
        t.units = units;
        t.wideFault = Xml_Wide_Fault(bytes, units);
        t.text = Xml_Parsed_Text(bytes, units);
    } else {
        t.declared = Xml_Declared_Encoding(view);
        t.kind = Xml_Encoding_Kind(t.declared);
        if (t.kind == XmlEncodingKind::Windows1252) {
            // One pass: the bytes up to the first letter beyond ASCII are the text itself (most
            // such files hold none); from there the decoded text is looked at.
            t.scan = Xml_Scan_Text_From(bytes, 0, XmlTextScan(), false, true);
            t.high = t.scan.high >= 0;
            if (!t.high) {
                t.text = bytes;
                return t;
            }
            const qsizetype first = t.scan.high;
            t.firstHigh = first;
            t.scan.high = -1;  // not told for a decoded text (see Xml_Scan_Text)
            t.text = Windows1252_To_Utf8(bytes);
            // A Latin-1 file fails at its first letter above 0x7F; the ASCII before it is UTF-8.
            t.overUtf8 = Is_Valid_Utf8(QByteArray::fromRawData(bytes.constData() + first, bytes.size() - first));
            t.scan = Xml_Scan_Text_From(t.text, first, t.scan, true, false);
            return t;
        }
        t.text = bytes;
    }
    t.scan = Xml_Scan_Text(t.text);
    t.firstHigh = t.scan.high;
    if (t.kind == XmlEncodingKind::Other) t.high = t.scan.high >= 0;
    return t;
}

QByteArray GSDML_Remade_Text(const GSDML_Text& t, const QByteArray& bytes)
{
    if (t.units != pugi::encoding_utf8) return Xml_Parsed_Text(bytes, t.units);
    return t.kind == XmlEncodingKind::Windows1252 ? Windows1252_To_Utf8(bytes) : bytes;
}

namespace {

// A text of the document as the program reads it, and where its node starts.
struct Text_At {
    QString read;
    ptrdiff_t offset = -1;
    bool found() const { return offset >= 0; }
};

// A text quoted in the message, its beginning where it is long (a description's info texts run to
// hundreds of characters): the message must stay one that can be read.
QString Quoted_Start(const QString& text)
{
    constexpr qsizetype kShown = 60;
    return text.size() <= kShown ? text : text.left(kShown) + QChar(0x2026);
}

bool Has_High_Byte(const char* text)
{
    for (; *text; ++text)
        if (uint8_t(*text) >= 0x80) return true;
    return false;
}

// pugixml's records of a node and an attribute as its build lays them out. A walk over every node
// of a description through the library's calls (none of them inlined: it is a shared library)
// cost a fifth of the parse; read directly, next to nothing. Whether the library in use lays them
// out so is checked once, on a small document (Raw_Layout_Holds); where it does not, the walk
// goes through the calls.
namespace raw {
struct Attribute {
    uintptr_t header;
    char* name;
    char* value;
    Attribute* prev_attribute_c;
    Attribute* next_attribute;
};
struct Node {
    uintptr_t header;
    char* name;
    char* value;
    Node* parent;
    Node* first_child;
    Node* prev_sibling_c;
    Node* next_sibling;
    Attribute* first_attribute;
};
constexpr uintptr_t kTypeMask = 15;
}  // namespace raw

struct Raw_Access {
    using N = raw::Node*;
    using A = raw::Attribute*;
    static N Of(pugi::xml_node n) { return reinterpret_cast<N>(n.internal_object()); }
    static pugi::xml_node Node(N n) { return pugi::xml_node(reinterpret_cast<pugi::xml_node_struct*>(n)); }
    static pugi::xml_attribute Attr(A a) { return pugi::xml_attribute(reinterpret_cast<pugi::xml_attribute_struct*>(a)); }
    static N First_Child(N n) { return n->first_child; }
    static N Next_Sibling(N n) { return n->next_sibling; }
    static N Parent(N n) { return n->parent; }
    static int Type(N n) { return int(n->header & raw::kTypeMask); }
    static const char* Name(N n) { return n->name ? n->name : ""; }
    static const char* Value(N n) { return n->value ? n->value : ""; }
    static A First_Attribute(N n) { return n->first_attribute; }
    static A Next_Attribute(A a) { return a->next_attribute; }
    static const char* Name(A a) { return a->name ? a->name : ""; }
    static const char* Value(A a) { return a->value ? a->value : ""; }
};

struct Api_Access {
    using N = pugi::xml_node;
    using A = pugi::xml_attribute;
    static N Of(pugi::xml_node n) { return n; }
    static pugi::xml_node Node(N n) { return n; }
    static pugi::xml_attribute Attr(A a) { return a; }
    static N First_Child(N n) { return n.first_child(); }
    static N Next_Sibling(N n) { return n.next_sibling(); }
    static N Parent(N n) { return n.parent(); }
    static int Type(N n) { return int(n.type()); }
    static const char* Name(N n) { return n.name(); }
    static const char* Value(N n) { return n.value(); }
    static A First_Attribute(N n) { return n.first_attribute(); }
    static A Next_Attribute(A a) { return a.next_attribute(); }
    static const char* Name(A a) { return a.name(); }
    static const char* Value(A a) { return a.value(); }
};

// Whether Raw_Access reads what the library's calls give, on a document with every kind of node
// and attribute the walk meets.
bool Raw_Layout_Holds()
{
    static const bool holds = [] {
        static const char kProbe[] = "<!DOCTYPE a><a x=\"1\" y=\"&#50;\"><b z=\"3\"/>t&amp;<![CDATA[c]]><c/></a>";
        pugi::xml_document doc;
        if (!doc.load_string(kProbe, pugi::parse_default | pugi::parse_doctype)) return false;
        bool same = true;
        Xml_Find_In_Tree(doc, [&](pugi::xml_node n) {
            const raw::Node* r = Raw_Access::Of(n);
            same = same && Raw_Access::Type(Raw_Access::Of(n)) == int(n.type()) &&
                   std::strcmp(Raw_Access::Name(Raw_Access::Of(n)), n.name()) == 0 &&
                   std::strcmp(Raw_Access::Value(Raw_Access::Of(n)), n.value()) == 0 &&
                   r->first_child == Raw_Access::Of(n.first_child()) && r->next_sibling == Raw_Access::Of(n.next_sibling()) &&
                   (!n.parent() || r->parent == Raw_Access::Of(n.parent()));
            pugi::xml_attribute a = n.first_attribute();
            const raw::Attribute* ra = r->first_attribute;
            for (; same && a; a = a.next_attribute(), ra = ra ? ra->next_attribute : nullptr)
                same = ra == reinterpret_cast<const raw::Attribute*>(a.internal_object()) &&
                       std::strcmp(ra->name ? ra->name : "", a.name()) == 0 &&
                       std::strcmp(ra->value ? ra->value : "", a.value()) == 0;
            same = same && !a && (!ra || !same);
            return !same;
        });
        return same;
    }();
    return holds;
}

// What one walk over every node of a parsed description finds (Walk_Tree): the first element
// holding an attribute twice; with fixUtf8, every name and text that is not UTF-8 made UTF-8 as
// the program reads such a text of its own files (Windows-1252, Xml_String), so that a file that
// mixes both keeps its UTF-8 texts; with findHigh, the first text holding a byte above 0x7F as
// written. A text's place is where the text itself starts: the parse in place leaves each one
// where it stood.
struct Tree_Findings {
    pugi::xml_node doubledIn;
    pugi::xml_attribute doubled;
    Text_At firstFixed;
    Text_At firstHigh;
    std::vector<const void*> fixedIds;  // the ID and TextId attributes made UTF-8 (Same_Read_Key)
};

// The attribute that names an element among those of its name: an item's own ID, a text's TextId
// (elements that name a text refer to it by that attribute).
const char* Id_Attribute(const char* element) { return std::strcmp(element, "Text") == 0 ? "TextId" : "ID"; }

template <class X>
class Tree_Walk {
public:
    // first: the offset of the first byte that the texts looked for hold (above 0x7F for the
    // note's text, else not UTF-8): a text that ends before it holds none.
    Tree_Walk(const char* buffer, size_t size, bool fixUtf8, bool findHigh, qsizetype first, Tree_Findings& out)
        : begin_(buffer), end_(buffer + size), fix_(fixUtf8), high_(findHigh), first_(first), out_(out)
    {
    }

    void Run(pugi::xml_node part)
    {
        const typename X::N root = X::Of(part);
        typename X::N n = root;
        while (n) {
            // The note's text is looked for only until it is found.
            const bool texts = fix_ || (high_ && !out_.firstHigh.found());
            if (X::Type(n) == int(pugi::node_element)) {
                // Most elements hold one or two attributes: told apart here, before the general way.
                if (!doubled_)
                    if (const typename X::A first = X::First_Attribute(n))
                        if (const typename X::A second = X::Next_Attribute(first)) {
                            if (X::Next_Attribute(second)) Doubled(n, first);
                            else if (GSDML_Same_Name(X::Name(first), X::Name(second))) Found(n, X::Attr(second));
                        }
                if (texts) {
                    Text({X::Name(n), n, {}, Part::Name});
                    for (typename X::A a = X::First_Attribute(n); a; a = X::Next_Attribute(a)) {
                        Text({X::Name(a), n, a, Part::Name});
                        Text({X::Value(a), n, a, Part::Value});
                    }
                }
            } else if (texts) {
                Text({X::Value(n), n, {}, Part::Value});
            }
            if (typename X::N child = X::First_Child(n)) {
                n = child;
                continue;
            }
            while (n != root && !X::Next_Sibling(n)) n = X::Parent(n);
            if (n == root) break;
            n = X::Next_Sibling(n);
        }
        if (pending_.text) Check(pending_);
    }

private:
    // A name or text of a node or of one of its attributes.
    struct Part {
        enum Kind { Name, Value };
        const char* text;
        typename X::N node;
        typename X::A attribute;
        Kind kind;
    };

    // The texts lie in the buffer in the order of the walk: of those that start before the first
    // byte looked for, only the last can reach it, and is looked at once the next starts after it.
    void Text(const Part& part)
    {
        if (!*part.text) return;
        if (part.text >= begin_ && part.text < end_ && part.text - begin_ <= first_) {
            pending_ = part;
            return;
        }
        if (pending_.text) {
            Check(pending_);
            pending_.text = nullptr;
        }
        Check(part);
    }

    // Where a text starts: in the parsed buffer, else (a text set after the parse) its node.
    ptrdiff_t Offset(const char* text, typename X::N n) const
    {
        return text >= begin_ && text < end_ ? text - begin_ : X::Node(n).offset_debug();
    }

    void Check(const Part& part)
    {
        const char* text = part.text;
        if (!Has_High_Byte(text)) return;
        const QByteArray bytes = QByteArray::fromRawData(text, qsizetype(std::strlen(text)));
        if (high_ && !out_.firstHigh.found()) out_.firstHigh = {Decode_Utf8_Or_Windows1252(bytes), Offset(text, part.node)};
        if (!fix_ || Is_Valid_Utf8(bytes)) return;
        const QByteArray read = Windows1252_To_Utf8(bytes);
        if (!out_.firstFixed.found()) out_.firstFixed = {QString::fromUtf8(read), Offset(text, part.node)};
        if (!part.attribute) {
            if (part.kind == Part::Name) X::Node(part.node).set_name(read.constData());
            else X::Node(part.node).set_value(read.constData());
        } else if (part.kind == Part::Name) {
            X::Attr(part.attribute).set_name(read.constData());
        } else {
            X::Attr(part.attribute).set_value(read.constData());
            if (std::strcmp(X::Name(part.attribute), Id_Attribute(X::Name(part.node))) == 0)
                out_.fixedIds.push_back(X::Attr(part.attribute).internal_object());
        }
    }

    // Three attributes or more: the names are told apart by their first four bytes, and only two
    // that agree are compared whole.
    __attribute__((noinline)) void Doubled(typename X::N n, typename X::A first)
    {
        constexpr int kAtOnce = 64;
        uint32_t heads[kAtOnce];
        const char* names[kAtOnce];
        uint64_t seen = 0;  // a bit for each head met (by a hash of it)
        int count = 0;
        for (typename X::A a = first; a; a = X::Next_Attribute(a)) {
            const char* name = X::Name(a);
            if (count == kAtOnce) {
                // Very many: that check sorts them.
                if (const pugi::xml_attribute twice = Xml_Doubled_Attribute(X::Node(n))) Found(n, twice);
                return;
            }
            uint32_t head = uint8_t(name[0]);
            if (name[0] && name[1]) {
                head |= uint32_t(uint8_t(name[1])) << 8;
                if (name[2]) head |= uint32_t(uint8_t(name[2])) << 16 | uint32_t(uint8_t(name[3])) << 24;
            }
            const uint64_t bit = uint64_t(1) << ((head * 0x9E3779B1u) >> 26);
            if (seen & bit)
                for (int k = 0; k < count; ++k)
                    if (heads[k] == head && GSDML_Same_Name(names[k], name)) return Found(n, X::Attr(a));
            seen |= bit;
            heads[count] = head;
            names[count++] = name;
        }
    }
    void Found(typename X::N n, pugi::xml_attribute a)
    {
        doubled_ = true;
        out_.doubledIn = X::Node(n);
        out_.doubled = a;
    }

    const char* begin_;
    const char* end_;
    const bool fix_;
    const bool high_;
    const qsizetype first_;
    bool doubled_ = false;
    Part pending_{};
    Tree_Findings& out_;
};

std::atomic<bool> walk_by_calls{false};

Tree_Findings Walk_Tree(pugi::xml_document& doc, const QByteArray& parsed, bool fixUtf8, bool findHigh, qsizetype first)
{
    Tree_Findings found;
    if (!walk_by_calls.load(std::memory_order_relaxed) && Raw_Layout_Holds())
        Tree_Walk<Raw_Access>(parsed.constData(), size_t(parsed.size()), fixUtf8, findHigh, first, found).Run(doc);
    else
        Tree_Walk<Api_Access>(parsed.constData(), size_t(parsed.size()), fixUtf8, findHigh, first, found).Run(doc);
    return found;
}

// A character reference that the parser cannot read as a character: to U+0000 (it would end the
// text there), to half of a surrogate pair or beyond Unicode (it would write bytes that are not
// UTF-8, which one comparison reads one way and another another). Its value, or -1 when the
// reference at p (after "&#") is none of these or no reference.
int64_t Unreadable_Reference(const char* p, const char** end)
{
    const bool hex = *p == 'x' || *p == 'X';
    if (hex) ++p;
    uint32_t value = 0;  // held at 0x110000 once past Unicode
    const char* digits = p;
    for (;; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        uint32_t digit = 0;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else break;
        value = std::min<uint32_t>(value * (hex ? 16 : 10) + digit, 0x110000);
    }
    if (p == digits || *p != ';') return -1;
    *end = p + 1;
    return value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF ? int64_t(value) : -1;
}

bool Holds_Unreadable_Reference(const char* text)
{
    for (const char* p = std::strstr(text, "&#"); p; p = std::strstr(p + 2, "&#")) {
        const char* end = nullptr;
        if (Unreadable_Reference(p + 2, &end) >= 0) return true;
    }
    return false;
}

void Append_Utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// A value as written (references left as they stand) read as the parser reads it, but with each
// unreadable character reference read as U+FFFD, as a character XML cannot hold is; replaced
// names what was read so, each once.
std::string Read_As_Written(const char* text, std::vector<char32_t>& replaced)
{
    std::string out;
    const auto note = [&replaced](char32_t c) {
        if (std::find(replaced.begin(), replaced.end(), c) == replaced.end()) replaced.push_back(c);
    };
    static const struct {
        const char* name;
        char value;
    } kNamed[] = {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
    for (const char* p = text; *p;) {
        if (*p != '&') {
            out += *p++;
            continue;
        }
        if (p[1] == '#') {
            const char* end = nullptr;
            if (const int64_t bad = Unreadable_Reference(p + 2, &end); bad >= 0) {
                out += "\xEF\xBF\xBD";
                note(char32_t(bad));
                p = end;
                continue;
            }
            // Any other character reference: its character, as the parser gives it.
            const bool hex = p[2] == 'x' || p[2] == 'X';
            char* stop = nullptr;
            const unsigned long value = std::strtoul(p + (hex ? 3 : 2), &stop, hex ? 16 : 10);
            if (stop && *stop == ';' && stop > p + (hex ? 3 : 2) && std::isxdigit(static_cast<unsigned char>(p[hex ? 3 : 2]))) {
                Append_Utf8(out, char32_t(value));
                p = stop + 1;
                continue;
            }
        } else {
            bool named = false;
            for (const auto& e : kNamed)
                if (std::strncmp(p + 1, e.name, std::strlen(e.name)) == 0) {
                    out += e.value;
                    p += 1 + std::strlen(e.name);
                    named = true;
                    break;
                }
            if (named) continue;
        }
        out += *p++;
    }
    return out;
}

// Reads again, from raw (the same text parsed with references as written), every text and
// attribute value of doc that holds an unreadable character reference (Read_As_Written). The
// two documents hold the same nodes at the same offsets.
void Read_Unreadable_References(const pugi::xml_document& raw, pugi::xml_document& doc, std::vector<char32_t>& replaced)
{
    std::unordered_map<ptrdiff_t, pugi::xml_node> held;
    Xml_Find_In_Tree(raw, [&](pugi::xml_node n) {
        if (n.type() == pugi::node_pcdata && Holds_Unreadable_Reference(n.value())) held.emplace(n.offset_debug(), n);
        if (n.type() == pugi::node_element)
            for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
                if (Holds_Unreadable_Reference(a.value())) {
                    held.emplace(n.offset_debug(), n);
                    break;
                }
        return false;
    });
    if (held.empty()) return;
    Xml_Find_In_Tree(doc, [&](pugi::xml_node n) {
        const auto it = held.find(n.offset_debug());
        if (it == held.end() || it->second.type() != n.type()) return false;
        if (n.type() == pugi::node_pcdata) n.set_value(Read_As_Written(it->second.value(), replaced).c_str());
        pugi::xml_attribute a = n.first_attribute();
        for (pugi::xml_attribute w = it->second.first_attribute(); w && a; w = w.next_attribute(), a = a.next_attribute())
            if (Holds_Unreadable_Reference(w.value())) a.set_value(Read_As_Written(w.value(), replaced).c_str());
        return false;
    });
}

// Where a byte of the text at offset stands that no text of the document holds: "in a comment"
// where a comment is open there, else "outside its texts" (an instruction, a declaration).
QString Where_No_Text(const QByteArray& text, qsizetype offset)
{
    const qsizetype open = text.lastIndexOf("<!--", offset);
    const qsizetype close = open >= 0 ? text.indexOf("-->", open + 4) : -1;
    const bool inComment = open >= 0 && (close < 0 || offset < close + 3);
    return inComment ? QStringLiteral("in a comment") : QStringLiteral("outside its texts");
}

// The offset of the first byte above 0x7F: the bytes before it are ASCII, which every encoding
// the program decodes reads alike, so it is the same offset in the text made from them.
qsizetype First_High_Byte(const QByteArray& bytes)
{
    const auto at = std::find_if(bytes.begin(), bytes.end(), [](char c) { return uint8_t(c) >= 0x80; });
    return at == bytes.end() ? -1 : qsizetype(at - bytes.begin());
}

QString Element_Part(pugi::xml_node element)
{
    return QStringLiteral("the element \"%1\"").arg(QString::fromUtf8(element.name()));
}

}  // namespace

void GSDML_Walk_By_Calls(bool byCalls) { walk_by_calls.store(byCalls); }

QString GSDML_Read_Faults(const GSDML_Text& t, pugi::xml_document& doc, const QByteArray& parsed,
                          const std::function<const QByteArray&()>& bytes, std::vector<char32_t>& replaced,
                          std::vector<const void*>& fixedIds)
{
    // The text as it was before the parse, made again only where a place is told.
    QByteArray pristine;
    bool made = false;
    const auto text = [&]() -> const QByteArray& {
        if (!made) pristine = t.text.isNull() ? GSDML_Remade_Text(t, bytes()) : t.text;
        made = true;
        return pristine;
    };
    const auto place = [&](ptrdiff_t offset) { return Xml_Place_Of(text(), pugi::encoding_utf8, offset); };
    const auto told = [&](const XmlFault& fault) { return Xml_Fault_Message(fault, text(), pugi::encoding_utf8); };
    QStringList faults;  // what makes the file not well-formed XML, the first of each kind
    QStringList notes;   // what the program reads otherwise than the file may mean, although it is well-formed

    if (t.wideFault.found()) faults << told(t.wideFault);
    if (t.scan.refused >= 0)
        faults << told({QStringLiteral("the file"),
                        QStringLiteral("holds the character %1, which XML cannot hold").arg(Code_Point_Name(t.scan.refusedChar)),
                        {},
                        t.scan.refused});
    // References: found where they stand only when the pass over the text saw one (it does not
    // tell a text from a comment).
    if (t.scan.entity >= 0 || t.scan.character >= 0) {
        pugi::xml_document raw;
        Xml_Parse_References_As_Written(raw, text(), pugi::encoding_utf8, pugi::parse_default);
        if (t.scan.character >= 0) {
            if (const XmlFault fault = Xml_Reference_Fault(raw, kXml_Character_Reference); fault.found()) faults << told(fault);
            Read_Unreadable_References(raw, doc, replaced);
        }
        QString entity;
        if (t.scan.entity >= 0)
            if (const XmlFault fault = Xml_Reference_Fault(raw, kXml_Entity_Reference, &entity); fault.found()) {
                // Declared in the document type declaration, the entity makes no fault of XML; the
                // text reads as written all the same.
                if (Xml_Doctype_Declares(doc, entity))
                    notes << QStringLiteral("%1 uses the entity \"%2\", which its document type declaration declares and the "
                                            "program does not expand: it reads \"&%2;\" as written (%3)")
                                 .arg(fault.part, entity, place(fault.offset));
                else
                    faults << told(fault);
            }
    }
    if (const XmlFault fault = Xml_Doctype_Fault(doc); fault.found()) notes << told(fault);
    // The encoding, as the program's own files are told it. The bytes in question may all stand
    // where no text is read (a comment): then that place is named, and no text is quoted.
    const bool namedOtherwise = (t.kind == XmlEncodingKind::Other && t.high) || t.overUtf8;
    // One walk finds an attribute twice, makes the texts that are not UTF-8 UTF-8 and finds the
    // text the encoding note quotes.
    const Tree_Findings found = Walk_Tree(doc, parsed, t.scan.notUtf8 >= 0, namedOtherwise,
                                          namedOtherwise ? t.firstHigh : t.scan.notUtf8);
    fixedIds = found.fixedIds;
    if (found.doubled)
        faults << QStringLiteral("%1 holds the attribute \"%2\" twice (%3, %4)")
                      .arg(Element_Part(found.doubledIn), QString::fromUtf8(found.doubled.name()),
                           QString::fromStdString(Element_Path(found.doubledIn)), place(found.doubledIn.offset_debug()));

    const QString declared = QString::fromLatin1(t.declared.data(), qsizetype(t.declared.size()));
    const auto outside = [&](qsizetype offset) {
        return QStringLiteral("%1 (%2), where no text is read").arg(Where_No_Text(text(), offset), place(offset));
    };
    const Text_At& first = found.firstHigh;
    if (t.kind == XmlEncodingKind::Other && t.high) {
        notes << (first.found() ? QStringLiteral("it names the encoding \"%1\", which the program does not decode: its texts "
                                                 "were read as UTF-8 where they are UTF-8 and as Windows-1252 otherwise, such "
                                                 "as \"%2\" (%3)")
                                      .arg(declared, Quoted_Start(first.read), place(first.offset))
                                : QStringLiteral("it names the encoding \"%1\", which the program does not decode; its only "
                                                 "bytes above 0x7F stand %2: every text reads alike in any such encoding")
                                      .arg(declared, outside(t.scan.high)));
    } else if (t.overUtf8) {
        notes << (first.found() ? QStringLiteral("it names the encoding \"%1\", but its bytes read as UTF-8 too: the text "
                                                 "read as \"%2\" is \"%3\" in UTF-8 (%4); the texts were read as the file "
                                                 "names them")
                                      .arg(declared, Quoted_Start(first.read),
                                           Quoted_Start(QString::fromUtf8(Windows1252_Bytes(first.read))), place(first.offset))
                                : QStringLiteral("it names the encoding \"%1\", but its bytes above 0x7F read as UTF-8 "
                                                 "too; they stand only %2: no text reads otherwise")
                                      .arg(declared, outside(First_High_Byte(bytes()))));
    }
    if (t.scan.notUtf8 >= 0 && !namedOtherwise) {
        // The text quoted is placed where it stands; the first byte that is not UTF-8 stands
        // before it only where no text is read (a comment), which is then said too.
        const Text_At& fixed = found.firstFixed;
        if (!fixed.found())
            notes << QStringLiteral("it holds bytes that are not UTF-8 only %1; its texts were read as UTF-8")
                         .arg(outside(t.scan.notUtf8));
        else if (fixed.offset <= t.scan.notUtf8)
            notes << QStringLiteral("it holds texts that are not UTF-8, such as \"%1\" (%2): they were read as "
                                    "Windows-1252, its other texts as UTF-8")
                         .arg(Quoted_Start(fixed.read), place(fixed.offset));
        else
            notes << QStringLiteral("it holds texts that are not UTF-8, such as \"%1\" (%2): they were read as "
                                    "Windows-1252, its other texts as UTF-8; its first byte that is not UTF-8 stands %3")
                         .arg(Quoted_Start(fixed.read), place(fixed.offset), outside(t.scan.notUtf8));
    }

    QStringList all;
    if (!faults.isEmpty()) all << QStringLiteral("it is not well-formed XML: ") + faults.join(QStringLiteral(" and "));
    all << notes;
    return all.join(QStringLiteral("; "));
}

QString GSDML_Same_Read_IDs(const pugi::xml_document& doc, const QByteArray& text, const std::vector<const void*>& fixedIds)
{
    constexpr qsizetype kTold = 10;  // the message stays one that can be read
    const auto fixed = [&fixedIds](pugi::xml_attribute a) {
        return std::find(fixedIds.begin(), fixedIds.end(), static_cast<const void*>(a.internal_object())) != fixedIds.end();
    };
    const auto replaced = [](pugi::xml_attribute a) { return std::strstr(a.value(), "\xEF\xBF\xBD") != nullptr; };
    std::unordered_map<std::string, std::pair<pugi::xml_node, pugi::xml_attribute>> first;
    QStringList told;
    qsizetype more = 0;
    Xml_Find_In_Tree(doc, [&](pugi::xml_node n) {
        if (n.type() != pugi::node_element) return false;
        const char* name = Id_Attribute(n.name());
        const pugi::xml_attribute a = n.attribute(name);
        // An ID read otherwise reads alike only with one of letters beyond ASCII too.
        if (!a || !(replaced(a) || (!fixedIds.empty() && Has_High_Byte(a.value())))) return false;
        std::string key = std::string(n.name()) + '\0' + a.value();
        const auto [it, added] = first.emplace(std::move(key), std::make_pair(n, a));
        if (added) return false;
        const pugi::xml_attribute earlier = it->second.second;
        const bool windows1252 = fixed(a) || fixed(earlier);
        if (!windows1252 && !replaced(a)) return false;  // given twice as written: not a matter of reading
        if (told.size() == kTold) {
            ++more;
            return false;
        }
        const QString how = windows1252 ? QStringLiteral("bytes that are not UTF-8 read as Windows-1252")
                                        : QStringLiteral("a character XML cannot hold read as U+FFFD");
        told << QStringLiteral("the elements \"%1\" at %2 and at %3 both have the %4 \"%5\" as read (%6): a reference to "
                               "it finds the first, and the second cannot be chosen")
                    .arg(QString::fromUtf8(n.name()), Xml_Place_Of(text, pugi::encoding_utf8, it->second.first.offset_debug()),
                         Xml_Place_Of(text, pugi::encoding_utf8, n.offset_debug()), QString::fromLatin1(name),
                         QString::fromUtf8(a.value()), how);
        return false;
    });
    if (more > 0) told << QStringLiteral("%1 more such elements").arg(more);
    return told.join(QStringLiteral("; "));
}

std::string Element_Path(pugi::xml_node n)
{
    std::vector<std::string> parts;
    for (; n && n.type() == pugi::node_element; n = n.parent()) {
        std::string part = n.name();
        int index = 1;
        for (pugi::xml_node s = n.previous_sibling(n.name()); s; s = s.previous_sibling(n.name())) ++index;
        if (index > 1 || n.next_sibling(n.name())) {
            part += '[';
            part += std::to_string(index);
            part += ']';
        }
        parts.push_back(std::move(part));
    }
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += *it;
    }
    return path;
}
