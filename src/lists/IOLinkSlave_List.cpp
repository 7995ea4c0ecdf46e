/*
 * Declares the IO-Link slave list: a Variables table and two process-data tables, input and
 * output, of 512 rows each, shown under nested pages. The process-data Position and Start Bit
 * columns are read-only and computed by IOLink_Compile_Pos_Bit, which packs the enabled rows one
 * after another bit by bit. The hooks On_Edit, After_Delete, After_Row_Op and Before_Save rerun
 * that packing after the changes they see and before writing. The check sums each process-data
 * table into bytes, refuses more than 32, then keeps every variable's read and write positions
 * between those bytes and the area sizes set at show.
 */
#include "lists/IOLinkSlave_List.h"

#include "common/AppContext.h"
#include "common/IntText.h"
#include "common/Parsers.h"
#include "platform/Trim.h"
#include "text/Language.h"

using namespace IOLinkCol;

namespace {
enum : int {
    kText_Row_Error = 3385,
    kText_Delete = 3412,
    kText_Too_Much_PD = 990,
};

// The captions of the two process-data pages are fixed English texts.
const char* const kCaption_PD_Input = "Process Data - Input";
const char* const kCaption_PD_Output = "Process Data - Output";

// A column of the editor; an Enable that cannot be read enables the row.
ListColumn Column(int header, int hint, const char* attribute, int width, QColor colour,
                  CellKind kind = CellKind::Text)
{
    ListColumn c = List_Column(header, hint, attribute, width, colour, kind);
    // Only check-box columns get the fallback; a column of any other kind is returned as
    // List_Column built it.
    return kind == CellKind::Check ? c.Fallback(QStringLiteral("Y")) : c;
}

const QColor kOrange(255, 216, 176), kCyan(224, 250, 254), kGreen(168, 255, 168), kWhite(255, 255, 255),
    kGrey(230, 230, 230);

// Header and hint numbers run on from firstHeader and firstHint, one per column: input headers
// 3347 to 3356 and hints 3357 to 3365. Only the Description takes its own pair of numbers.
ListTable PD_Table(const char* section, const char* caption, int firstHeader, int firstHint, int descHeader,
                   int descHint)
{
    ListTable t;
    t.id = QString::fromLatin1(section);
    // The section lies inside Process_Data, so the file path is Process_Data then the table's own
    // name.
    t.section = {QStringLiteral("Process_Data"), t.id};
    t.tab = caption;
    t.rows = 512;
    t.enable = EnableRule::Trimmed_Upper_Y;
    // Length is the key: the list ends at the first row whose trimmed Length is blank, even when
    // that row has a Name.
    t.key = PD_Length;
    const int h = firstHeader, n = firstHint;
    t.columns.push_back(Row_Number_Column(h, QColor(), 36));
    t.columns.push_back(Column(h + 1, n, "Enable", 50, kOrange, CellKind::Check));
    t.columns.push_back(Column(h + 2, n + 1, "Name", 200, kCyan));
    t.columns.push_back(Column(h + 3, n + 2, "Length", 60, kCyan));
    t.columns.push_back(Column(h + 4, n + 3, "Gradient", 80, kGreen));
    t.columns.push_back(Column(h + 5, n + 4, "Offset", 80, kGreen));
    t.columns.push_back(Column(h + 6, n + 5, "UnitCode", 80, kGreen));
    // Computed columns are read-only, and Row_Holds_Data skips them, so a row holding only a
    // Position and Start Bit counts as empty.
    t.columns.push_back(Column(h + 7, n + 6, "Position", 70, kGrey).Computed());
    t.columns.push_back(Column(h + 8, n + 7, "StartBit", 70, kGrey).Computed());
    t.columns.push_back(Column(descHeader, descHint, "Description", 300, kWhite));
    t.columns.push_back(Column(h + 9, n + 8, "Mnemonic", 160, kWhite));
    return t;
}

bool Is_PD(int table) { return table == IOLink_PD_Input || table == IOLink_PD_Output; }

// Only whether the text parses matters; the parsed value is thrown away.
bool Is_Float(const ListEditor& e, int t, int r, int c, QChar separator)
{
    float value = 0;
    return Str_To_Float(e.Cell(t, r, c), separator, value);
}
}  // namespace

