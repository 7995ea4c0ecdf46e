// A writer checks each value as it turns it into UTF-8: the bytes are those of UTF-8 as the
// standard gives them, and a character XML 1.0 cannot hold is named, as Xml_Can_Hold names it.
#include "platform/Xml.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>

namespace {

QString U16(std::initializer_list<char16_t> units)
{
    QString s;
    for (char16_t u : units) s.append(QChar(u));
    return s;
}

struct Row {
    const char* name;
    QString text;
    std::string utf8;   // what is written when it can be held
    bool held = true;
    char32_t bad = 0;   // the character named when it cannot
};

TEST(XmlCanHoldUtf8, TheBytesAreUtf8AndTheFirstCharacterXmlCannotHoldIsNamed)
{
    const Row rows[] = {
        {"empty", QString(), ""},
        {"plain ASCII", QStringLiteral("dev-1 Slot 2"), "dev-1 Slot 2"},
        {"tab, line feed and carriage return", U16({'a', 0x9, 'b', 0xA, 'c', 0xD}), "a\tb\nc\r"},
        {"blanks only", QStringLiteral("   "), "   "},
        {"two-byte letters", U16({0xE4, 0x7FF}), "\xC3\xA4\xDF\xBF"},
        {"three-byte letters", U16({0x800, 0x20AC, 0xFFFD}), "\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBD"},
        {"a pair of surrogates", U16({'x', 0xD83D, 0xDE00, 'y'}), "x\xF0\x9F\x98\x80y"},
        {"the last character of Unicode", U16({0xDBFF, 0xDFFF}), "\xF4\x8F\xBF\xBF"},
        {"U+0000", U16({'a', 0x0}), "", false, 0x0},
        {"U+0001", U16({'g', 'w', 0x1, '1'}), "", false, 0x1},
        {"U+001F", U16({0x1F}), "", false, 0x1F},
        {"U+FFFE", U16({0xE4, 0xFFFE}), "", false, 0xFFFE},
        {"U+FFFF", U16({0xFFFF}), "", false, 0xFFFF},
        {"a high surrogate at the end", U16({'a', 0xD800}), "", false, 0xD800},
        {"a high surrogate before a letter", U16({0xDBFF, 'a'}), "", false, 0xDBFF},
        {"two high surrogates", U16({0xD83D, 0xD83D, 0xDE00}), "", false, 0xD83D},
        {"a low surrogate alone", U16({0xDC00, 'a'}), "", false, 0xDC00},
        {"the first of two faults", U16({'a', 0xFFFF, 0x1}), "", false, 0xFFFF},
    };
    std::string out = "left from an earlier value";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        char32_t bad = 0, alone = 0;
        const bool held = Xml_Can_Hold_Utf8(r.text, out, &bad);
        EXPECT_EQ(held, r.held);
        // The one rule: what Xml_Can_Hold says of the same text.
        EXPECT_EQ(held, Xml_Can_Hold(r.text, &alone));
        if (held) {
            EXPECT_EQ(out, r.utf8);
            EXPECT_EQ(QByteArray::fromStdString(out), r.text.toUtf8());
        } else {
            EXPECT_EQ(bad, r.bad);
            EXPECT_EQ(bad, alone);
        }
    }
}

}  // namespace
