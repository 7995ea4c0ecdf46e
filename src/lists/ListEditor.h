#pragma once
#include "common/AppState.h"
#include "common/GridModel.h"
#include "common/GridRows.h"
#include "lists/ListFile.h"
#include "platform/Xml.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <any>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

struct AppContext;
class ListEditor;
class QWidget;

// The one list editor of the family, apart from any widget. An editor is a declaration (its
// tables, columns, file layout, texts) plus its own checks and hooks; ListEditor holds the grids
// while the dialog is open and does what every editor does: reset, read the list file, write it,
// the four row operations with their copy flags, the row numbers. ListEditorDialog shows it.

// A text of an editor: a number of the text table, or one of the few fixed English texts.
struct ListText {
    int number = 0;
    QString fixed;
    ListText() = default;
    ListText(int n) : number(n) {}
    ListText(const char* text) : fixed(QString::fromUtf8(text)) {}
    bool Empty() const { return number == 0 && fixed.isEmpty(); }
    QString Get(const AppContext& ctx) const;
};

// How column 1 tells an enabled row.
enum class EnableRule : uint8_t {
    None,       // no Enable column: every listed row takes part; reset and Insert leave column 1 empty
    Upper_Y,    // the text, upper-cased, is "Y" (so "y" counts)
    Trimmed_Y,  // the text, trimmed, is exactly "Y"
    Trimmed_Upper_Y,  // the text, trimmed and upper-cased, is "Y" (so " y " counts)
    Checked,    // the cell's check box is ticked
};
// Whether column 1 holding text enables its row under the rule.
bool Enables(EnableRule rule, const QString& text);

// Which set of row helpers a grid uses: "Y"/"N" texts in check cells (Grid_*), or check boxes
// drawn in the cells (Grid_*_Check: check states move, cleared check cells become "N").
enum class GridFlavour : uint8_t { Column, String };

// What column 0 shows.
enum class RowNumbering : uint8_t {
    Row,            // the row number
    Enabled_Index,  // `Index_Row_Build`: enabled rows numbered 1, 2, ...; others empty
    Row_Minus_One,  // the row number less one
};

// How Delete Row moves the rows up.
enum class DeleteRule : uint8_t {
    Grid_Del_Row,    // the row helper: every data column, hidden ones included
    Own_Delete_Row,  // the editor's own `Delete_Row`: the visible data columns only
};

// One column: header and hint by text number, how the cell looks and is edited, and how it is
// stored.
struct ListColumn {
    int header = 0;                   // text number of the header (0: none)
    int hint = 0;                     // text number of the header hint (0: none)
    QString attribute;                // attribute in the list file; empty: not stored
    // Cell text when the attribute's bytes are not UTF-8 (a check box, a choice among fixed texts);
    // none or empty: the text as read in Windows-1252. Either way the user is told.
    std::optional<QString> fallback;
    GridColumn look;                  // kind, width, colour, pick list, read-only, hidden, centred, length
    bool computed = false;            // filled by the editor, not typed: not user data
    // Maps a stored text when it is read (e.g. only known texts survive), a missing attribute as an
    // empty text; none: the text as it stands, a missing attribute an empty cell.
    std::function<QString(const QString&)> read;
    // The cell text when the attribute is missing, from the row's cells read so far (columns to
    // the left); none: `read` of an empty text, or an empty cell.
    std::function<QString(const GridModel& grid, int row)> missing;
    // An empty attribute is read as a missing one (no text is told as replaced): for a choice
    // that the editor itself saves empty while the user has not made it.
    bool emptyIsMissing = false;

    // The declaration's modifiers, each on a copy: List_Column(...).Pick(types).Max_Length(15).
    ListColumn Pick(QStringList entries) const;    // the pick list of a drop-down cell
    ListColumn Max_Length(int characters) const;   // what the user may type (an existing longer text stays)
    ListColumn Hidden() const;                     // stored and moved with the row, never shown
    ListColumn Fallback(QString text) const;       // see `fallback`
    ListColumn Box() const;                        // a drawn check box: read by Check_Box_From_File
    ListColumn Computed() const;                   // filled by the editor, read-only to the user
    ListColumn Empty_As_Missing() const;           // see `emptyIsMissing`
};

// A column as the editors declare one: header and hint texts, attribute, width, colour and kind
// (check boxes centred); no fallback.
ListColumn List_Column(int header, int hint, const char* attribute, int width, QColor colour = QColor(),
                       CellKind kind = CellKind::Text);

// The row-number column 0: its header, its colour (none: the grid's) and width.
ListColumn Row_Number_Column(int header, QColor colour = QColor(), int width = 40);

