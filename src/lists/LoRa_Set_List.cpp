/*
 * Declares the LoRaWAN uplink and downlink rule tables for the generic list editor and checks
 * their rows before they are kept. LoRa_Set_Decl builds both tables from Table and adds an On_Show
 * step that reads the payload size from the ParGen file into the editor constant MaxPayloadSize.
 * LoRa_Set_Controllo_dati reads that constant back, so it depends on On_Show having run for the
 * showing; without the constant it takes 0.
 */
#include "lists/LoRa_Set_List.h"

#include "common/AppContext.h"
#include "common/ParGenFile.h"
#include "platform/Prompt.h"
#include "platform/Trim.h"

namespace {
// Grid column numbers shared by both tables; column 0 is the row number column that Table adds.
enum : int { Col_Enable = 1, Col_Start_Byte, Col_Num_Byte };
// Uplink only: downlink column 4 is Mnemonic, so these numbers apply to table 0 alone.
enum : int { Col_On_Change = 4, Col_On_CMD, Col_On_Timer, Col_Time };

// Inclusive upper bound of Start Byte in either table.
constexpr int kMax_Start_Byte = 1536;

// Builds the part both tables share: one section named like the table, directly under the root;
// 256 rows; the Trimmed_Y enable rule; Start Byte as key; and the row number column first. The
// caller appends the remaining columns after it.
ListTable Table(const char* id, int firstHeader)
{
    ListTable t;
    t.id = QString::fromLatin1(id);
    t.section = {t.id};
    t.rows = 256;
    t.enable = EnableRule::Trimmed_Y;
    t.key = Col_Start_Byte;
    t.numbering = RowNumbering::Row_Minus_One;
    t.columns.push_back(Row_Number_Column(firstHeader));
    return t;
}
}  // namespace

ListEditorDecl LoRa_Set_Decl()
{
    ListEditorDecl d;
    d.instance = QStringLiteral("FLoRa_Set_Access");
    d.file = &ProjectFiles::File_LoRaWAN_SetAccess;
    d.root = QStringLiteral("LoRaWAN_Set_Access");
    d.version = QStringLiteral("1.000");
    d.caption = 3200;
    d.subtitle = 3201;
    d.buttonCaptions = {3202, 3203, 3204, 3205, 3206, 3207};
    d.buttonHints = {3208, 3209, 3210, 3211, 3212, 3213};
    d.clientSize = QSize(900, 337);
    d.rowErrorText = 3243;
    d.deleteText = 3249;
    // The hint lists are kept up to date but this editor never shows them.
    d.headerHints = false;
    // Neither the header double click nor Enter does anything in these grids.
    d.autoSize = false;
    d.enterJump = false;
    d.firstTabAtShow = true;

    const QColor orange(255, 216, 176), cyan(224, 250, 254), green(168, 255, 168), white(255, 255, 255);
    ListTable up = Table("LoRaWAN_Uplink", 3216);
    up.tab = 3214;
    up.columns.push_back(List_Column(3217, 3225, "Enable", 50, orange, CellKind::Check).Fallback("Y"));
    up.columns.push_back(List_Column(3218, 3226, "StartByte", 80, cyan));
    up.columns.push_back(List_Column(3219, 3227, "NumByte", 80, cyan));
    up.columns.push_back(List_Column(3220, 3228, "OnChange", 70, green, CellKind::Check).Fallback("N"));
    up.columns.push_back(List_Column(3221, 3229, "OnCMD", 55, green, CellKind::Check).Fallback("N"));
    up.columns.push_back(List_Column(3222, 3230, "OnTimer", 65, green, CellKind::Check).Fallback("N"));
    up.columns.push_back(List_Column(3223, 3231, "Time", 80, green));
    up.columns.push_back(List_Column(3224, 3232, "Mnemonic", 340, white));

    ListTable down = Table("LoRaWAN_Downlink", 3233);
    down.tab = 3215;
    down.columns.push_back(List_Column(3234, 3238, "Enable", 50, orange, CellKind::Check).Fallback("Y"));
    down.columns.push_back(List_Column(3235, 3239, "StartByte", 80, cyan));
    down.columns.push_back(List_Column(3236, 3240, "NumByte", 80, cyan));
    down.columns.push_back(List_Column(3237, 3241, "Mnemonic", 610, white));
    d.tables = {up, down};

    d.On_Show = [](ListEditor& e) {
        AppContext& ctx = e.Ctx();
        const ParGenValues pargen = Read_ParGen(ctx.state.Files.File_ParGen);
        // A missing key or a value that is not a number gives 0. The constant is set on every
        // showing either way.
        const int32_t payload = pargen.Int(QString::fromLatin1(kLoRa_Payload_Size_Key), 0);
        e.Set_Constant(QString::fromLatin1(kLoRa_MaxPayloadSize), payload);
        // The warning comes after the constant is set, so the editor still opens, with the bound
        // at 0.
        if (payload == 0) ctx.prompt.Warning(ctx.Text(3242));
    };
    d.Controllo_dati = LoRa_Set_Controllo_dati;
    return d;
}

bool LoRa_Set_Controllo_dati(ListEditor& e)
{
    // 64 bits: a payload size near the 32-bit minimum must not wrap round to a large bound.
    const int64_t maxNum = int64_t(e.Constant(QString::fromLatin1(kLoRa_MaxPayloadSize), 0)) - 2;
    // Message numbers for each table, uplink first: the Start Byte error, then the Num. Byte
    // error.
    struct Texts {
        int start, num;
    };
    const Texts texts[2] = {{3244, 3245}, {3247, 3248}};
    for (int t = 0; t < 2; ++t) {
        const int end = e.Listed_End(t);
        // Row 0 is the header. Rows 1 up to Listed_End are checked and disabled rows are skipped;
        // the first failing check ends the whole check with false.
        for (int r = 1; r < end; ++r) {
            if (!e.Enabled(t, r)) continue;
            if (!e.Check_Within(t, r, Col_Start_Byte, 0, kMax_Start_Byte, texts[t].start)) return false;
            // Example: a payload size of 51 allows Num. Byte from 0 to 49. With the payload at 0,
            // the upper bound is -2, below the lower bound.
            if (!e.Check_Within(t, r, Col_Num_Byte, 0, maxNum, texts[t].num, true)) return false;
            // Only the uplink table has a timer. Time must be 30 to 86400 when On Timer is exactly
            // Y after trimming blanks.
            if (t == 0 && Trim_Blanks(e.Cell(t, r, Col_On_Timer)) == QLatin1String("Y") &&
                !e.Check_Within(t, r, Col_Time, 30, 86400, 3246))
                return false;
        }
    }
    return true;
}
