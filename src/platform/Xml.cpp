#include "platform/Xml.h"
#include "platform/XmlScan.h"

#include "platform/SafeSave.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstring>
#include <limits>
#include <sstream>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
bool Is_Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A control character other than tab and line breaks, U+FFFE or U+FFFF: a character XML 1.0
// cannot hold, as itself or as a reference (another reader refuses the file).
bool Xml_Refuses(char32_t cp)
{
    return (cp < 0x20 && cp != 0x9 && cp != 0xA && cp != 0xD) || cp == 0xFFFE || cp == 0xFFFF;
}

// The five entities XML itself declares: the parser expands only these.
bool Predefined_Entity(std::string_view name)
{
    return name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos";
}

// A name in quotes as a message shows it: a long one by its start and its length, so that the
// message stays readable.
QString Quoted_Name(std::string_view name)
{
    constexpr qsizetype kShown = 40;
    const QString all = Decode_Utf8_Or_Windows1252(QByteArray::fromRawData(name.data(), qsizetype(name.size())));
    if (all.size() <= kShown) return QStringLiteral("\"%1\"").arg(all);
    const qsizetype cut = all.at(kShown - 1).isHighSurrogate() ? kShown - 1 : kShown;
    const auto characters = all.size() - std::count_if(all.begin(), all.end(), [](QChar c) { return c.isLowSurrogate(); });
    return QStringLiteral("\"%1...\" (%2 characters)").arg(all.left(cut)).arg(characters);
}

// The first reference in a text as written that the program cannot read as its writer meant,
// said as what the text does: a character reference to U+0000 (the parser ends the text there),
// to half of a surrogate pair or a value beyond Unicode (the parser writes bytes that are no
// UTF-8, which would then read as other letters), to a character XML cannot hold (the program
// would write it back into a file other readers refuse); a reference to an entity other than the
// five XML declares (the program does not expand entities: the text would read, and be saved,
// as its letters). Empty when text holds none. A "&" that starts no reference is left alone.
QString Bad_Reference(const char* p, size_t n, unsigned kinds = kXml_Entity_Reference | kXml_Character_Reference,
                      QString* entity = nullptr)
{
    for (size_t i = 0; i + 2 < n; ++i) {
        // Straight to the next "&" (a text holds few).
        const void* amp = std::memchr(p + i, '&', n - 2 - i);
        if (!amp) break;
        i = size_t(static_cast<const char*>(amp) - p);
        if (p[i + 1] != '#') {
            // An entity reference: a name up to ";".
            // However long the name: the parser leaves every one as written. The scan stops at the
            // next "&", so that no byte is looked at twice.
            size_t j = i + 1;
            while (j < n && p[j] != ';' && !Is_Blank(p[j]) && p[j] != '&' && p[j] != '<' && p[j] != '"' && p[j] != '\'')
                ++j;
            if (j >= n || p[j] != ';' || j == i + 1) continue;
            const std::string_view name(p + i + 1, j - i - 1);
            if (Predefined_Entity(name) || !(kinds & kXml_Entity_Reference)) continue;
            if (entity) *entity = QString::fromUtf8(name.data(), qsizetype(name.size()));
            return QStringLiteral("uses the entity %1, which the program does not expand").arg(Quoted_Name(name));
        }
        size_t j = i + 2;
        const bool hex = j < n && (p[j] == 'x' || p[j] == 'X');
        if (hex) ++j;
        size_t digits = 0;
        uint32_t value = 0;  // held at 0x110000 once past Unicode, so that no value wraps round
        for (; j < n; ++j, ++digits) {
            const unsigned char c = static_cast<unsigned char>(p[j]);
            if (!(hex ? std::isxdigit(c) : std::isdigit(c))) break;
            const uint32_t digit = std::isdigit(c) ? uint32_t(c - '0') : uint32_t(std::tolower(c) - 'a' + 10);
            value = std::min<uint32_t>(value * (hex ? 16 : 10) + digit, 0x110000);
        }
        if (digits == 0 || j >= n || p[j] != ';' || !(kinds & kXml_Character_Reference)) continue;
        const QString which = QStringLiteral("holds a reference to %1, which no text can carry");
        if (value == 0) return which.arg(QStringLiteral("the character U+0000"));
        if (value >= 0xD800 && value <= 0xDFFF)
            return which.arg(QStringLiteral("half of a surrogate pair (0x%1)").arg(value, 0, 16));
        if (value > 0x10FFFF) return which.arg(QStringLiteral("a value beyond Unicode"));
        if (Xml_Refuses(value))
            return QStringLiteral("holds a reference to the character %1, which XML cannot hold").arg(Code_Point_Name(value));
    }
    return {};
}

// The element whose text or attribute carries such a reference (of the kinds asked for), in a
// document parsed without decoding references, the attribute (none when it is the element's
// text), what it does and, for an entity, its name.
struct Bad_Reference_Place {
    pugi::xml_node element;
    pugi::xml_attribute attribute;
    QString what;
    QString entity;
};
Bad_Reference_Place Bad_Reference_Holder(pugi::xml_node part, unsigned kinds)
{
    Bad_Reference_Place found;
    const auto bad = [&](const char* text) { return Bad_Reference(text, std::strlen(text), kinds, &found.entity); };
    Xml_Find_In_Tree(part, [&](pugi::xml_node n) {
        if (n.type() == pugi::node_pcdata)
            if (QString what = bad(n.value()); !what.isEmpty()) found = {n.parent(), {}, what, found.entity};
        if (n.type() == pugi::node_element)
            for (pugi::xml_attribute a = n.first_attribute(); a && !found.element; a = a.next_attribute())
                if (QString names = bad(a.value()); !names.isEmpty()) found = {n, a, names, found.entity};
        return bool(found.element);
    });
    return found;
}

// The text as the parser saw it, in UTF-8: its offsets count in these bytes.
QByteArray Parsed_Text(const QByteArray& bytes, pugi::xml_encoding encoding)
{
    // A byte-order mark stays, as the parser keeps it (and skips it as it parses).
    const auto decode = [&bytes](QStringConverter::Encoding e) {
        return QString(QStringDecoder(e, QStringConverter::Flag::ConvertInitialBom).decode(bytes)).toUtf8();
    };
    switch (encoding) {
    case pugi::encoding_latin1: return QString::fromLatin1(bytes).toUtf8();
    case pugi::encoding_utf16_le: return decode(QStringConverter::Utf16LE);
    case pugi::encoding_utf16_be: return decode(QStringConverter::Utf16BE);
    case pugi::encoding_utf32_le: return decode(QStringConverter::Utf32LE);
    case pugi::encoding_utf32_be: return decode(QStringConverter::Utf32BE);
    default: return bytes;
    }
}

