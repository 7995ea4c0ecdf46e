#include "common/AppState.h"
#include "common/GridRows.h"
#include "common/GridView.h"
#include "common/TypingRule.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {
// A grid like a list editor's: column 1 an Enable check box, 2 text (at most 15 characters),
// 3 a pick list, 4 hidden, 5 read-only, 6 an editable pick list.
struct Fixture {
    AppState state;
    GridModel grid{12, 7};
    GridView view{state};

    Fixture()
    {
        grid.Set_Headers({"N", "Enable", "Name", "Type", "Swap", "Length", "Unit"});
        grid.Set_Hints({"Enable hint", "Name hint", "Type hint", "Swap hint", "Length hint", "Unit hint"});
        GridColumn enable;
        enable.kind = CellKind::Check;
        enable.centred = true;
        grid.Set_Column(1, enable);
        GridColumn name;
        name.maxLength = 15;
        name.width = 90;
        grid.Set_Column(2, name);
        GridColumn type;
        type.kind = CellKind::DropDown;
        type.pickList = QStringList{"Int", "String"};
        grid.Set_Column(3, type);
        GridColumn swap;
        swap.hidden = true;
        grid.Set_Column(4, swap);
        GridColumn length;
        length.readOnly = true;
        grid.Set_Column(5, length);
        GridColumn unit;
        unit.kind = CellKind::EditDropDown;
        unit.pickList = QStringList{"ms", "s"};
        grid.Set_Column(6, unit);
        for (int r = 1; r < grid.Row_Count(); ++r) {
            grid.Set_Text(r, 0, QString::number(r));
            grid.Set_Text(r, 1, QStringLiteral("Y"));
        }
        view.Set_Grid(&grid);
        view.resize(800, 400);
        view.show();
    }

    QModelIndex At(int row, int col) const { return view.Table_Model()->Index_Of(row, col); }
    // Opens the cell's editor (closed editors are gone first) and returns it, or nullptr.
    template <typename Editor>
    Editor* Open(int row, int col)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        view.setCurrentIndex(At(row, col));
        view.edit(At(row, col));
        return view.findChild<Editor*>();
    }
    QPoint Centre(int row, int col) const { return view.visualRect(At(row, col)).center(); }
};
}  // namespace

