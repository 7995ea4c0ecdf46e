/*
 * Declares the IEC 61850 variable list for the generic list editor and checks its rows before a
 * save. IEC61850_Variables_Decl builds one table of 50 rows keyed by Name, with an On_Show hook
 * that stores the data-array size under NByte_IN. IEC61850_Variables_Controllo_dati reads that
 * size back to bound each Position, and TFIEC61850_Variables hands the declaration to
 * ListEditorDialog.
 */
#include "lists/IEC61850_Variables.h"

#include "common/AppContext.h"
#include "common/Parsers.h"
#include "platform/Trim.h"

namespace {
// Indices into t.columns: they start at 1 because column 0 is the row-number column, and their
// order must follow the column list below.
enum Col : int {
    Col_Enable = 1,
    Col_Name,
    Col_Type,
    Col_Length,
    Col_ReadOnly,
    Col_Position,
    Col_StartBit,
    Col_Conversion,
    Col_Factor,
    Col_Swap,
    Col_SwapWord,
    Col_Mnemonic,
};

const QString kNByte_IN = QStringLiteral("NByte_IN");

ListColumn Column(int header, int hint, const char* attribute, int width, CellKind kind = CellKind::Text)
{
    return List_Column(header, hint, attribute, width, QColor(), kind);
}
}  // namespace

ListEditorDecl IEC61850_Variables_Decl()
{
    ListEditorDecl d;
    d.instance = QStringLiteral("FIEC61850_Variables");
    d.file = &ProjectFiles::File_IEC61850_Variables;
    d.root = QStringLiteral("IEC61850_Variables");
    d.version = QStringLiteral("1.001");
    d.caption = 2400;
    d.subtitle = 2401;
    d.buttonCaptions = {2402, 2403, 2404, 2405, 2406, 2407};
    d.buttonHints = {2408, 2409, 2410, 2411, 2412, 2413};
    d.clientSize = QSize(1055, 337);
    d.rowErrorText = 2429;
    d.deleteText = 2431;
    d.selectRowOnColumn0 = true;

    ListTable t;
    t.id = QStringLiteral("IEC61850_Variables");
    t.rows = 50;
    t.enable = EnableRule::Trimmed_Y;
    // The list ends at the first row whose trimmed Name is blank; rows below it are neither
    // checked nor saved.
    t.key = Col_Name;
    t.columns = {
        Row_Number_Column(2414),
        Column(2415, 2422, "Enable", 50, CellKind::Check).Fallback("Y"),
        Column(2416, 2423, "Name", 250),
        Column(2417, 2424, "Type", 80, CellKind::DropDown).Pick({"Int", "Float", "Digital (Bit)"}),
        Column(2418, 2425, "Length", 65),
        Column(2419, 2426, "ReadOnly", 65, CellKind::Check).Fallback("N"),
        Column(2420, 2427, "Position", 80),
        Column(2432, 2435, "StartBit", 60, CellKind::DropDown).Pick(Number_Texts(8)),
        Column(2433, 2436, "Conversion", 75, CellKind::DropDown).Pick({"None", "Int to Float", "Float to Int"}),
        Column(2434, 2437, "MultiplicationFactor", 75, CellKind::EditDropDown).Pick({"None"}),
        Column(2442, 2444, "Swap", 45, CellKind::Check).Fallback("N"),
        Column(2443, 2445, "SwapWord", 80, CellKind::Check).Fallback("N"),
        Column(2421, 2428, "Mnemonic", 128),
    };
    d.tables = {t};

    // Show clears the constants and runs this before reading the file, so the check finds the size
    // set here.
    d.On_Show = [](ListEditor& e) { e.Set_Constant(kNByte_IN, kIEC61850_NByte_IN); };
    d.Controllo_dati = IEC61850_Variables_Controllo_dati;
    return d;
}

bool IEC61850_Variables_Controllo_dati(ListEditor& e)
{
    const QChar separator = Get_Decimal_Separator();
    const int size = e.Constant(kNByte_IN, kIEC61850_NByte_IN);
    const int end = e.Listed_End(0);
    for (int r = 1; r < end; ++r) {
        if (!e.Enabled(0, r)) continue;
        // Length must read as 1 to 4; this message does not show the bound.
        if (!e.Check_Within(0, r, Col_Length, 1, 4, 2441)) return false;
        // Position must lie in 0 to size - 1, that is 0 to 1437 with the default size, and the
        // message names the high bound.
        if (!e.Check_Within(0, r, Col_Position, 0, size - 1, 2430, true)) return false;
        // Only a Digital (Bit) row needs a Start Bit; Int and Float rows may leave it blank.
        if (e.Cell(0, r, Col_Type) == QLatin1String("Digital (Bit)") && e.Blank(0, r, Col_StartBit))
            return e.Row_Error(r, 2438);
        if (e.Blank(0, r, Col_Conversion)) return e.Row_Error(r, 2439);
        const QString& factor = e.Cell(0, r, Col_Factor);
        float value = 0;
        // The factor passes as None in any letter case with blanks around it, or as a number read
        // with the separator from Get_Decimal_Separator; the parsed value itself is discarded.
        if (Trim_Blanks(factor).toUpper() != QLatin1String("NONE") && !Str_To_Float(factor, separator, value))
            return e.Row_Error(r, 2440);
    }
    return true;
}

TFIEC61850_Variables::TFIEC61850_Variables(AppContext& ctx, QWidget* parent)
    : ListEditorDialog(ctx, IEC61850_Variables_Decl(), parent)
{
}