// "line L, column C" of an offset of the parser: a person finds that in an editor, which a
// byte offset is not (our own files are one long line: the column matters).
QString Line_And_Column(const QByteArray& bytes, pugi::xml_encoding encoding, ptrdiff_t offset)
{
    const QByteArray text = Parsed_Text(bytes, encoding);
    const qsizetype at = std::clamp<qsizetype>(qsizetype(offset), 0, text.size());
    // A line ends at CR LF, at LF and at a CR alone (as an old Mac editor saves): XML reads each
    // as one line break, and so does the editor a person opens the file in.
    qsizetype lines = 1, lineStart = 0;
    // The LFs by a count the compiler runs many bytes at a time; then each CR that is a line
    // break of its own (alone, or the CR of a CR LF whose LF lies past the place).
    const char* p = text.constData();
    // Line by line through memchr, which looks at many bytes at a time: a place near the end of a
    // description of some MB is counted in a fraction of its parse.
    for (const char* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(at))); lf;
         lf = static_cast<const char*>(std::memchr(lf + 1, '\n', size_t(p + at - (lf + 1)))))
        ++lines;
    const void* lastLf = at > 0 ? memrchr(p, '\n', size_t(at)) : nullptr;
    lineStart = lastLf ? static_cast<const char*>(lastLf) - p + 1 : 0;
    for (const char* cr = static_cast<const char*>(std::memchr(p, '\r', size_t(at))); cr;
         cr = static_cast<const char*>(std::memchr(cr + 1, '\r', size_t(p + at - (cr + 1))))) {
        const qsizetype i = cr - p;
        const bool pair = i + 1 < text.size() && p[i + 1] == '\n';
        if (pair && i + 1 < at) continue;  // its LF is counted
        ++lines;
        lineStart = std::max(lineStart, pair ? i + 2 : i + 1);
    }
    QString line = QString::fromUtf8(text.constData() + lineStart, std::max<qsizetype>(0, at - lineStart));
    if (lineStart == 0 && line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
    return QStringLiteral("line %1, column %2").arg(lines).arg(line.size() + 1);
}

// An element as the user knows it: a row of a list by its number in its section (as the list
// editors number them), any other element by its name.
QString Element_Name(pugi::xml_node element)
{
    if (std::strcmp(element.name(), "row") != 0 || !element.parent() ||
        element.parent().type() != pugi::node_element)
        return QStringLiteral("the element \"%1\"").arg(QString::fromUtf8(element.name()));
    int number = 0;
    for (pugi::xml_node n = element; n; n = n.previous_sibling())
        if (n.type() == pugi::node_element) ++number;
    return QStringLiteral("row %1 of \"%2\"").arg(number).arg(QString::fromUtf8(element.parent().name()));
}

// Where a parse failed, from what the parser built before it stopped: the element being read
// and, when the fault is inside its start tag, the attribute last read.
QString Parse_Error_Place(const pugi::xml_document& partial, const pugi::xml_parse_result& parsed)
{
    pugi::xml_node last;
    for (pugi::xml_node n = partial; n;) {
        pugi::xml_node child = n.last_child();
        while (child && child.type() != pugi::node_element) child = child.previous_sibling();
        if (!child) break;
        last = n = child;
    }
    if (!last) return QString();
    const bool inTag = parsed.status == pugi::status_bad_attribute || parsed.status == pugi::status_bad_start_element;
    if (inTag && last.last_attribute())
        return QStringLiteral("%1, attribute \"%2\"")
            .arg(Element_Name(last), QString::fromUtf8(last.last_attribute().name()));
    return inTag ? Element_Name(last) : QStringLiteral("after the start of ") + Element_Name(last);
}
// The first name or text below node (in document order) for which test(text) is true; null when
// there is none.
template <typename Test>
const char* First_Text(pugi::xml_node node, Test test)
{
    const char* found = nullptr;
    const auto take = [&](const char* text) {
        if (!test(text)) return false;
        found = text;
        return true;
    };
    Xml_Find_In_Tree(node, [&](pugi::xml_node n) {
        if (n == node) return false;
        if (take(n.name()) || take(n.value())) return true;
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
            if (take(a.name()) || take(a.value())) return true;
        return false;
    });
    return found;
}

QByteArray Bytes_Of(const char* text) { return QByteArray::fromRawData(text, qsizetype(std::strlen(text))); }

// The first name or text below node whose bytes are not UTF-8, read as Windows-1252; empty when
// there is none.
QString First_Not_Utf8_Text(pugi::xml_node node)
{
    const char* text = First_Text(node, [](const char* t) { return !Is_Valid_Utf8(Bytes_Of(t)); });
    return text ? Decode_Windows1252(QByteArray(text)) : QString();
}

// In a document decoded from a single-byte encoding: its first text that is not ASCII, as read
// and as its bytes read in UTF-8.
XmlDeclaredOverUtf8 First_Text_Also_Utf8(pugi::xml_node node, const std::string& encoding)
{
    const char* text = First_Text(node, [](const char* t) {
        for (; *t; ++t)
            if (uint8_t(*t) >= 0x80) return true;
        return false;
    });
    if (!text) return {};
    const QString asRead = QString::fromUtf8(text);
    return {QString::fromLatin1(encoding.data(), qsizetype(encoding.size())), asRead,
            QString::fromUtf8(Windows1252_Bytes(asRead))};
}

// Half of a surrogate pair, or a value beyond Unicode, in UTF-16 or UTF-32 text: the parser drops
// such a unit without a word. The byte offset of the first, with what it is; -1 when there is none.
qsizetype First_Not_A_Character(const QByteArray& bytes, pugi::xml_encoding encoding, QString* what)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    const bool wide32 = encoding == pugi::encoding_utf32_le || encoding == pugi::encoding_utf32_be;
    const bool little = encoding == pugi::encoding_utf16_le || encoding == pugi::encoding_utf32_le;
    const qsizetype width = wide32 ? 4 : 2;
    const auto unit = [&](qsizetype at) {
        uint32_t v = 0;
        for (qsizetype k = 0; k < width; ++k) v |= uint32_t(p[at + k]) << (8 * (little ? k : width - 1 - k));
        return v;
    };
    for (qsizetype at = 0; at + width <= n; at += width) {
        const uint32_t u = unit(at);
        if (wide32) {
            if ((u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF) {
                *what = QStringLiteral("the value 0x%1, which is no character").arg(u, 0, 16);
                return at;
            }
            continue;
        }
        if (u < 0xD800 || u > 0xDFFF) continue;
        if (u <= 0xDBFF && at + 4 <= n) {
            const uint32_t next = unit(at + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                at += 2;
                continue;
            }
        }
        *what = QStringLiteral("half of a surrogate pair (0x%1), which is no character").arg(u, 0, 16);
        return at;
    }
    return -1;
}

