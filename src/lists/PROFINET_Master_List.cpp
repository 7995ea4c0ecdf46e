/*
 * Declares the PROFINET slave list on the generic list editor and checks it. The declaration gives
 * one table of 10 rows keyed by IP address, plus an On_Show hook that stores both byte limits as
 * editor constants. PROFINET_Master_Controllo_dati checks the enabled rows field by field while it
 * sums their Num Input and Num Output. Only after every row has passed are the totals compared
 * with the limits read back from those constants.
 */
#include "lists/PROFINET_Master_List.h"

#include "common/AppContext.h"
#include "common/Parsers.h"

namespace {
enum Col : int {
    Col_Enable = 1,
    Col_IP_Address,
    Col_Start_Input,
    Col_Num_Input,
    Col_Start_Output,
    Col_Num_Output,
    Col_Time_Poll,
    Col_Name_Of_Station,
    Col_PN_Num_Input,
    Col_PN_Num_Output,
    Col_Mnemonic,
};

// The same names are used by On_Show to set the limits and by the check to read them, so the two
// must stay in step.
const QString kNum_Byte_In = QStringLiteral("Num_Byte_In");
const QString kNum_Byte_Out = QStringLiteral("Num_Byte_Out");

}  // namespace

ListEditorDecl PROFINET_Master_Decl()
{
    ListEditorDecl d;
    d.instance = QStringLiteral("FPROFINET_Master_Access");
    d.file = &ProjectFiles::File_PROFINET_Master;
    d.root = QStringLiteral("EtherNetIP_Master_Access");
    d.version = QStringLiteral("1.108");
    d.caption = 800;
    d.subtitle = 801;
    d.buttonCaptions = {802, 803, 804, 805, 806, 807};
    d.buttonHints = {808, 809, 810, 811, 812, 813};
    d.clientSize = QSize(1180, 337);
    d.rowErrorText = 837;
    d.deleteText = 850;

    ListTable t;
    t.id = QStringLiteral("PROFINET_Master");
    t.rows = 10;
    t.enable = EnableRule::Upper_Y;
    t.key = Col_IP_Address;
    const QColor orange(255, 216, 176), cyan(224, 250, 254), yellow(255, 255, 168), pink(252, 214, 244),
        green(168, 255, 168), blue(213, 213, 255), white(255, 255, 255);
    t.columns = {
        Row_Number_Column(814, orange),
        List_Column(815, 826, "Enable", 50, orange, CellKind::Check).Fallback("N"),
        List_Column(816, 827, "IP_Address", 110, cyan),
        List_Column(817, 828, "Start_Input", 80, yellow),
        List_Column(818, 829, "Num_Input", 80, yellow),
        List_Column(819, 830, "Start_Output", 85, pink),
        List_Column(820, 831, "Num_Output", 85, pink),
        List_Column(821, 832, "Time_Poll", 70, green),
        List_Column(822, 833, "PROFINET_Name_of_Station", 190, blue),
        List_Column(823, 834, "PROFINET_Num_Input", 100, blue),
        List_Column(824, 835, "PROFINET_Num_Output", 100, blue),
        List_Column(825, 836, "Mnemonic", 160, white),
    };
    d.tables = {t};

    // Runs at every showing and sets both limits to kPROFINET_Master_Num_Byte.
    d.On_Show = [](ListEditor& e) {
        e.Set_Constant(kNum_Byte_In, kPROFINET_Master_Num_Byte);
        e.Set_Constant(kNum_Byte_Out, kPROFINET_Master_Num_Byte);
    };
    d.Controllo_dati = PROFINET_Master_Controllo_dati;
    return d;
}

bool PROFINET_Master_Controllo_dati(ListEditor& e)
{
    const GridModel& grid = e.Grid(0);
    // Ten rows of at most 65535 each: no overflow in 64 bits, nor in 32.
    qint64 totalIn = 0, totalOut = 0;
    // Walks every grid row from 1, not just up to the listed end; a disabled row is skipped.
    for (int r = 1; r < grid.Row_Count(); ++r) {
        if (!e.Enabled(0, r)) continue;
        // An enabled row without an address ends the examination.
        if (e.Blank(0, r, Col_IP_Address)) break;
        QString a, b, c, d;
        // Only the success of the split matters here; the four parts are not used.
        if (!Split_IP_Address(e.Cell(0, r, Col_IP_Address), a, b, c, d)) return e.Row_Error(r, 838);
        if (!e.Check_Within(0, r, Col_Start_Input, 0, 65535, 839)) return false;
        if (!e.Check_Within(0, r, Col_Num_Input, 0, 65535, 840)) return false;
        totalIn += e.Number(0, r, Col_Num_Input);
        if (!e.Check_Within(0, r, Col_Start_Output, 0, 65535, 841)) return false;
        if (!e.Check_Within(0, r, Col_Num_Output, 0, 65535, 842)) return false;
        totalOut += e.Number(0, r, Col_Num_Output);
        if (!e.Check_Within(0, r, Col_Time_Poll, 1, 100000000, 843)) return false;
        const QString& name = e.Cell(0, r, Col_Name_Of_Station);
        if (name.isEmpty()) return e.Row_Error(r, 844);
        // The station name must hold 1 to 31 characters; a 32-character name fails with text 845.
        if (name.size() > 31) return e.Row_Error(r, 845);
        if (!e.Check_Within(0, r, Col_PN_Num_Input, 0, 65535, 846)) return false;
        if (!e.Check_Within(0, r, Col_PN_Num_Output, 0, 65535, 847)) return false;
    }
    // Two enabled rows with Num Input 800 give a total of 1600, which is above 1438, so error 848
    // is reported with the limit.
    const int limitIn = e.Constant(kNum_Byte_In, kPROFINET_Master_Num_Byte);
    const int limitOut = e.Constant(kNum_Byte_Out, kPROFINET_Master_Num_Byte);
    if (totalIn > limitIn) return e.Error(848, limitIn);
    if (totalOut > limitOut) return e.Error(849, limitOut);
    return true;
}
