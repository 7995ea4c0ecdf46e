#include "profinet/GSDML_Encoding.h"

#include "platform/TextCodec.h"
#include "platform/XmlScan.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <mutex>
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
    if (t.kind == XmlEncodingKind::Other) t.high = t.scan.high >= 0;
    return t;
}

QByteArray GSDML_Remade_Text(const GSDML_Text& t, const QByteArray& bytes)
{
    if (t.units != pugi::encoding_utf8) return Xml_Parsed_Text(bytes, t.units);
    return t.kind == XmlEncodingKind::Windows1252 ? Windows1252_To_Utf8(bytes) : bytes;
}

namespace {

QByteArray Bytes_Of(const char* text) { return QByteArray::fromRawData(text, qsizetype(std::strlen(text))); }

// A text of the document as the program reads it, and where its node starts.
struct Text_At {
    QString read;
    ptrdiff_t offset = -1;
    bool found() const { return offset >= 0; }
};

// The first name or text of the document (element and attribute names, texts, attribute values)
// whose bytes test(bytes) picks, read as the program reads a text (UTF-8, or Windows-1252 where
// it is not UTF-8).
template <typename Test>
Text_At First_Text(const pugi::xml_document& doc, Test test)
{
    Text_At found;
    const auto take = [&](const char* text, pugi::xml_node at) {
        const QByteArray bytes = Bytes_Of(text);
        if (!test(bytes)) return false;
        found = {Decode_Utf8_Or_Windows1252(bytes), at.offset_debug()};
        return true;
    };
    Xml_Find_In_Tree(doc, [&](pugi::xml_node n) {
        if (take(n.name(), n) || take(n.value(), n)) return true;
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
            if (take(a.name(), n) || take(a.value(), n)) return true;
        return false;
    });
    return found;
}

// A text quoted in the message, its beginning where it is long (a description's info texts run to
// hundreds of characters): the message must stay one that can be read.
QString Quoted_Start(const QString& text)
{
    constexpr qsizetype kShown = 60;
    return text.size() <= kShown ? text : text.left(kShown) + QChar(0x2026);
}

bool Not_Ascii(const QByteArray& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return uint8_t(c) >= 0x80; });
}

// Every name and text of the document whose bytes are not UTF-8 made UTF-8 as the program reads
// such a text of its own files (Windows-1252, Xml_String): the texts of the description are kept
// as UTF-8, and a file that mixes both keeps its UTF-8 texts.
// The first text so made, as read, and where its node starts.
Text_At Make_Utf8(pugi::xml_document& doc)
{
    Text_At first;
    pugi::xml_node at;
    const auto fix = [&](const char* text, auto set) {
        const QByteArray bytes = Bytes_Of(text);
        if (Is_Valid_Utf8(bytes)) return;
        const QString read = Decode_Utf8_Or_Windows1252(bytes);
        if (!first.found()) first = {read, at.offset_debug()};
        set(read.toUtf8().constData());
    };
    Xml_Find_In_Tree(doc, [&](pugi::xml_node n) {
        at = n;
        fix(n.name(), [&](const char* v) { n.set_name(v); });
        fix(n.value(), [&](const char* v) { n.set_value(v); });
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            fix(a.name(), [&](const char* v) { a.set_name(v); });
            fix(a.value(), [&](const char* v) { a.set_value(v); });
        }
        return false;
    });
    return first;
}

// Finds the first element that holds an attribute twice, with that attribute. The library walks
// the tree (without recursion, and without a call per step); the names of an element are told
// apart by their first four bytes, and only two that agree are compared whole: comparing every
// pair through the library cost a good part of the decode.
class Doubled_Walker : public pugi::xml_tree_walker {
public:
    pugi::xml_node element;
    pugi::xml_attribute twice;