// "0", "1", ... "count - 1": the pick lists of positions and bits.
QStringList Number_Texts(int count);

// Reading a drawn check box from the file: only "N" clears it; any other text, a missing
// attribute included, sets it.
QString Check_Box_From_File(const QString& text);

// One table: one grid, one section of the file.
struct ListTable {
    QString id;                    // unique within the editor; names the table for the row clipboard
    QStringList section;           // section path below the document element; empty: rows under it
    ListText tab;                  // caption of its tab when the editor has several tables
    int rows = 10;                 // data rows (On_Show may change them with Set_Rows)
    GridFlavour flavour = GridFlavour::Column;
    EnableRule enable = EnableRule::Upper_Y;
    int key = 2;                   // the listed rows end before the first row whose key cell, trimmed, is empty
    RowNumbering numbering = RowNumbering::Row;
    DeleteRule deleteRule = DeleteRule::Grid_Del_Row;
    std::vector<ListColumn> columns;  // columns[0] is the row-number column (header, width, colour)
    GridModel::CellRule cellRule;     // per-cell state that follows from the row's content
};

// A tab page: one table, or a row of pages one level deeper.
struct ListPage {
    ListText caption;
    int table = -1;
    std::vector<ListPage> pages;
};

enum class RowOp : uint8_t { Delete, Insert, Copy, Paste, Move_Up, Move_Down };

// A cell of a table (row 0: none).
struct ListCell {
    int table = -1;
    int row = 0;
    int col = 0;
};

// What the editor would not accept in a list as it stands (Read_As_Editor).
struct ListRefusal {
    enum class Kind : uint8_t {
        None,
        Unreadable,     // the file is not well-formed: message is the reader's reason
        Too_Many_Rows,  // a section holds more rows than its table
        Unexpected_Layout,  // rows in a part the tables do not show (a section twice, misnamed or misplaced,
                            // an element beside the sections, a second document element, a row holding elements)
        Misread_Attribute,  // a row holds an attribute that a column the reader uses may be meant to read, and the
                            // column reads another value (ListMisreadAttr): the row is shown otherwise
        Check,          // a check of the editor's OK failed
        Dropped_Rows,   // rows that hold data follow a row with an empty key: OK would not save them
    };
    Kind kind = Kind::None;
    QString message;  // in the editor's words
    ListCell cell;    // the cell the message is about, when the check names one
    ListCell also;    // a second cell, when the check is about two (two rows that clash)
    bool hidesRows = false;  // Unexpected_Layout: rows are among what the editor does not show (else only
                             // elements inside rows that hold no row, or texts in or between rows)
    bool hidesElements = false;  // Unexpected_Layout: a row holds elements (else, without hidden rows, only texts)
    bool hidesOthers = false;    // Unexpected_Layout: texts beside the sections are among what the editor does not show
    // None: what the editor tells of the list that changes nothing a writer writes from it and that
    // the editor's OK would still ask about or drop (parts it does not show that hold no row data,
    // rows after the list's end that are all disabled), one line each, in the editor's words.
    QStringList told;
    explicit operator bool() const { return kind != Kind::None; }
};

// How a check reads a cell as a whole number.
enum class IntRead : uint8_t {
    Text_Rule,  // the integer text rule: decimal, or hexadecimal after "$", "x", "0x"
    Decimal,    // decimal digits only
};

// A second list file that an editor reads at every showing and never writes (the variable groups
// of the EtherCAT variables): the file, the sections looked at and the attributes of their rows.
struct ListSideFile {
    QString ProjectFiles::*file = nullptr;
    std::vector<QStringList> sections;  // section paths below the document element
    QStringList attributes;             // read from every row of a section; missing or unreadable: empty
};

struct ListEditorDecl {
    QString instance;                            // object name of the dialog ("FSNMP_Trap_Access")
    QString ProjectFiles::*file = nullptr;       // the list file's path in the application state
    QString root;                                // document element
    QString version;                             // layout version written in the comment
    std::vector<ListTable> tables;               // in file and check order
    std::vector<ListPage> pages;                 // empty: one grid, or one tab per table in table order
    int caption = 0;                             // window caption
    int subtitle = 0;                            // L_SW_Desc
    std::array<int, 6> buttonCaptions{};         // OK, Cancel, Delete Row, Insert Row, Copy Row, Paste Row
    std::array<int, 6> buttonHints{};
    QSize clientSize{1180, 337};
    int rowErrorText = 0;                        // "Error row "
    int deleteText = 0;                          // question before deleting a row
    bool deleteFormat = false;                   // the question has a placeholder for the row; else text + row
    bool selectRowOnColumn0 = false;             // a click on column 0 selects the whole row
    bool headerHints = true;
    bool autoSize = true;                        // a header double click widens the column (with the user option)
    bool enterJump = true;                       // Enter moves to the next cell (with the user option)
    bool firstTabAtShow = false;                 // every showing starts on the first table's tab
    int rowHeight = 0;                           // pixels of every data row; 0: one line of text
    bool moveButtons = false;                    // Move Up and Move Down after Paste Row
    std::optional<ListSideFile> sideFile;        // read at show, before On_Show

