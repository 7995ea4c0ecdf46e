/*
 * Adapts a GridModel to Qt's item model so that a view can show and edit it. Item rows are grid
 * rows minus one, and the grid's change signals are turned into Qt's change notifications. Check
 * cells are shown through the check-state role, and a toggle is written back to the grid as "Y" or
 * "N" text.
 */
#include "common/GridTableModel.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>

GridTableModel::GridTableModel(GridModel& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid)
{
    // Columns_Changed repaints every cell. A layout change resets the model instead, so attached
    // views read the counts and indexes again.
    connect(&grid_, &GridModel::Cells_Changed, this, &GridTableModel::Cells_Changed);
    connect(&grid_, &GridModel::Columns_Changed, this, &GridTableModel::Everything_Changed);
    connect(&grid_, &GridModel::Layout_Changed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int GridTableModel::rowCount(const QModelIndex& parent) const
{
    // The header row is not an item row. The max keeps a grid with no rows from reporting -1.
    return parent.isValid() ? 0 : std::max(0, grid_.Row_Count() - 1);
}

int GridTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.Col_Count(); }

QVariant GridTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const int row = Grid_Row(index), col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // A check cell shows only its indicator. Its "Y"/"N" text stays readable through EditRole.
        if (grid_.Kind(row, col) == CellKind::Check) return {};
        return grid_.Text(row, col);
    case Qt::EditRole:
        return grid_.Text(row, col);
    case Qt::CheckStateRole:
        if (grid_.Kind(row, col) != CellKind::Check) return {};
        return grid_.Checked(row, col) ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole: {
        const QColor colour = grid_.Colour(row, col);
        if (colour.isValid()) return QBrush(colour);
        // The row-number column looks like the header.
        if (col == 0) return QGuiApplication::palette().brush(QPalette::Button);
        return {};
    }
    case Qt::TextAlignmentRole:
        if (grid_.Column(col).centred) return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid()) return false;
    const int row = Grid_Row(index), col = index.column();
    // A read-only cell refuses both a typed edit and a check toggle.
    if (grid_.Read_Only(row, col)) return false;
    if (role == Qt::CheckStateRole) {
        if (grid_.Kind(row, col) != CellKind::Check) return false;
        grid_.Edit_Text(row, col, value.toInt() == Qt::Checked ? QStringLiteral("Y") : QStringLiteral("N"));
        return true;
    }
    if (role != Qt::EditRole) return false;
    grid_.Edit_Text(row, col, value.toString());
    return true;
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    const int row = Grid_Row(index), col = index.column();
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (grid_.Read_Only(row, col)) return f;
    return f | (grid_.Kind(row, col) == CellKind::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Item row 0 is grid row 1, so section + 1 shows the grid's own row number.
    if (orientation == Qt::Vertical) return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role == Qt::DisplayRole) return grid_.Text(0, section);
    // Column 0, the row-number column, never gets a hint.
    if (role == Qt::ToolTipRole && grid_.Show_Hints() && section >= 1) {
        const QString hint = grid_.Hint(section);
        if (!hint.isEmpty()) return hint;
    }
    return {};
}

void GridTableModel::Cells_Changed(int top, int left, int bottom, int right)
{
    if (top == 0) Q_EMIT headerDataChanged(Qt::Horizontal, left, right);
    // Grid rows map to item rows minus one, with the header handled apart. For example, top 0 and
    // bottom 3 send a header signal, then items 0..2 (grid rows 1..3). Top 0 and bottom 0 give
    // last -1, so no data signal is sent.
    const int first = std::max(top, 1) - 1, last = bottom - 1;
    if (last >= first && last >= 0) Q_EMIT dataChanged(index(first, left), index(last, right));
}

void GridTableModel::Everything_Changed()
{
    // With no columns there is no valid header range. Row_Count must exceed 1 before any item row
    // exists.
    if (grid_.Col_Count() == 0) return;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, grid_.Col_Count() - 1);
    if (grid_.Row_Count() > 1) Q_EMIT dataChanged(index(0, 0), index(grid_.Row_Count() - 2, grid_.Col_Count() - 1));
}