TEST(GridView, ShowsTheGridWithHeaderHiddenColumnsAndWidths)
{
    Fixture f;
    QAbstractItemModel* m = f.view.model();
    EXPECT_EQ(m->rowCount(), 11);
    EXPECT_EQ(m->columnCount(), 7);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(m->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("Type hint"));
    EXPECT_FALSE(m->headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    f.grid.Set_Show_Hints(false);
    EXPECT_FALSE(m->headerData(3, Qt::Horizontal, Qt::ToolTipRole).isValid());
    EXPECT_TRUE(f.view.isColumnHidden(4));
    EXPECT_FALSE(f.view.isColumnHidden(3));
    EXPECT_EQ(f.view.columnWidth(2), 90);
    EXPECT_EQ(m->data(f.At(3, 1), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_FALSE(m->data(f.At(3, 1), Qt::DisplayRole).isValid());
    EXPECT_TRUE(m->flags(f.At(3, 1)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(m->flags(f.At(3, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(f.At(3, 5)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(f.At(3, 0)) & Qt::ItemIsEditable);
    // A column made hidden later is hidden in the view too.
    f.grid.Set_Column_Hidden(6, true);
    EXPECT_TRUE(f.view.isColumnHidden(6));
}

TEST(GridView, RowOperationsShowAtOnce)
{
    Fixture f;
    f.grid.Set_Text(2, 2, QStringLiteral("second"));
    Grid_Del_Row(1, f.grid);
    EXPECT_EQ(f.view.model()->data(f.At(1, 2)).toString(), QStringLiteral("second"));
    // Resizing the grid resets the view.
    f.grid.Set_Row_Count(2001);
    EXPECT_EQ(f.view.model()->rowCount(), 2000);
}

TEST(GridView, ClickTogglesACheckCellAndReportsTheEdit)
{
    Fixture f;
    QList<QPair<int, int>> edited;
    QObject::connect(&f.grid, &GridModel::Cell_Edited, [&](int r, int c) { edited << qMakePair(r, c); });
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, f.Centre(4, 1));
    EXPECT_EQ(f.grid.Text(4, 1), QStringLiteral("N"));
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, f.Centre(4, 1));
    EXPECT_EQ(f.grid.Text(4, 1), QStringLiteral("Y"));
    EXPECT_EQ(edited, (QList<QPair<int, int>>{{4, 1}, {4, 1}}));
    // A read-only check cell does not toggle.
    CellStyle locked;
    locked.readOnly = true;
    f.grid.Set_Cell_Style(5, 1, locked);
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, f.Centre(5, 1));
    EXPECT_EQ(f.grid.Text(5, 1), QStringLiteral("Y"));
}

TEST(GridView, PickListCommitsOnlyWhenTheUserPicks)
{
    Fixture f;
    int edits = 0;
    QObject::connect(&f.grid, &GridModel::Cell_Edited, [&](int, int) { ++edits; });
    f.grid.Set_Text(2, 3, QStringLiteral("Int"));
    auto* box = f.Open<QComboBox>(2, 3);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isEditable());
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(box->currentText(), QStringLiteral("Int"));
    // Closing without a pick changes nothing.
    f.view.setCurrentIndex(f.At(3, 3));
    QApplication::processEvents();
    EXPECT_EQ(f.grid.Text(2, 3), QStringLiteral("Int"));
    EXPECT_EQ(edits, 0);

    box = f.Open<QComboBox>(3, 3);
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(1);
    Q_EMIT box->activated(1);
    QApplication::processEvents();
    EXPECT_EQ(f.grid.Text(3, 3), QStringLiteral("String"));
    EXPECT_EQ(edits, 1);

    // A drop-down without entries opens no editor.
    CellStyle empty;
    empty.pickList = QStringList();
    f.grid.Set_Cell_Style(4, 3, empty);
    EXPECT_EQ(f.Open<QComboBox>(4, 3), nullptr);
}

TEST(GridView, EditablePickListAndLineEditLimits)
{
    Fixture f;
    auto* box = f.Open<QComboBox>(2, 6);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isEditable());
    box->setEditText(QStringLiteral("min"));
    f.view.setCurrentIndex(f.At(3, 6));  // leaving the cell commits typed text
    QApplication::processEvents();
    EXPECT_EQ(f.grid.Text(2, 6), QStringLiteral("min"));

    auto* line = f.Open<QLineEdit>(2, 2);
    ASSERT_NE(line, nullptr);
    line->clear();
    QTest::keyClicks(line, QStringLiteral("abcdefghijklmnopqrst"));  // 20 typed, 15 taken
    EXPECT_EQ(line->text(), QStringLiteral("abcdefghijklmno"));
}

TEST(GridView, EnterJumpsOnlyWithTheOption)
{
    Fixture f;
    f.grid.Set_Current(2, 3);
    QTest::keyClick(&f.view, Qt::Key_Return);
    EXPECT_EQ(f.grid.Current_Col(), 3);
    f.state.Enable_Jump_Field_Tables = true;
    QTest::keyClick(&f.view, Qt::Key_Return);
    EXPECT_EQ(f.grid.Current_Row(), 2);
    EXPECT_EQ(f.grid.Current_Col(), 5);  // column 4 is hidden
    EXPECT_EQ(f.view.currentIndex(), f.At(2, 5));
    QTest::keyClick(&f.view, Qt::Key_Enter);
    QTest::keyClick(&f.view, Qt::Key_Enter);
    EXPECT_EQ(f.grid.Current_Row(), 3);
    EXPECT_EQ(f.grid.Current_Col(), 1);
    EXPECT_EQ(f.view.currentIndex(), f.At(3, 1));
}

TEST(GridView, EnterInAnOpenEditorCommitsAndJumps)
{
    Fixture f;
    f.state.Enable_Jump_Field_Tables = true;
    f.view.setFocus();
    auto* line = f.Open<QLineEdit>(2, 2);
    ASSERT_NE(line, nullptr);
    line->setText(QStringLiteral("pump1"));
    QTest::keyClick(line, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f.grid.Text(2, 2), QStringLiteral("pump1"));
    EXPECT_EQ(f.grid.Current_Col(), 3);
}

TEST(GridView, CurrentCellFollowsBothWays)
{
    Fixture f;
    f.grid.Set_Current(7, 5);
    EXPECT_EQ(f.view.currentIndex(), f.At(7, 5));
    f.view.setCurrentIndex(f.At(9, 2));
    EXPECT_EQ(f.grid.Current_Row(), 9);
    EXPECT_EQ(f.grid.Current_Col(), 2);
}

TEST(GridView, HeaderDoubleClickSizesOnlyWithTheOption)
{
    Fixture f;
    f.grid.Set_Text(3, 2, QStringLiteral("a rather long name in here"));
    QHeaderView* header = f.view.horizontalHeader();
    const QPoint middle(header->sectionViewportPosition(2) + header->sectionSize(2) / 2, header->height() / 2);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, middle);
    EXPECT_EQ(f.view.columnWidth(2), 90);
    EXPECT_EQ(f.grid.Column(2).width, 90);

    f.state.Double_Click_Auto_Size = true;
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, middle);
    const int wanted = f.view.Content_Width(3, 2);
    EXPECT_GT(wanted, 90);
    EXPECT_GE(wanted, f.view.fontMetrics().horizontalAdvance(QStringLiteral("a rather long name in here")));
    EXPECT_EQ(f.grid.Column(2).width, wanted);
    EXPECT_EQ(f.view.columnWidth(2), wanted);

    // A double click on a data cell never resizes.
    f.grid.Set_Text(3, 2, QString());
    QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, {}, f.Centre(5, 2));
    EXPECT_EQ(f.grid.Column(2).width, wanted);
}

