/*
 * Tests the row operations on GridModel (delete, insert, move, copy, paste and their check-column
 * twins), the Enter jump, header auto-size, and the model's own cell state and signals. Most tests
 * fill a grid with Fill so that every data cell names the row it came from, then compare a row
 * with Orig to see which former row it now holds. Copy and paste share the RowClipboard in a
 * TestContext's ctx. Paste reports its errors and its overwrite question through t.prompt, whose
 * answer must be queued before the paste runs. Row 0 and column 0 hold markers that the row
 * operations are expected to leave where they are.
 */
#include "common/GridRows.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

namespace {
// A grid of rows x cols whose data cells read "r<row>c<col>"; row 0 and column 0 hold markers.
void Fill(GridModel& g)
{
    // For a 10 x 5 grid, cell (3,2) reads "r3c2", header cell (0,4) reads "H4", and row-number
    // cell (3,0) reads "3".
    for (int r = 0; r < g.Row_Count(); ++r)
        for (int c = 0; c < g.Col_Count(); ++c)
            g.Set_Text(r, c, r == 0 ? QStringLiteral("H%1").arg(c) : c == 0 ? QString::number(r) : QStringLiteral("r%1c%2").arg(r).arg(c));
}

// The texts of one row, columns 1 to the last.
QStringList Row(const GridModel& g, int r)
{
    // Column 0 is skipped because the row numbers stay put when rows move, so the list has
    // Col_Count() - 1 entries.
    QStringList out;
    for (int c = 1; c < g.Col_Count(); ++c) out << g.Text(r, c);
    return out;
}

// What Fill wrote into row r, so Row(g, x) == Orig(k, cols) means row x now holds former row k;
// cols must equal the grid's Col_Count for the sizes to match.
QStringList Orig(int r, int cols)
{
    QStringList out;
    for (int c = 1; c < cols; ++c) out << QStringLiteral("r%1c%2").arg(r).arg(c);
    return out;
}

// Reads every cell, markers included, row by row, so a single comparison proves an operation
// changed nothing.
QStringList All(const GridModel& g)
{
    QStringList out;
    for (int r = 0; r < g.Row_Count(); ++r)
        for (int c = 0; c < g.Col_Count(); ++c) out << g.Text(r, c);
    return out;
}

void Set_Row(GridModel& g, int r, const QStringList& cells)
{
    // value() yields an empty string past the list's end, so a shorter list clears the remaining
    // columns and extra entries are ignored.
    for (int c = 1; c < g.Col_Count(); ++c) g.Set_Text(r, c, cells.value(c - 1));
}

GridColumn Check_Column()
{
    GridColumn col;
    col.kind = CellKind::Check;
    return col;
}
}  // namespace

TEST(Grid_Del_Row, MovesRowsBelowUpAndEmptiesTheLast)
{
    // Data rows are 1..9; deleting row 3 moves rows 4..9 up to 3..8 and leaves row 9 with four
    // empty texts.
    GridModel g(10, 5);
    Fill(g);
    g.Set_Column_Hidden(3, true);
    ASSERT_TRUE(Grid_Del_Row(3, g));
    for (int r = 1; r <= 2; ++r) EXPECT_EQ(Row(g, r), Orig(r, 5));
    for (int r = 3; r <= 8; ++r) EXPECT_EQ(Row(g, r), Orig(r + 1, 5)) << "row " << r;  // hidden column 3 moved too
    EXPECT_EQ(Row(g, 9), QStringList(4, QString()));
    for (int r = 0; r < 10; ++r) EXPECT_EQ(g.Text(r, 0), r == 0 ? QStringLiteral("H0") : QString::number(r));
    for (int c = 0; c < 5; ++c) EXPECT_EQ(g.Text(0, c), QStringLiteral("H%1").arg(c));
}

TEST(Grid_Del_Row, LastRowIsOnlyCleared)
{
    // Row 3 is the last data row, so nothing moves up into it.
    GridModel g(4, 3);
    Fill(g);
    ASSERT_TRUE(Grid_Del_Row(3, g));
    EXPECT_EQ(Row(g, 1), Orig(1, 3));
    EXPECT_EQ(Row(g, 2), Orig(2, 3));
    EXPECT_EQ(Row(g, 3), QStringList(2, QString()));
}