// Used as the Access column's read: any other file text, such as a different letter case, becomes
// empty, and the check then refuses the row as having no access.
QString Get_Var_Access(const QString& text)
{
    for (const char* access : {"Read Only", "Write Only", "Read Write"})
        if (text == QLatin1String(access)) return text;
    return QString();
}

void IOLink_Compile_Pos_Bit(ListEditor& e, int t)
{
    GridModel& grid = e.Grid(t);
    GridUpdate batch(grid);
    // A bit counter in 64 bits, so summing up to 512 lengths cannot overflow.
    int64_t counter = 0;
    for (int r = 1; r < grid.Row_Count(); ++r) {
        if (grid.Text(r, PD_Length).isEmpty() || !e.Enabled(t, r)) continue;
        // Position is the byte and Start Bit the bit within it; lengths 3, 7 and 16 give 0/0, 0/3
        // and 1/2, since 10 bits precede the third item.
        grid.Set_Text(r, PD_Position, QString::number(counter / 8));
        grid.Set_Text(r, PD_StartBit, QString::number(counter % 8));
        // A Length that Int_Or cannot read adds 0 bits, so the next packed row shares that row's
        // position.
        counter += Int_Or(grid.Text(r, PD_Length), 0);
    }
}

ListEditorDecl IOLink_Slave_Decl()
{
    ListEditorDecl d;
    d.instance = QStringLiteral("FIOLinkSlave");
    d.file = &ProjectFiles::File_IOLink_Slave;
    d.root = QStringLiteral("IOLinkSlave");
    d.version = QStringLiteral("1.001");
    d.caption = 3300;
    d.subtitle = 3301;
    d.buttonCaptions = {3302, 3303, 3304, 3305, 3306, 3307};
    d.buttonHints = {3308, 3309, 3310, 3311, 3312, 3313};
    d.clientSize = QSize(1300, 337);
    d.rowErrorText = kText_Row_Error;
    d.deleteText = kText_Delete;

    ListTable var;
    var.id = QStringLiteral("Variables");
    var.section = {var.id};
    var.tab = 3314;
    var.rows = 512;
    var.enable = EnableRule::Trimmed_Upper_Y;
    // The Variables list ends at the first row whose trimmed Index is blank.
    var.key = Var_Index;
    var.columns.push_back(Row_Number_Column(3316, QColor(), 36));
    var.columns.push_back(Column(3317, 3332, "Enable", 50, kOrange, CellKind::Check));
    var.columns.push_back(Column(3318, 3333, "Index", 60, kCyan));
    var.columns.push_back(Column(3319, 3334, "Name", 130, kCyan));
    ListColumn access =
        Column(3320, 3335, "Access", 90, kCyan, CellKind::DropDown).Pick({"Read Only", "Write Only", "Read Write"});
    access.read = Get_Var_Access;
    var.columns.push_back(access);
    var.columns.push_back(Column(3321, 3336, "Length", 55, kCyan));
    var.columns.push_back(Column(3322, 3337, "Gradient", 65, kGreen));
    var.columns.push_back(Column(3323, 3338, "Offset", 65, kGreen));
    var.columns.push_back(Column(3324, 3339, "UnitCode", 65, kGreen));
    var.columns.push_back(Column(3325, 3340, "DefaultValue", 85, kGreen));
    var.columns.push_back(Column(3326, 3341, "PositionRead", 90, kOrange));
    var.columns.push_back(Column(3327, 3342, "StartBitRead", 90, kOrange, CellKind::DropDown).Pick(Number_Texts(8)));
    var.columns.push_back(Column(3328, 3343, "PositionWrite", 90, kOrange));
    var.columns.push_back(Column(3329, 3344, "StartBitWrite", 90, kOrange, CellKind::DropDown).Pick(Number_Texts(8)));
    var.columns.push_back(Column(3330, 3345, "Description", 120, kWhite));
    var.columns.push_back(Column(3331, 3346, "Mnemonic", 100, kWhite));

    // The output grid's hints are 19 above the input grid's, but for the Description.
    const ListTable in = PD_Table("Process_Data_Input", kCaption_PD_Input, 3347, 3357, 3405, 3407);
    const ListTable out = PD_Table("Process_Data_Output", kCaption_PD_Output, 3366, 3376, 3406, 3408);
    d.tables = {var, in, out};

    // "Process Data" first, holding the input and output pages, then "Variables".
    ListPage processData;
    processData.caption = 3315;
    // The outer page comes first, at index 0, which the dialog's constructor relies on when it
    // picks out the inner page control.
    processData.pages = {ListPage{kCaption_PD_Input, IOLink_PD_Input, {}}, ListPage{kCaption_PD_Output, IOLink_PD_Output, {}}};
    d.pages = {processData, ListPage{3314, IOLink_Variables, {}}};

    // Both area sizes are 1400 bytes; Show clears the constants before this runs.
    d.On_Show = [](ListEditor& e) {
        e.Set_Constant(QStringLiteral("Max_Byte_Read"), kIOLink_Max_Byte);
        e.Set_Constant(QStringLiteral("Max_Byte_Write"), kIOLink_Max_Byte);
    };
    // Enable and Length are the edits that change the packing. A new Length also fills blank
    // Gradient, Offset and Unit Code with 1, 0 and 1000, values that pass the check.
    d.On_Edit = [](ListEditor& e, int t, int row, int col) {
        if (!Is_PD(t)) return;
        if (col == PD_Enable) {
            IOLink_Compile_Pos_Bit(e, t);
        } else if (col == PD_Length) {
            IOLink_Compile_Pos_Bit(e, t);
            GridModel& grid = e.Grid(t);
            if (grid.Text(row, PD_Gradient).isEmpty()) grid.Set_Text(row, PD_Gradient, QStringLiteral("1"));
            if (grid.Text(row, PD_Offset).isEmpty()) grid.Set_Text(row, PD_Offset, QStringLiteral("0"));
            if (grid.Text(row, PD_UnitCode).isEmpty()) grid.Set_Text(row, PD_UnitCode, QStringLiteral("1000"));
        }
    };
    // Called whether or not the user confirmed; only a real deletion shifts rows and needs
    // repacking.
    d.After_Delete = [](ListEditor& e, int t, int, bool deleted) {
        if (deleted && Is_PD(t)) IOLink_Compile_Pos_Bit(e, t);
    };
    // A pasted row brings the source row's positions along: pack again so that none is stale.
    d.After_Row_Op = [](ListEditor& e, int t, RowOp op, int) {
        if (op == RowOp::Paste && Is_PD(t)) IOLink_Compile_Pos_Bit(e, t);
    };
    // What is saved is where the items really lie, whatever the grid showed when it was opened.
    d.Before_Save = [](ListEditor& e) {
        IOLink_Compile_Pos_Bit(e, IOLink_PD_Input);
        IOLink_Compile_Pos_Bit(e, IOLink_PD_Output);
    };
    d.Controllo_dati = IOLink_Slave_Controllo_dati;
    return d;
}

