/*
 * Row operations on a GridModel that keep its row count: delete, insert, copy, paste and move
 * shift or swap the data columns' texts between data rows, inside one GridUpdate batch so views
 * get one report. A plain and a Check flavour share each helper; the Check flavour moves check
 * cells as Y / N and clears them to N. The row clipboard lives in the application context and is
 * tied to the id of the table copied from.
 */
#include "common/GridRows.h"

#include "common/AppContext.h"
#include "platform/Prompt.h"
#include "platform/Trim.h"

namespace {
enum class Flavour { Plain, Check };

const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");

// The value that moves from one cell into another: the text, or for a check cell in the check
// twins its state.
QString Moved_Value(const GridModel& grid, int row, int col, Flavour f)
{
    // Any text other than Y becomes N, so a check cell never takes a stray text.
    if (f == Flavour::Check && grid.Kind(row, col) == CellKind::Check) return grid.Checked(row, col) ? kYes : kNo;
    return grid.Text(row, col);
}

void Clear_Row(GridModel& grid, int row, bool mark, Flavour f)
{
    for (int c = 1; c < grid.Col_Count(); ++c) {
        const bool check = f == Flavour::Check && grid.Kind(row, c) == CellKind::Check;
        grid.Set_Text(row, c, check ? kNo : QString());
    }
    // mark puts Y in column 1 of the row the loop just cleared.
    if (mark && grid.Col_Count() > 1) grid.Set_Text(row, 1, kYes);
}

bool Del_Row(int row, GridModel& grid, bool mark, Flavour f)
{
    if (!grid.Is_Data_Row(row)) return false;
    GridUpdate batch(grid);
    // The rows below move up one and the last row is cleared; e.g. with data rows 1..4, deleting 2
    // copies 3 into 2 and 4 into 3 and clears 4.
    const int last = grid.Row_Count() - 1;
    for (int r = row; r < last; ++r)
        for (int c = 1; c < grid.Col_Count(); ++c) grid.Set_Text(r, c, Moved_Value(grid, r + 1, c, f));
    Clear_Row(grid, last, mark, f);
    return true;
}

bool Ins_Row(int row, GridModel& grid, bool mark, Flavour f)
{
    if (!grid.Is_Data_Row(row)) return false;
    GridUpdate batch(grid);
    // Bottom up, so each row is copied before it is overwritten; the last row's content is pushed
    // out and lost.
    for (int r = grid.Row_Count() - 2; r >= row; --r)
        for (int c = 1; c < grid.Col_Count(); ++c) grid.Set_Text(r + 1, c, Moved_Value(grid, r, c, f));
    Clear_Row(grid, row, mark, f);
    return true;
}

bool Copy_Row(RowClipboard& clip, const GridModel& grid, int row, Flavour f)
{
    if (!grid.Is_Data_Row(row)) return false;
    clip.Copy_Row.clear();
    clip.Copy_Row_Check.clear();
    for (int c = 1; c < grid.Col_Count(); ++c) {
        const bool check = f == Flavour::Check && grid.Kind(row, c) == CellKind::Check;
        clip.Copy_Row << Moved_Value(grid, row, c, f);
        // Whether each entry came from a check cell, so a paste normalises it by the source's
        // kind, not the target's.
        clip.Copy_Row_Check << check;
    }
    clip.Source_Table = grid.Table_Id();
    return true;
}

bool Row_Used(const GridModel& grid, int row, Flavour f)
{
    for (int c = 1; c < grid.Col_Count(); ++c) {
        // Check cells never count, since a cleared row holds N there; the Check flavour counts any
        // text, the plain one only a text that is not blank.
        if (grid.Kind(row, c) == CellKind::Check) continue;
        const QString& text = grid.Text(row, c);
        if (f == Flavour::Check ? !text.isEmpty() : !Trim_Blanks(text).isEmpty()) return true;
    }
    return false;
}

bool Paste_Row(AppContext& ctx, GridModel& grid, int row, bool copied, Flavour f)
{
    if (!grid.Is_Data_Row(row)) return false;
    const RowClipboard& clip = ctx.Copy_Row;
    // Nothing pasted unless a row of this table was copied; a different column count also refuses,
    // and a used row is overwritten only after a yes.
    if (!copied || !clip.Has_Row_Of(grid.Table_Id())) {
        ctx.prompt.Error(ctx.Text(902));
        return false;
    }
    if (clip.Copy_Row.size() != grid.Col_Count() - 1) {
        ctx.prompt.Error(ctx.Text(901));
        return false;
    }
    if (Row_Used(grid, row, f) && !ctx.prompt.Ask_Yes_No(ctx.Text(900))) return false;
    GridUpdate batch(grid);
    for (int c = 1; c < grid.Col_Count(); ++c) {
        const QString& entry = clip.Copy_Row[c - 1];
        const bool fromCheck = f == Flavour::Check && clip.Copy_Row_Check.value(c - 1, false);
        grid.Set_Text(row, c, fromCheck ? (entry == kYes ? kYes : kNo) : entry);
    }
    return true;
}
}  // namespace

