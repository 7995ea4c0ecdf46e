/*
 * Declares the SDO read and write request tables, 256 rows each, and checks them. The write table
 * has an extra On_Change column after Poll Time, which shifts its four addresses and its Mnemonic
 * one column to the right. For that reason Texts carries the first address column. It also holds
 * the first message text, the lowest Poll Time and the name of the constant that gives the byte
 * size. Check_Table checks every listed row of one table and stops at the first error, and the
 * read table is checked before the write table.
 */
#include "lists/Set_SDO_Client_List.h"

#include "lists/CANopen_List.h"

namespace {
enum Col : int { Col_Device_ID = 1, Col_Index, Col_SubIndex, Col_NByte, Col_Poll_Time };

std::vector<ListColumn> Columns(int header, int hint, bool write)
{
    using namespace canopen_colour;
    std::vector<ListColumn> c{Row_Number_Column(header),
                              List_Column(header + 1, hint, "Device_ID", 60, Key),
                              List_Column(header + 2, hint + 1, "Index", 55, Key),
                              List_Column(header + 3, hint + 2, "SubIndex", 60, Key),
                              List_Column(header + 4, hint + 3, "NByte", 45, Key),
                              List_Column(header + 5, hint + 4, "Poll_Time", 60, Time)};
    // h and k carry the text numbering on, so On_Change in the write table takes the next pair and
    // the addresses move up by one.
    int h = header + 6, k = hint + 5;
    if (write) c.push_back(List_Column(h++, k++, "On_Change", 68, Time, CellKind::Check));
    static const char* addresses[] = {"Address_B1", "Address_B2", "Address_B3", "Address_B4"};
    for (const char* a : addresses) c.push_back(List_Column(h++, k++, a, 70, Address));
    c.push_back(List_Column(h, k, "Mnemonic", write ? 95 : 163, Plain));
    return c;
}

struct Texts {
    // The six message texts are consecutive: first+0 for Device ID through first+4 for Poll Time,
    // then first+5 for the addresses.
    int first;       // ID Device; Index, SubIndex, N Byte, Poll Time and the addresses follow
    int pollMin;
    int address1;    // column of the first address
    const QString* size;
};

bool Check_Table(ListEditor& e, int t, const Texts& x)
{
    const int n = e.Constant(*x.size);
    const int end = e.Listed_End(t);
    for (int r = 1; r < end; ++r) {
        if (!e.Check_Within(t, r, Col_Device_ID, 1, 127, x.first)) return false;
        if (!e.Check_Within(t, r, Col_Index, 0x1000, 0xFFFF, x.first + 1)) return false;
        if (!e.Check_Within(t, r, Col_SubIndex, 0, 0xFF, x.first + 2)) return false;
        const int32_t bytes = e.Number(t, r, Col_NByte);
        // NByte must be exactly 1, 2 or 4; a value of 3 fails with text first+3.
        if (bytes != 1 && bytes != 2 && bytes != 4) return e.Row_Error(r, x.first + 3);
        // The lowest Poll Time comes from Texts: 1 for the read table and 0 for the write table.
        if (!e.Check_Within(t, r, Col_Poll_Time, x.pollMin, 100000000, x.first + 4)) return false;
        // The checked byte count gives the number of address cells that are examined, starting at
        // column x.address1.
        if (!CANopen_Check_Addresses(e, t, r, x.address1, bytes, x.first + 5, n)) return false;
    }
    return true;
}
}  // namespace

ListEditorDecl Set_SDO_Client_Access_Decl()
{
    ListEditorDecl d = CANopen_Decl("FSet_SDO_Client_Access", &ProjectFiles::File_SDO_Client_CANopen,
                                    "SDO_Client_CANopen", 2900, 2960, 2979, QSize(798, 337));
    d.tables = {CANopen_Table("SDO_Read", 2914, 256, Columns(2916, 2939, false)),
                CANopen_Table("SDO_Write", 2915, 256, Columns(2927, 2949, true))};
    d.Controllo_dati = Set_SDO_Client_Access_Controllo_dati;
    return d;
}

bool Set_SDO_Client_Access_Controllo_dati(ListEditor& e)
{
    // Addresses start at column 6 in the read table and at column 7 in the write table, after
    // On_Change; the read texts are 2961 to 2966 and the write texts 2970 to 2975.
    return Check_Table(e, kSDO_Client_Read, {2961, 1, 6, &kCANopen_NByte_IN}) &&
           Check_Table(e, kSDO_Client_Write, {2970, 0, 7, &kCANopen_NByte_OUT});
}