TEST(GridView, UserResizeIsKeptInTheGrid)
{
    Fixture f;
    f.view.horizontalHeader()->resizeSection(3, 133);
    EXPECT_EQ(f.grid.Column(3).width, 133);
    f.grid.Set_Column_Hidden(3, true);
    EXPECT_EQ(f.grid.Column(3).width, 133);
    f.grid.Set_Column_Hidden(3, false);
    EXPECT_EQ(f.view.columnWidth(3), 133);
}

TEST(GridView, GroupRowsSpanAndColourAndColumn0SelectsTheRow)
{
    Fixture f;
    CellStyle group;
    group.span = 5;
    group.colour = QColor(255, 255, 0);
    group.readOnly = true;
    f.grid.Set_Cell_Style(4, 0, group);
    EXPECT_EQ(f.view.columnSpan(3, 0), 5);
    EXPECT_EQ(f.view.model()->data(f.At(4, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 0));
    f.grid.Clear_Cell_Styles();
    EXPECT_EQ(f.view.columnSpan(3, 0), 1);

    f.view.Set_Select_Row_On_Column0(true);
    QList<QPair<int, int>> clicks;
    QObject::connect(&f.view, &GridView::Cell_Clicked, [&](int r, int c) { clicks << qMakePair(r, c); });
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, f.Centre(6, 0));
    EXPECT_TRUE(f.view.selectionModel()->isRowSelected(5, QModelIndex()));
    EXPECT_EQ(clicks, (QList<QPair<int, int>>{{6, 0}}));
}

TEST(GridView, EditHandlerMayRebuildTheGrid)
{
    // The module dialog fills its grid anew when a pick changes a slot.
    Fixture f;
    QObject::connect(&f.grid, &GridModel::Cell_Edited, [&](int, int) {
        f.grid.Set_Row_Count(4);
        f.grid.Set_Text(1, 2, QStringLiteral("rebuilt"));
    });
    auto* box = f.Open<QComboBox>(8, 3);
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(0);
    Q_EMIT box->activated(0);
    QApplication::processEvents();
    EXPECT_EQ(f.view.model()->rowCount(), 3);
    EXPECT_EQ(f.view.model()->data(f.At(1, 2)).toString(), QStringLiteral("rebuilt"));
}

TEST(GridView, GridDestroyedFirstLeavesAnEmptyView)
{
    AppState state;
    GridView view(state);
    {
        GridModel grid(5, 3);
        view.Set_Grid(&grid);
        view.show();
    }
    EXPECT_EQ(view.model(), nullptr);
    EXPECT_EQ(view.Grid(), nullptr);
}

TEST(GridView, EnterInAnEditablePickListKeepsTheTypedCase)
{
    // Pick entries differ from what is typed only in case (community names are case-sensitive).
    for (const QString& typed : {QStringLiteral("MS"), QStringLiteral("S"), QStringLiteral("Ms")}) {
        Fixture f;
        f.view.setFocus();
        auto* box = f.Open<QComboBox>(2, 6);
        ASSERT_NE(box, nullptr);
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), typed);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(f.grid.Text(2, 6), typed);
        EXPECT_EQ(box->count(), 2);  // nothing typed joins the list
    }
}

