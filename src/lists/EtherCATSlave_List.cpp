/*
 * Declares the EtherCAT slave variables editor: two tables of 256 variables, one per direction,
 * and keeps their computed columns current. Calc_Position_Bit lays the enabled rows out as bytes
 * and bits. Show_Group hands the enabled rows to the groups read from the group file in order.
 * After_Load, On_Edit and After_Row_Op rerun these, always Show_Group before Calc_Position_Bit,
 * and an edited Type first resets Length. Controllo_dati checks types, lengths and initial values
 * at OK.
 */
#include "lists/EtherCATSlave_List.h"

#include "common/AppContext.h"
#include "common/IntText.h"
#include "common/MessageLines.h"
#include "text/Language.h"

namespace EtherCATSlave {
namespace {
const QString kBool = QStringLiteral("Bool");
const QString kArray = QStringLiteral("Array");
const QString kString = QStringLiteral("String");
const QString kDefault_Length = QStringLiteral("10");
constexpr int kObject_Entries = 16;  // variables in one process-data object of the description file

// Texts of the row checks of a direction.
struct CheckTexts {
    int arrayLength, initEven, initBytes, initHex, stringLength, initString, unknownType;
};
const CheckTexts kSlave_To_Master_Texts{2752, 2753, 2754, 2755, 2756, 2757, 2763};
// Master-to-Slave has no InitValue, so its init texts are never reached (0), and one text serves
// both Array and String lengths.
const CheckTexts kMaster_To_Slave_Texts{2758, 0, 0, 0, 2758, 0, 2764};

// A column of the editor; its Enable is a drawn check box that only "N" clears, also when the
// attribute cannot be read.
ListColumn Column(int header, int hint, const char* attribute, int width, QColor colour, CellKind kind = CellKind::Text)
{
    const ListColumn c = List_Column(header, hint, attribute, width, colour, kind);
    return kind == CellKind::Check ? c.Box().Fallback(QStringLiteral("Y")) : c;
}

ListTable Variables_Table(int table)
{
    const bool stm = table == Slave_To_Master;
    const QColor orange(0xFF, 0xD8, 0xB0), cyan(0xE0, 0xFA, 0xFE), green(0xA8, 0xFF, 0xA8), pink(0xFC, 0xD6, 0xF4),
        yellow(0xFF, 0xFF, 0xA8), white(0xFF, 0xFF, 0xFF);
    ListTable t;
    t.id = stm ? QStringLiteral("EtherCAT_Slave_To_Master") : QStringLiteral("EtherCAT_Master_To_Slave");
    t.section = {QStringLiteral("EtherCAT_Slave_Variables"), t.id};
    t.tab = stm ? 2734 : 2735;
    t.rows = kRows;
    t.flavour = GridFlavour::String;
    t.enable = EnableRule::Checked;
    t.key = Col_Type;
    const ListColumn number = Row_Number_Column(stm ? 2714 : 2736);
    // The Type column is the key, and its pick list is VarType in order.
    const ListColumn type = Column(stm ? 2716 : 2738, stm ? 2725 : 2745, "Type", 120, cyan, CellKind::DropDown).Pick(VarType());
    // A Length that the file lacks is the one its Type gives.
    ListColumn length = Column(stm ? 2717 : 2739, stm ? 2726 : 2746, "Length", 100, cyan);
    // Int16 gives "2", Array or String "10", and any other text an empty Length.
    length.missing = [](const GridModel& grid, int row) {
        const QString& type = grid.Text(row, Col_Type);
        if (const auto fixed = Fixed_Length(type)) return QString::number(*fixed);
        return type == kArray || type == kString ? kDefault_Length : QString();
    };
    t.columns = {number, Column(stm ? 2715 : 2737, stm ? 2724 : 2744, "Enable", 50, orange, CellKind::Check), type,
                 length, Column(stm ? 2719 : 2740, stm ? 2728 : 2747, "Name", 280, cyan)};
    // Only Slave-to-Master has InitValue; the columns after it shift by one, as Columns_Of gives
    // (6..9 against 5..8).
    if (stm) t.columns.push_back(Column(2720, 2729, "InitValue", 100, green));
    t.columns.push_back(Column(stm ? 2721 : 2741, stm ? 2730 : 2748, "Position", 100, pink).Computed());
    t.columns.push_back(Column(stm ? 2722 : 2742, stm ? 2731 : 2749, "BitStart", 100, pink).Computed());
    t.columns.push_back(Column(stm ? 2759 : 2760, stm ? 2761 : 2762, "Group", 100, yellow).Computed());
    t.columns.push_back(Column(stm ? 2723 : 2743, stm ? 2732 : 2750, "Mnemonic", 100, white));
    // The Length of a type of fixed size is not typed. Derived from the row's Type, so that the
    // state moves with the row on every row operation and never outlives a showing.
    t.cellRule = [](const GridModel& grid, int row, int col, CellStyle& style) {
        // Row 0 is the header row and is never made read-only.
        if (col == Col_Length && row >= 1 && Fixed_Length(grid.Text(row, Col_Type))) style.readOnly = true;
    };
    return t;
}

// Groups and layout of one table, in this order (the layout does not depend on the groups).
void Recompute(ListEditor& e, int table)
{
    Show_Group(e, table);
    Calc_Position_Bit(e, table);
}
}  // namespace

const QStringList& VarType()
{
    // The order here is the order of the Type pick list.
    static const QStringList types = {"Bool",   "Int8",   "Int16",   "Int32", "UInt8",
                                      "UInt16", "UInt32", "Float32", "Array", "String"};
    return types;
}

std::optional<int> Fixed_Length(const QString& type)
{
    // Array and String are absent, so they get no fixed length.
    static const std::pair<const char*, int> sizes[] = {{"Bool", 1},   {"Int8", 1},   {"UInt8", 1},
                                                        {"Int16", 2},  {"UInt16", 2}, {"Int32", 4},
                                                        {"UInt32", 4}, {"Float32", 4}};
    for (const auto& [name, size] : sizes)
        if (type == QLatin1String(name)) return size;
    return std::nullopt;
}

// Exact, case-sensitive match against VarType: "int8" is not known.
bool Known_Type(const QString& type) { return VarType().contains(type); }

Columns Columns_Of(int table)
{
    // Any table other than Slave_To_Master gets the Master-to-Slave columns.
    return table == Slave_To_Master ? Columns{6, 7, 8, 9} : Columns{5, 6, 7, 8};
}

std::vector<TGroup> Groups(const ListEditor& e, int table)
{
    std::vector<TGroup> groups;
    // Each side row gives Group_Name then Num_Variables; a missing or unreadable count becomes 0.
    for (const QStringList& row : e.Side_Rows(table)) groups.push_back(TGroup{row.value(0), Int_Or(row.value(1), 0)});
    return groups;
}

void VarSetLength(ListEditor& e, int table, int row, const QString& type)
{
    GridModel& grid = e.Grid(table);
    // Array and String are reset to "10" even if a Length was typed; other unknown types keep
    // their Length.
    if (const auto fixed = Fixed_Length(type)) grid.Set_Text(row, Col_Length, QString::number(*fixed));
    else if (type == kArray || type == kString) grid.Set_Text(row, Col_Length, kDefault_Length);
}

void Calc_Position_Bit(ListEditor& e, int table)
{
    GridModel& grid = e.Grid(table);
    const Columns cols = Columns_Of(table);
    GridUpdate batch(grid);
    // 64 bits: the Length of a row is any number a file holds until the checks at OK.
    int64_t byte = 0;
    int bit = 0;
    bool run = false;
    int entry = 0;  // enabled rows so far
    const int end = e.Listed_End(table);
    for (int r = 1; r < end; ++r) {
        // A disabled row takes Position 0 and Start Bit 0 and uses no space in the layout.
        if (!e.Enabled(table, r)) {
            grid.Set_Text(r, cols.position, QStringLiteral("0"));
            grid.Set_Text(r, cols.startBit, QStringLiteral("0"));
            continue;
        }
        const QString& type = grid.Text(r, Col_Type);
        // Bools pack into bits: three Bools take byte 0, bits 0..2, and a following Int16 moves to
        // byte 1 (the partial byte is closed) and ends at byte 3.
        if (type == kBool) {
            grid.Set_Text(r, cols.position, QString::number(byte));
            grid.Set_Text(r, cols.startBit, QString::number(bit));
            run = true;
            if (++bit == 8) {
                bit = 0;
                ++byte;
            }
            // The description file puts 16 variables in each process-data object and fills the
            // last byte of an object: a run of bits that goes on in the next object starts on a
            // new byte there too.
            if (++entry % kObject_Entries == 0 && bit > 0) {
                bit = 0;
                ++byte;
                run = false;
            }
            continue;
        }
        // Every enabled row counts as an entry, so an object boundary also falls among non-Bool
        // rows.
        ++entry;
        // A non-Bool after Bools starts on a fresh byte if the last byte is partly used.
        if (run) {
            if (bit > 0) ++byte;
            bit = 0;
            run = false;
        }
        grid.Set_Text(r, cols.position, QString::number(byte));
        grid.Set_Text(r, cols.startBit, QStringLiteral("0"));
        // Fixed types use their size; others use Length, with unreadable or negative values taken
        // as 0, and String adds one byte, so Length 10 takes 11.
        int64_t size = 0;
        if (const auto fixed = Fixed_Length(type)) size = *fixed;
        else size = std::max<int64_t>(0, e.Number(table, r, Col_Length, 0)) + (type == kString ? 1 : 0);
        byte += size;
    }
}

// With groups A = 2 and B = 1, and rows 1, 3, 4 enabled and row 2 disabled: row 1 gets A, row 2
// stays empty, row 3 gets A, row 4 gets B, and all rows after it are cleared.
void Show_Group(ListEditor& e, int table)
{
    GridModel& grid = e.Grid(table);
    const int col = Columns_Of(table).group;
    const int last = grid.Row_Count() - 1;
    GridUpdate batch(grid);
    int row = 1;
    for (const TGroup& group : Groups(e, table)) {
        // A group with no or negative count takes no rows.
        if (group.Num_Var <= 0) continue;
        int count = 0;
        // Walks every grid row up to the last, not just the listed ones; disabled rows are cleared
        // and do not count toward the group.
        while (row <= last && count < group.Num_Var) {
            const bool enabled = e.Enabled(table, row);
            grid.Set_Text(row, col, enabled ? group.Name : QString());
            if (enabled) ++count;
            ++row;
        }
        // Once the rows run out, the remaining groups have nowhere to go.
        if (row > last) break;
    }
    // Rows past the last group get no group.
    for (; row <= last; ++row) grid.Set_Text(row, col, QString());
}

bool CheckArraySting(const QString& text)
{
    // Upper-cased first, so "ab12" passes as well as "AB12".
    for (const QChar ch : text.toUpper())
        if (!((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || (ch >= QLatin1Char('A') && ch <= QLatin1Char('F'))))
            return false;
    return true;
}

bool Controllo_dati(ListEditor& e)
{
    // Slave-to-Master is checked first; the first failing row of either table ends the check.
    for (int table : {Slave_To_Master, Master_To_Slave}) {
        const bool stm = table == Slave_To_Master;
        const CheckTexts& texts = stm ? kSlave_To_Master_Texts : kMaster_To_Slave_Texts;
        const int end = e.Listed_End(table);
        for (int r = 1; r < end; ++r) {
            if (!e.Enabled(table, r)) continue;
            const QString& type = e.Cell(table, r, Col_Type);
            // A type that is not in the list (a hand-edited file) would be laid out here and in
            // the description file in different ways.
            if (!Known_Type(type))
                return e.Row_Error(r, Fill_Text(e.Ctx().Text(texts.unknownType), {Quoted(e.Ctx().Lang_List, type)}));
            const bool array = type == kArray, string = type == kString;
            // Fixed-size types need no further check.
            if (!array && !string) continue;
            // Array and String lengths must lie in 1..255.
            if (!e.Within(table, r, Col_Length, 1, kMax_Length))
                return e.Row_Error(r, array ? texts.arrayLength : texts.stringLength);
            if (!stm) continue;
            const QString& init = e.Cell(table, r, Col_InitValue);
            // An empty InitValue is allowed for any length.
            if (init.isEmpty()) continue;
            const int length = e.Number(table, r, Col_Length);
            if (array) {
                // Two hex characters per byte: with Length 4, "ABC" fails as odd and ten
                // characters fail as too many bytes; evenness, byte count and hex digits are
                // checked in that order.
                if (init.size() % 2 != 0) return e.Row_Error(r, texts.initEven);
                if (init.size() / 2 > length) return e.Row_Error(r, texts.initBytes);
                if (!CheckArraySting(init)) return e.Row_Error(r, texts.initHex);
            } else if (init.size() > length) {
                return e.Row_Error(r, texts.initString);
            }
        }
    }
    return true;
}

}  // namespace EtherCATSlave

ListEditorDecl EtherCATSlave_Decl()
{
    using namespace EtherCATSlave;
    ListEditorDecl d;
    d.instance = QStringLiteral("FEtherCATSlave");
    d.file = &ProjectFiles::File_EtherCAT_Slave;
    d.root = QStringLiteral("EtherCAT_Slave");
    d.version = QStringLiteral("1.006");
    d.caption = 2700;
    d.subtitle = 2701;
    d.buttonCaptions = {2702, 2703, 2704, 2705, 2706, 2707};
    d.buttonHints = {2708, 2709, 2710, 2711, 2712, 2713};
    d.clientSize = QSize(1200, 337);
    d.rowErrorText = 2751;
    d.deleteText = 2733;
    d.deleteFormat = true;
    d.selectRowOnColumn0 = true;
    // Turns on the Move Up and Move Down buttons of this editor.
    d.moveButtons = true;
    d.tables = {Variables_Table(Slave_To_Master), Variables_Table(Master_To_Slave)};
    // The groups are read at every showing and never written here.
    ListSideFile groups;
    groups.file = &ProjectFiles::File_EtherCAT_Slave_Group;
    groups.sections = {QStringList{QStringLiteral("Slave_to_Master")}, QStringList{QStringLiteral("Master_to_Slave")}};
    groups.attributes = {QStringLiteral("Group_Name"), QStringLiteral("Num_Variables")};
    // Its two sections and two attributes give Groups its rows: value(0) the name, value(1) the
    // count.
    d.sideFile = groups;

    // Groups first, then layout, in both tables, once the file has been read.
    d.After_Load = [](ListEditor& e) {
        for (int t : {Slave_To_Master, Master_To_Slave}) Show_Group(e, t);
        for (int t : {Slave_To_Master, Master_To_Slave}) Calc_Position_Bit(e, t);
    };
    d.Controllo_dati = Controllo_dati;
    // A new Type sets Length before Calc_Position_Bit reads it; only an Enable change can move
    // group assignments.
    d.On_Edit = [](ListEditor& e, int table, int row, int col) {
        if (col == Col_Type) VarSetLength(e, table, row, e.Cell(table, row, Col_Type));
        if (col == Col_Enable) Show_Group(e, table);
        if (col == Col_Enable || col == Col_Type || col == Col_Length) Calc_Position_Bit(e, table);
    };
    d.After_Row_Op = [](ListEditor& e, int table, RowOp op, int) {
        // Every row operation except Copy regroups and lays out the table again.
        if (op != RowOp::Copy) Recompute(e, table);
    };
    return d;
}
