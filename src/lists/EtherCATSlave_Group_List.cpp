/*
 * Declares the EtherCAT variable groups editor with two identical 16-row tables, one per
 * direction, built by Group_Table. It also checks them at OK. Each group names how many variables
 * it holds. The check keeps every count in 1..256 and the sum of a direction within 256.
 */
#include "lists/EtherCATSlave_Group_List.h"

#include "common/AppContext.h"

namespace {
enum : int { Col_Group_Name = 1, Col_Num_Variables, Col_Mnemonic };

// Columns: 0 N, 1 Group_Name (key), 2 Num_Variables, 3 Mnemonic; the 0 hints give these columns no
// hint text.
ListTable Group_Table(const char* id, int tab, int header, int nameHeader, int numHeader, int mnemonicHeader)
{
    const QColor cyan(224, 250, 254), green(168, 255, 168);
    ListTable t;
    t.id = QString::fromLatin1(id);
    t.section = {t.id};
    t.tab = tab;
    t.rows = 16;
    t.enable = EnableRule::None;
    t.key = Col_Group_Name;
    t.columns = {
        Row_Number_Column(header),
        List_Column(nameHeader, 0, "Group_Name", 300, cyan),
        List_Column(numHeader, 0, "Num_Variables", 100, green),
        List_Column(mnemonicHeader, 0, "Mnemonic", 300),
    };
    return t;
}
}  // namespace

ListEditorDecl EtherCATSlave_Group_Decl()
{
    ListEditorDecl d;
    d.instance = QStringLiteral("FEtherCATSlave_Group");
    d.file = &ProjectFiles::File_EtherCAT_Slave_Group;
    d.root = QStringLiteral("PROFINET_Master_to_Modbus_TCP_Master");
    d.version = QStringLiteral("1.006");
    d.caption = 3500;
    d.subtitle = 3501;
    d.buttonCaptions = {3502, 3503, 3504, 3505, 3506, 3507};
    d.buttonHints = {3508, 3509, 3510, 3511, 3512, 3513};
    d.clientSize = QSize(800, 337);
    d.rowErrorText = 3525;
    d.deleteText = 3522;
    d.deleteFormat = true;
    d.selectRowOnColumn0 = true;
    d.headerHints = false;
    d.tables = {Group_Table("Slave_to_Master", 3514, 3516, 3517, 3523, 3518),
                Group_Table("Master_to_Slave", 3515, 3519, 3520, 3524, 3521)};
    d.Controllo_dati = EtherCATSlave_Group_Controllo_dati;
    return d;
}

bool EtherCATSlave_Group_Controllo_dati(ListEditor& e)
{
    struct Texts {
        int row, total;
    };
    // Per table, the text for a bad row count and for a direction whose total is too large.
    const Texts texts[2] = {{3526, 3527}, {3528, 3529}};
    for (int t = 0; t < 2; ++t) {
        // At most 16 rows of at most 256 each: no overflow.
        int total = 0;
        const int end = e.Listed_End(t);
        for (int r = 1; r < end; ++r) {
            // Each row must hold 1..256; the first bad row ends the check with that table's row
            // text.
            if (!e.Check_Within(t, r, Col_Num_Variables, 1, kEtherCAT_Group_Max_Variables, texts[t].row)) return false;
            total += e.Number(t, r, Col_Num_Variables);
        }
        // Checked after all rows of a table: groups of 100, 100 and 100 pass one by one but total
        // 300 > 256.
        if (total > kEtherCAT_Group_Max_Variables) return e.Error(e.Ctx().Text(texts[t].total));
    }
    return true;
}