TEST(GridView, OpeningAndClosingAnEditorChangesNothing)
{
    Fixture f;
    GridColumn certificate;
    certificate.multiLine = true;
    f.grid.Set_Column(4, certificate);
    const QString longName = QStringLiteral("a description of 23 chr");  // over the typing limit of 15
    const QString crlf = QStringLiteral("-----BEGIN-----\r\nMIIB\r\n-----END-----\r\n");
    f.grid.Set_Text(2, 2, longName);
    f.grid.Set_Text(2, 4, crlf);
    f.grid.Set_Text(2, 6, QStringLiteral("S"));
    int edits = 0;
    QObject::connect(&f.grid, &GridModel::Cell_Edited, [&](int, int) { ++edits; });

    auto* line = f.Open<QLineEdit>(2, 2);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), longName);
    f.view.setCurrentIndex(f.At(3, 2));
    QApplication::processEvents();
    ASSERT_NE(f.Open<QPlainTextEdit>(2, 4), nullptr);
    f.view.setCurrentIndex(f.At(3, 4));
    QApplication::processEvents();
    ASSERT_NE(f.Open<QComboBox>(2, 6), nullptr);
    f.view.setCurrentIndex(f.At(3, 6));
    QApplication::processEvents();
    EXPECT_EQ(f.grid.Text(2, 2), longName);
    EXPECT_EQ(f.grid.Text(2, 4), crlf);
    EXPECT_EQ(f.grid.Text(2, 6), QStringLiteral("S"));
    EXPECT_EQ(edits, 0);

    // An edited certificate keeps its CR LF line ends.
    auto* plain = f.Open<QPlainTextEdit>(2, 4);
    ASSERT_NE(plain, nullptr);
    plain->moveCursor(QTextCursor::End);
    plain->insertPlainText(QStringLiteral("x"));
    f.view.setCurrentIndex(f.At(3, 4));
    QApplication::processEvents();
    EXPECT_EQ(f.grid.Text(2, 4), crlf + QStringLiteral("x"));
}

TEST(GridView, TypingLimitsApplyToTypingOnly)
{
    Fixture f;
    f.view.setFocus();
    const QString longName = QStringLiteral("a description of 23 chr");
    f.grid.Set_Text(2, 2, longName);
    auto* line = f.Open<QLineEdit>(2, 2);
    ASSERT_NE(line, nullptr);
    line->end(false);
    QTest::keyClicks(line, QStringLiteral("x"));  // no longer than it was
    EXPECT_EQ(line->text(), longName);
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, QStringLiteral("yz"));  // shortened, it does not grow again
    EXPECT_EQ(line->text(), longName.left(22));
    f.view.setCurrentIndex(f.At(3, 2));
    QApplication::processEvents();
    EXPECT_EQ(f.grid.Text(2, 2), longName.left(22));

    // An empty cell takes the limit's 15 typed characters.
    line = f.Open<QLineEdit>(4, 2);
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, QStringLiteral("abcdefghijklmnopqrst"));
    f.view.setCurrentIndex(f.At(5, 2));
    QApplication::processEvents();
    EXPECT_EQ(f.grid.Text(4, 2), QStringLiteral("abcdefghijklmno"));
}

// An editor opens a cell of any length whole: a one-line edit holds 32,767 characters unless told
// otherwise, and an edit at the end of a longer text must not commit it cut there; nor does it lay
// out the whole of a long text. With a typing limit (the name) and without one (the editable pick
// list).
TEST(GridView, AnEditorOpensACellOfAnyLengthWhole)
{
    Fixture f;
    f.view.setFocus();
    const QString huge = QString(39999, QLatin1Char('a')) + QStringLiteral("z");
    for (const int col : {2, 6}) {
        SCOPED_TRACE(col);
        f.grid.Set_Text(2, col, huge);
        QLineEdit* line = nullptr;
        if (col == 6) {
            auto* box = f.Open<QComboBox>(2, col);
            ASSERT_NE(box, nullptr);
            line = box->lineEdit();
        } else {
            line = f.Open<QLineEdit>(2, col);
        }
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(Whole_Text(line), huge);
        EXPECT_LE(line->text().size(), 4097);
        line->end(false);
        QTest::keyClick(line, Qt::Key_Backspace);
        f.view.setCurrentIndex(f.At(3, col));
        QApplication::processEvents();
        EXPECT_EQ(f.grid.Text(2, col), huge.chopped(1));
    }
}

