/*
 * Declares the CANopen receive and transmit PDO tables and checks them. Columns builds each
 * table's columns from its first header text and first hint text, numbering the rest one after
 * another. Check_Table applies the same range checks to both tables. The Texts record supplies
 * each table's message texts, its upper Time limit and the name of the editor constant that holds
 * its byte size. Receive is checked before transmit, and checking stops at the first error.
 */
#include "lists/Set_PDO_List.h"

#include "lists/CANopen_List.h"

namespace {
// Column 11 follows COB-ID, Dimension and the eight addresses in 3 to 10; it is TimeOut in the
// receive table and Send_Time in the transmit table.
enum Col : int { Col_COB_ID = 1, Col_Dimension, Col_Address_B1, Col_Time = 11 };

std::vector<ListColumn> Columns(int header, int hint, bool transmit)
{
    using namespace canopen_colour;
    static const char* addresses[] = {"Address_B1", "Address_B2", "Address_B3", "Address_B4",
                                      "Address_B5", "Address_B6", "Address_B7", "Address_B8"};
    std::vector<ListColumn> c{Row_Number_Column(header),
                              List_Column(header + 1, hint, "COB-ID", 65, Key),
                              List_Column(header + 2, hint + 1, "Dimension", 65, Key)};
    // With header 2816 and hint 2843, the address headers are 2819 to 2826 and their hints 2845 to
    // 2852.
    for (int k = 0; k < 8; ++k) c.push_back(List_Column(header + 3 + k, hint + 2 + k, addresses[k], 45, Address));
    if (transmit) {
        c.push_back(List_Column(header + 11, hint + 10, "Send_Time", 65, Time));
        c.push_back(List_Column(header + 12, hint + 11, "On_Change", 68, Time, CellKind::Check));
        c.push_back(List_Column(header + 13, hint + 12, "Mnemonic", 105, Plain));
    } else {
        c.push_back(List_Column(header + 11, hint + 10, "TimeOut", 65, Time));
        c.push_back(List_Column(header + 12, hint + 11, "Mnemonic", 173, Plain));
    }
    return c;
}

// Texts of one table's checks.
struct Texts {
    int cobId, dimension, address1, time;
    int32_t timeMax;
    const QString* size;
};

bool Check_Table(ListEditor& e, int t, const Texts& x)
{
    // Size of the data area that the addresses must fit, read from the constant named by x.size.
    const int n = e.Constant(*x.size);
    const int end = e.Listed_End(t);
    // There is no Enabled test here: every listed row is checked.
    for (int r = 1; r < end; ++r) {
        if (!e.Check_Within(t, r, Col_COB_ID, 0, 0x7FF, x.cobId)) return false;
        if (!e.Check_Within(t, r, Col_Dimension, 1, 8, x.dimension)) return false;
        // Dimension has already passed 1 to 8, so between 1 and 8 address cells from column 3 are
        // checked against n.
        const int dimension = e.Number(t, r, Col_Dimension);
        if (!CANopen_Check_Addresses(e, t, r, Col_Address_B1, dimension, x.address1, n)) return false;
        if (!e.Check_Within(t, r, Col_Time, 0, x.timeMax, x.time)) return false;
    }
    return true;
}
}  // namespace

ListEditorDecl Set_PDO_Access_Decl()
{
    ListEditorDecl d = CANopen_Decl("FSet_PDO_Access", &ProjectFiles::File_PDO_CANopen, "PDO_CANopen", 2800,
                                    2868, 2891, QSize(798, 337));
    d.tables = {CANopen_Table("Receive_PDO", 2814, 30, Columns(2816, 2843, false)),
                CANopen_Table("Transmit_PDO", 2815, 30, Columns(2829, 2855, true))};
    d.Controllo_dati = Set_PDO_Access_Controllo_dati;
    return d;
}

bool Set_PDO_Access_Controllo_dati(ListEditor& e)
{
    // Receive TimeOut may reach 65535 and transmit Send Time 100000000; the && skips the transmit
    // table once the receive table fails.
    return Check_Table(e, kPDO_Receive, {2869, 2870, 2871, 2879, 65535, &kCANopen_NByte_IN}) &&
           Check_Table(e, kPDO_Transmit, {2880, 2881, 2882, 2890, 100000000, &kCANopen_NByte_OUT});
}