    // Model constants, pick lists and row counts of this showing; runs after the reset, before
    // the file is read.
    std::function<void(ListEditor&)> On_Show;
    // Derived cells after the file is read (computed columns, renumbering beyond column 0).
    std::function<void(ListEditor&)> After_Load;
    // `Controllo_dati`: true when every check passes; otherwise one message and false.
    std::function<bool(ListEditor&)> Controllo_dati;
    // The user changed a cell (typed, picked, ticked).
    std::function<void(ListEditor&, int table, int row, int col)> On_Edit;
    // After a row operation that changed the grid (or, for Delete, after the question either way).
    std::function<void(ListEditor&, int table, RowOp op, int row)> After_Row_Op;
    // After the delete question, knowing whether the row was deleted (Yes) or kept (No).
    std::function<void(ListEditor&, int table, int row, bool deleted)> After_Delete;
    // After the checks passed, just before the file is built: derived cells brought up to date.
    std::function<void(ListEditor&)> Before_Save;
    // A double click on a data cell; true when the editor handled it (a picker).
    std::function<bool(ListEditor&, int table, int row, int col, QWidget* parent)> On_Double_Click;
};

class ListEditor {
public:
    ListEditor(AppContext& ctx, ListEditorDecl decl);
    ~ListEditor();
    ListEditor(const ListEditor&) = delete;
    ListEditor& operator=(const ListEditor&) = delete;

    AppContext& Ctx() const { return ctx_; }
    const ListEditorDecl& Decl() const { return decl_; }
    int Table_Count() const { return int(grids_.size()); }
    GridModel& Grid(int table) { return *grids_.at(size_t(table)); }
    const GridModel& Grid(int table) const { return *grids_.at(size_t(table)); }
    const ListTable& Table(int table) const { return decl_.tables.at(size_t(table)); }

    // Headers and header hints of every grid from the text table.
    void Set_Lang();
    // `FormShow`: resets every grid, runs On_Show, reads the list file, numbers the rows, clears
    // the copy flags. A file that is not well-formed, holds more rows than a table, lacks a
    // section, holds rows in parts the tables do not show (List_File_Layout_Issues) or texts that
    // are not UTF-8 is reported here (the user then decides at OK).
    void Show();
    // `Btn_OKClick` without the closing: the editor's checks, the characters a file cannot hold,
    // the questions (rows below an empty key, replacing a file that was not read whole or whose
    // rows did not all fit in the tables), then the file. True when the file was written.
    bool OK();

    // Row buttons, on the table's current row. Delete asks first; Insert is refused (with a
    // message) while the last row holds data, which it would push out.
    void Delete_Row(int table);
    void Insert_Row(int table);
    void Copy_Row(int table);
    void Paste_Row(int table);
    bool Copied(int table) const { return copied_.at(size_t(table)); }
    // Move Up / Move Down: the current row swaps places with its neighbour and stays current.
    void Move_Row(int table, RowMove move);

    // The rows of a section of the side file read at the last Show (section in declaration
    // order): one text per declared attribute. Empty when the file or the section is missing.
    const std::vector<QStringList>& Side_Rows(int section) const;

