#include "profinet/GSDML_Encoding.h"

#include "platform/TextCodec.h"

#include <QStringList>
#include <algorithm>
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
        t.wideFault = Xml_Wide_Fault(bytes, units);
        t.text = Xml_Parsed_Text(bytes, units);
    } else {
        t.declared = Xml_Declared_Encoding(view);
        t.kind = Xml_Encoding_Kind(t.declared);
        if (t.kind == XmlEncodingKind::Windows1252) {
            t.text = Windows1252_To_Utf8(bytes);  // the bytes themselves when they are all ASCII
            t.high = t.text.size() != bytes.size();
            t.overUtf8 = t.high && Is_Valid_Utf8(bytes);  // a Latin-1 file fails at its first letter above 0x7F
        } else {
            t.text = bytes;
        }
    }
    t.scan = Xml_Scan_Text(t.text, t.kind == XmlEncodingKind::Windows1252);
    if (t.kind == XmlEncodingKind::Other) t.high = t.scan.high >= 0;
    return t;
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
void Make_Utf8(pugi::xml_document& doc)
{
    const auto fix = [](const char* text, auto set) {
        const QByteArray bytes = Bytes_Of(text);
        if (!Is_Valid_Utf8(bytes)) set(Decode_Utf8_Or_Windows1252(bytes).toUtf8().constData());
    };
    Xml_Find_In_Tree(doc, [&](pugi::xml_node n) {
        fix(n.name(), [&](const char* v) { n.set_name(v); });
        fix(n.value(), [&](const char* v) { n.set_value(v); });
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            fix(a.name(), [&](const char* v) { a.set_name(v); });
            fix(a.value(), [&](const char* v) { a.set_value(v); });
        }
        return false;
    });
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
        uint64_t seen = 0;  // a bit for each head met (by a hash of it)
        int count = 0;
        // An empty attribute has the name "": no attribute of a parsed document has.
        for (pugi::xml_attribute a = n.first_attribute();; a = a.next_attribute()) {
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

QString Element_Part(pugi::xml_node element)
{
    return QStringLiteral("the element \"%1\"").arg(QString::fromUtf8(element.name()));
}

}  // namespace

QString GSDML_Read_Faults(const GSDML_Text& t, pugi::xml_document& doc, const QByteArray& bytes)
{
    // The text as it was before the parse, made again only where a place is told.
    QByteArray pristine;
    bool made = false;
    const auto text = [&]() -> const QByteArray& {
        if (!made) pristine = t.text.isNull() ? GSDML_Prepare_Text(bytes).text : t.text;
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
        if (t.scan.character >= 0)
            if (const XmlFault fault = Xml_Reference_Fault(raw, kXml_Character_Reference); fault.found()) faults << told(fault);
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

    // The encoding, as the program's own files are told it.
    const QString declared = QString::fromLatin1(t.declared.data(), qsizetype(t.declared.size()));
    if (t.kind == XmlEncodingKind::Other && t.high) {
        const Text_At first = First_Text(doc, Not_Ascii);
        notes << QStringLiteral("it names the encoding \"%1\", which the program does not decode: its texts were read as "
                                "UTF-8 where they are UTF-8 and as Windows-1252 otherwise, such as \"%2\" (%3)")
                     .arg(declared, Quoted_Start(first.read), place(first.offset));
    } else if (t.overUtf8) {
        const Text_At first = First_Text(doc, Not_Ascii);
        notes << QStringLiteral("it names the encoding \"%1\", but its bytes read as UTF-8 too: the text read as \"%2\" is "
                                "\"%3\" in UTF-8 (%4); the texts were read as the file names them")
                     .arg(declared, Quoted_Start(first.read), Quoted_Start(QString::fromUtf8(Windows1252_Bytes(first.read))),
                          place(first.offset));
    } else if (t.scan.notUtf8 >= 0) {
        // The place of the first such byte; it may stand where no text is read (a comment).
        const Text_At first = First_Text(doc, [](const QByteArray& b) { return !Is_Valid_Utf8(b); });
        notes << (first.found() ? QStringLiteral("it holds texts that are not UTF-8, such as \"%1\": they were read as "
                                                 "Windows-1252, its other texts as UTF-8 (the first such byte: %2)")
                                      .arg(Quoted_Start(first.read), place(t.scan.notUtf8))
                                : QStringLiteral("it holds bytes that are not UTF-8 outside its texts (%1); its texts "
                                                 "were read as UTF-8")
                                      .arg(place(t.scan.notUtf8)));
    }
    if (t.scan.notUtf8 >= 0) Make_Utf8(doc);

    QStringList all;
    if (!faults.isEmpty()) all << QStringLiteral("it is not well-formed XML: ") + faults.join(QStringLiteral(" and "));
    all << notes;
    return all.join(QStringLiteral("; "));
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