// What in a document type declaration (its value as the parser keeps it: the root's name, an
// external identifier, the internal subset) may make the document read otherwise than the
// program reads it, which expands no entity: a parameter entity reference (it may declare
// entities or defaults), an entity used in a declaration (an attribute's default value), an
// entity declared beside an external subset (which may use it). Said as what the declaration
// does; empty when nothing: an entity declared and never used changes no text (a use in the
// document is found with the texts). Comments and instructions in it say nothing.
QString Doctype_Fault(std::string_view doctype)
{
    const size_t n = doctype.size();
    const auto name_end = [&](size_t from) {
        size_t end = from;
        while (end < n && !Is_Blank(doctype[end]) && doctype[end] != '>' && doctype[end] != ';' && doctype[end] != '%' &&
               doctype[end] != '"' && doctype[end] != '\'' && doctype[end] != '[')
            ++end;
        return end;
    };
    const auto text = [&](size_t from, size_t to) { return QString::fromUtf8(doctype.data() + from, qsizetype(to - from)); };
    // A parameter entity reference "%name;" at `at`: its name; empty when there is none.
    const auto parameter_reference = [&](size_t at) {
        const size_t end = name_end(at + 1);
        return end > at + 1 && end < n && doctype[end] == ';' ? text(at + 1, end) : QString();
    };
    const auto uses_parameter = [](const QString& name) {
        return QStringLiteral("uses the parameter entity \"%1\", and the program does not expand entities").arg(name);
    };
    size_t at = name_end(0);  // past the document element's name
    while (at < n && Is_Blank(doctype[at])) ++at;
    const bool external = doctype.substr(at, 6) == "SYSTEM" || doctype.substr(at, 6) == "PUBLIC";
    QString declared;
    bool inEntity = false;  // inside "<!ENTITY ...>"
    while (at < n) {
        const std::string_view rest = doctype.substr(at);
        if (rest.substr(0, 4) == "<!--" || rest.substr(0, 2) == "<?") {
            const std::string_view close = rest[1] == '!' ? "-->" : "?>";
            const size_t end = doctype.find(close, at + 2);
            if (end == std::string_view::npos) break;
            at = end + close.size();
            continue;
        }
        const char c = doctype[at];
        if (c == '"' || c == '\'') {
            size_t end = doctype.find(c, at + 1);
            if (end == std::string_view::npos) end = n;
            const std::string_view literal = doctype.substr(at + 1, end - at - 1);
            if (inEntity) {
                // A parameter entity used in an entity's value.
                for (size_t pc = literal.find('%'); pc != std::string_view::npos; pc = literal.find('%', pc + 1))
                    if (const QString name = parameter_reference(at + 1 + pc); !name.isEmpty()) return uses_parameter(name);
            } else if (QString bad = Bad_Reference(literal.data(), literal.size()); !bad.isEmpty()) {
                return bad;  // an attribute's default value: every element without the attribute reads it
            }
            at = end + 1;
            continue;
        }
        if (rest.substr(0, 8) == "<!ENTITY") {
            inEntity = true;
            at += 8;
            while (at < n && (Is_Blank(doctype[at]) || doctype[at] == '%')) ++at;
            const size_t end = name_end(at);
            if (declared.isEmpty()) declared = end > at ? text(at, end) : QStringLiteral("(no name)");
            at = end;
            continue;
        }
        if (c == '>') inEntity = false;
        if (c == '%')
            if (const QString name = parameter_reference(at); !name.isEmpty()) return uses_parameter(name);
        ++at;
    }
    if (external && !declared.isEmpty())
        return QStringLiteral("declares the entity \"%1\" beside an external subset, which may use it, and the program "
                              "does not expand entities")
            .arg(declared);
    return {};
}

// The second attribute of a name that element holds already; none when all its names differ.
pugi::xml_attribute Doubled_Attribute(pugi::xml_node element)
{
    const auto same = [](pugi::xml_attribute x, pugi::xml_attribute y) { return std::strcmp(x.name(), y.name()) == 0; };
    // The attributes of an element as the program writes it (a row of a list holds up to a few
    // dozen), without allocating: each name's first two bytes mark a bit, and only a name whose
    // bit is marked already is compared with the names before it that begin alike.
    constexpr int kPairwise = 48;
    std::array<uint16_t, kPairwise> keys;
    std::array<const char*, kPairwise> names;
    std::array<uint64_t, 4> marked{};
    int count = 0;
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        if (count == kPairwise) break;
        const char* name = a.name();
        const uint16_t key = uint16_t(uint8_t(name[0]) | (name[0] ? uint8_t(name[1]) << 8 : 0));
        const unsigned bit = (key ^ (key >> 8) * 37U) & 255U;
        uint64_t& word = marked[bit >> 6];
        const uint64_t mask = uint64_t(1) << (bit & 63U);
        if (word & mask)
            for (int i = 0; i < count; ++i)
                if (keys[size_t(i)] == key && std::strcmp(names[size_t(i)], name) == 0) return a;
        word |= mask;
        keys[size_t(count)] = key;
        names[size_t(count)] = name;
        ++count;
    }
    if (count < kPairwise) return {};
    // Many attributes (a hostile file may hold a hundred thousand): sorted, not compared pairwise.
    std::vector<pugi::xml_attribute> attributes;
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) attributes.push_back(a);
    std::stable_sort(attributes.begin(), attributes.end(), [](pugi::xml_attribute x, pugi::xml_attribute y) {
        return std::strcmp(x.name(), y.name()) < 0;
    });
    const auto twice = std::adjacent_find(attributes.begin(), attributes.end(), same);
    return twice == attributes.end() ? pugi::xml_attribute() : *(twice + 1);
}

// The first character XML 1.0 cannot hold written as itself in the text as the parser reads it
// (UTF-8): a control character other than tab and line breaks, U+FFFE, U+FFFF. Its offset, or -1.
qsizetype First_Refused_Character(const QByteArray& text, char32_t* found)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.constData());
    const qsizetype n = text.size();
    // Eight bytes at a time past those that cannot start one (no byte below 0x20, none 0xEF): the
    // whole file is looked at, and it should cost little beside parsing it.
    constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
    const auto has_below = [](uint64_t x, uint64_t below) { return (x - kOnes * below) & ~x & kHighs; };
    for (qsizetype i = 0; i < n;) {
        if (i + 8 <= n) {
            uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (!has_below(word, 0x20) && !has_below(word ^ (kOnes * 0xEF), 1)) {
                i += 8;
                continue;
            }
        }
        for (const qsizetype end = std::min(n, i + 8); i < end; ++i) {
            const unsigned char c = p[i];
            if (c < 0x20) {
                if (!Xml_Refuses(c)) continue;
                *found = c;
                return i;
            }
            if (c == 0xEF && i + 2 < n && p[i + 1] == 0xBF && (p[i + 2] == 0xBE || p[i + 2] == 0xBF)) {
                *found = p[i + 2] == 0xBE ? 0xFFFE : 0xFFFF;
                return i;
            }
        }
    }
    return -1;
}

// Whether the bytes (UTF-8) may hold a processing instruction: "<?" other than an XML declaration.
// Inside a comment or CDATA it only costs a second parse.
bool May_Hold_Instruction(const QByteArray& bytes)
{
    // Searched as a string_view (memchr for each "<"): QByteArray::indexOf is several times slower
    // on a large file.
    const std::string_view text(bytes.constData(), size_t(bytes.size()));
    for (size_t at = text.find("<?"); at != std::string_view::npos; at = text.find("<?", at + 2)) {
        const QByteArray target = bytes.mid(qsizetype(at) + 2, 4).toLower();
        if (!(target.startsWith("xml") && (target.size() == 3 || Is_Blank(target[3]) || target[3] == '?'))) return true;
    }
    return false;
}