// A cell too narrow (or too low) for its text shows the whole text as its tooltip; a cell that
// shows its text whole, a check box and a group row wide enough have none.
TEST(GridView, ACutCellShowsItsWholeTextAsItsTooltip)
{
    Fixture f;
    const QString longText = QStringLiteral("FENA-11 (6438177281234) PROFINET IO adapter, second edition");
    f.grid.Set_Text(2, 2, QStringLiteral("Pump"));
    f.grid.Set_Text(3, 2, longText);
    f.grid.Set_Text(4, 5, longText);  // read-only cells are cut too
    CellStyle group;
    group.span = 6;
    group.readOnly = true;
    f.grid.Set_Cell_Style(5, 0, group);
    f.grid.Set_Text(5, 0, QStringLiteral("Channel settings"));
    f.grid.Set_Column_Width(0, 10);
    f.view.setColumnWidth(0, 10);
    EXPECT_EQ(f.view.Cut_Cell_Text(2, 2), QString());
    EXPECT_EQ(f.view.Cut_Cell_Text(3, 2), longText);
    EXPECT_EQ(f.view.Cut_Cell_Text(4, 5), longText);
    EXPECT_EQ(f.view.Cut_Cell_Text(2, 1), QString());  // a check box
    EXPECT_EQ(f.view.Cut_Cell_Text(5, 0), QString());  // its merged cells hold it
    // The tooltip itself, as the mouse resting on the cell asks for it.
    const QPoint at = f.Centre(3, 2);
    QHelpEvent help(QEvent::ToolTip, at, f.view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(f.view.viewport(), &help);
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("second edition"))) << QToolTip::text().toStdString();
    // Markup in a cell shows as typed, never as formatting.
    f.grid.Set_Text(6, 2, QStringLiteral("<b>Pump</b> of the second cooling circuit"));
    const QPoint markup = f.Centre(6, 2);
    QHelpEvent markupHelp(QEvent::ToolTip, markup, f.view.viewport()->mapToGlobal(markup));
    QApplication::sendEvent(f.view.viewport(), &markupHelp);
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("&lt;b&gt;Pump"))) << QToolTip::text().toStdString();
    // Wide enough, the text shows whole and the tooltip goes.
    f.view.setColumnWidth(2, f.view.fontMetrics().horizontalAdvance(longText) + 40);
    EXPECT_EQ(f.view.Cut_Cell_Text(3, 2), QString());
}

namespace {
QStringList g_warnings;
void Record_Warning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg) g_warnings << text;
}
}  // namespace

// A pick that makes the grid rebuild itself lets go of its editor: the editor, deleted later while
// it still has the focus, commits nothing more (Qt would warn that it belongs to no view).
TEST(GridView, AnEditorLetGoByARebuildCommitsNothingMore)
{
    Fixture f;
    f.view.activateWindow();
    QApplication::setActiveWindow(&f.view);
    int edits = 0;
    QObject::connect(&f.grid, &GridModel::Cell_Edited, [&](int, int) {
        ++edits;
        f.grid.Set_Row_Count(f.grid.Row_Count() == 12 ? 11 : 12);  // a new layout: the view resets
    });
    auto* box = f.Open<QComboBox>(8, 3);
    ASSERT_NE(box, nullptr);
    box->setFocus();
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(Record_Warning);
    box->setCurrentIndex(1);
    Q_EMIT box->activated(1);
    box->clearFocus();  // as its deletion does
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    qInstallMessageHandler(previous);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(f.grid.Text(8, 3), QStringLiteral("String"));
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join('\n').toStdString();
}

namespace {
// Records the texts of the cells it is asked to draw.
class Recording_Style : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        if (element == CE_ItemViewItem)
            if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option); item && !item->text.isEmpty())
                drawn << item->text;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable QStringList drawn;
};
}  // namespace

