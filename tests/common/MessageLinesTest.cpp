#include "common/MessageLines.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

// A message quotes what a file or a cell holds; a text of any length is quoted so that the
// message stays one a box can show, saying that it is cut and how long the text is.
TEST(MessageLines, QuotedTextsAreCutToWhatABoxShowsSayingSo)
{
    TestContext t;
    const QString note100000 = QString::fromUtf8("… [cut here: the text has 100000 characters]");
    const QString clef = QString::fromUcs4(U"\U0001D11E");  // one character, two UTF-16 units
    const struct {
        const char* name;
        QString text;
        QString quoted;
    } cases[] = {
        {"short", QStringLiteral("0x181"), QStringLiteral("0x181")},
        {"empty", QString(), QString()},
        {"80 characters stay whole", QString(80, QLatin1Char('a')), QString(80, QLatin1Char('a'))},
        {"81 are cut", QString(81, QLatin1Char('a')),
         QString(80, QLatin1Char('a')) + QString::fromUtf8("… [cut here: the text has 81 characters]")},
        {"100000", QString(100000, QLatin1Char('9')), QString(80, QLatin1Char('9')) + note100000},
        // A character is never split: the cut comes before one that would end past the limit.
        {"a character across the limit", QString(79, QLatin1Char('a')) + clef + QString(99920, QLatin1Char('b')),
         QString(79, QLatin1Char('a')) + QString::fromUtf8("… [cut here: the text has 100000 characters]")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Quoted(t.ctx.Lang_List, c.text), c.quoted);
    }
}