// The nodes that a parse with processing instructions and one without make alike: all but the
// instructions and the texts of blanks only (kept or not by where an instruction lies).
bool Parsed_Alike(pugi::xml_node node)
{
    if (node.type() == pugi::node_pi) return false;
    if (node.type() != pugi::node_pcdata) return true;
    const char* text = node.value();
    for (; *text; ++text)
        if (!Is_Blank(*text)) return true;
    return false;
}

pugi::xml_node Next_Alike(pugi::xml_node node)
{
    while (node && !Parsed_Alike(node)) node = node.next_sibling();
    return node;
}

// Copies the processing instructions of withInstructions (the same bytes parsed with them) into
// doc, each after the node that precedes it there. The parser, told to keep instructions, would
// drop a text of blanks that follows one as the only text of its element (a name "  "): the
// document is parsed without them, and they are added after. Walked without recursion.
void Add_Instructions(pugi::xml_document& doc, const pugi::xml_document& withInstructions)
{
    pugi::xml_node from = withInstructions, to = doc;  // the elements walked, alike in both
    pugi::xml_node child = from.first_child();
    pugi::xml_node placed;  // the last node of `to` passed at this level
    pugi::xml_node next = Next_Alike(to.first_child());
    for (;;) {
        if (!child) {
            if (from == withInstructions) return;
            child = from.next_sibling();
            placed = to;
            next = Next_Alike(to.next_sibling());
            from = from.parent();
            to = to.parent();
            continue;
        }
        if (child.type() == pugi::node_pi) {
            placed = placed ? to.insert_copy_after(child, placed) : to.prepend_copy(child);
            child = child.next_sibling();
            continue;
        }
        if (!Parsed_Alike(child)) {
            child = child.next_sibling();
            continue;
        }
        if (!next || next.type() != child.type()) return;  // not alike: cannot be, left as it is
        if (child.type() == pugi::node_element && child.first_child()) {
            from = child;
            to = next;
            child = from.first_child();
            placed = {};
            next = Next_Alike(to.first_child());
            continue;
        }
        placed = next;
        next = Next_Alike(next.next_sibling());
        child = child.next_sibling();
    }
}
}  // namespace

std::string Xml_Declared_Encoding(std::string_view bytes)
{
    // "<?xml" followed by a blank: "<?xml-stylesheet" is another instruction.
    if (bytes.substr(0, 5) != "<?xml" || bytes.size() < 6 || !Is_Blank(bytes[5])) return {};
    // The declaration ends at the first "?>", however far: blanks may stand anywhere between its
    // parts.
    const size_t end = bytes.find("?>");
    if (end == std::string_view::npos) return {};
    const std::string_view decl = bytes.substr(5, end - 5);
    size_t at = decl.find("encoding");
    if (at == std::string_view::npos) return {};
    at += 8;
    while (at < decl.size() && Is_Blank(decl[at])) ++at;
    if (at >= decl.size() || decl[at] != '=') return {};
    ++at;
    while (at < decl.size() && Is_Blank(decl[at])) ++at;
    if (at >= decl.size() || (decl[at] != '"' && decl[at] != '\'')) return {};
    const char quote = decl[at++];
    const size_t close = decl.find(quote, at);
    if (close == std::string_view::npos) return {};
    return std::string(decl.substr(at, close - at));
}

pugi::xml_encoding Xml_Unit_Encoding(std::string_view bytes)
{
    const auto starts = [&bytes](std::initializer_list<unsigned char> head) {
        if (bytes.size() < head.size()) return false;
        size_t i = 0;
        for (const unsigned char c : head)
            if (uint8_t(bytes[i++]) != c) return false;
        return true;
    };
    // The marks, the four-byte ones first (UTF-32 LE starts as UTF-16 LE does).
    if (starts({0x00, 0x00, 0xFE, 0xFF})) return pugi::encoding_utf32_be;
    if (starts({0xFF, 0xFE, 0x00, 0x00})) return pugi::encoding_utf32_le;
    if (starts({0xFE, 0xFF})) return pugi::encoding_utf16_be;
    if (starts({0xFF, 0xFE})) return pugi::encoding_utf16_le;
    // Without a mark: the first character, which is "<" in a well-formed document.
    if (starts({0x00, 0x00, 0x00, '<'})) return pugi::encoding_utf32_be;
    if (starts({'<', 0x00, 0x00, 0x00})) return pugi::encoding_utf32_le;
    if (starts({0x00, '<'})) return pugi::encoding_utf16_be;
    if (starts({'<', 0x00})) return pugi::encoding_utf16_le;
    return pugi::encoding_utf8;
}

XmlEncodingKind Xml_Encoding_Kind(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    struct Known {
        std::string_view name;
        XmlEncodingKind kind;
    };
    static constexpr Known kKnown[] = {
        {"", XmlEncodingKind::Unicode},
        {"utf-8", XmlEncodingKind::Unicode},
        {"utf8", XmlEncodingKind::Unicode},
        {"utf-16", XmlEncodingKind::Unicode},
        {"utf-16le", XmlEncodingKind::Unicode},
        {"utf-16be", XmlEncodingKind::Unicode},
        {"utf-32", XmlEncodingKind::Unicode},
        {"utf-32le", XmlEncodingKind::Unicode},
        {"utf-32be", XmlEncodingKind::Unicode},
        {"us-ascii", XmlEncodingKind::Ascii},
        {"ascii", XmlEncodingKind::Ascii},
        {"ansi_x3.4-1968", XmlEncodingKind::Ascii},
        {"iso-8859-1", XmlEncodingKind::Windows1252},
        {"iso8859-1", XmlEncodingKind::Windows1252},
        {"iso88591", XmlEncodingKind::Windows1252},    // a browser's label
        {"iso8859_1", XmlEncodingKind::Windows1252},   // Java's name
        {"iso_8859_1", XmlEncodingKind::Windows1252},  // Python's name
        {"8859_1", XmlEncodingKind::Windows1252},
        {"iso_8859-1", XmlEncodingKind::Windows1252},
        {"iso_8859-1:1987", XmlEncodingKind::Windows1252},
        {"iso-ir-100", XmlEncodingKind::Windows1252},
        {"csisolatin1", XmlEncodingKind::Windows1252},
        {"ibm819", XmlEncodingKind::Windows1252},
        {"cp819", XmlEncodingKind::Windows1252},
        {"latin1", XmlEncodingKind::Windows1252},
        {"latin-1", XmlEncodingKind::Windows1252},
        {"l1", XmlEncodingKind::Windows1252},
        {"windows-1252", XmlEncodingKind::Windows1252},
        {"cp1252", XmlEncodingKind::Windows1252},
        {"x-cp1252", XmlEncodingKind::Windows1252},
    };
    for (const Known& k : kKnown)
        if (k.name == lower) return k.kind;
    return XmlEncodingKind::Other;
}

