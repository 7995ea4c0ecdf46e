/*
 * Declares the KNX telegram list, one table of up to 1024 rows keyed by Source address, and the
 * check run on its enabled, listed rows before a save. On_Show stores the data-array size as
 * Max_Num_Byte and fills the Position drop-down from it. The check reads that constant back to
 * keep each telegram's data inside the array: its Position plus the bytes its Length takes in byte
 * or bit mode.
 */
#include "lists/KNX_List.h"

#include "common/AppContext.h"
#include "common/Parsers.h"
#include "platform/Trim.h"

namespace {
// Indices into t.columns, starting at 1 after the row-number column; their order must follow the
// column list.
enum Col : int {
    Col_Enable = 1,
    Col_Source,
    Col_Dest,
    Col_APCI,
    Col_Priority,
    Col_Format,
    Col_Extended,
    Col_ReTest,
    Col_OnCMD,
    Col_OnChange,
    Col_OnTimer,
    Col_Poll_Time,
    Col_Position,
    Col_Bit_Mode,
    Col_Length,
    Col_Mnemonic,
};

const QString kMax_Num_Byte = QStringLiteral("Max_Num_Byte");
// Shared by the Priority column's read and by the check, so both accept exactly these four words,
// letter case included.
const QStringList kPriorities = {QStringLiteral("System"), QStringLiteral("Urgent"), QStringLiteral("Normal"),
                                 QStringLiteral("Low")};
const QStringList kFormats = {"None",           "Swap16",         "Swap32",
                              "Swap All",       "Int to Float",   "Float to Int",
                              "Float16 to Float32", "Float16 to Int", "Float16 to Int * 10",
                              "Float16 to Int * 100"};
}  // namespace

ListEditorDecl KNX_Decl()
{
    ListEditorDecl d;
    d.instance = QStringLiteral("FKNXAccess");
    d.file = &ProjectFiles::File_KNX_SetAccess;
    d.root = QStringLiteral("BACnet_to_KNX");
    d.version = QStringLiteral("1.000");
    d.caption = 3100;
    d.subtitle = 3101;
    d.buttonCaptions = {3102, 3103, 3104, 3105, 3106, 3107};
    d.buttonHints = {3108, 3109, 3110, 3111, 3112, 3113};
    d.clientSize = QSize(1141, 337);
    d.rowErrorText = 3148;
    d.deleteText = 3160;
    d.selectRowOnColumn0 = true;

    ListTable t;
    t.id = QStringLiteral("KNX_in_Write");
    t.section = {QStringLiteral("KNX_in_Write")};
    t.rows = 1024;
    t.enable = EnableRule::Trimmed_Y;
    // The list ends at the first row whose trimmed Source address is blank.
    t.key = Col_Source;
    // Deleting shifts the visible cells of every later row up by one and clears the last row,
    // instead of using the grid's delete helpers.
    t.deleteRule = DeleteRule::Own_Delete_Row;
    const QColor orange(255, 216, 176), cyan(224, 250, 254), yellow(255, 255, 168), green(168, 255, 168),
        pink(252, 214, 244);
    // "No" selects byte mode in the check; "0" to "7" give the start bit of bit mode.
    QStringList bits{QStringLiteral("No")};
    bits << Number_Texts(8);
    t.columns = {
        Row_Number_Column(3114),
        List_Column(3115, 3131, "Enable", 50, orange, CellKind::Check).Fallback("Y"),
        List_Column(3116, 3132, "Source_Address", 70, cyan),
        List_Column(3117, 3133, "Destination_Address", 80, cyan),
        List_Column(3118, 3134, "APCI", 60, cyan, CellKind::EditDropDown).Pick({"Read", "Write"}),
        List_Column(3119, 3135, "Priority", 75, cyan, CellKind::DropDown).Pick(kPriorities).Fallback("Normal").Empty_As_Missing(),
        List_Column(3120, 3136, "Format", 110, yellow, CellKind::DropDown).Pick(kFormats).Fallback("None"),
        List_Column(3121, 3137, "Extended", 68, yellow, CellKind::Check),
        List_Column(3122, 3138, "ReTest", 50, yellow, CellKind::Check),
        List_Column(3123, 3140, "On_Command", 52, green, CellKind::Check).Fallback("N"),
        List_Column(3124, 3141, "On_Change", 71, green, CellKind::Check),
        List_Column(3125, 3142, "On_Timer", 62, green, CellKind::Check).Fallback("N"),
        List_Column(3126, 3143, "Poll_Time", 67, green),
        List_Column(3127, 3144, "Position", 55, pink, CellKind::DropDown),
        List_Column(3128, 3145, "Bit_Mode", 55, pink, CellKind::DropDown).Pick(bits),
        List_Column(3129, 3146, "Length", 55, pink),
        List_Column(3130, 3147, "Mnemonic", 96),
    };
    // Only the four priority words are kept; anything else, a missing attribute too, is Normal.
    // An empty one is what OK saves for a row whose priority was never chosen: read as missing.
    t.columns[Col_Priority].read = [](const QString& text) {
        return kPriorities.contains(text) ? text : QStringLiteral("Normal");
    };
    d.tables = {t};

    d.On_Show = [](ListEditor& e) {
        e.Set_Constant(kMax_Num_Byte, kKNX_Max_Num_Byte);
        GridModel& grid = e.Grid(0);
        GridColumn look = grid.Column(Col_Position);
        // Offers 0 to 1499 as positions, one per byte of the array.
        look.pickList = Number_Texts(kKNX_Max_Num_Byte);
        grid.Set_Column(Col_Position, look);
    };
    d.Controllo_dati = KNX_Controllo_dati;
    return d;
}

