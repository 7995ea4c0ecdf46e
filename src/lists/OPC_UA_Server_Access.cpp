/*
 * Builds the generic list-editor declaration for the OPC UA server variables and supplies its
 * check and its Length logic. OPC_UA_Fixed_Length maps a type text to a byte size. VarSetLength
 * writes that size into a row's Length and fills an empty R/W cell. The declaration calls
 * VarSetLength when a Type cell is edited and after a paste, and a cell rule makes Length
 * read-only whenever the Type has a fixed size. OPC_UA_Server_Controllo_dati walks the enabled
 * rows and stops at the first Position outside 0 to kOPC_UA_Max_Position, and the dialog class
 * only hands the declaration to ListEditorDialog.
 */
#include "lists/OPC_UA_Server_Access.h"

#include "common/AppContext.h"
#include "text/Language.h"

namespace {
// Grid column indexes; column 0 holds the row number, so Enable is 1, and the order must match
// t.columns below.
enum Col : int {
    Col_Enable = 1,
    Col_NodeType,
    Col_Type,
    Col_Position,
    Col_StartBit,
    Col_Length,
    Col_Name,
    Col_ReadWrite,
    Col_Swap,
    Col_SwapWord,
    Col_SwapAll,
    Col_Mnemonic,
};

}  // namespace

std::optional<int> OPC_UA_Fixed_Length(const QString& type)
{
    // The match is exact and case-sensitive: "Int32" gives 4, but "int32", "String" or an empty
    // text gives none.
    static const std::pair<const char*, int> sizes[] = {
        {"Boolean", 1}, {"Signed Byte", 1}, {"Byte", 1},    {"Int16", 2},  {"UInt16", 2},
        {"Int32", 4},   {"UInt32", 4},      {"Float", 4},   {"Int64", 8},  {"UInt64", 8},
        {"Double", 8},
    };
    for (const auto& [name, size] : sizes)
        if (type == QLatin1String(name)) return size;
    return std::nullopt;
}

// A fixed type writes its size and "String" or "ByteString" writes 10; any other text leaves
// Length as it is. R/W is filled only when empty, so a chosen "Read Only" is kept.
void VarSetLength(ListEditor& e, const QString& type, int row)
{
    GridModel& grid = e.Grid(0);
    if (const auto size = OPC_UA_Fixed_Length(type)) grid.Set_Text(row, Col_Length, QString::number(*size));
    else if (type == QLatin1String("String") || type == QLatin1String("ByteString")) grid.Set_Text(row, Col_Length, QStringLiteral("10"));
    if (grid.Text(row, Col_ReadWrite).isEmpty()) grid.Set_Text(row, Col_ReadWrite, QStringLiteral("Read/Write"));
}