namespace {
XmlLoadResult Malformed(const QString& message)
{
    XmlLoadResult result;
    result.status = XmlLoadStatus::Malformed;
    result.message = message;
    return result;
}
}  // namespace

namespace {
// Where a text holds no character that shows (only blanks, control and format characters):
// "the character U+001A" or "the characters U+00A0, U+FEFF", each named once; empty otherwise.
QString Invisible_Characters(const QString& text)
{
    QStringList names;
    for (const char32_t c : text.toUcs4()) {
        const bool shows = QChar::isPrint(c) && !QChar::isSpace(c);
        if (shows) return {};
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;  // XML allows these there
        if (const QString name = Code_Point_Name(c); !names.contains(name)) names << name;
    }
    if (names.isEmpty()) return {};
    constexpr qsizetype kNamed = 8;
    const qsizetype more = names.size() - kNamed;
    if (more > 0) names = names.mid(0, kNamed) << QStringLiteral("%1 more").arg(more);
    return (names.size() == 1 ? QStringLiteral("the character ") : QStringLiteral("the characters ")) +
           names.join(QStringLiteral(", "));
}

// A text or a section of character data beside the document element of a document read as a
// fragment (the parser keeps no text there made of blanks only): XML holds none there, and the
// readers would drop it without a word. Its place is its first character that is not a blank.
XmlFault Outside_Text_Fault(const pugi::xml_document& doc, const QByteArray& bytes, pugi::xml_encoding encoding)
{
    bool after = false;
    for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
        after = after || node.type() == pugi::node_element;
        if (node.type() != pugi::node_pcdata && node.type() != pugi::node_cdata) continue;
        const QString side = after ? QStringLiteral("after") : QStringLiteral("before");
        const QString raw = Xml_String(node.value());
        QString what;
        if (const QString invisible = Invisible_Characters(raw); !invisible.isEmpty()) {
            // Quoted, such a text would show as "" (a Ctrl-Z an old editor left at the end, a
            // byte-order mark, a no-break space): named by code point instead.
            what = QStringLiteral("holds %1 %2 the document element, where XML allows no text").arg(invisible, side);
        } else {
            // Shown on one line, a long text by its start.
            QString text = raw.simplified();
            if (text.size() > 40) text = text.left(text.at(39).isHighSurrogate() ? 39 : 40) + QStringLiteral("...");
            what = QStringLiteral("holds the text \"%1\" %2 the document element, where XML allows none").arg(text, side);
        }
        ptrdiff_t offset = node.offset_debug();
        if (node.type() == pugi::node_pcdata) {
            const QByteArray parsedText = Parsed_Text(bytes, encoding);
            while (offset >= 0 && offset < parsedText.size() && Is_Blank(parsedText[qsizetype(offset)])) ++offset;
        } else {
            offset -= ptrdiff_t(std::strlen("<![CDATA["));
        }
        return {QStringLiteral("the file"), what, node, offset};
    }
    return {};
}
}  // namespace

XmlFault Xml_Tree_Fault(const pugi::xml_document& doc)
{
    XmlFault fault;
    Xml_Find_In_Tree(doc, [&](pugi::xml_node n) {
        if (n.type() == pugi::node_doctype) {
            if (QString what = Doctype_Fault(n.value()); !what.isEmpty())
                fault = {QStringLiteral("the document type declaration"), what, n, n.offset_debug()};
        } else if (n.type() == pugi::node_element && n.first_attribute() && n.first_attribute().next_attribute()) {
            if (const pugi::xml_attribute twice = Doubled_Attribute(n))
                fault = {Element_Name(n),
                         QStringLiteral("holds the attribute \"%1\" twice").arg(QString::fromUtf8(twice.name())), n,
                         n.offset_debug()};
        }
        return fault.found();
    });
    return fault;
}

XmlFault Xml_Text_Fault(const QByteArray& bytes, pugi::xml_encoding encoding, unsigned options)
{
    const bool wide = encoding != pugi::encoding_utf8;
    // Half of a surrogate pair would be dropped by the parser, changing the text without a word.
    if (wide)
        if (XmlFault fault = Xml_Wide_Fault(bytes, encoding); fault.found()) return fault;
    // A character written as itself, wherever it stands.
    const QByteArray text = Parsed_Text(bytes, encoding);
    char32_t refused = 0;
    if (const qsizetype at = First_Refused_Character(text, &refused); at >= 0)
        return {QStringLiteral("the file"),
                QStringLiteral("holds the character %1, which XML cannot hold").arg(Code_Point_Name(refused)), {}, at};
    // References: files in a one-byte encoding are looked at directly; wide ones (and suspicious
    // narrow ones) through a second parse that leaves the references as written.
    if (!wide && Bad_Reference(bytes.constData(), size_t(bytes.size())).isEmpty()) return {};
    pugi::xml_document raw;
    Xml_Parse_References_As_Written(raw, bytes, encoding, options);
    return Xml_Reference_Fault(raw, kXml_Entity_Reference | kXml_Character_Reference);
}

void Xml_Parse_References_As_Written(pugi::xml_document& raw, const QByteArray& bytes, pugi::xml_encoding encoding,
                                     unsigned options)
{
    raw.load_buffer(bytes.constData(), size_t(bytes.size()), options & ~unsigned(pugi::parse_escapes | pugi::parse_pi), encoding);
}

XmlFault Xml_Reference_Fault(const pugi::xml_document& raw, unsigned kinds, QString* entity)
{
    const Bad_Reference_Place holder = Bad_Reference_Holder(raw, kinds);
    if (!holder.element) return {};
    if (entity) *entity = holder.entity;
    const QString part = holder.attribute ? QStringLiteral("%1, attribute \"%2\",")
                                                .arg(Element_Name(holder.element), QString::fromUtf8(holder.attribute.name()))
                                          : QStringLiteral("the text of ") + Element_Name(holder.element);
    return {part, holder.what, {}, holder.element.offset_debug()};
}

XmlFault Xml_Doctype_Fault(const pugi::xml_document& doc)
{
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_doctype)
            if (QString what = Doctype_Fault(n.value()); !what.isEmpty())
                return {QStringLiteral("the document type declaration"), what, n, n.offset_debug()};
    return {};
}

bool Xml_Doctype_Declares(const pugi::xml_document& doc, const QString& entity)
{
    const QByteArray name = entity.toUtf8();
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_doctype) continue;
        const std::string_view doctype(n.value());
        for (size_t at = doctype.find("<!ENTITY"); at != std::string_view::npos; at = doctype.find("<!ENTITY", at + 8)) {
            size_t from = at + 8;
            while (from < doctype.size() && Is_Blank(doctype[from])) ++from;
            // A parameter entity ("% name") is another name space: no text uses it.
            if (doctype.substr(from, name.size()) == std::string_view(name.constData(), size_t(name.size())) &&
                from + size_t(name.size()) < doctype.size() && Is_Blank(doctype[from + size_t(name.size())]))
                return true;
        }
    }
    return false;
}