    bool for_each(pugi::xml_node& n) override
    {
        constexpr int kAtOnce = 64;
        uint32_t heads[kAtOnce];
        const char* names[kAtOnce];
        // Most elements hold one or two attributes: told apart with the fewest calls into the
        // library (they are not inlined), before the general way.
        const pugi::xml_attribute first = n.first_attribute();
        if (!first) return true;
        const pugi::xml_attribute second = first.next_attribute();
        if (!second) return true;
        const pugi::xml_attribute third = second.next_attribute();
        if (!third) return std::strcmp(first.name(), second.name()) != 0 || Found(n, second);
        uint64_t seen = 0;  // a bit for each head met (by a hash of it)
        int count = 0;
        // An empty attribute has the name "": no attribute of a parsed document has.
        for (pugi::xml_attribute a = first;; a = a.next_attribute()) {
            const char* name = a.name();
            if (!*name) return true;
            if (count == kAtOnce) {
                // Very many: that check sorts them.
                if (const pugi::xml_attribute second = Xml_Doubled_Attribute(n)) return Found(n, second);
                return true;
            }
            uint32_t head = uint8_t(name[0]);
            if (name[1]) {
                head |= uint32_t(uint8_t(name[1])) << 8;
                if (name[2]) head |= uint32_t(uint8_t(name[2])) << 16 | uint32_t(uint8_t(name[3])) << 24;
            }
            const uint64_t bit = uint64_t(1) << ((head * 0x9E3779B1u) >> 26);
            if (seen & bit)
                for (int k = 0; k < count; ++k)
                    if (heads[k] == head && std::strcmp(names[k], name) == 0) return Found(n, a);
            seen |= bit;
            heads[count] = head;
            names[count++] = name;
        }
    }

private:
    bool Found(pugi::xml_node& n, pugi::xml_attribute a)
    {
        element = n;
        twice = a;
        return false;  // the walk ends here
    }
};

