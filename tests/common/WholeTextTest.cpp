#include "common/TypingRule.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {
const QChar kEllipsis(0x2026);

// A value of 100,000 characters as a hand-edited file may hold: its beginning, middle and end
// told apart, and characters outside the Basic Multilingual Plane (two UTF-16 units each) where
// the edit would cut them if it split them.
QString Long_Value()
{
    QString v = QStringLiteral("head-");
    while (v.size() < 100000 - 5) v += QStringLiteral("m\U0001F600");
    return v.left(100000 - 5) + QStringLiteral("-tail");
}

int Ellipsis_At(const QLineEdit& e) { return int(e.text().indexOf(kEllipsis)); }
}  // namespace

// A text far longer than a one-line edit could show is not laid out whole: the edit shows its
// beginning and end around an ellipsis, no character cut in two, and gives the whole text back
// unchanged. A short text is shown as it is.
TEST(WholeText, ALongTextIsShownByItsEndsAndKeptWhole)
{
    const QString value = Long_Value();
    QLineEdit e;
    Show_Whole_Text(&e, value);
    EXPECT_EQ(Whole_Text(&e), value);
    EXPECT_LE(e.text().size(), 4097);
    EXPECT_TRUE(e.text().startsWith(QStringLiteral("head-m\U0001F600")));
    EXPECT_TRUE(e.text().endsWith(QStringLiteral("-tail")));
    EXPECT_EQ(e.text().count(kEllipsis), 1);
    for (qsizetype i = 0; i < e.text().size(); ++i) {
        const QChar c = e.text().at(i);
        if (c.isHighSurrogate()) {
            EXPECT_TRUE(i + 1 < e.text().size() && e.text().at(i + 1).isLowSurrogate()) << i;
        }
        if (c.isLowSurrogate()) {
            EXPECT_TRUE(i > 0 && e.text().at(i - 1).isHighSurrogate()) << i;
        }
    }

    // Put in again, short: shown and kept as it is.
    Show_Whole_Text(&e, QStringLiteral("gw-7\u2026"));
    EXPECT_EQ(e.text(), QStringLiteral("gw-7\u2026"));
    EXPECT_EQ(Whole_Text(&e), QStringLiteral("gw-7\u2026"));
}

// What the user does to the shown text is what happens to the whole one: typing at either end
// changes it there; taking the ellipsis in (deleting it, typing over a selection across it) takes
// the rest with it, so that the text shown is the text kept; undoing that brings the rest back. A
// change made while the edit's signals are blocked counts as well.
TEST(WholeText, EditsOfTheShownTextChangeTheWholeOneAsTheUserSeesIt)
{
    const QString value = Long_Value();
    // Each act returns the whole text the user means, from the value and what the edit showed.
    const struct {
        const char* name;
        std::function<QString(QLineEdit&)> act;
    } cases[] = {
        {"typed at the start", [&](QLineEdit& e) { e.home(false); QTest::keyClicks(&e, "new-"); return "new-" + value; }},
        {"the last character deleted",
         [&](QLineEdit& e) { e.end(false); QTest::keyClick(&e, Qt::Key_Backspace); return value.chopped(1); }},
        {"typed at both ends, one after the other",
         [&](QLineEdit& e) {
             e.home(false);
             QTest::keyClicks(&e, "<");
             e.end(false);
             QTest::keyClicks(&e, ">");
             return "<" + value + ">";
         }},
        {"typed right after the ellipsis",
         [&](QLineEdit& e) {
             const qsizetype tail = e.text().size() - Ellipsis_At(e) - 1;
             e.setCursorPosition(Ellipsis_At(e) + 1);
             QTest::keyClicks(&e, "x");
             return value.chopped(tail) + "x" + value.right(tail);
         }},
        {"the ellipsis deleted",
         [](QLineEdit& e) {
             const QString shown = e.text();
             const int at = Ellipsis_At(e);
             e.setCursorPosition(at + 1);
             QTest::keyClick(&e, Qt::Key_Backspace);
             return shown.left(at) + shown.mid(at + 1);
         }},
        {"all selected and typed over", [](QLineEdit& e) { e.selectAll(); QTest::keyClicks(&e, "gw-7"); return QStringLiteral("gw-7"); }},
        {"a selection across the ellipsis typed over",
         [](QLineEdit& e) {
             const QString shown = e.text();
             const int at = Ellipsis_At(e);
             e.setSelection(at - 2, 4);
             QTest::keyClicks(&e, "y");
             return shown.left(at - 2) + "y" + shown.mid(at + 2);
         }},
        {"the ellipsis deleted and the deletion undone",
         [&](QLineEdit& e) {
             e.setCursorPosition(Ellipsis_At(e));
             QTest::keyClick(&e, Qt::Key_Delete);
             QTest::keyClicks(&e, "z");
             e.undo();
             e.undo();
             return value;
         }},
        {"cleared while its signals are blocked",
         [](QLineEdit& e) {
             const QSignalBlocker b(&e);
             e.clear();
             return QString();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit e;
        Show_Whole_Text(&e, value);
        e.show();
        e.setFocus();
        const QString meant = c.act(e);
        EXPECT_EQ(Whole_Text(&e), meant);
        // Once the ellipsis is gone, what is shown is all that is kept.
        if (!e.text().contains(kEllipsis)) {
            EXPECT_EQ(e.text(), meant);
        }
    }
}