pugi::xml_attribute Xml_Doubled_Attribute(pugi::xml_node element) { return Doubled_Attribute(element); }

XmlFault Xml_Wide_Fault(const QByteArray& bytes, pugi::xml_encoding encoding)
{
    QString what;
    if (const qsizetype at = First_Not_A_Character(bytes, encoding, &what); at >= 0)
        return {QStringLiteral("the file"), QStringLiteral("holds ") + what, {}, Parsed_Text(bytes.left(at), encoding).size()};
    return {};
}

QByteArray Xml_Parsed_Text(const QByteArray& bytes, pugi::xml_encoding encoding) { return Parsed_Text(bytes, encoding); }

QString Xml_Parse_Fault_Text(const pugi::xml_parse_result& parsed, size_t size)
{
    if (parsed.status == pugi::status_end_element_mismatch && size > 0 && parsed.offset >= 0 && size_t(parsed.offset) + 1 >= size)
        return QStringLiteral("the text ends before all its elements are closed (is the file cut short?)");
    return QString::fromUtf8(parsed.description());
}

QString Xml_Place_Of(const QByteArray& bytes, pugi::xml_encoding encoding, ptrdiff_t offset)
{
    return Line_And_Column(bytes, encoding, offset);
}

XmlTextScan Xml_Scan_Text(const QByteArray& text, bool wellFormedUtf8)
{
    return Xml_Scan_Text_From(text, 0, XmlTextScan(), wellFormedUtf8, false);
}

#if defined(__SSE2__)
namespace {
// The bytes of 16 that need a closer look, as bits: a control character other than a tab or line
// break, "&", and where the text is not known to be UTF-8, a byte above 0x7F.
template <bool WellFormedUtf8>
inline __m128i Odd_Bytes(__m128i v)
{
    const __m128i below = WellFormedUtf8 ? _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(0x1F)), v)  // 0x00-0x1F
                                         : _mm_cmplt_epi8(v, _mm_set1_epi8(0x20));  // and 0x80-0xFF
    // A tab or CR with bit 2 set reads 13, nothing else does.
    const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(_mm_or_si128(v, _mm_set1_epi8(4)), _mm_set1_epi8('\r')),
                                        _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
    return _mm_or_si128(_mm_andnot_si128(breaks, below), _mm_cmpeq_epi8(v, _mm_set1_epi8('&')));
}

// From i on, 32 bytes and then 16 at a time over what needs no closer look (most of a file, and
// the reason the scan costs little beside the parse): i ends at the block that holds one, whose
// bits are returned (0 when none is left but the last few bytes).
template <bool WellFormedUtf8>
int Scan_Blocks(const unsigned char* p, qsizetype n, qsizetype& i)
{
    for (; i + 32 <= n; i += 32) {
        const __m128i a = Odd_Bytes<WellFormedUtf8>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
        const __m128i b = Odd_Bytes<WellFormedUtf8>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 16)));
        if (_mm_movemask_epi8(_mm_or_si128(a, b)) == 0) continue;
        if (const int mask = _mm_movemask_epi8(a)) return mask;
        i += 16;
        return _mm_movemask_epi8(b);
    }
    for (; i + 16 <= n; i += 16)
        if (const int mask = _mm_movemask_epi8(Odd_Bytes<WellFormedUtf8>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)))))
            return mask;
    return 0;
}
}  // namespace
#endif

XmlTextScan Xml_Scan_Text_From(const QByteArray& text, qsizetype from, XmlTextScan found, bool wellFormedUtf8,
                               bool stopAtHigh)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = from;
    while (i < n) {
#if defined(__SSE2__)
        {
            const int mask = wellFormedUtf8 ? Scan_Blocks<true>(p, n, i) : Scan_Blocks<false>(p, n, i);
            if (mask != 0) i += std::countr_zero(unsigned(mask));
            if (i >= n) break;
        }
#endif
        const unsigned char c = p[i];
        if (c == '&') {
            // A reference ends at ";": its name or number holds none of these.
            qsizetype end = i + 1;
            while (end < n && p[end] != ';' && p[end] != '<' && p[end] != '&' && p[end] != '"' && p[end] != '\'' &&
                   !Is_Blank(char(p[end]))) {
                // A name beyond ASCII: the scan that stops there goes on from the "&" (the
                // bytes before it are all ASCII), so that the whole reference is looked at.
                if (stopAtHigh && p[end] >= 0x80) {
                    found.high = i;
                    return found;
                }
                ++end;
            }
            if (end < n && p[end] == ';') {
                // Looked at once, here: most references are ordinary (&amp;, &#176;). The same
                // judgement as Bad_Reference's.
                if (p[i + 1] != '#') {
                    const std::string_view name(reinterpret_cast<const char*>(p + i + 1), size_t(end - i - 1));
                    if (found.entity < 0 && !name.empty() && !Predefined_Entity(name)) found.entity = i;
                } else if (found.character < 0) {
                    qsizetype j = i + 2;
                    const bool hex = j < end && (p[j] == 'x' || p[j] == 'X');
                    if (hex) ++j;
                    uint32_t value = 0;  // held at 0x110000 once past Unicode
                    const qsizetype digits = j;
                    for (; j < end; ++j) {
                        const unsigned char d = p[j];
                        uint32_t digit = 0;
                        if (d >= '0' && d <= '9') digit = d - '0';
                        else if (hex && (d | 0x20) >= 'a' && (d | 0x20) <= 'f') digit = (d | 0x20) - 'a' + 10;
                        else break;
                        value = std::min<uint32_t>(value * (hex ? 16 : 10) + digit, 0x110000);
                    }
                    if (j == end && j > digits &&
                        (value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF || Xml_Refuses(value)))
                        found.character = i;
                }
                ++end;
            }
            i = end;
            continue;
        }
        if (c < 0x80) {
            if (Xml_Refuses(c) && found.refused < 0) {
                found.refused = i;
                found.refusedChar = c;
            }
            ++i;
            continue;
        }
        if (found.high < 0) found.high = i;
        if (stopAtHigh) return found;
        // A UTF-8 sequence: well-formed (no overlong form, no surrogate, nothing beyond U+10FFFF),
        // and no U+FFFE or U+FFFF.
        int extra = 0;
        char32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF) { extra = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { extra = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { extra = 3; cp = c & 0x07; }
        bool well = extra > 0;
        for (int k = 1; well && k <= extra; ++k) {
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80) well = false;
            else cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (well && ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
                     (cp >= 0xD800 && cp <= 0xDFFF)))
            well = false;
        if (!well) {
            if (found.notUtf8 < 0) found.notUtf8 = i;
            ++i;
            continue;
        }
        if (Xml_Refuses(cp) && found.refused < 0) {
            found.refused = i;
            found.refusedChar = cp;
        }
        i += extra + 1;
    }
    return found;
}