ListEditorDecl OPC_UA_Server_Decl()
{
    ListEditorDecl d;
    d.instance = QStringLiteral("FOPC_UA_Server_Access");
    d.file = &ProjectFiles::File_OPC_UA_Server;
    d.root = QStringLiteral("OPC_UA_Server");
    d.version = QStringLiteral("1.001");
    d.caption = 2600;
    d.subtitle = 2601;
    d.buttonCaptions = {2602, 2603, 2604, 2605, 2606, 2607};
    d.buttonHints = {2608, 2609, 2610, 2611, 2612, 2613};
    d.clientSize = QSize(1200, 337);
    d.deleteText = 2628;
    d.deleteFormat = true;
    // This grid has no header hints, no auto-size, no Enter jump and no row selection.
    d.headerHints = false;
    d.autoSize = false;
    d.enterJump = false;
    d.selectRowOnColumn0 = false;

    ListTable t;
    t.id = QStringLiteral("OPC_UA_Server_Variables");
    t.section = QStringList{QStringLiteral("OPC_UA_Server_Variables")};
    t.rows = 250;
    t.flavour = GridFlavour::String;
    t.enable = EnableRule::Checked;
    t.key = Col_Type;
    const QColor orange(255, 216, 176), cyan(224, 250, 254), green(168, 255, 168), pink(252, 214, 244),
        yellow(255, 255, 168), white(255, 255, 255);
    const QStringList nodeType = {"Numeric", "String"};
    const QStringList varType = {"Boolean", "Signed Byte", "Byte",   "Int16", "UInt16", "Int32",     "UInt32",
                                 "Int64",   "UInt64",      "Float",  "Double", "String", "ByteString"};
    const QStringList rwType = {"Read Only", "Read/Write"};
    // Drawn check boxes: only "N" clears one; an unreadable one is cleared.
    const auto box = [](int header, int hint, const char* attribute, int width, QColor colour) {
        return List_Column(header, hint, attribute, width, colour, CellKind::Check).Box().Fallback("N");
    };
    t.columns = {
        Row_Number_Column(2614),
        box(2615, 2621, "Enable", 50, orange).Fallback("Y"),
        List_Column(2639, 2640, "NodeType", 120, cyan, CellKind::DropDown).Pick(nodeType),
        List_Column(2616, 2622, "Type", 120, cyan, CellKind::DropDown).Pick(varType),
        List_Column(2617, 2623, "Position", 70, green),
        List_Column(2631, 2635, "StartBit", 70, green, CellKind::DropDown).Pick(Number_Texts(8)),
        List_Column(2618, 2624, "Length", 70, green),
        List_Column(2619, 2625, "Name", 200, pink),
        List_Column(2629, 2630, "ReadWrite", 70, pink, CellKind::DropDown).Pick(rwType),
        box(2632, 2636, "Swap", 70, yellow),
        box(2633, 2637, "SwapWord", 70, yellow),
        box(2634, 2638, "SwapAll", 70, yellow),
        List_Column(2620, 2626, "Mnemonic", 200, white),
    };
    // The Length of a type of fixed size is not typed. Derived from the row's Type, so that the
    // state moves with the row and a new showing never keeps the state of the last one.
    t.cellRule = [](const GridModel& grid, int row, int col, CellStyle& style) {
        // Row 0 is the header row and is skipped; the state is computed from the current Type on
        // every call, so it needs no stored flag.
        if (col == Col_Length && row >= 1 && OPC_UA_Fixed_Length(grid.Text(row, Col_Type))) style.readOnly = true;
    };
    d.tables = {t};

    d.Controllo_dati = OPC_UA_Server_Controllo_dati;
    d.On_Edit = [](ListEditor& e, int table, int row, int col) {
        // Only the Type column of the single table triggers it, and the new type is read back from
        // the cell just edited.
        if (table == 0 && col == Col_Type) VarSetLength(e, e.Cell(0, row, Col_Type), row);
    };
    d.After_Row_Op = [](ListEditor& e, int table, RowOp op, int row) {
        if (table != 0 || op != RowOp::Paste) return;
        // A pasted Length survives; an empty R/W follows the pasted type.
        const QString length = e.Cell(0, row, Col_Length);
        VarSetLength(e, e.Cell(0, row, Col_Type), row);
        e.Grid(0).Set_Text(row, Col_Length, length);
    };
    return d;
}

bool OPC_UA_Server_Controllo_dati(ListEditor& e)
{
    // Rows run from 1 up to the listed end, and disabled rows are skipped; the first row whose
    // Position fails returns an error with the row number and the limit filled into text 2627, so
    // Position 1440 in row 3 fails.
    const int end = e.Listed_End(0);
    for (int r = 1; r < end; ++r) {
        if (!e.Enabled(0, r)) continue;
        if (!e.Within(0, r, Col_Position, 0, kOPC_UA_Max_Position))
            return e.Error(Fill_Text(e.Ctx().Text(2627), {(long long)r, (long long)kOPC_UA_Max_Position}));
    }
    return true;
}

TFOPC_UA_Server_Access::TFOPC_UA_Server_Access(AppContext& ctx, QWidget* parent)
    : ListEditorDialog(ctx, OPC_UA_Server_Decl(), parent)
{
}