TEST(Grid_Ins_Row, MovesRowsDownDropsTheLastAndMarks)
{
    GridModel g(6, 4);
    Fill(g);
    // With the flag set, the new row 1 holds "Y" in column 1 and empty texts elsewhere; rows 1..4
    // shift to 2..5 and the old row 5 falls off the end.
    ASSERT_TRUE(Grid_Ins_Row(1, g, true));
    EXPECT_EQ(Row(g, 1), (QStringList{"Y", "", ""}));
    for (int r = 2; r <= 5; ++r) EXPECT_EQ(Row(g, r), Orig(r - 1, 4));  // old row 5 is gone
    EXPECT_EQ(g.Text(3, 0), QStringLiteral("3"));

    GridModel h(6, 4);
    Fill(h);
    // Inserting at the last row moves nothing, and without the flag the cleared row gets no "Y".
    ASSERT_TRUE(Grid_Ins_Row(5, h, false));
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(Row(h, r), Orig(r, 4));
    EXPECT_EQ(Row(h, 5), QStringList(3, QString()));
}

TEST(GridRows, RowsOutsideTheDataRowsAreNeverTouched)
{
    TestContext t;
    // In a 6-row grid the data rows are 1..5, so each of these rows is refused by every operation.
    for (int row : {-1, 0, 6, 100}) {
        GridModel g(6, 4);
    Fill(g);
        const QStringList before = All(g);
        EXPECT_FALSE(Grid_Del_Row(row, g));
        EXPECT_FALSE(Grid_Ins_Row(row, g, true));
        EXPECT_FALSE(Grid_Del_Row_Check(row, g, true));
        EXPECT_FALSE(Grid_Ins_Row_Check(row, g, true));
        EXPECT_FALSE(Grid_Copy_Row(t.ctx.Copy_Row, g, row));
        EXPECT_FALSE(Grid_Copy_Row_Check(t.ctx.Copy_Row, g, row));
        // A valid copy here gives the paste calls below something to paste, so their refusal comes
        // from the row alone.
        ASSERT_TRUE(Grid_Copy_Row(t.ctx.Copy_Row, g, 1));
        EXPECT_FALSE(Grid_Paste_Row(t.ctx, g, row, true));
        EXPECT_FALSE(Grid_Paste_Row_Check(t.ctx, g, row, true));
        EXPECT_EQ(All(g), before) << "row " << row;
    }
    // Refusing a row outside the data rows raises no error and asks no question.
    EXPECT_TRUE(t.prompt.Empty());
}

TEST(Grid_Copy_Row, TakesEveryDataColumnAndTheTable)
{
    RowClipboard clip;
    GridModel g(4, 5);
    Fill(g);
    g.Set_Column_Hidden(4, true);
    // Column 4 is hidden yet still copied: the clipboard gets columns 1..4 of row 2 and the grid's
    // table id.
    ASSERT_TRUE(Grid_Copy_Row(clip, g, 2));
    EXPECT_EQ(clip.Copy_Row, Orig(2, 5));
    EXPECT_EQ(clip.Source_Table, g.Table_Id());
    EXPECT_TRUE(clip.Has_Row_Of(g.Table_Id()));
}