// Checks the two process-data tables first, because their byte totals bound the variables'
// positions; any failure returns false at once with its message shown.
bool IOLink_Slave_Controllo_dati(ListEditor& e)
{
    const AppContext& ctx = e.Ctx();
    const QChar separator = Get_Decimal_Separator();
    constexpr IntRead dec = IntRead::Decimal;

    // Message numbers per process-data table, so each error names the right table's field.
    struct PDTexts {
        int name, length, gradient, offset, unitCode;
        const char* caption;
    };
    const PDTexts pdTexts[2] = {{3386, 3387, 3388, 3389, 3409, kCaption_PD_Input},
                                {3390, 3391, 3392, 3393, 3410, kCaption_PD_Output}};
    int64_t bytes[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const int t = i == 0 ? IOLink_PD_Input : IOLink_PD_Output;
        const PDTexts& x = pdTexts[i];
        int64_t bits = 0;
        const int end = e.Listed_End(t);
        for (int r = 1; r < end; ++r) {
            if (!e.Enabled(t, r)) continue;
            if (e.Blank(t, r, PD_Name)) return e.Row_Error(r, x.name);
            // Each item is 1 to 256 bits long, read as decimal.
            if (!e.Within(t, r, PD_Length, 1, 256, dec)) return e.Row_Error(r, x.length);
            // The -1 fallback is never summed, as the length has just been found within 1 to 256.
            bits += e.Number(t, r, PD_Length, -1, dec);
            if (!Is_Float(e, t, r, PD_Gradient, separator)) return e.Row_Error(r, x.gradient);
            if (!e.Is_Int32(t, r, PD_Offset, dec)) return e.Row_Error(r, x.offset);
            if (!e.Within(t, r, PD_UnitCode, 1000, 65535, dec)) return e.Row_Error(r, x.unitCode);
        }
        // Bits round up to whole bytes: 10 bits take 2 bytes, no enabled rows take 0.
        bytes[i] = (bits + 7) / 8;
        // The caption is filled in first, then the byte count and the limit; 257 bits make 33
        // bytes and are refused.
        if (bytes[i] > kIOLink_Max_PD_Bytes)
            return e.Error(Fill_Text(Fill_Text(ctx.Text(kText_Too_Much_PD), {QString::fromLatin1(x.caption)}),
                                     {bytes[i], (long long)kIOLink_Max_PD_Bytes}));
    }

    const int maxRead = e.Constant(QStringLiteral("Max_Byte_Read"), kIOLink_Max_Byte);
    const int maxWrite = e.Constant(QStringLiteral("Max_Byte_Write"), kIOLink_Max_Byte);
    const int t = IOLink_Variables;
    const int end = e.Listed_End(t);
    for (int r = 1; r < end; ++r) {
        if (!e.Enabled(t, r)) continue;
        // A variable's Index must lie in 60 to 65535.
        if (!e.Within(t, r, Var_Index, 60, 65535, dec)) return e.Row_Error(r, 3394);
        if (e.Blank(t, r, Var_Name)) return e.Row_Error(r, 3395);
        if (e.Blank(t, r, Var_Access)) return e.Row_Error(r, 3396);
        if (!e.Within(t, r, Var_Length, 1, 256, dec)) return e.Row_Error(r, 3397);
        if (!Is_Float(e, t, r, Var_Gradient, separator)) return e.Row_Error(r, 3398);
        if (!e.Is_Int32(t, r, Var_Offset, dec)) return e.Row_Error(r, 3399);
        if (!e.Within(t, r, Var_UnitCode, 1000, 65535, dec)) return e.Row_Error(r, 3411);
        if (!e.Is_Int32(t, r, Var_DefaultValue, dec)) return e.Row_Error(r, 3400);
        // A read position must lie past the input process data and inside the read area: with 10
        // input bits it must be 2 to 1399.
        if (!e.Within(t, r, Var_PositionRead, bytes[0], maxRead - 1, dec))
            return e.Error(Fill_Text(ctx.Text(3401), {(long long)r, bytes[0], (long long)maxRead - 1}));
        // Start Bit is only required to be set; its drop-down offers 0 to 7.
        if (e.Blank(t, r, Var_StartBitRead)) return e.Row_Error(r, 3402);
        // The write position is bounded in the same way by the output process data and the write
        // area.
        if (!e.Within(t, r, Var_PositionWrite, bytes[1], maxWrite - 1, dec))
            return e.Error(Fill_Text(ctx.Text(3403), {(long long)r, bytes[1], (long long)maxWrite - 1}));
        if (e.Blank(t, r, Var_StartBitWrite)) return e.Row_Error(r, 3404);
    }
    return true;
}
