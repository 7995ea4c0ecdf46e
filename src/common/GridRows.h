#pragma once
#include "common/GridModel.h"

#include <functional>

struct AppContext;
struct AppState;
struct RowClipboard;

// The row operations of the list editors. Each works on the data rows (1 .. Row_Count() - 1)
// and data columns (1 .. Col_Count() - 1, hidden columns included); the header row and the
// row-number column are never touched, and a row outside the data rows changes nothing. Each
// returns whether it changed the grid or the clipboard.
//
// The plain operations treat check cells as their "Y"/"N" text; the _Check twins pass check
// states ("Y" or "N") and clear check cells to "N".

// Removes the row: the rows below move up one, the last row becomes empty.
bool Grid_Del_Row(int row, GridModel& grid);
// Inserts an empty row: the rows from there move down one, the last row's content is lost;
// column 1 of the new row holds "Y" when mark is set.
bool Grid_Ins_Row(int row, GridModel& grid, bool mark);
// Copies the texts of the row into the clipboard, which remembers the grid's table.
bool Grid_Copy_Row(RowClipboard& clipboard, const GridModel& grid, int row);
// Pastes the clipboard into the row. Refused with text 902 unless the caller's copied flag is
// set and the clipboard holds a row of this table, with text 901 when the clipboard holds
// another number of cells than the grid has data columns; a used row (a cell other than a check
// cell holds text once trimmed) is overwritten only after Yes to question 900.
bool Grid_Paste_Row(AppContext& ctx, GridModel& grid, int row, bool copied);

bool Grid_Del_Row_Check(int row, GridModel& grid, bool mark);
bool Grid_Ins_Row_Check(int row, GridModel& grid, bool mark);
bool Grid_Copy_Row_Check(RowClipboard& clipboard, const GridModel& grid, int row);
// As Grid_Paste_Row; a row is used when a cell other than a check cell holds any text (blanks
// count), and entries copied from check cells set check states.
bool Grid_Paste_Row_Check(AppContext& ctx, GridModel& grid, int row, bool copied);

// Swaps the row with its neighbour above (Up) or below: every data column, hidden ones included
// (check cells swap their states, column 0 keeps the row numbers); the moved row, at its new
// place, becomes the current row. The first row does not move up nor the last one down.
enum class RowMove : uint8_t { Up, Down };
bool Grid_Move_Row(int row, GridModel& grid, RowMove move);

// Width in pixels that the cell's content needs (row 0: the header), supplied by the view.
using GridContentWidth = std::function<int(int row, int col)>;
// A double click on a cell: on a header cell (row 0), when Double_Click_Auto_Size is set, the
// column takes the width of its widest cell, header included.
bool Grid_Auto_Size(const AppState& state, GridModel& grid, int row, int col, const GridContentWidth& contentWidth);

// A key pressed in the grid (13: Enter). With Enable_Jump_Field_Tables set, Enter moves the
// current cell to the next visible column, or to the first visible data column of the next row
// (from the last row back to row 1), and is consumed (key becomes 0), also when the current cell
// lies in the header row or column 0. Otherwise the key passes unchanged.
bool Grid_Enter_Jump(const AppState& state, GridModel& grid, int& key);