bool KNX_Controllo_dati(ListEditor& e)
{
    const int maxByte = e.Constant(kMax_Num_Byte, kKNX_Max_Num_Byte);
    const int end = e.Listed_End(0);
    for (int r = 1; r < end; ++r) {
        if (!e.Enabled(0, r)) continue;
        // A true result from Check_KNX_Address is taken as a bad address and refuses the row.
        if (Check_KNX_Address(e.Cell(0, r, Col_Source), false, true)) return e.Row_Error(r, 3149);
        const QString dest = Trim_Blanks(e.Cell(0, r, Col_Dest));
        // A destination without a dot is checked with other flags and has its own message from a
        // dotted one.
        if (Has_No_Dot(dest)) {
            if (Check_KNX_Address(dest, true, false)) return e.Row_Error(r, 3151);
        } else if (Check_KNX_Address(dest, false, true)) {
            return e.Row_Error(r, 3150);
        }
        const QString apci = e.Cell(0, r, Col_APCI).toUpper();
        // APCI passes as Read or Write in any letter case, or as a number from 0 to 1023.
        if (apci != QLatin1String("READ") && apci != QLatin1String("WRITE") && !e.Within(0, r, Col_APCI, 0, 1023))
            return e.Row_Error(r, 3152);
        if (!kPriorities.contains(e.Cell(0, r, Col_Priority))) return e.Row_Error(r, 3153);
        if (e.Blank(0, r, Col_Format)) return e.Row_Error(r, 3154);
        // A Poll Time of 1 to 100000000 is needed only when On_Timer is ticked, "y" included.
        if (e.Cell(0, r, Col_OnTimer).toUpper() == QLatin1String("Y") &&
            !e.Check_Within(0, r, Col_Poll_Time, 1, 100000000, 3155))
            return false;
        if (!e.Check_Within(0, r, Col_Position, 0, maxByte - 1, 3156, true)) return false;
        const int position = e.Number(0, r, Col_Position);
        // Bit_Mode "No" in any letter case means byte mode; anything else must be a start bit of 0
        // to 7.
        const bool byteMode = e.Cell(0, r, Col_Bit_Mode).toUpper() == QLatin1String("NO");
        if (!byteMode && !e.Check_Within(0, r, Col_Bit_Mode, 0, 7, 3157)) return false;
        const int startBit = byteMode ? 0 : e.Number(0, r, Col_Bit_Mode);
        const bool extended = e.Cell(0, r, Col_Extended).toUpper() == QLatin1String("Y");
        // Byte mode counts Length in bytes and bit mode in bits, so the bit limits are the byte
        // limits times 8: 14 and 112, or 255 and 2040 when Extended.
        const int limit = byteMode ? (extended ? 255 : 14) : (extended ? 2040 : 112);
        if (!e.Check_Within(0, r, Col_Length, 1, limit, 3158, true)) return false;
        const int length = e.Number(0, r, Col_Length);
        // In bit mode the bytes touched run from the start bit: start bit 5 with 12 bits gives (5
        // + 12 + 7) / 8 = 3 bytes.
        const int bytes = byteMode ? length : (startBit + length + 7) / 8;
        // The data must end inside the array: position 1498 with 3 bytes reaches 1501, past 1500,
        // and is refused with the size shown.
        if (position + bytes > maxByte) return e.Row_Error(r, 3159, maxByte);
    }
    return true;
}
