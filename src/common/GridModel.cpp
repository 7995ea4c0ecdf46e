/*
 * Keeps a table's cell texts in one row-major vector, a setup per column, and explicit cell styles
 * in a hash keyed by position, and reports changes through signals. Setters report through Changed
 * for a cell range, Columns for column setups and Layout for size or span changes. Inside
 * Begin_Update / End_Update these only note what happened, and the outermost End_Update emits
 * once, a layout report standing for everything. Style layers column, explicit style and cell
 * rule, then makes header cells and cells under a merge read-only.
 */
#include "common/GridModel.h"

#include <QAtomicInt>
#include <algorithm>

namespace {
// Returned by reference for cells and columns outside the grid, so callers need not check the
// range first.
const QString kEmpty;
const GridColumn kNoColumn;
// Shared by all grids, so each grid gets its own id; the first one made is grid-1.
QAtomicInt nextTableId;
}  // namespace

GridModel::GridModel(int rows, int cols, QObject* parent) : QObject(parent)
{
    tableId_ = QStringLiteral("grid-%1").arg(nextTableId.fetchAndAddRelaxed(1) + 1);
    Set_Size(rows, cols);
}

void GridModel::Set_Size(int rows, int cols)
{
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    if (rows == rows_ && cols == cols_) return;
    // With the column count unchanged, every remaining cell keeps its row-major index, so a plain
    // resize keeps or drops whole rows at the end; e.g. 4x3 to 6x3 adds indices 12..17.
    if (cols == cols_) {
        cells_.resize(size_t(rows) * size_t(cols));
    } else {
        // A new column count changes every row's stride, so the overlapping cells are moved one by
        // one.
        std::vector<QString> cells(size_t(rows) * size_t(cols));
        for (int r = 0; r < std::min(rows, rows_); ++r)
            for (int c = 0; c < std::min(cols, cols_); ++c)
                cells[size_t(r) * size_t(cols) + size_t(c)] = std::move(cells_[size_t(r) * size_t(cols_) + size_t(c)]);
        cells_ = std::move(cells);
    }
    columns_.resize(size_t(cols));
    rows_ = rows;
    cols_ = cols;
    // The key keeps the row in its upper 32 bits and the column in its lower ones; styles of cells
    // that no longer exist are dropped.
    for (auto it = styles_.begin(); it != styles_.end();) {
        const int r = int(it.key() >> 32), c = int(uint32_t(it.key()));
        if (r >= rows_ || c >= cols_) it = styles_.erase(it);
        else ++it;
    }
    // A current cell outside the grid, or on the header row or column, moves to the first data
    // cell; with one row or column there is none, so 0 stands there.
    if (curRow_ >= rows_ || curCol_ >= cols_ || curRow_ < 1 || curCol_ < 1) {
        curRow_ = rows_ > 1 ? 1 : 0;
        curCol_ = cols_ > 1 ? 1 : 0;
    }
    Layout();
}

const QString& GridModel::Text(int row, int col) const
{
    if (!Is_Cell(row, col)) return kEmpty;
    return cells_[size_t(row) * size_t(cols_) + size_t(col)];
}

void GridModel::Set_Text(int row, int col, const QString& text)
{
    if (!Is_Cell(row, col)) return;
    QString& cell = cells_[size_t(row) * size_t(cols_) + size_t(col)];
    if (cell == text) return;
    cell = text;
    Changed(row, col, row, col);
}

void GridModel::Edit_Text(int row, int col, const QString& text)
{
    if (!Is_Cell(row, col)) return;
    Set_Text(row, col, text);
    // Emitted even when Set_Text found the text unchanged and reported nothing.
    Q_EMIT Cell_Edited(row, col);
}

void GridModel::Set_Headers(const QStringList& headers)
{
    GridUpdate batch(*this);
    for (int c = 0; c < std::min(int(headers.size()), cols_); ++c) Set_Text(0, c, headers[c]);
}

const GridColumn& GridModel::Column(int col) const
{
    if (col < 0 || col >= cols_) return kNoColumn;
    return columns_[size_t(col)];
}

void GridModel::Set_Column(int col, const GridColumn& column)
{
    if (col < 0 || col >= cols_) return;
    columns_[size_t(col)] = column;
    Columns();
}

void GridModel::Set_Column_Width(int col, int width)
{
    if (col < 0 || col >= cols_ || columns_[size_t(col)].width == width) return;
    columns_[size_t(col)].width = width;
    Columns();
}

void GridModel::Set_Column_Hidden(int col, bool hidden)
{
    if (col < 0 || col >= cols_ || columns_[size_t(col)].hidden == hidden) return;
    columns_[size_t(col)].hidden = hidden;
    Columns();
}

void GridModel::Set_Cell_Style(int row, int col, const CellStyle& style)
{
    if (!Is_Cell(row, col)) return;
    const int oldSpan = Span(row, col);
    // Replaces any earlier style of the cell. A changed span changes which cells are shown, so it
    // needs a layout report; otherwise only this cell is reported.
    styles_.insert(Key(row, col), style);
    if (style.span > 1) hasSpans_ = true;
    if (Span(row, col) != oldSpan) Layout();
    else Changed(row, col, row, col);
}

