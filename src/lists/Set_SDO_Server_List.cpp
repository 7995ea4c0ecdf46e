/*
 * Declares the SDO server object list, with identical column layouts for its read and write
 * tables, and checks both tables row by row. Check_Table walks every listed row of one table.
 * Index, SubIndex and N Byte are checked first, and the byte addresses are then checked for as
 * many bytes as N Byte gives. The first failing cell stops the check and reports a message whose
 * text id is counted from that table's own base id.
 */
#include "lists/Set_SDO_Server_List.h"

#include "lists/CANopen_List.h"

namespace {
// Column numbers start at 1 because column 0 is the row-number column, so Col_Address_B1 is 4 and
// the other three addresses follow it.
enum Col : int { Col_Index = 1, Col_SubIndex, Col_NByte, Col_Address_B1 };

// Text ids are counted from two bases, header for the column titles and hint for the hints. For
// example, Columns(3016, 3034) gives Index the title 3017 and the hint 3034.
std::vector<ListColumn> Columns(int header, int hint)
{
    using namespace canopen_colour;
    return {Row_Number_Column(header),
            List_Column(header + 1, hint, "Index", 65, Key),
            List_Column(header + 2, hint + 1, "SubIndex", 61, Key),
            List_Column(header + 3, hint + 2, "NByte", 55, Key),
            List_Column(header + 4, hint + 3, "Address_B1", 80, Address),
            List_Column(header + 5, hint + 4, "Address_B2", 80, Address),
            List_Column(header + 6, hint + 5, "Address_B3", 80, Address),
            List_Column(header + 7, hint + 6, "Address_B4", 80, Address),
            List_Column(header + 8, hint + 7, "Mnemonic", 170, Plain)};
}

// `first`: the Index text; SubIndex, N Byte and the four addresses follow.
bool Check_Table(ListEditor& e, int t, int first, const QString& size)
{
    const int n = e.Constant(size);
    const int end = e.Listed_End(t);
    for (int r = 1; r < end; ++r) {
        // Message ids follow the column order, so with first 3051 a bad Index reports 3051 and a
        // bad SubIndex reports 3052.
        if (!e.Check_Within(t, r, Col_Index, 0x2000, 0x5FFF, first)) return false;
        if (!e.Check_Within(t, r, Col_SubIndex, 0, 0xFF, first + 1)) return false;
        const int32_t bytes = e.Number(t, r, Col_NByte);
        // Any size but 1, 2 or 4 is refused before the addresses are checked, because the address
        // check needs a valid byte count.
        if (bytes != 1 && bytes != 2 && bytes != 4) return e.Row_Error(r, first + 2);
        if (!CANopen_Check_Addresses(e, t, r, Col_Address_B1, bytes, first + 3, n)) return false;
    }
    return true;
}
}  // namespace

ListEditorDecl Set_SDO_Server_Access_Decl()
{
    ListEditorDecl d = CANopen_Decl("FSet_SDO_Server_Access", &ProjectFiles::File_SDO_Server_CANopen,
                                    "SDO_Server_CANopen", 3000, 3050, 3065, QSize(749, 337));
    d.tables = {CANopen_Table("SDO_Read", 3014, 500, Columns(3016, 3034)),
                CANopen_Table("SDO_Write", 3015, 500, Columns(3025, 3042))};
    d.Controllo_dati = Set_SDO_Server_Access_Controllo_dati;
    return d;
}

bool Set_SDO_Server_Access_Controllo_dati(ListEditor& e)
{
    // Because of &&, the write table is checked only when the read table passes, so at most one
    // error is reported.
    return Check_Table(e, kSDO_Server_Read, 3051, kCANopen_NByte_IN) &&
           Check_Table(e, kSDO_Server_Write, 3058, kCANopen_NByte_OUT);
}