TEST(Grid_Paste_Row, RefusalsQuestionAndWriting)
{
    enum class Expect { Written, Unchanged };
    struct Case {
        const char* name;
        bool copied;
        bool sameTable;
        int clipCells;              // cells on the clipboard
        QStringList target;         // target row before (columns 1..4; column 2 is a check column)
        std::optional<bool> answer; // the question's answer, when one is expected
        int errorText;              // 0: none
        Expect expect;
    };
    const QStringList blank(4, QString());
    // A row holding only blanks, or only a check cell, counts as unused and takes the paste
    // without a question; text in a text column asks question 900. Clipboard errors are 902 when
    // the flag is off or the row came from another table, and 901 when the width differs.
    const Case cases[] = {
        {"flag not set", false, true, 4, blank, {}, 902, Expect::Unchanged},
        {"copied in another table", true, false, 4, blank, {}, 902, Expect::Unchanged},
        {"another width", true, true, 3, blank, {}, 901, Expect::Unchanged},
        {"empty row", true, true, 4, blank, {}, 0, Expect::Written},
        {"only blanks", true, true, 4, {" ", "", "\t", "  "}, {}, 0, Expect::Written},
        {"only check cell used", true, true, 4, {"", "Y", "", ""}, {}, 0, Expect::Written},
        {"used, Yes", true, true, 4, {"", "", "x", ""}, true, 0, Expect::Written},
        {"used, No", true, true, 4, {"", "", "x", ""}, false, 0, Expect::Unchanged},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestContext t;
        GridModel g(5, 5);
        g.Set_Column(2, Check_Column());
        g.Set_Table_Id(QStringLiteral("SNMP read"));
        Set_Row(g, 3, k.target);
        // The source has clipCells + 1 columns, so its copied row carries exactly clipCells data
        // cells; with 3 cells it does not match the target's 4.
        GridModel source(5, k.clipCells + 1);
        source.Set_Table_Id(k.sameTable ? g.Table_Id() : QStringLiteral("SNMP write"));
        // "N" lands in column 2, the target's check column, so a written row must show it
        // unchanged.
        const QStringList copied = QStringList{"a", "N", "c", "d"}.mid(0, k.clipCells);
        Set_Row(source, 1, copied);
        ASSERT_TRUE(Grid_Copy_Row(t.ctx.Copy_Row, source, 1));
        // The scripted answer is tied to the text of question 900, so a different question would
        // not receive it.
        if (k.answer) t.prompt.Answer_Next(*k.answer ? Prompt::Answer::Yes : Prompt::Answer::No, t.ctx.Text(900));

        EXPECT_EQ(Grid_Paste_Row(t.ctx, g, 3, k.copied), k.expect == Expect::Written);
        EXPECT_EQ(Row(g, 3), k.expect == Expect::Written ? copied : k.target);
        // At most one error text is expected, and none at all when the row is written or the user
        // declines.
        EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Error),
                  k.errorText ? QStringList{t.ctx.Text(k.errorText)} : QStringList());
        EXPECT_EQ(t.prompt.Count(Prompt::Kind::Question), k.answer ? 1 : 0);
    }
}

TEST(Grid_Paste_Row, RowCopiedLastInAnotherEditorIsRefusedWhereTheFlagIsStillSet)
{
    TestContext t;
    GridModel a(4, 4), b(4, 4);
    Fill(a);
    Fill(b);
    ASSERT_TRUE(Grid_Copy_Row(t.ctx.Copy_Row, a, 1));  // a's editor sets its flag
    ASSERT_TRUE(Grid_Copy_Row(t.ctx.Copy_Row, b, 2));  // another editor copies later
    const QStringList before = All(a);
    // The clipboard holds only b's row, copied last, so a's still-set flag does not let a paste
    // it: error 902 and no change.
    EXPECT_FALSE(Grid_Paste_Row(t.ctx, a, 3, /*copied=*/true));
    EXPECT_EQ(All(a), before);
    EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Error), QStringList{t.ctx.Text(902)});
}

TEST(Grid_Paste_Row, TextsAreTheBuiltInOnes)
{
    TestContext t;
    EXPECT_EQ(t.ctx.Text(900), QStringLiteral("Row Already used. Do you want to overwrite the values?"));
    EXPECT_EQ(t.ctx.Text(901), QStringLiteral("Error in the Copy values!!! Copy a valid row before Paste it"));
    EXPECT_EQ(t.ctx.Text(902), QStringLiteral("Error!!! Copy a valid row before Paste it"));
}