pugi::xml_attribute First_Doubled(pugi::xml_document& doc, pugi::xml_node& element)
{
    Doubled_Walker walker;
    doc.traverse(walker);
    element = walker.element;
    return walker.twice;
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

// The encoding notes of the files met last, by their bytes (their size and a 64-bit hash of them).
struct Noted_File {
    qsizetype size;
    size_t hash;
    QString note;
};

template <typename Make>
QString Note_Once_Per_File(const QByteArray& bytes, Make make)
{
    static std::mutex lock;  // the catalog decodes on several threads
    static std::deque<Noted_File> noted;
    constexpr size_t kKept = 64;
    const qsizetype size = bytes.size();
    const size_t hash = qHash(bytes, 0);
    {
        const std::lock_guard<std::mutex> hold(lock);
        for (const Noted_File& f : noted)
            if (f.size == size && f.hash == hash) return f.note;
    }
    QString note = make();
    const std::lock_guard<std::mutex> hold(lock);
    noted.push_back({size, hash, note});
    if (noted.size() > kKept) noted.pop_front();
    return note;
}

bool Same_Name_Text(const char* name) { return std::strcmp(name, "Text") == 0; }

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

QString GSDML_Read_Faults(const GSDML_Text& t, pugi::xml_document& doc, const QByteArray& bytes, std::vector<char32_t>& replaced)
{
    // The text as it was before the parse, made again only where a place is told.
    QByteArray pristine;
    bool made = false;
    const auto text = [&]() -> const QByteArray& {
        if (!made) pristine = t.text.isNull() ? GSDML_Remade_Text(t, bytes) : t.text;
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
    pugi::xml_node element;
    if (const pugi::xml_attribute a = First_Doubled(doc, element))
        faults << QStringLiteral("%1 holds the attribute \"%2\" twice (%3, %4)")
                      .arg(Element_Part(element), QString::fromUtf8(a.name()), QString::fromStdString(Element_Path(element)),
                           place(element.offset_debug()));

    // The encoding, as the program's own files are told it. The bytes in question may all stand
    // where no text is read (a comment): then that place is named, and no text is quoted.
    const QString declared = QString::fromLatin1(t.declared.data(), qsizetype(t.declared.size()));
    const auto outside = [&](qsizetype offset) {
        return QStringLiteral("%1 (%2), where no text is read").arg(Where_No_Text(text(), offset), place(offset));
    };
    const auto encodingNote = [&]() -> QString {
        if (t.kind == XmlEncodingKind::Other && t.high) {
            const Text_At first = First_Text(doc, Not_Ascii);
            return (first.found() ? QStringLiteral("it names the encoding \"%1\", which the program does not decode: its texts "
                                                     "were read as UTF-8 where they are UTF-8 and as Windows-1252 otherwise, such "
                                                     "as \"%2\" (%3)")
                                          .arg(declared, Quoted_Start(first.read), place(first.offset))
                                    : QStringLiteral("it names the encoding \"%1\", which the program does not decode; its only "
                                                     "bytes above 0x7F stand %2: every text reads alike in any such encoding")
                                          .arg(declared, outside(t.scan.high)));
        } else if (t.overUtf8) {
            const Text_At first = First_Text(doc, Not_Ascii);
            return (first.found() ? QStringLiteral("it names the encoding \"%1\", but its bytes read as UTF-8 too: the text "
                                                     "read as \"%2\" is \"%3\" in UTF-8 (%4); the texts were read as the file "
                                                     "names them")
                                          .arg(declared, Quoted_Start(first.read),
                                               Quoted_Start(QString::fromUtf8(Windows1252_Bytes(first.read))), place(first.offset))
                                    : QStringLiteral("it names the encoding \"%1\", but its bytes above 0x7F read as UTF-8 "
                                                     "too; they stand only %2: no text reads otherwise")
                                          .arg(declared, outside(First_High_Byte(bytes))));
        }
        return {};
    };
    // Worked out once per file (by its bytes): a description is decoded again at every step that
    // uses it (the catalog, each Add, each opening of a network, each build), and the note asks
    // for a walk of its texts and a place counted in them.
    const bool namedOtherwise = (t.kind == XmlEncodingKind::Other && t.high) || t.overUtf8;
    if (namedOtherwise) notes << Note_Once_Per_File(bytes, encodingNote);
    if (t.scan.notUtf8 >= 0) {
        // The walk that makes them UTF-8 finds the first text that is not; the place told is
        // that of the first such byte, which may stand where no text is read (a comment).
        const Text_At first = Make_Utf8(doc);
        if (!namedOtherwise)
            notes << (first.found() ? QStringLiteral("it holds texts that are not UTF-8, such as \"%1\": they were read as "
                                                     "Windows-1252, its other texts as UTF-8 (the first such byte: %2)")
                                          .arg(Quoted_Start(first.read), place(t.scan.notUtf8))
                                    : QStringLiteral("it holds bytes that are not UTF-8 only %1; its texts were read as UTF-8")
                                          .arg(outside(t.scan.notUtf8)));
    }

    QStringList all;
    if (!faults.isEmpty()) all << QStringLiteral("it is not well-formed XML: ") + faults.join(QStringLiteral(" and "));
    all << notes;
    return all.join(QStringLiteral("; "));
}

QString GSDML_Same_Read_IDs(const pugi::xml_document& doc, const QByteArray& text)
{
    constexpr qsizetype kTold = 10;  // the message stays one that can be read
    std::unordered_map<std::string, pugi::xml_node> first;
    QStringList told;
    qsizetype more = 0;
    Xml_Find_In_Tree(doc, [&](pugi::xml_node n) {
        if (n.type() != pugi::node_element) return false;
        // An item's own ID; a text's ID (elements that name a text refer to it by the same attribute).
        const char* name = Same_Name_Text(n.name()) ? "TextId" : "ID";
        const pugi::xml_attribute a = n.attribute(name);
        if (!a || !std::strstr(a.value(), "\xEF\xBF\xBD")) return false;
        std::string key = std::string(n.name()) + '\0' + a.value();
        const auto [it, added] = first.emplace(std::move(key), n);
        if (added) return false;
        if (told.size() == kTold) {
            ++more;
            return false;
        }
        told << QStringLiteral("the elements \"%1\" at %2 and at %3 both have the %4 \"%5\" as read (a character XML "
                               "cannot hold read as U+FFFD): a reference to it finds the first, and the second cannot "
                               "be chosen")
                    .arg(QString::fromUtf8(n.name()), Xml_Place_Of(text, pugi::encoding_utf8, it->second.offset_debug()),
                         Xml_Place_Of(text, pugi::encoding_utf8, n.offset_debug()), QString::fromLatin1(name),
                         QString::fromUtf8(a.value()));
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