// A cell far longer than it is wide (a list's cell may hold megabytes) is drawn as far as it can
// be seen and ends in an ellipsis, as a cut text does; the grid keeps every character, the tooltip
// gives them all, and a short text is drawn whole.
TEST(GridView, AVeryLongCellIsDrawnAsFarAsItCanBeSeen)
{
    Recording_Style style;  // outlives the view
    Fixture f;
    f.view.setStyle(&style);
    QString huge;
    for (int i = 0; huge.size() < 300'000; ++i) huge += QStringLiteral("word%1 ").arg(i % 1000);
    f.grid.Set_Text(3, 2, huge);
    f.grid.Set_Text(4, 2, QStringLiteral("short"));
    style.drawn.clear();
    (void)f.view.grab();
    QString drawnHuge;
    for (const QString& text : style.drawn)
        if (text.startsWith(QStringLiteral("word0 word1 "))) drawnHuge = text;
    ASSERT_FALSE(drawnHuge.isEmpty());
    EXPECT_LT(drawnHuge.size(), 20'000);
    EXPECT_TRUE(drawnHuge.endsWith(QChar(0x2026)));
    EXPECT_TRUE(huge.startsWith(drawnHuge.chopped(1)));
    EXPECT_TRUE(style.drawn.contains(QStringLiteral("short")));
    EXPECT_EQ(f.grid.Text(3, 2), huge);
    EXPECT_EQ(f.view.Cut_Cell_Text(3, 2), huge);
}

namespace {
// Types into what has the focus (else the view), a key at a time, as a keyboard does: the first
// key opens the cell's editor, the following ones go to it.
QWidget* Key_Target(QWidget* view)
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : view;
}
void Type_Keys(QWidget* view, const QString& keys)
{
    for (const QChar c : keys) QTest::keyClick(Key_Target(view), c.toLatin1());
}
void Press(QWidget* view, Qt::Key key)
{
    QTest::keyClick(Key_Target(view), key);
    QApplication::processEvents();
}
}  // namespace

// Typing the name of an entry on a pick-list cell takes that entry, however many entries begin
// alike, and only when the typing ends (Enter, Tab); Esc leaves the cell as it was.
TEST(GridView, TypingAnEntryOfAPickListTakesThatEntry)
{
    Fixture f;
    f.view.activateWindow();
    QApplication::setActiveWindow(&f.view);
    CellStyle types;
    types.pickList = QStringList{"Analog Input", "Analog Value", "Binary Value", "Large Analog Value"};
    for (int r = 5; r <= 7; ++r) f.grid.Set_Cell_Style(r, 3, types);
    f.grid.Set_Text(7, 3, QStringLiteral("Binary Value"));
    CellStyle positions;  // "0" ... "1437", as a Position column offers them
    positions.pickList = QStringList();
    for (int i = 0; i < 1438; ++i) positions.pickList->push_back(QString::number(i));
    f.grid.Set_Cell_Style(8, 3, positions);
    int edits = 0;
    QObject::connect(&f.grid, &GridModel::Cell_Edited, [&](int, int) { ++edits; });

    struct Case {
        int row;
        QString typed;
        Qt::Key end;
        QString expected;
    };
    const Case cases[] = {
        {5, QStringLiteral("Analog Value"), Qt::Key_Return, QStringLiteral("Analog Value")},
        {6, QStringLiteral("Large"), Qt::Key_Tab, QStringLiteral("Large Analog Value")},
        {7, QStringLiteral("Analog"), Qt::Key_Escape, QStringLiteral("Binary Value")},
        {8, QStringLiteral("125"), Qt::Key_Return, QStringLiteral("125")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f.view.setFocus();
        f.view.setCurrentIndex(f.At(c.row, 3));
        Type_Keys(&f.view, c.typed);
        Press(&f.view, c.end);
        EXPECT_EQ(f.grid.Text(c.row, 3), c.expected);
    }
    EXPECT_EQ(edits, 3);  // the three typed entries, each once
}

// In a multi-line cell (a certificate) Enter starts a new line, and Tab ends the edit as in every
// other cell: a tab character is never typed into the text.
TEST(GridView, TabLeavesAMultiLineCell)
{
    Fixture f;
    f.view.activateWindow();
    QApplication::setActiveWindow(&f.view);
    GridColumn certificate;
    certificate.multiLine = true;
    f.grid.Set_Column(4, certificate);
    f.grid.Set_Column_Hidden(4, false);
    f.view.setFocus();
    f.view.setCurrentIndex(f.At(2, 4));
    Type_Keys(&f.view, QStringLiteral("MIIB"));
    Press(&f.view, Qt::Key_Return);
    Type_Keys(&f.view, QStringLiteral("xyz"));
    Press(&f.view, Qt::Key_Tab);
    EXPECT_EQ(f.grid.Text(2, 4), QStringLiteral("MIIB\nxyz"));
    EXPECT_EQ(f.view.findChild<QPlainTextEdit*>(), nullptr);
}