QString Xml_Fault_Message(const XmlFault& fault, const QByteArray& bytes, pugi::xml_encoding encoding)
{
    return QStringLiteral("%1 %2 (%3)").arg(fault.part, fault.what, Line_And_Column(bytes, encoding, fault.offset));
}

XmlLoadResult Parse_Xml(const QByteArray& fileBytes, pugi::xml_document& doc, unsigned options, XmlTreeCheck treeCheck)
{
    doc.reset();
    XmlLoadResult result;
    // The program decides the encoding and tells the parser, which never guesses (it would read a
    // declaration of ISO-8859-1 that it finds itself as strict Latin-1, its 0x80-0x9F as controls).
    // UTF-16 and UTF-32 show in the bytes. Otherwise the declaration decides: the parser takes
    // UTF-8, and the single-byte encodings are decoded here, so that every name of them reads
    // alike; what the program cannot decode is refused by name where it matters, that is where a
    // byte is not ASCII.
    const std::string_view view(fileBytes.constData(), size_t(fileBytes.size()));
    const pugi::xml_encoding units = Xml_Unit_Encoding(view);
    const std::string declared = units == pugi::encoding_utf8 ? Xml_Declared_Encoding(view) : std::string();
    const XmlEncodingKind kind = Xml_Encoding_Kind(declared);
    // Decoded here (or ASCII under another name): the parser's UTF-8 is what the file says.
    const bool decoded = kind == XmlEncodingKind::Windows1252 || kind == XmlEncodingKind::Other;
    const bool high = decoded && std::any_of(fileBytes.begin(), fileBytes.end(), [](char c) { return uint8_t(c) >= 0x80; });
    if (kind == XmlEncodingKind::Other && high)
        return Malformed(QStringLiteral("the encoding \"%1\" that the file names is not supported; save it as UTF-8 or "
                                        "Windows-1252")
                             .arg(QString::fromLatin1(declared.data(), qsizetype(declared.size()))));
    const QByteArray bytes = kind == XmlEncodingKind::Windows1252 ? Windows1252_To_Utf8(fileBytes) : fileBytes;
    const pugi::xml_encoding encoding = units;
    // The document type declaration is kept while reading, to see whether it may use entities.
    // Processing instructions are added after the parse (Add_Instructions). Read as a fragment,
    // the parser keeps a text beside the document element (which it would drop without a word),
    // so that it is found in this pass; a document without an element is then refused here.
    const unsigned parseOptions = (options | pugi::parse_doctype | pugi::parse_fragment) & ~unsigned(pugi::parse_pi);
    pugi::xml_parse_result parsed = doc.load_buffer(bytes.constData(), size_t(bytes.size()), parseOptions, encoding);
    if (parsed && !doc.document_element()) {
        parsed.status = pugi::status_no_document_element;
        parsed.offset = std::numeric_limits<ptrdiff_t>::max();  // the end of the text
    }
    if (!parsed) {
        const QString place = Parse_Error_Place(doc, parsed);
        doc.reset();
        // Bytes in another encoding than UTF-8 are converted by the parser: its offset then
        // counts in the converted text, whose size is not known here.
        const size_t size = encoding == pugi::encoding_utf8 ? size_t(bytes.size()) : 0;
        return Malformed(QStringLiteral("%1 (%2%3)")
                             .arg(Xml_Parse_Fault_Text(parsed, size),
                                  place.isEmpty() ? QString() : place + QStringLiteral(", "),
                                  Line_And_Column(bytes, encoding, parsed.offset)));
    }
    if (const XmlFault fault = Outside_Text_Fault(doc, bytes, encoding); fault.found()) {
        const QString message = Xml_Fault_Message(fault, bytes, encoding);
        doc.reset();
        return Malformed(message);
    }
    // What the parser lets through although it is not well-formed: an attribute twice (the parser
    // keeps both, the readers would take the first without a word), a document type declaration
    // that may use entities (the program expands none).
    if (const XmlFault fault = treeCheck == XmlTreeCheck::Loader ? Xml_Tree_Fault(doc) : XmlFault(); fault.found()) {
        const QString message = Xml_Fault_Message(fault, bytes, encoding);
        doc.reset();
        return Malformed(message);
    }
    if (!(options & pugi::parse_doctype))
        for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling())
            if (node.type() == pugi::node_doctype) {
                doc.remove_child(node);
                break;
            }
    // The parser takes bytes that are not UTF-8 as they are when the file names no encoding: they
    // stay, and are read as Windows-1252 text by text (Xml_String), so that a file that mixes
    // both keeps its UTF-8 texts. The first such text is named for the reader's warning.
    if (!decoded && encoding == pugi::encoding_utf8 && First_Non_Utf8(bytes) >= 0)
        result.firstWindows1252 = First_Not_Utf8_Text(doc);
    // A single-byte encoding named over bytes that all read as UTF-8: read as named, and told.
    if (kind == XmlEncodingKind::Windows1252 && high && Is_Valid_Utf8(fileBytes))
        result.declaredOverUtf8 = First_Text_Also_Utf8(doc, declared);
    // The parser turns a reference to U+0000 into the end of the text, cutting it without a
    // word, and one to half of a surrogate pair or beyond Unicode into bytes that are no UTF-8,
    // which would read as other letters; it leaves a reference to an entity as written ("&co;"),
    // which would read, and be saved, as those letters; it takes characters XML cannot hold, which
    // the program would write back into a file other readers refuse. None of these is
    // well-formed XML: the file is refused.
    if (const XmlFault fault = Xml_Text_Fault(bytes, encoding, options); fault.found()) {
        doc.reset();
        return Malformed(Xml_Fault_Message(fault, bytes, encoding));
    }
    if ((options & pugi::parse_pi) && (encoding != pugi::encoding_utf8 || May_Hold_Instruction(bytes))) {
        pugi::xml_document withInstructions;
        if (withInstructions.load_buffer(bytes.constData(), size_t(bytes.size()), options, encoding))
            Add_Instructions(doc, withInstructions);
    }
    // The document holds UTF-8 now: a declaration kept says so (a reader that looks at it must
    // not decode the texts a second time).
    if (decoded)
        for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling())
            if (node.type() == pugi::node_declaration) node.attribute("encoding").set_value("UTF-8");
    result.status = XmlLoadStatus::Ok;
    return result;
}

XmlLoadResult Load_Xml(const QString& path, pugi::xml_document& doc, unsigned options, qint64 maxBytes, XmlTreeCheck treeCheck)
{
    doc.reset();
    XmlLoadResult result;
    QFile file(path);
    if (!file.exists()) {
        result.status = XmlLoadStatus::Missing;
        return result;
    }
    // A FIFO would hang the read, a device never end it: only a regular file is opened.
    if (const QString what = Not_Regular_File(path); !what.isEmpty()) {
        result.status = XmlLoadStatus::Malformed;
        result.message = what;
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = XmlLoadStatus::Malformed;
        result.message = QStringLiteral("%1: %2").arg(path, file.errorString());
        return result;
    }
    // Read no more than the bound (plus one byte to see that it is passed), whatever the size
    // said a moment before.
    const QByteArray bytes = Read_At_Most(file, maxBytes);
    if (file.size() > maxBytes || bytes.size() > maxBytes) {
        result.status = XmlLoadStatus::Malformed;
        result.message = Too_Large_Message(path, std::max(file.size(), qint64(bytes.size())), maxBytes);
        return result;
    }
    result = Parse_Xml(bytes, doc, options, treeCheck);
    if (!result.ok()) result.message = QStringLiteral("%1: %2").arg(path, result.message);
    return result;
}

