#pragma once
#include "common/GridModel.h"

#include <QAbstractTableModel>

// The Qt item model over a GridModel, for GridView. Item row r is grid row r + 1: the grid's
// header row becomes the horizontal header, and column 0 stays an ordinary (read-only) column.
// Holds no cell data of its own; every call reads the grid.
class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridTableModel(GridModel& grid, QObject* parent = nullptr);

    GridModel& Grid() const { return grid_; }
    QModelIndex Index_Of(int gridRow, int col) const { return index(gridRow - 1, col); }
    static int Grid_Row(const QModelIndex& index) { return index.row() + 1; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void Cells_Changed(int top, int left, int bottom, int right);
    void Everything_Changed();

    GridModel& grid_;
};