TEST(GridCheckTwins, DeleteAndInsertPassCheckStates)
{
    // Column 1 (Enable) and 3 are check cells; 2 and 4 text.
    auto make = [](GridModel& g) {
        g.Set_Column(1, Check_Column());
        g.Set_Column(3, Check_Column());
        Set_Row(g, 1, {"Y", "a", "N", "x"});
        Set_Row(g, 2, {"N", "b", "Y", "y"});
        Set_Row(g, 3, {"", "c", "yes", "z"});  // neither check cell holds "Y": both unchecked
        Set_Row(g, 4, {"Y", "d", "Y", "w"});
    };
    GridModel d(5, 5);
    make(d);
    // Rows 3 and 4 move up; moved check cells are rewritten so that only "Y" stays checked, and ""
    // or "yes" become "N".
    ASSERT_TRUE(Grid_Del_Row_Check(2, d, true));
    EXPECT_EQ(Row(d, 1), (QStringList{"Y", "a", "N", "x"}));
    EXPECT_EQ(Row(d, 2), (QStringList{"N", "c", "N", "z"}));
    EXPECT_EQ(Row(d, 3), (QStringList{"Y", "d", "Y", "w"}));
    // With the flag set, the cleared last row gets "Y" in the Enable column and "N" in the other
    // check cell.
    EXPECT_EQ(Row(d, 4), (QStringList{"Y", "", "N", ""}));
    GridModel e(5, 5);
    make(e);
    ASSERT_TRUE(Grid_Del_Row_Check(4, e, false));
    EXPECT_EQ(Row(e, 4), (QStringList{"N", "", "N", ""}));

    GridModel i(5, 5);
    make(i);
    // The inserted row gets "N" in both check cells, and the rows pushed down are rewritten to Y/N
    // as well.
    ASSERT_TRUE(Grid_Ins_Row_Check(2, i, false));
    EXPECT_EQ(Row(i, 2), (QStringList{"N", "", "N", ""}));
    EXPECT_EQ(Row(i, 3), (QStringList{"N", "b", "Y", "y"}));
    EXPECT_EQ(Row(i, 4), (QStringList{"N", "c", "N", "z"}));

    // The plain operations move the texts as they stand and clear to empty texts.
    GridModel p(5, 5);
    make(p);
    ASSERT_TRUE(Grid_Del_Row(2, p));
    // The plain delete keeps "" and "yes" as typed; only the check twins rewrite them.
    EXPECT_EQ(Row(p, 2), (QStringList{"", "c", "yes", "z"}));
    EXPECT_EQ(Row(p, 4), QStringList(4, QString()));
}

TEST(GridCheckTwins, CopyAndPaste)
{
    TestContext t;
    GridModel g(5, 5);
    g.Set_Column(1, Check_Column());
    g.Set_Column(3, Check_Column());
    Set_Row(g, 1, {"Y", " name ", "", "x"});
    ASSERT_TRUE(Grid_Copy_Row_Check(t.ctx.Copy_Row, g, 1));
    // The empty check cell is copied as "N", while the text cell keeps its surrounding blanks.
    EXPECT_EQ(t.ctx.Copy_Row.Copy_Row, (QStringList{"Y", " name ", "N", "x"}));
    // One flag per copied cell, true where that column is a check column.
    EXPECT_EQ(t.ctx.Copy_Row.Copy_Row_Check, (QList<bool>{true, false, true, false}));

    // An empty row takes the row without a question; check cells take states.
    ASSERT_TRUE(Grid_Paste_Row_Check(t.ctx, g, 2, true));
    EXPECT_EQ(Row(g, 2), (QStringList{"Y", " name ", "N", "x"}));

    // Blanks count for the check twin: question 900.
    Set_Row(g, 3, {"N", " ", "N", ""});
    // Unlike the plain paste, a blank in a text cell makes the row count as used, so declining
    // leaves it untouched.
    t.prompt.No(t.ctx.Text(900));
    EXPECT_FALSE(Grid_Paste_Row_Check(t.ctx, g, 3, true));
    EXPECT_EQ(Row(g, 3), (QStringList{"N", " ", "N", ""}));
    t.prompt.Yes(t.ctx.Text(900));
    EXPECT_TRUE(Grid_Paste_Row_Check(t.ctx, g, 3, true));
    EXPECT_EQ(Row(g, 3), (QStringList{"Y", " name ", "N", "x"}));

    // The same refusals as the plain paste.
    EXPECT_FALSE(Grid_Paste_Row_Check(t.ctx, g, 4, false));
    GridModel other(5, 5);
    EXPECT_FALSE(Grid_Paste_Row_Check(t.ctx, other, 4, true));
    // Four columns give three data cells against the four on the clipboard, so this is the width
    // error.
    GridModel narrow(5, 4);
    narrow.Set_Table_Id(g.Table_Id());
    EXPECT_FALSE(Grid_Paste_Row_Check(t.ctx, narrow, 4, true));
    // Errors arrive in call order: flag off, another table, another width.
    EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Error), (QStringList{t.ctx.Text(902), t.ctx.Text(902), t.ctx.Text(901)}));
}

