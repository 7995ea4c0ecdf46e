// The EtherCAT variable groups on the generic list editor, without a window.
#include "ListTestRows.h"
#include "lists/EtherCATSlave_Group_List.h"
#include "lists/ListEditor.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
using Kind = Prompt::Kind;

// Grid 0 holds the Slave to Master groups and grid 1 the Master to Slave groups. The project opens
// before the editor is built because members initialise in declaration order.
struct Fixture {
    TestContext t;
    QString project = t.Open_Project("P");
    ListEditor editor{t.ctx, EtherCATSlave_Group_Decl()};
    GridModel& stm = editor.Grid(0);
    GridModel& mts = editor.Grid(1);
    const QString& file = t.ctx.state.Files.File_EtherCAT_Slave_Group;
};

// Builds one expected row with double-quoted attributes. Callers pass text already escaped, as in
// x&lt;y.
QByteArray Row(const char* name, const char* num, const char* mnemonic)
{
    return QByteArray("<row Group_Name=\"") + name + "\" Num_Variables=\"" + num + "\" Mnemonic=\"" + mnemonic + "\"/>";
}

// Row messages follow an 'Error row N' prefix, while the total messages below carry their own
// Error prefix.
const QString kStmRow = "!! [Slave to Master] Num Variables must be beetween 1 and 256";
const QString kMtsRow = "!! [Master to Slave] Num Variables must be beetween 1 and 256";
const QString kStmTotal = "Error!! [Slave to Master] Num Variables in total must be minor or equal to 256";
const QString kMtsTotal = "Error!! [Master to Slave] Num Variables in total must be minor or equal to 256";
}  // namespace

TEST(EtherCATSlaveGroup, RoundTripKeepsBlanksAndStopsAtTheFirstBlankName)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.stm, 1, {" Inputs ", "200", " first "});
    Fill_Row(f.stm, 2, {"More", "56", ""});
    Fill_Row(f.mts, 1, {"Out", "256", "x<y"});
    EXPECT_TRUE(f.editor.OK()) << f.t.prompt.Texts().join("|").toStdString();
    // The file has the root PROFINET_Master_to_Modbus_TCP_Master, one section per direction, then
    // the version comment. Blanks are kept and only < is escaped.
    EXPECT_EQ(Read_All(f.file), "<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master>" + Row(" Inputs ", "200", " first ") +
                                    Row("More", "56", "") + "</Slave_to_Master><Master_to_Slave>" + Row("Out", "256", "x&lt;y") +
                                    "</Master_to_Slave></PROFINET_Master_to_Modbus_TCP_Master><!--SW_VERSION = 1.006-->");
    ListEditor again(f.t.ctx, EtherCATSlave_Group_Decl());
    again.Show();
    EXPECT_EQ(again.Grid(0).Text(1, 1), " Inputs ");
    EXPECT_EQ(again.Grid(0).Text(1, 3), " first ");
    EXPECT_EQ(again.Grid(1).Text(1, 3), "x<y");
    // The reload lists only the one saved row of grid 1, so row 2 is empty.
    EXPECT_EQ(again.Grid(1).Text(2, 1), "");
}

TEST(EtherCATSlaveGroup, ChecksRowsAndTotalsOneDirectionAfterTheOther)
{
    struct Case {
        QStringList stm;  // Num Variables of the listed Slave-to-Master groups
        QStringList mts;
        QString message;  // empty: accepted
    };
    // A total may reach 256 exactly: 200 + 56 passes, while 200 + 57 = 257 fails. A leading blank
    // is accepted and a trailing one is not. Both 0x100 and $100 read as 256.
    const Case cases[] = {
        {{"256"}, {}, ""},
        {{"200", "56"}, {"1"}, ""},
        {{"200", "57"}, {"0"}, kStmTotal},  // the first direction's total comes before any row of the second
        {{"0"}, {}, "Error row 1" + kStmRow},
        {{"1", "257"}, {}, "Error row 2" + kStmRow},
        {{"1", "ten"}, {}, "Error row 2" + kStmRow},
        {{"1", " 5"}, {}, ""},
        {{"1", "5 "}, {}, "Error row 2" + kStmRow},
        {{}, {"100", "100", "x"}, "Error row 3" + kMtsRow},
        {{}, {"100", "100", "57"}, kMtsTotal},
        {{"0x100"}, {"$100"}, ""},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.editor.Show();
        // Each group gets the name g and its count, and the Mnemonic stays empty.
        for (int i = 0; i < c.stm.size(); ++i) Fill_Row(f.stm, i + 1, {"g", c.stm[i]});
        for (int i = 0; i < c.mts.size(); ++i) Fill_Row(f.mts, i + 1, {"g", c.mts[i]});
        const bool ok = f.editor.OK();
        const std::string label = (c.stm.join(",") + " / " + c.mts.join(",")).toStdString();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(ok) << label << f.t.prompt.Texts().join("|").toStdString();
            EXPECT_TRUE(f.t.prompt.Empty()) << label;
        } else {
            EXPECT_FALSE(ok) << label;
            EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{c.message}) << label;
            EXPECT_FALSE(QFile::exists(f.file)) << label;
        }
    }
}

TEST(EtherCATSlaveGroup, RowsAfterABlankNameAreNotCheckedNorSaved)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.stm, 1, {"a", "10"});
    // A name of blanks only counts as blank, so row 3's 999 is neither checked nor written. The
    // empty direction is then written as a self-closing element.
    Fill_Row(f.stm, 2, {"  ", "999"});
    Fill_Row(f.stm, 3, {"c", "999"});
    f.t.prompt.Yes();  // rows below the first blank name are dropped only on Yes
    EXPECT_TRUE(f.editor.OK());
    EXPECT_EQ(Read_All(f.file), "<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master>" + Row("a", "10", "") +
                                    "</Slave_to_Master><Master_to_Slave/></PROFINET_Master_to_Modbus_TCP_Master>"
                                    "<!--SW_VERSION = 1.006-->");
}

TEST(EtherCATSlaveGroup, PasteAcrossTabsIsRefused)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.stm, 1, {"a", "1", "m"});
    f.stm.Set_Current(1, 1);
    // A copy made in tab 0 cannot be pasted into tab 1: an error is shown and the target row stays
    // empty.
    f.editor.Copy_Row(0);
    f.mts.Set_Current(1, 1);
    f.editor.Paste_Row(1);
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{"Error!!! Copy a valid row before Paste it"});
    EXPECT_EQ(f.mts.Text(1, 1), "");
}

TEST(EtherCATSlaveGroup, DeleteAsksWithTheRowInItsPlaceAndInsertLeavesColumnOneEmpty)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.mts, 1, {"a", "1"});
    Fill_Row(f.mts, 2, {"b", "2"});
    f.mts.Set_Current(1, 1);
    f.t.prompt.Yes("Are you sure to delete the Row number 1");
    f.editor.Delete_Row(1);
    EXPECT_EQ(f.mts.Text(1, 1), "b");
    // Insert opens an empty row at the current row 1 and pushes b down to row 2.
    f.editor.Insert_Row(1);
    EXPECT_EQ(f.mts.Text(1, 1), "");
    EXPECT_EQ(f.mts.Text(2, 1), "b");
}