    // What the checks and hooks use.
    // The first row whose key cell, trimmed, is empty (Row_Count when there is none).
    int Listed_End(int table) const;
    bool Enabled(int table, int row) const;
    // A row holds data when a cell of a data column that is neither a check column nor computed
    // holds text once trimmed.
    bool Row_Holds_Data(int table, int row) const;
    const QString& Cell(int table, int row, int col) const { return Grid(table).Text(row, col); }
    bool Blank(int table, int row, int col) const;
    // The cell by the integer text rule (or in decimal only); notNumber for a text that is no number.
    int32_t Number(int table, int row, int col, int32_t notNumber = -1, IntRead read = IntRead::Text_Rule) const;
    // The cell's number (a text that is no number counting as -1) lies in low..high.
    bool Within(int table, int row, int col, int64_t low, int64_t high, IntRead read = IntRead::Text_Rule) const;
    // The cell holds a 32-bit whole number; an empty text or any other text is none.
    bool Is_Int32(int table, int row, int col, IntRead read = IntRead::Text_Rule) const;
    // The error box "Error row " + row + text; returns false for the check's result.
    bool Row_Error(int row, int text);
    bool Row_Error(int row, const QString& text);
    // The same with a bound after the text ("... between 0 and " + bound), and a text after that.
    bool Row_Error(int row, int text, int64_t bound, int after = 0);
    // An error box without a row; returns false.
    bool Error(const QString& text);
    // The same about two cells that clash (kept for Last_Error_Cell and Last_Error_Other_Cell).
    bool Error(const QString& text, const ListCell& first, const ListCell& second);
    // An error box of a text followed by a bound ("Max requests " + limit); returns false.
    bool Error(int text, int64_t bound);
    // The cell's number (a text that is no number counting as -1) lies in low..high; otherwise the
    // row error with text, followed by high when showHigh.
    bool Check_Within(int table, int row, int col, int64_t low, int64_t high, int text, bool showHigh = false,
                      IntRead read = IntRead::Text_Rule);

    void Index_Row_Build(int table);
    void Number_Rows(int table);
    // Messages are held back instead of shown: errors are kept (Last_Error), warnings dropped. For
    // reading and checking a list without a window.
    void Hold_Messages(bool hold) { holdMessages_ = hold; }
    // The last error told, and the cell that the failed check before it looked at (row 0: none).
    const QString& Last_Error() const { return lastError_; }
    const ListCell& Last_Error_Cell() const { return lastErrorCell_; }
    // The second cell of an error about two cells (row 0: none).
    const ListCell& Last_Error_Other_Cell() const { return lastErrorOther_; }
    // The rows of a section that the last Show left out because the table is full.
    int Surplus_Rows(int table) const;
    // Why the file read at the last Show is not well-formed.
    const QString& Load_Message() const { return loadMessage_; }
    // The lines about the parts of the file read at the last Show that the tables do not show and
    // that hold rows, elements or texts (one line each), and the table of the first; empty when
    // there is none. The warning of the opening tells these and every other part that OK would
    // drop (attributes, comments, instructions).
    const QString& Layout_Message() const { return layoutMessage_; }
    // The table of the first part that a writer refuses (of the first part told when it refuses none).
    int Layout_Table() const { return layoutTable_; }
    // Whether a part told could change what a writer writes: it holds rows of row data (elements
    // with attributes, or anything inside a row that may be meant as a cell) or texts. Elements
    // without attributes beside the sections or in parts not read, and elements inside a row that
    // hold no row, would add no row to any list: they are told, and a writer writes.
    bool Layout_Refused() const { return layoutRefused_; }
    // Of the parts a writer refuses: whether one holds rows (else texts lie in or between rows or
    // beside the sections).
    bool Layout_Hides_Rows() const { return layoutHidesRows_; }
    // The attributes of rows in the file read at the last Show that a column may be meant to read
    // but does not, each the first in the file for one of the attributes it may stand for
    // (List_File_Unread_Parts): told by the opening's warning among the parts OK would drop; a
    // writer refuses the first meant for a column it uses.
    const std::vector<ListMisreadAttr>& Misread_Attrs() const { return misread_; }
    // Of the parts a writer refuses: whether a row holds elements.
    bool Layout_Hides_Elements() const { return layoutHidesElements_; }
    // Of the parts a writer refuses: whether a text beside the sections is among them.
    bool Layout_Hides_Others() const { return layoutHidesOthers_; }
    // What the file read at the last Show held where the reader put another text in the cell (a
    // text that is none of the column's choices, bytes that are not UTF-8); none when the cell
    // holds the file's text, or no longer holds what the reader put there.
    struct File_Text {
        QString text;
        bool notUtf8 = false;  // replaced because its bytes are not UTF-8
    };
    std::optional<File_Text> Replaced_File_Text(int table, int row, int col) const;
    // The column stored under the attribute; -1 when the table stores none.
    int Column_Of(int table, const QString& attribute) const;
    // Per table, the columns stored under these attributes (those a table has).
    std::vector<std::vector<int>> Columns_Of(const QStringList& attributes) const;
    // The first row at or after the first empty key that holds data (OK would not save it); 0: none.
    int First_Dropped_Row(int table) const;
    // No listed cell holds a character that the file cannot store; otherwise one error naming it.
    bool Check_Storable();