void GridModel::Clear_Cell_Styles()
{
    if (styles_.isEmpty()) return;
    styles_.clear();
    hasSpans_ = false;
    Layout();
}

void GridModel::Set_Cell_Rule(CellRule rule)
{
    rule_ = std::move(rule);
    if (rows_ > 0 && cols_ > 0) Changed(0, 0, rows_ - 1, cols_ - 1);
}

CellStyle GridModel::Style(int row, int col) const
{
    CellStyle s;
    if (!Is_Cell(row, col)) return s;
    const GridColumn& column = columns_[size_t(col)];
    s.kind = column.kind;
    s.readOnly = column.readOnly;
    s.colour = column.colour;
    const auto it = styles_.constFind(Key(row, col));
    if (it != styles_.constEnd()) {
        // Only what the explicit style sets overrides the column: a kind or read-only flag with a
        // value (an explicit false makes a read-only column's cell editable), a valid colour, a
        // pick list.
        if (it->kind) s.kind = it->kind;
        if (it->readOnly) s.readOnly = it->readOnly;
        if (it->colour.isValid()) s.colour = it->colour;
        if (it->pickList) s.pickList = it->pickList;
        s.span = it->span;
    }
    if (rule_ && row >= 1 && col >= 1) rule_(*this, row, col, s);
    // A cell under another cell's merge (a group row) is not shown and takes no edit.
    if (hasSpans_)
        for (int c = 0; c < col; ++c)
            if (Span(row, c) > col - c) {
                s.readOnly = true;
                break;
            }
    // Applied last, so neither a style nor the rule can make the header row or the row-number
    // column editable.
    if (row == 0 || col == 0) {
        s.kind = CellKind::Text;
        s.readOnly = true;
    }
    return s;
}

// A cell outside the grid has no kind or read-only value, so it counts as Text and read-only.
CellKind GridModel::Kind(int row, int col) const { return Style(row, col).kind.value_or(CellKind::Text); }
bool GridModel::Read_Only(int row, int col) const { return Style(row, col).readOnly.value_or(true); }

QStringList GridModel::Pick_List(int row, int col) const
{
    const CellStyle s = Style(row, col);
    return s.pickList ? *s.pickList : Column(col).pickList;
}

int GridModel::Span(int row, int col) const
{
    if (!hasSpans_) return 1;
    const auto it = styles_.constFind(Key(row, col));
    // A span never reaches past the last column: with 5 columns, span 4 at column 3 becomes 2.
    return it == styles_.constEnd() ? 1 : std::clamp(it->span, 1, std::max(1, cols_ - col));
}

std::vector<GridModel::SpanAt> GridModel::Spans() const
{
    std::vector<SpanAt> out;
    if (!hasSpans_) return out;
    for (auto it = styles_.constBegin(); it != styles_.constEnd(); ++it) {
        const int r = int(it.key() >> 32), c = int(uint32_t(it.key()));
        const int span = Span(r, c);
        if (span > 1) out.push_back({r, c, span});
    }
    return out;
}

void GridModel::Set_Current(int row, int col)
{
    if (!Is_Cell(row, col) || (row == curRow_ && col == curCol_)) return;
    curRow_ = row;
    curCol_ = col;
    Q_EMIT Current_Changed(row, col);
}

void GridModel::Begin_Update() { ++updating_; }

void GridModel::End_Update()
{
    // Nested pairs count up; only the outermost End_Update reports, and one without a Begin_Update
    // is ignored.
    if (updating_ == 0 || --updating_ > 0) return;
    const bool layout = layoutPending_, columns = columnsPending_, cells = dirtyTop_ >= 0;
    const int t = dirtyTop_, l = dirtyLeft_, b = dirtyBottom_, r = dirtyRight_;
    layoutPending_ = columnsPending_ = false;
    dirtyTop_ = -1;
    // A new layout makes the views read everything again.
    if (layout) {
        Q_EMIT Layout_Changed();
        return;
    }
    if (columns) Q_EMIT Columns_Changed();
    if (cells) Q_EMIT Cells_Changed(t, l, b, r);
}

void GridModel::Changed(int top, int left, int bottom, int right)
{
    if (updating_ == 0) {
        Q_EMIT Cells_Changed(top, left, bottom, right);
        return;
    }
    // Below 0 means no range is pending. Later ranges widen it to their bounding rectangle: cell
    // (2,1) then cell (5,3) gives rows 2..5, columns 1..3.
    if (dirtyTop_ < 0) {
        dirtyTop_ = top;
        dirtyLeft_ = left;
        dirtyBottom_ = bottom;
        dirtyRight_ = right;
        return;
    }
    dirtyTop_ = std::min(dirtyTop_, top);
    dirtyLeft_ = std::min(dirtyLeft_, left);
    dirtyBottom_ = std::max(dirtyBottom_, bottom);
    dirtyRight_ = std::max(dirtyRight_, right);
}

void GridModel::Columns()
{
    if (updating_ > 0) {
        columnsPending_ = true;
        return;
    }
    Q_EMIT Columns_Changed();
}

void GridModel::Layout()
{
    if (updating_ > 0) {
        layoutPending_ = true;
        return;
    }
    Q_EMIT Layout_Changed();
}