TEST(Grid_Enter_Jump, Table)
{
    struct Case {
        const char* name;
        bool option;
        int key;
        int row, col;        // current cell before
        int keyAfter;
        int rowAfter, colAfter;
    };
    // 4 rows, columns 0..5 with column 5 hidden: the last visible column is 4.
    const Case cases[] = {
        {"option off", false, 13, 2, 2, 13, 2, 2},
        {"other key", true, 'a', 2, 2, 'a', 2, 2},
        {"next column", true, 13, 2, 2, 0, 2, 3},
        {"skips hidden to next row", true, 13, 2, 4, 0, 3, 1},
        {"last cell to row 1", true, 13, 3, 4, 0, 1, 1},
        {"header row: consumed only", true, 13, 0, 2, 0, 0, 2},
        {"column 0: consumed only", true, 13, 2, 0, 0, 2, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AppState state;
        // Each case starts from a new state and grid, so one case's jump cannot leak into the
        // next.
        state.Enable_Jump_Field_Tables = k.option;
        GridModel g(4, 6);
        g.Set_Column_Hidden(5, true);
        g.Set_Current(k.row, k.col);
        int key = k.key;
        Grid_Enter_Jump(state, g, key);
        EXPECT_EQ(key, k.keyAfter);
        EXPECT_EQ(g.Current_Row(), k.rowAfter);
        EXPECT_EQ(g.Current_Col(), k.colAfter);
    }
}

TEST(Grid_Auto_Size, OnlyHeaderCellsAndOnlyWithTheOption)
{
    GridModel g(4, 3);
    Fill(g);
    g.Set_Text(2, 1, QStringLiteral("a much longer text"));
    g.Set_Column_Width(1, 10);
    // Each character counts as 7 pixels, so "a much longer text" (18 characters) wants 126.
    const auto width = [&](int r, int c) { return int(g.Text(r, c).size()) * 7; };
    AppState state;
    // Row 0 is the header, but the option is off, so the width stays 10.
    EXPECT_FALSE(Grid_Auto_Size(state, g, 0, 1, width));
    EXPECT_EQ(g.Column(1).width, 10);
    state.Double_Click_Auto_Size = true;
    // With the option on, a double click on a data row is still refused.
    EXPECT_FALSE(Grid_Auto_Size(state, g, 2, 1, width));
    EXPECT_EQ(g.Column(1).width, 10);
    EXPECT_TRUE(Grid_Auto_Size(state, g, 0, 1, width));
    EXPECT_EQ(g.Column(1).width, 18 * 7);
    // Narrower content makes the column narrower too.
    g.Set_Text(2, 1, QString());
    EXPECT_TRUE(Grid_Auto_Size(state, g, 0, 1, width));
    // Once the long text is gone, the widest text in column 1 is "r1c1" at 28 pixels, below the
    // old 126.
    EXPECT_EQ(g.Column(1).width, 4 * 7);  // "r1c1"
}

TEST(GridModel, RowOperationReportsOnce)
{
    GridModel g(50, 6);
    Fill(g);
    int cellsChanged = 0, layouts = 0;
    QObject::connect(&g, &GridModel::Cells_Changed, [&](int, int, int, int) { ++cellsChanged; });
    QObject::connect(&g, &GridModel::Layout_Changed, [&] { ++layouts; });
    Grid_Del_Row(3, g);
    Grid_Ins_Row(3, g, true);
    // One Cells_Changed for each of the two operations, not one per moved row, and no layout
    // change.
    EXPECT_EQ(cellsChanged, 2);
    EXPECT_EQ(layouts, 0);
}

TEST(GridModel, CellRuleStateMovesWithTheRow)
{
    // Column 3 is read-only where column 2 says "Fixed", as a list editor derives it.
    GridModel g(5, 4);
    Fill(g);
    // The rule is applied from the current texts, so read-only follows "Fixed" wherever the text
    // goes.
    g.Set_Cell_Rule([](const GridModel& grid, int row, int col, CellStyle& s) {
        if (col == 3 && grid.Text(row, 2) == QLatin1String("Fixed")) s.readOnly = true;
    });
    g.Set_Text(2, 2, QStringLiteral("Fixed"));
    EXPECT_TRUE(g.Read_Only(2, 3));
    EXPECT_FALSE(g.Read_Only(3, 3));
    // Inserting at row 1 pushes "Fixed" from row 2 to row 3, so the read-only state moves with it.
    Grid_Ins_Row(1, g, false);
    EXPECT_FALSE(g.Read_Only(2, 3));
    EXPECT_TRUE(g.Read_Only(3, 3));
}

TEST(GridModel, EffectiveCellState)
{
    GridModel g(4, 4);
    GridColumn combo;
    combo.kind = CellKind::DropDown;
    combo.pickList = QStringList{"Int", "String"};
    combo.colour = QColor(224, 250, 254);
    g.Set_Column(2, combo);
    CellStyle own;
    own.pickList = QStringList{"", "Module A"};
    own.readOnly = true;
    own.colour = QColor(255, 255, 0);
    // Column 2 of a 4-column grid has only columns 2 and 3 from there on, so the span is clamped
    // to 2.
    own.span = 9;  // more than the columns to its right: clamped
    g.Set_Cell_Style(3, 2, own);
    // Row 1 has no own style and takes the column's values; row 3's style overrides the pick list,
    // colour and read-only state.
    EXPECT_EQ(g.Kind(1, 2), CellKind::DropDown);
    EXPECT_EQ(g.Pick_List(1, 2), (QStringList{"Int", "String"}));
    EXPECT_EQ(g.Pick_List(3, 2), (QStringList{"", "Module A"}));
    EXPECT_EQ(g.Colour(1, 2), QColor(224, 250, 254));
    EXPECT_EQ(g.Colour(3, 2), QColor(255, 255, 0));
    EXPECT_FALSE(g.Read_Only(1, 2));
    EXPECT_TRUE(g.Read_Only(3, 2));
    EXPECT_EQ(g.Span(3, 2), 2);
    // Header row and row-number column are never editable.
    EXPECT_TRUE(g.Read_Only(0, 2));
    EXPECT_TRUE(g.Read_Only(1, 0));
    // Resizing keeps what remains.
    g.Set_Text(1, 1, QStringLiteral("keep"));
    // Shrinking to 3 columns still keeps column 2's kind; the new row 5 starts empty, and a read
    // outside the grid returns an empty text.
    g.Set_Size(6, 3);
    EXPECT_EQ(g.Text(1, 1), QStringLiteral("keep"));
    EXPECT_EQ(g.Kind(1, 2), CellKind::DropDown);
    EXPECT_EQ(g.Text(5, 2), QString());
    EXPECT_EQ(g.Text(9, 9), QString());
}

TEST(GridModel, UserEditReportsEvenTheSameText)
{
    GridModel g(3, 3);
    QList<QPair<int, int>> edited;
    QObject::connect(&g, &GridModel::Cell_Edited, [&](int r, int c) { edited << qMakePair(r, c); });
    // Each user edit is reported even when the text does not change; code-made changes and cells
    // outside the grid are not.
    g.Edit_Text(1, 2, QStringLiteral("A"));
    g.Edit_Text(1, 2, QStringLiteral("A"));
    g.Set_Text(2, 2, QStringLiteral("B"));  // by code: no report
    g.Edit_Text(7, 7, QStringLiteral("C"));  // outside
    EXPECT_EQ(edited, (QList<QPair<int, int>>{{1, 2}, {1, 2}}));
}

TEST(Grid_Move_Row, SwapsWithTheNeighbourHiddenColumnsIncludedAndFollowsTheRow)
{
    GridModel g(5, 4);
    Fill(g);
    GridColumn hidden;
    hidden.hidden = true;
    g.Set_Column(3, hidden);
    g.Set_Current(2, 2);
    // Rows 2 and 3 swap whole, hidden column 3 included; the current row follows the moved row and
    // its column stays 2.
    ASSERT_TRUE(Grid_Move_Row(2, g, RowMove::Down));
    EXPECT_EQ(Row(g, 2), Orig(3, 4));
    EXPECT_EQ(Row(g, 3), Orig(2, 4));
    EXPECT_EQ(g.Text(2, 0), "2");  // the row numbers stay
    EXPECT_EQ(g.Current_Row(), 3);
    EXPECT_EQ(g.Current_Col(), 2);
    ASSERT_TRUE(Grid_Move_Row(3, g, RowMove::Up));
    EXPECT_EQ(Row(g, 2), Orig(2, 4));
    EXPECT_EQ(g.Current_Row(), 2);
    // The first row does not move up, the last not down, the header never.
    const QStringList before = All(g);
    // Row 1 has nothing above it and row 4 is the last data row; row 0 is the header and row 5
    // lies outside the grid.
    EXPECT_FALSE(Grid_Move_Row(1, g, RowMove::Up));
    EXPECT_FALSE(Grid_Move_Row(4, g, RowMove::Down));
    EXPECT_FALSE(Grid_Move_Row(0, g, RowMove::Down));
    EXPECT_FALSE(Grid_Move_Row(5, g, RowMove::Up));
    EXPECT_EQ(All(g), before);
    EXPECT_EQ(g.Current_Row(), 2);
}
