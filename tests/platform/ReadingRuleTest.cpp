// The edges of the one rule every file is read by: the encoding the bytes show, the declaration
// that names another, units of UTF-16 and UTF-32 that are no character, and references to what
// no text can carry. Each row stands at one edge, on the side that is read or on the side that is
// refused.
#include "platform/Xml.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <string>

namespace {

enum class Form { Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

const char* Form_Name(Form form)
{
    switch (form) {
    case Form::Utf8: return "UTF-8";
    case Form::Utf16Le: return "UTF-16LE";
    case Form::Utf16Be: return "UTF-16BE";
    case Form::Utf32Le: return "UTF-32LE";
    case Form::Utf32Be: return "UTF-32BE";
    }
    return "";
}

// The text written in the form as an editor or another program would, value by value, whatever
// each value is (half of a surrogate pair, a value beyond Unicode); with a byte-order mark when
// asked. Empty when the form cannot hold a value of it.
QByteArray Written_In(const std::u32string& text, Form form, bool mark)
{
    const bool half = [&] {
        for (const char32_t v : text)
            if (v >= 0xD800 && v <= 0xDFFF) return true;
        return false;
    }();
    const bool beyond = [&] {
        for (const char32_t v : text)
            if (v > 0x10FFFF) return true;
        return false;
    }();
    QByteArray bytes;
    if (form == Form::Utf8) {
        if (half || beyond) return {};
        QString units;
        for (const char32_t v : text) units += QString::fromUcs4(&v, 1);
        return (mark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + units.toUtf8();
    }
    const bool wide32 = form == Form::Utf32Le || form == Form::Utf32Be;
    const bool little = form == Form::Utf16Le || form == Form::Utf32Le;
    if (beyond && !wide32) return {};
    const auto put = [&](uint32_t unit) {
        const int width = wide32 ? 4 : 2;
        for (int k = 0; k < width; ++k) bytes.append(char(uint8_t(unit >> (8 * (little ? k : width - 1 - k)))));
    };
    if (mark) put(0xFEFF);
    for (const char32_t v : text) {
        if (!wide32 && v > 0xFFFF) {
            put(0xD800 + ((v - 0x10000) >> 10));
            put(0xDC00 + ((v - 0x10000) & 0x3FF));
        } else {
            put(v);
        }
    }
    return bytes;
}

struct Row {
    const char* name;
    std::u32string text;  // written in every form that can hold it, with and without a mark
    QByteArray bytes;     // or these bytes as they stand (text empty)
    QString read;         // the text of Name as read; empty: the file is refused
    QStringList told;     // what the refusal says
};

// Blanks of every kind, tens of thousands of them, where the declaration allows blanks.
const QByteArray kBlanks = QByteArray(" \t\r\n").repeated(10000);

}  // namespace

TEST(ReadingRule, EachEdgeIsReadOrRefusedOnItsSide)
{
    const QString at = QStringLiteral("line 2, column 9");  // after "<Name>gw"
    const Row rows[] = {
        // Halves of surrogate pairs: only a high half followed by a low half is a character.
        {"a lone low half", U"<R>\n<Name>gw\xDC00x</Name></R>", {}, {}, {"0xdc00", at}},
        {"two high halves in a row", U"<R>\n<Name>gw\xD800\xD800x</Name></R>", {}, {}, {"0xd800", at}},
        {"a low half before a high one", U"<R>\n<Name>gw\xDC00\xD800x</Name></R>", {}, {}, {"0xdc00", at}},
        {"a low half before a whole pair", U"<R>\n<Name>gw\xDFFF\U0001F600</Name></R>", {}, {}, {"0xdfff", at}},
        {"the lowest and the highest pair, the characters either side of the halves",
         U"<R>\n<Name>\U00010000\U0010FFFF\xD7FF\xE000\xFFFD</Name></R>", {},
         QString::fromUcs4(U"\U00010000\U0010FFFF\xD7FF\xE000\xFFFD"), {}},
        // Values beyond Unicode, only UTF-32 holds them; the largest would be negative as a signed value.
        {"the first value beyond Unicode", U"<R>\n<Name>gw\x110000x</Name></R>", {}, {}, {"0x110000", at}},
        {"the largest value", U"<R>\n<Name>gw\xFFFFFFFFx</Name></R>", {}, {}, {"0xffffffff", at}},
        // References to what no text can carry, wherever the walk meets them.
        {"a zero reference after a nested element", U"<R><A><B>x</B><C/></A>\n<Name>gw&#0;x</Name></R>", {}, {},
         {"U+0000", "the text of the element \"Name\"", "line 2, column 2"}},
        {"a zero reference in an attribute after a nested element", U"<R><A><B><C/></B></A>\n<Row Name=\"&#x0;\"/></R>",
         {}, {}, {"U+0000", "the element \"Row\", attribute \"Name\"", "line 2, column 2"}},
        {"references either side of the halves and at the top of Unicode",
         U"<R>\n<Name>&#xD7FF;&#xE000;&#x10FFFF;</Name></R>", {}, QString::fromUcs4(U"\xD7FF\xE000\U0010FFFF"), {}},
        {"a reference to a low half after a nested element", U"<R><A><B/></A>\n<Name>&#xDC00;</Name></R>", {}, {},
         {"half of a surrogate pair (0xdc00)"}},
        // The declaration ends at its "?>" however many blanks stand between its parts.
        {"a name read after tens of thousands of blanks", {},
         "<?xml version=\"1.0\"" + kBlanks + "encoding=\"ISO-8859-1\"?>\n<R>\n<Name>Plant \x80 7</Name></R>",
         QStringLiteral("Plant \u20ac 7"), {}},
        {"a name read with tens of thousands of blanks around its parts", {},
         "<?xml" + kBlanks + "version='1.0'" + kBlanks + "encoding" + kBlanks + "=" + kBlanks + "'windows-1252'" + kBlanks +
             "?>\n<R>\n<Name>Plant \x80 7</Name></R>",
         QStringLiteral("Plant \u20ac 7"), {}},
        {"a name refused after tens of thousands of blanks", {},
         "<?xml version=\"1.0\"" + kBlanks + "encoding=\"ISO-8859-15\"?>\n<R>\n<Name>M\xfcller</Name></R>", {},
         {"the encoding \"ISO-8859-15\"", "not supported"}},
        {"a name refused with tens of thousands of blanks around its parts", {},
         "<?xml" + kBlanks + "version='1.0'" + kBlanks + "encoding" + kBlanks + "=" + kBlanks + "'ISO-8859-15'" + kBlanks +
             "?>\n<R>\n<Name>M\xfcller</Name></R>",
         {}, {"the encoding \"ISO-8859-15\"", "not supported"}},
    };
    for (const Row& row : rows) {
        struct Written {
            std::string how;
            QByteArray bytes;
        };
        std::vector<Written> written;
        if (row.text.empty()) written.push_back({"as written", row.bytes});
        for (const Form form : {Form::Utf8, Form::Utf16Le, Form::Utf16Be, Form::Utf32Le, Form::Utf32Be})
            for (const bool mark : {false, true})
                if (!row.text.empty())
                    if (QByteArray bytes = Written_In(row.text, form, mark); !bytes.isEmpty())
                        written.push_back({Form_Name(form) + std::string(mark ? " with a mark" : ""), bytes});
        ASSERT_FALSE(written.empty()) << row.name;
        for (const Written& w : written) {
            SCOPED_TRACE(std::string(row.name) + ", " + w.how);
            pugi::xml_document doc;
            const XmlLoadResult r = Parse_Xml(w.bytes, doc);
            if (row.read.isEmpty()) {
                EXPECT_EQ(r.status, XmlLoadStatus::Malformed);
                for (const QString& m : row.told) EXPECT_TRUE(r.message.contains(m)) << r.message.toStdString();
                continue;
            }
            EXPECT_TRUE(r.ok()) << r.message.toStdString();
            EXPECT_EQ(Xml_Child_Text(Xml_Root(doc), "Name"), row.read);
            EXPECT_FALSE(r.windows1252()) << "the file said what it is: nothing to warn about";
        }
    }
}
