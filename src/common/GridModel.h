#pragma once
#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// How a cell is edited.
enum class CellKind : uint8_t {
    Text,          // free text
    Check,         // a check box whose state is the cell's text: "Y" checked, anything else not
    DropDown,      // a pick list, no free text
    EditDropDown,  // a pick list whose text may also be typed
};

// One column: its kind and look. The header text is the column's cell in row 0; its hint is set
// apart (Set_Hints), since texts change with the language and the column setup does not.
struct GridColumn {
    CellKind kind = CellKind::Text;
    int width = 64;
    bool hidden = false;    // kept and moved by the row operations, never shown
    bool readOnly = false;
    bool centred = false;
    bool multiLine = false; // a text that may hold line breaks
    int maxLength = 0;      // characters the user may type; 0: no limit
    QColor colour;          // background; invalid: the grid's default
    QStringList pickList;   // entries of DropDown / EditDropDown
};

// What one cell changes of its column. Explicit cell styles belong to the position (the row
// operations do not move them); a state that follows from a row's content belongs in the grid's
// cell rule, so that it moves with the row.
struct CellStyle {
    std::optional<CellKind> kind;
    std::optional<bool> readOnly;
    QColor colour;                       // invalid: the column's
    std::optional<QStringList> pickList;
    int span = 1;                        // columns this cell covers, itself included (group rows)
};

// A table of text cells without any widget: row 0 is the header row and column 0 the row-number
// column; data rows are 1 .. Row_Count() - 1 and data columns 1 .. Col_Count() - 1, hidden ones
// included. Views show it through GridView; list editors and dialogs fill and read it here.
class GridModel : public QObject {
    Q_OBJECT
public:
    using CellRule = std::function<void(const GridModel& grid, int row, int col, CellStyle& style)>;

    explicit GridModel(int rows = 2, int cols = 2, QObject* parent = nullptr);

    // Names the table for the row clipboard: a row is pasted only into the table it was copied
    // from. Every grid starts with an id of its own.
    const QString& Table_Id() const { return tableId_; }
    void Set_Table_Id(const QString& id) { tableId_ = id; }

    int Row_Count() const { return rows_; }
    int Col_Count() const { return cols_; }
    bool Is_Data_Row(int row) const { return row >= 1 && row < rows_; }
    bool Is_Cell(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }
    // Keeps the cells that remain; new cells are empty, new columns plain text.
    void Set_Size(int rows, int cols);
    void Set_Row_Count(int rows) { Set_Size(rows, cols_); }
    void Set_Col_Count(int cols) { Set_Size(rows_, cols); }

    // Cell texts; outside the grid a text is empty and setting one does nothing.
    const QString& Text(int row, int col) const;
    void Set_Text(int row, int col, const QString& text);
    // Check cells: checked when the text is "Y".
    bool Checked(int row, int col) const { return Text(row, col) == QLatin1String("Y"); }
    void Set_Checked(int row, int col, bool checked) { Set_Text(row, col, checked ? QStringLiteral("Y") : QStringLiteral("N")); }
    // A change made by the user in a view (typed, picked, toggled): sets the text and reports
    // Cell_Edited, also when the text stays the same (choosing the same entry again counts).
    void Edit_Text(int row, int col, const QString& text);
    // Header texts (row 0).
    void Set_Headers(const QStringList& headers);

    const GridColumn& Column(int col) const;
    void Set_Column(int col, const GridColumn& column);
    void Set_Column_Width(int col, int width);
    void Set_Column_Hidden(int col, bool hidden);
    bool Column_Hidden(int col) const { return Column(col).hidden; }
    // Hints over the header, column 1 first (hint list entry c - 1 belongs to column c).
    void Set_Hints(const QStringList& hints) { hints_ = hints; }
    QString Hint(int col) const { return col >= 1 ? hints_.value(col - 1) : QString(); }
    bool Show_Hints() const { return showHints_; }
    void Set_Show_Hints(bool show) { showHints_ = show; }

    void Set_Cell_Style(int row, int col, const CellStyle& style);
    void Clear_Cell_Styles();
    void Set_Cell_Rule(CellRule rule);

    // The effective state of a cell: column, then explicit style, then cell rule. Row 0, column 0
    // and the cells under another cell's merge are never editable.
    CellStyle Style(int row, int col) const;
    CellKind Kind(int row, int col) const;
    bool Read_Only(int row, int col) const;
    QColor Colour(int row, int col) const { return Style(row, col).colour; }
    QStringList Pick_List(int row, int col) const;
    int Span(int row, int col) const;
    bool Has_Spans() const { return hasSpans_; }
    struct SpanAt {
        int row, col, span;
    };
    // Every cell that covers more than itself.
    std::vector<SpanAt> Spans() const;

    // The current cell (row 1 / column 1 when the grid has them).
    int Current_Row() const { return curRow_; }
    int Current_Col() const { return curCol_; }
    void Set_Current(int row, int col);

    // Changes between Begin_Update and End_Update are reported once, at the end.
    void Begin_Update();
    void End_Update();

Q_SIGNALS:
    // Texts or cell states of the range changed.
    void Cells_Changed(int top, int left, int bottom, int right);
    // Size or spans changed: everything is to be read again.
    void Layout_Changed();
    // Column descriptions (kind, width, hidden, colour, pick list...) changed.
    void Columns_Changed();
    void Current_Changed(int row, int col);
    // The user changed the cell through a view.
    void Cell_Edited(int row, int col);

private:
    static quint64 Key(int row, int col) { return (quint64(uint32_t(row)) << 32) | uint32_t(col); }
    void Changed(int top, int left, int bottom, int right);
    void Layout();
    void Columns();

    QString tableId_;
    int rows_ = 0;
    int cols_ = 0;
    std::vector<QString> cells_;
    std::vector<GridColumn> columns_;
    QStringList hints_;
    QHash<quint64, CellStyle> styles_;
    CellRule rule_;
    bool hasSpans_ = false;
    bool showHints_ = true;
    int curRow_ = 0;
    int curCol_ = 0;

    int updating_ = 0;
    bool layoutPending_ = false;
    bool columnsPending_ = false;
    int dirtyTop_ = -1, dirtyLeft_ = 0, dirtyBottom_ = 0, dirtyRight_ = 0;
};

// Groups the changes of a scope into one report.
class GridUpdate {
public:
    explicit GridUpdate(GridModel& grid) : grid_(grid) { grid_.Begin_Update(); }
    ~GridUpdate() { grid_.End_Update(); }
    GridUpdate(const GridUpdate&) = delete;
    GridUpdate& operator=(const GridUpdate&) = delete;

private:
    GridModel& grid_;
};