    // Changes the number of data rows (kept cells stay, new rows are reset).
    void Set_Rows(int table, int rows);

    // Model constants of this showing (`Num_Byte_In`, ...), set by On_Show.
    int Constant(const QString& name, int fallback = 0) const;
    void Set_Constant(const QString& name, int value) { constants_[name] = value; }
    // State of an editor's own (e.g. groups read at show), for its hooks.
    std::any extra;

    // The user edited a cell through a view: renumbering on an Enable click, then On_Edit.
    void Cell_Edited(int table, int row, int col);

    // The list file as it would be written now.
    QByteArray File_Bytes() const;
    const QString& File_Path() const;
    // How the list file read at the last Show.
    XmlLoadStatus Load_Status() const { return loadStatus_; }
    // "[tab] " before a message about a table of an editor of several tables; empty otherwise.
    QString Table_Prefix(int table) const;
    // A column as messages name it: its header, trimmed (its attribute when it has none).
    QString Column_Name(int table, int col) const;

private:
    void Reset(int table, int from = 1);
    void Read_File();
    void Read_Side_File();
    // Every part of the file that the tables do not show: one warning naming each, kept for OK's
    // question; those that hold rows or leave a row shown otherwise are kept for the writers' refusal.
    void Check_Layout(const pugi::xml_document& doc);
    bool Confirm_Dropped_Rows();
    void Tell_Error(const QString& text);
    // partsCounted: the text names the first parts of the file that are not read and counts the others.
    void Tell_Warning(const QString& text, const QString& tail = QString(), bool partsCounted = false);
    // Notes the cell of a check that failed (failed false: the check passed, nothing is noted).
    void Note_Check(int table, int row, int col, bool failed) const;

    AppContext& ctx_;
    ListEditorDecl decl_;
    std::vector<std::unique_ptr<GridModel>> grids_;
    std::vector<bool> copied_;
    std::map<QString, int> constants_;
    std::vector<std::vector<QStringList>> sideRows_;
    XmlLoadStatus loadStatus_ = XmlLoadStatus::Missing;
    QString loadMessage_;
    std::vector<int> surplus_;
    bool unexpectedLayout_ = false;  // the file read at Show holds parts the tables do not show
    QString layoutMessage_;
    std::vector<ListMisreadAttr> misread_;
    int layoutTable_ = -1;
    bool layoutRefused_ = false;
    bool layoutHidesRows_ = false;
    bool layoutHidesElements_ = false;
    bool layoutHidesOthers_ = false;
    struct Replaced {
        File_Text file;
        QString put;  // what the reader put in the cell
    };
    std::map<std::array<int, 3>, Replaced> replaced_;
    bool holdMessages_ = false;
    QString lastError_;
    ListCell lastErrorCell_;
    ListCell lastErrorOther_;
    mutable ListCell failedCheck_;
};

// A column that a description writer writes from, and what of a cell's text in a row reaches its
// file: a number, a choice's code, nothing where another cell of the row decides (a Length that the
// Type fixes). None: the text as it stands.
struct ListUse {
    using Take = std::function<QString(const ListEditor& e, int table, int row, const QString& text)>;
    int col = -1;
    Take take = {};
    ListUse(int column, Take what = {}) : col(column), take(std::move(what)) {}
};
// Per table, the columns a writer writes from.
using ListUses = std::vector<std::vector<ListUse>>;
// What a reader takes of a number: its value by the integer text rule (or in decimal only); a text
// that is no number is taken as it stands, so that it matches only itself.
ListUse::Take Take_Number(IntRead read = IntRead::Text_Rule);

// A list read as its editor's Show reads it and checked as its OK checks it, without a window, a
// question or a message box: what a description writer reads, so that it describes the rows the
// editor shows and refuses, in the editor's words, what the editor would not save as it stands.
// Holds the editor's messages back. None when OK would pass its checks and save every row shown.
// Used: per table, the columns the writer writes from besides the key and Enable columns, which
// decide the rows it writes (of the key, whether it is empty; of Enable, whether the row is
// enabled, unless the writer lists them with what it takes). An attribute that a column may be
// meant to read and does not (a respelling, or a near miss in a row that lacks the column's
// attribute) is refused (Misread_Attribute) only where the writer would write otherwise if the
// column read it: in a row that the writer writes (listed and enabled; for Enable, listed; for
// the key, listed or the row that ends the list), in a column it writes from, where it would take
// another value from that attribute than from the cell. Any other changes nothing the writer
// writes, and the editor tells it when it opens the list.
ListRefusal Read_As_Editor(ListEditor& editor, const ListUses& used);
