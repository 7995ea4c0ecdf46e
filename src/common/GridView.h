#pragma once
#include "common/GridModel.h"
#include "common/GridTableModel.h"

#include <QStyledItemDelegate>
#include <QTableView>

struct AppState;

// Edits the cells of a GridView by their kind: a line edit (or a multi-line edit), a pick list
// that commits as soon as the user picks, an editable pick list; check cells toggle in place.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // While a cell is painted, a text far longer than the cell is wide is given only as far as it
    // can be seen.
    QString displayText(const QVariant& value, const QLocale& locale) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    static const GridModel* Grid_Of(const QModelIndex& index);
    mutable int drawnWidth_ = -1;  // the width of the cell being painted; -1 outside paint
};

// The one view of a GridModel: cell kinds, hidden columns, spans, colours, header hints, the
// header double click (Grid_Auto_Size, with Double_Click_Auto_Size) and the Enter jump
// (Grid_Enter_Jump, with Enable_Jump_Field_Tables). Options are read from the application state
// at the moment of each event, so a change in the options dialog applies at once.
class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(const AppState& options, QWidget* parent = nullptr);

    // Shows the grid (not owned; it must outlive the view or be replaced first).
    void Set_Grid(GridModel* grid);
    GridModel* Grid() const { return grid_; }
    GridTableModel* Table_Model() const { return table_; }

    // A click on column 0 selects the whole row.
    void Set_Select_Row_On_Column0(bool on) { selectRowOnColumn0_ = on; }
    // Grids that take neither the header double click nor the Enter jump (both on by default).
    void Set_Auto_Size(bool on) { autoSize_ = on; }
    void Set_Enter_Jump(bool on) { enterJump_ = on; }
    bool Auto_Size_On() const { return autoSize_; }
    bool Enter_Jump_On() const { return enterJump_; }
    // Height of every data row in pixels (multi-line cells); 0: one line of text.
    void Set_Row_Height(int height);

    // Closes the cell editor open in the view, if any, without committing what it holds (the
    // dialog is being cancelled).
    void Drop_Open_Editor();

    // The width that a cell's content needs, in pixels (row 0: the header cell).
    int Content_Width(int row, int col) const;
    // The whole text of a data cell that the view shows cut (its column, or its merged cells, too
    // narrow or too low for it); empty when the cell shows its text whole. It is the cell's tooltip.
    QString Cut_Cell_Text(int row, int col) const;

Q_SIGNALS:
    void Cell_Clicked(int row, int col);
    void Cell_Double_Clicked(int row, int col);

protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void Apply_Layout();
    void Apply_Columns();
    void Show_Current();
    void Header_Double_Clicked(int col);
    bool Enter_Jump();

    const AppState& options_;
    GridModel* grid_ = nullptr;
    GridTableModel* table_ = nullptr;
    GridDelegate* delegate_ = nullptr;
    bool selectRowOnColumn0_ = false;
    bool autoSize_ = true;
    bool enterJump_ = true;
    bool applying_ = false;
};
