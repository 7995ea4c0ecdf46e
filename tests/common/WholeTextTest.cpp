#include "common/TypingRule.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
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

namespace {
// A value of 9,999 characters whose own "…" stand right beside the mark on both sides: the edit
// shows its first 2,047 characters and its own "…", the mark, then its own "…" and its last 2,047.
constexpr qsizetype kSide = 2048;  // characters shown on either side of the mark
QString Value_With_Own_Ellipses()
{
    QString middle;
    for (int i = 0; middle.size() < 9999 - 2 * kSide; ++i) middle += QString::number(i % 10);
    middle.truncate(9999 - 2 * kSide);
    return QString(kSide - 1, QLatin1Char('a')) + kEllipsis + middle + kEllipsis + QString(kSide - 1, QLatin1Char('z'));
}
}  // namespace

// Both sizes either side of the limit: a value of 4,096 characters is shown whole, one more is
// shown by its ends around the mark.
TEST(WholeText, AValueOfTheLongestShownLengthIsShownWhole)
{
    for (const qsizetype length : {qsizetype(4096), qsizetype(4097)}) {
        QString value;
        for (qsizetype i = 0; i < length; ++i) value += QChar(char16_t(u'a' + i % 26));
        QLineEdit e;
        Show_Whole_Text(&e, value);
        EXPECT_EQ(e.text() == value, length == 4096) << length;
        EXPECT_EQ(e.text().contains(kEllipsis), length > 4096) << length;
        EXPECT_EQ(Whole_Text(&e), value);
    }
}

// The value's own "…" beside the mark are the value's characters: Backspace and Delete next to
// the mark act on them, a "…" typed beside the mark lands on the side of it where the cursor
// stands, and only deleting the mark itself takes the hidden part in.
TEST(WholeText, TheValuesOwnEllipsisBesideTheMarkIsNeverTakenForIt)
{
    const QString value = Value_With_Own_Ellipses();
    ASSERT_EQ(value.size(), 9999);
    const qsizetype mark = kSide, tailAt = value.size() - kSide;  // tailAt: the value's own "…" after the mark
    const auto without = [&](qsizetype at) { return QString(value).remove(at, 1); };
    const auto with = [&](qsizetype at) { return QString(value).insert(at, kEllipsis); };
    const struct {
        const char* name;
        int cursor;   // in the shown text
        int key;      // 0: type "…"
        QString meant;
    } cases[] = {
        {"Backspace between the own ellipsis and the mark", int(mark), Qt::Key_Backspace, without(mark - 1)},
        {"Delete before the own ellipsis before the mark", int(mark - 1), Qt::Key_Delete, without(mark - 1)},
        {"Delete right after the mark", int(mark + 1), Qt::Key_Delete, without(tailAt)},
        {"Backspace after the own ellipsis after the mark", int(mark + 2), Qt::Key_Backspace, without(tailAt)},
        {"an ellipsis typed just before the mark", int(mark), 0, with(mark)},
        {"an ellipsis typed before the own one before the mark", int(mark - 1), 0, with(mark - 1)},
        {"an ellipsis typed just after the mark", int(mark + 1), 0, with(tailAt)},
        {"an ellipsis typed after the own one after the mark", int(mark + 2), 0, with(tailAt + 1)},
        {"Backspace on the mark itself takes the hidden part in", int(mark + 1), Qt::Key_Backspace,
         value.left(mark) + value.right(kSide)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit e;
        Show_Whole_Text(&e, value);
        ASSERT_EQ(e.text().size(), 2 * kSide + 1);
        ASSERT_EQ(e.text().mid(mark - 1, 3), QString(3, kEllipsis));
        e.show();
        e.setFocus();
        e.setCursorPosition(c.cursor);
        if (c.key) QTest::keyClick(&e, Qt::Key(c.key));
        else QTest::sendKeyEvent(QTest::Click, &e, Qt::Key_unknown, QString(kEllipsis), Qt::NoModifier);
        EXPECT_EQ(Whole_Text(&e).size(), c.meant.size());
        EXPECT_EQ(Whole_Text(&e), c.meant);
    }
}

// Copy and Cut of a selection over the mark put on the clipboard the whole text it stands for;
// a selection beside the mark is copied as shown.
TEST(WholeText, CopyOrCutOverTheMarkTakesTheWholeTextItStandsFor)
{
    const QString value = Value_With_Own_Ellipses();
    const qsizetype hidden = value.size() - 2 * kSide;
    const struct {
        const char* name;
        int from, length;  // the selection in the shown text; length -1: all
        bool cut;
        QString clipboard;
        QString kept;
    } cases[] = {
        {"all, copied", 0, -1, false, value, value},
        {"all, cut", 0, -1, true, value, QString()},
        {"across the mark, copied", int(kSide - 8), 20, false, value.mid(kSide - 8, 8 + hidden + 11), value},
        {"across the mark, cut", int(kSide - 8), 20, true, value.mid(kSide - 8, 8 + hidden + 11),
         value.left(kSide - 8) + value.mid(kSide + hidden + 11)},
        {"the mark alone, copied", int(kSide), 1, false, value.mid(kSide, hidden), value},
        {"beside the mark, copied", int(kSide - 8), 8, false, value.mid(kSide - 8, 8), value},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit e;
        Show_Whole_Text(&e, value);
        e.show();
        e.setFocus();
        if (c.length < 0) e.selectAll();
        else e.setSelection(c.from, c.length);
        QApplication::clipboard()->clear();
        QTest::keyClick(&e, c.cut ? Qt::Key_X : Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), c.clipboard);
        EXPECT_EQ(Whole_Text(&e), c.kept);
    }
}

// The edit's own menu copies as the keys do: the whole text the mark stands for.
TEST(WholeText, TheEditsMenuCopiesTheWholeTextOverTheMark)
{
    const QString value = Value_With_Own_Ellipses();
    QLineEdit e;
    Show_Whole_Text(&e, value);
    e.show();
    e.selectAll();
    QApplication::clipboard()->clear();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), e.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&e, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    QAction* copy = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().startsWith("&Copy")) copy = a;
    ASSERT_TRUE(copy);
    copy->trigger();
    menu->close();
    EXPECT_EQ(QApplication::clipboard()->text(), value);
    EXPECT_EQ(Whole_Text(&e), value);
}