bool Grid_Del_Row(int row, GridModel& grid) { return Del_Row(row, grid, false, Flavour::Plain); }
bool Grid_Ins_Row(int row, GridModel& grid, bool mark) { return Ins_Row(row, grid, mark, Flavour::Plain); }
bool Grid_Copy_Row(RowClipboard& clipboard, const GridModel& grid, int row) { return Copy_Row(clipboard, grid, row, Flavour::Plain); }
bool Grid_Paste_Row(AppContext& ctx, GridModel& grid, int row, bool copied) { return Paste_Row(ctx, grid, row, copied, Flavour::Plain); }

bool Grid_Del_Row_Check(int row, GridModel& grid, bool mark) { return Del_Row(row, grid, mark, Flavour::Check); }
bool Grid_Ins_Row_Check(int row, GridModel& grid, bool mark) { return Ins_Row(row, grid, mark, Flavour::Check); }
bool Grid_Copy_Row_Check(RowClipboard& clipboard, const GridModel& grid, int row) { return Copy_Row(clipboard, grid, row, Flavour::Check); }
bool Grid_Paste_Row_Check(AppContext& ctx, GridModel& grid, int row, bool copied) { return Paste_Row(ctx, grid, row, copied, Flavour::Check); }

bool Grid_Move_Row(int row, GridModel& grid, RowMove move)
{
    const int other = move == RowMove::Up ? row - 1 : row + 1;
    if (!grid.Is_Data_Row(row) || !grid.Is_Data_Row(other)) return false;
    {
        GridUpdate batch(grid);
        for (int c = 1; c < grid.Col_Count(); ++c) {
            const QString text = grid.Text(row, c);
            grid.Set_Text(row, c, grid.Text(other, c));
            grid.Set_Text(other, c, text);
        }
    }
    // After the batch, so the cell report comes before Current_Changed; the current cell follows
    // the moved row.
    grid.Set_Current(other, grid.Current_Col());
    return true;
}

bool Grid_Auto_Size(const AppState& state, GridModel& grid, int row, int col, const GridContentWidth& contentWidth)
{
    if (!state.Double_Click_Auto_Size || row != 0 || col < 0 || col >= grid.Col_Count() || !contentWidth) return false;
    int width = 0;
    for (int r = 0; r < grid.Row_Count(); ++r)
        if (grid.Span(r, col) == 1) width = std::max(width, contentWidth(r, col));
    grid.Set_Column_Width(col, width);
    return true;
}

bool Grid_Enter_Jump(const AppState& state, GridModel& grid, int& key)
{
    // Only Enter (key 13) with the option on; the key is zeroed so the caller does nothing more
    // with it, even when a header cell is current and nothing moves.
    if (!state.Enable_Jump_Field_Tables || key != 13) return false;
    key = 0;
    const int row = grid.Current_Row(), col = grid.Current_Col();
    if (row < 1 || col < 1) return true;
    for (int c = col + 1; c < grid.Col_Count(); ++c)
        if (!grid.Column_Hidden(c)) {
            grid.Set_Current(row, c);
            return true;
        }
    // No visible column to the right: the first visible column of the next row, or of row 1 after
    // the last row; with every column hidden nothing moves.
    for (int c = 1; c < grid.Col_Count(); ++c)
        if (!grid.Column_Hidden(c)) {
            grid.Set_Current(row + 1 < grid.Row_Count() ? row + 1 : 1, c);
            break;
        }
    return true;
}