QString Too_Large_Message(const QString& path, qint64 size, qint64 maxBytes)
{
    return QStringLiteral("%1: the file is too large (%2 bytes; files of more than %3 bytes are not read)")
        .arg(path)
        .arg(size)
        .arg(maxBytes);
}

pugi::xml_node Xml_Root(const pugi::xml_document& doc) { return doc.document_element(); }

namespace {
// The text with each character XML cannot hold replaced by U+FFFD; found names them. The text is
// UTF-8 (bytes that are not stay as they are).
std::string Replaced_Refused(const char* text, std::vector<char32_t>& found)
{
    QByteArray rest = QByteArray::fromRawData(text, qsizetype(std::strlen(text)));
    std::string out;
    char32_t c = 0;
    for (qsizetype at = First_Refused_Character(rest, &c); at >= 0; at = First_Refused_Character(rest, &c)) {
        out.append(rest.constData(), size_t(at));
        out += "\xEF\xBF\xBD";
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        rest = rest.mid(at + (c < 0x20 ? 1 : 3));
    }
    out.append(rest.constData(), size_t(rest.size()));
    return out;
}
}  // namespace

std::vector<char32_t> Xml_Replace_Refused(pugi::xml_node part)
{
    std::vector<char32_t> found;
    char32_t c = 0;
    const auto holds = [&c](const char* text) {
        return First_Refused_Character(QByteArray::fromRawData(text, qsizetype(std::strlen(text))), &c) >= 0;
    };
    Xml_Find_In_Tree(part, [&](pugi::xml_node n) {
        if ((n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) && holds(n.value()))
            n.set_value(Replaced_Refused(n.value(), found).c_str());
        if (n.type() == pugi::node_element)
            for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
                if (holds(a.value())) a.set_value(Replaced_Refused(a.value(), found).c_str());
        return false;
    });
    return found;
}

namespace {
QByteArray Raw_Bytes(const pugi::xml_document& doc)
{
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    const std::string s = out.str();
    return QByteArray(s.data(), qsizetype(s.size()));
}

bool Holds_Carriage_Return(const pugi::xml_node& n)
{
    return n.type() == pugi::node_pcdata && std::strchr(n.value(), '\r');
}

// How pugixml writes a control character of element text: "&#" and two decimal digits.
QByteArray Control_Reference(char c) { return "&#" + QByteArray::number(int(c)).rightJustified(2, '0') + ';'; }
}  // namespace

QByteArray Xml_Bytes(const pugi::xml_document& doc)
{
    // pugixml writes a carriage return of element text as itself, and every reader, this program
    // included, reads it as a line feed ("gw&#13;1" would come back as "gw\n1"); in attribute
    // values it writes tab and line breaks as references already. So a carriage return of element
    // text is written through a stand-in: a control character that pugixml writes as a reference
    // and whose reference the document's bytes hold nowhere else, replaced in the bytes afterwards.
    // A raw carriage return in the bytes is rare (attribute values never hold one): looked for
    // there first, so that the common document costs one scan of its bytes.
    const QByteArray plain = Raw_Bytes(doc);
    if (!std::memchr(plain.constData(), '\r', size_t(plain.size())) || !Xml_Find_In_Tree(doc, Holds_Carriage_Return))
        return plain;
    for (char stand = 1; stand < 0x20; ++stand) {
        if (stand == '\t' || stand == '\n' || stand == '\r') continue;
        const QByteArray marker = Control_Reference(stand);
        if (plain.contains(marker)) continue;
        pugi::xml_document copy;
        copy.reset(doc);
        Xml_Find_In_Tree(copy, [stand](pugi::xml_node n) {
            if (Holds_Carriage_Return(n)) {
                std::string value = n.value();
                std::replace(value.begin(), value.end(), '\r', stand);
                n.set_value(value.c_str());
            }
            return false;
        });
        // The marker starts with "&", which no other character of it is: each one found in the
        // bytes is a whole stand-in.
        return Raw_Bytes(copy).replace(marker, "&#13;");
    }
    // Every stand-in is taken (a document of hostile comments): written as pugixml writes it.
    return plain;
}

bool Save_Xml(const pugi::xml_document& doc, const QString& path, QString* error, SaveAccess access)
{
    return Safe_Save(path, Xml_Bytes(doc), error, access);
}

QString Xml_String(const char* text)
{
    return Decode_Utf8_Or_Windows1252(QByteArray::fromRawData(text, qsizetype(std::strlen(text))));
}

QString Xml_Child_Text(pugi::xml_node node, const char* name) { return Xml_Text(node.child(name)); }

pugi::xml_node Xml_Add_Text_Child(pugi::xml_node parent, const char* name, const QString& text)
{
    pugi::xml_node child = parent.append_child(name);
    child.text().set(text.toUtf8().constData());
    return child;
}

bool Xml_Can_Hold_Utf8(const QString& text, std::string& out, char32_t* bad)
{
    out.clear();
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    const auto refuse = [bad](char32_t cp) {
        if (bad) *bad = cp;
        return false;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t u = p[i].unicode();
        if (u < 0x80) {
            if (u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) return refuse(u);
            out.push_back(char(u));
        } else if (u < 0x800) {
            out.push_back(char(0xC0 | (u >> 6)));
            out.push_back(char(0x80 | (u & 0x3F)));
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // A pair (high, then low) is one character; either half alone is none.
            if (u > 0xDBFF || i + 1 >= n || !p[i + 1].isLowSurrogate()) return refuse(u);
            const char32_t cp = 0x10000 + ((u - 0xD800) << 10) + (char32_t(p[++i].unicode()) - 0xDC00);
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            if (u == 0xFFFE || u == 0xFFFF) return refuse(u);
            out.push_back(char(0xE0 | (u >> 12)));
            out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(char(0x80 | (u & 0x3F)));
        }
    }
    return true;
}

bool Xml_Can_Hold(const QString& text, char32_t* bad)
{
    for (qsizetype i = 0; i < text.size();) {
        bool half = false;
        const char32_t cp = Next_Code_Point(text, i, &half);
        // The same characters the reading rule refuses (Xml_Refuses), and what no text can carry.
        const bool legal = !Xml_Refuses(cp) && !(cp >= 0xD800 && cp <= 0xDFFF) && cp <= 0x10FFFF;
        if (half || !legal) {
            if (bad) *bad = cp;
            return false;
        }
    }
    return true;
}
