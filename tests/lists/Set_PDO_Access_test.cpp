// The CANopen PDO lists "PDO_CANopen.xml" on the generic list editor.
#include "CANopen_Test_Rows.h"
#include "common/GridTableModel.h"
#include "common/GridView.h"
#include "lists/ListEditor.h"
#include "lists/Set_PDO_Access.h"
#include "lists/Set_PDO_List.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "text/Language.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace canopen_test;

namespace {
using Kind = Prompt::Kind;

// Receive_PDO attribute names, in grid column order from column 1.
const QStringList kReceiveAttrs = {"COB-ID",     "Dimension",  "Address_B1", "Address_B2", "Address_B3", "Address_B4",
                                   "Address_B5", "Address_B6", "Address_B7", "Address_B8", "TimeOut",    "Mnemonic"};
// Transmit_PDO attribute names. These carry Send_Time and On_Change where the receive list has
// TimeOut.
const QStringList kTransmitAttrs = {"COB-ID",     "Dimension",  "Address_B1", "Address_B2", "Address_B3",
                                    "Address_B4", "Address_B5", "Address_B6", "Address_B7", "Address_B8",
                                    "Send_Time",  "On_Change",  "Mnemonic"};

// Valid rows: a received PDO of 3 bytes, a transmitted PDO of 8.
const QStringList kReceive = {"0x181", "3", "0", "1", "1499", "", "", "", "", "", "100", "rx"};
// The values mix number forms: "$201", "0x8" and decimal. Address_B8 "1499" and Send_Time
// "100000000" sit at the highest values the checks accept.
const QStringList kTransmit = {"$201", "0x8", "0", "1", "2", "3", "4", "5", "6", "1499", "100000000", "Y", "tx"};

// Members initialize in declaration order, so the project is open before the editor reads its
// file. rx and tx bind to the receive and transmit tables.
struct Fixture {
    TestContext t;
    QString project = t.Open_Project("P");
    ListEditor editor{t.ctx, Set_PDO_Access_Decl()};
    GridModel& rx = editor.Grid(kPDO_Receive);
    GridModel& tx = editor.Grid(kPDO_Transmit);
    const QString& file = t.ctx.state.Files.File_PDO_CANopen;
};
}  // namespace

// On_Change (column 12) is a check cell. Both named 1500-byte constants are in force for this
// list.
TEST(Set_PDO_Access, OnChangeIsACheckBoxAndBothDataAreasHold1500Bytes)
{
    Fixture f;
    f.editor.Show();
    EXPECT_EQ(f.tx.Kind(1, 12), CellKind::Check);
    EXPECT_EQ(f.editor.Constant("PROFINET_NByte_IN"), 1500);
    EXPECT_EQ(f.editor.Constant("PROFINET_NByte_OUT"), 1500);
}

TEST(Set_PDO_Access, WritesNumbersAsTypedAndReadsThemBack)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.rx, 1, kReceive);
    // Addresses beyond the Dimension are not checked and are saved as they stand.
    QStringList second = kReceive;
    second[0] = "2047";
    second[6] = "abc";
    Fill_Row(f.rx, 2, second);
    Fill_Row(f.tx, 1, kTransmit);
    QStringList off = kTransmit;
    // The leading blank and the uppercase "X" are written exactly as typed. The Mnemonic's "&" and
    // quotes are escaped only in the file.
    off[0] = " 0X07ff";
    off[11] = "N";
    off[12] = "a & \"b\"";
    Fill_Row(f.tx, 2, off);
    EXPECT_TRUE(f.editor.OK());
    EXPECT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join("|").toStdString();
    QStringList offStored = off;
    offStored[12] = "a &amp; &quot;b&quot;";
    EXPECT_EQ(Read_All(f.file), Expected_File("PDO_CANopen", {{"Receive_PDO", kReceiveAttrs, {kReceive, second}},
                                                              {"Transmit_PDO", kTransmitAttrs, {kTransmit, offStored}}}));

    ListEditor again(f.t.ctx, Set_PDO_Access_Decl());
    again.Show();
    // Rereading shows each cell as typed, with escapes undone.
    for (int c = 1; c <= 12; ++c) EXPECT_EQ(again.Grid(0).Text(2, c), second[c - 1]) << c;
    for (int c = 1; c <= 13; ++c) EXPECT_EQ(again.Grid(1).Text(2, c), off[c - 1]) << c;
    EXPECT_EQ(again.Grid(1).Text(3, 1), "");
}

TEST(Set_PDO_Access, MissingAttributesGiveEmptyCells)
{
    Fixture f;
    Write_All(f.file, "<PDO_CANopen><Receive_PDO><row COB-ID='1' Mnemonic='m'/></Receive_PDO>"
                      "<Transmit_PDO><row Dimension='2'/></Transmit_PDO></PDO_CANopen>");
    f.editor.Show();
    // Unlike the SNMP list, missing attributes raise no message; they just become empty cells.
    EXPECT_TRUE(f.t.prompt.Empty());
    EXPECT_EQ(f.rx.Text(1, 1), "1");
    EXPECT_EQ(f.rx.Text(1, 2), "");
    EXPECT_EQ(f.rx.Text(1, 11), "");
    EXPECT_EQ(f.rx.Text(1, 12), "m");
    EXPECT_EQ(f.tx.Text(1, 1), "");
    EXPECT_EQ(f.tx.Text(1, 2), "2");
    EXPECT_EQ(f.tx.Text(1, 12), "");
}

TEST(Set_PDO_Access, ChecksEachCellInOrderWithItsText)
{
    const QStringList good[2] = {kReceive, kTransmit};
    // Fields per case: table, column, value, expected text number (0 = accepted), and a fifth
    // field set to "1499" for the address range texts. Worked bounds: receive COB-ID "0x7FF"
    // passes and "0x800" fails. Hexadecimal needs a prefix ("7FF" fails), and a trailing blank
    // fails. Dimension runs 1 to 8. Only addresses within the Dimension are checked. Receive
    // TimeOut "65535" passes and "65536" fails.
    Expect_Checks(Set_PDO_Access_Decl, &ProjectFiles::File_PDO_CANopen, good, {
        // Number cells: decimal or hexadecimal after a prefix, leading blanks only.
        {0, 1, "0x7FF", 0, ""},     {0, 1, "$7ff", 0, ""},     {0, 1, "2047", 0, ""},     {0, 1, "x7FF", 0, ""},
        {0, 1, "0X07ff", 0, ""},    {0, 1, " 0x10", 0, ""},    {0, 1, "+5", 0, ""},       {0, 1, "0", 0, ""},
        {0, 1, "0x800", 2869, ""},  {0, 1, "7FF", 2869, ""},   {0, 1, "0x", 2869, ""},    {0, 1, "0x10 ", 2869, ""},
        {0, 1, "-1", 2869, ""},     {0, 1, "0x7FFh", 2869, ""}, {1, 1, "0x800", 2880, ""}, {1, 1, "2048", 2880, ""},
        {0, 2, "0", 2870, ""},      {0, 2, "9", 2870, ""},     {1, 2, "0x8", 0, ""},      {0, 2, "", 2870, ""},
        {1, 2, "9", 2881, ""},      {1, 2, "1", 0, ""},
        // Addresses of the bytes within the Dimension (Receive 3 bytes, Transmit 8 bytes).
        {0, 3, "1500", 2871, "1499"}, {0, 3, "-1", 2871, "1499"}, {0, 4, "", 2872, "1499"},
        {0, 5, "abc", 2873, "1499"},  {0, 6, "abc", 0, ""},       {0, 10, "9999", 0, ""},
        {1, 3, "1500", 2882, "1499"}, {1, 10, "1500", 2889, "1499"}, {1, 10, "0x5DB", 0, ""},
        // Times.
        {0, 11, "65535", 0, ""},      {0, 11, "65536", 2879, ""},  {0, 11, "-1", 2879, ""},  {0, 11, "", 2879, ""},
        {1, 11, "100000000", 0, ""},  {1, 11, "100000001", 2890, ""}, {1, 11, "0", 0, ""},
        // Neither On Change nor Mnemonic is checked.
        {1, 12, "what", 0, ""},       {1, 12, "", 0, ""},          {1, 13, "", 0, ""},
    });
}

// The message has the form "Error row N!! [table] ..." and carries the bound 1499, one below the
// 1500-byte area size.
TEST(Set_PDO_Access, FirstAddressOutOfRangeTellsRowTextAndBound)
{
    Fixture f;
    f.editor.Show();
    QStringList row = kReceive;
    row[2] = "1500";
    Fill_Row(f.rx, 1, row);
    EXPECT_FALSE(f.editor.OK());
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error),
              QStringList{"Error row 1!! [Receive PDO] Address Byte1 must be between 0 and 1499"});
}

TEST(Set_PDO_Access, ReceiveIsCheckedBeforeTransmitAndSameCobIdsPass)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.rx, 1, kReceive);
    Fill_Row(f.rx, 2, kReceive);  // the same COB-ID twice
    Fill_Row(f.tx, 1, kTransmit);
    f.tx.Set_Text(1, 1, "0x800");
    f.rx.Set_Text(2, 2, "0");
    // Both tables hold a fault, but only receive row 2's Dimension error is told. Once that is
    // mended, the transmit COB-ID error comes next.
    EXPECT_FALSE(f.editor.OK());
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{"Error row 2" + f.t.ctx.Text(2870)});
    f.t.prompt.Clear_Messages();
    f.rx.Set_Text(2, 2, "3");
    EXPECT_FALSE(f.editor.OK());
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{"Error row 1" + f.t.ctx.Text(2880)});
    // Rows of one table on one COB-ID, however typed, and COB-IDs that CANopen keeps for its other
    // services are the gateway's own configuration: saved as typed.
    f.t.prompt.Clear_Messages();
    // "$201" and "513" are the same value in one table, yet both are accepted and each is saved
    // exactly as typed.
    f.tx.Set_Text(1, 1, "$201");
    Fill_Row(f.tx, 2, kTransmit);
    f.tx.Set_Text(2, 1, "513");
    Fill_Row(f.tx, 3, kTransmit);
    f.tx.Set_Text(3, 1, "0x701");
    Fill_Row(f.rx, 3, kReceive);
    f.rx.Set_Text(3, 1, "0");
    EXPECT_TRUE(f.editor.OK());
    EXPECT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join("|").toStdString();
    ListEditor again(f.t.ctx, Set_PDO_Access_Decl());
    again.Show();
    EXPECT_EQ((QStringList{again.Cell(kPDO_Receive, 1, 1), again.Cell(kPDO_Receive, 2, 1), again.Cell(kPDO_Receive, 3, 1),
                           again.Cell(kPDO_Transmit, 1, 1), again.Cell(kPDO_Transmit, 2, 1), again.Cell(kPDO_Transmit, 3, 1)}),
              (QStringList{"0x181", "0x181", "0", "$201", "513", "0x701"}));
}

TEST(Set_PDO_Access, FullTableIsSavedWholeAndInsertIsRefusedUntilTheLastRowIsFree)
{
    Fixture f;
    f.editor.Show();
    // The transmit table holds 30 rows. Filling all of them, each with its own Mnemonic, shows
    // that the last row is saved too.
    for (int r = 1; r <= 30; ++r) {
        Fill_Row(f.tx, r, kTransmit);
        f.tx.Set_Text(r, 13, QString("m%1").arg(r));
    }
    EXPECT_TRUE(f.editor.OK());
    ListEditor again(f.t.ctx, Set_PDO_Access_Decl());
    again.Show();
    EXPECT_EQ(again.Grid(1).Text(30, 13), "m30");

    // Inserting would push row 30 out: refused, with the reason, and nothing moves.
    f.tx.Set_Current(1, 1);
    f.editor.Insert_Row(kPDO_Transmit);
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error),
              QStringList{"[" + f.t.ctx.Text(2815) + "] The last row of the table holds data: a row cannot be "
                                                     "inserted. Delete a row first."});
    EXPECT_EQ(f.tx.Text(1, 13), "m1");
    EXPECT_EQ(f.tx.Text(30, 13), "m30");
    // With the last row emptied the insert goes ahead.
    f.t.prompt.Yes();
    f.tx.Set_Current(30, 1);
    f.editor.Delete_Row(kPDO_Transmit);
    f.tx.Set_Current(1, 1);
    f.editor.Insert_Row(kPDO_Transmit);
    // Unlike the SNMP list, an inserted PDO row is fully empty. The rows below shift down, and row
    // 30 holds "m29".
    for (int c = 1; c <= 13; ++c) EXPECT_EQ(f.tx.Text(1, c), "") << c;  // no "Y" put anywhere
    EXPECT_EQ(f.tx.Text(2, 13), "m1");
    EXPECT_EQ(f.tx.Text(30, 13), "m29");
    // Here every row carries its own index as its number, whatever its contents.
    EXPECT_EQ(f.tx.Text(30, 0), "30");
}

TEST(Set_PDO_Access, DeleteAsksWithTheRowAndMovesTheRowsBelowUp)
{
    Fixture f;
    f.editor.Show();
    for (int r = 1; r <= 30; ++r) {
        Fill_Row(f.tx, r, kTransmit);
        f.tx.Set_Text(r, 12, r % 2 ? "Y" : "N");
        f.tx.Set_Text(r, 13, QString("m%1").arg(r));
    }
    // No: nothing moves.
    f.tx.Set_Current(1, 3);
    f.t.prompt.No("Are you sure to delete the Row number 1");
    f.editor.Delete_Row(kPDO_Transmit);
    EXPECT_EQ(f.tx.Text(1, 13), "m1");

    f.t.prompt.Yes("Are you sure to delete the Row number 1");
    f.editor.Delete_Row(kPDO_Transmit);
    for (int r = 1; r <= 29; ++r) {
        EXPECT_EQ(f.tx.Text(r, 13), QString("m%1").arg(r + 1));
        // On_Change moves as text with its row. Row numbers stay 1 to 29 by position.
        EXPECT_EQ(f.tx.Text(r, 12), (r + 1) % 2 ? "Y" : "N");  // the check cell moves as text
        EXPECT_EQ(f.tx.Text(r, 0), QString::number(r));
    }
    for (int c = 1; c <= 13; ++c) EXPECT_EQ(f.tx.Text(30, c), "") << c;
    EXPECT_FALSE(f.tx.Checked(30, 12));
    EXPECT_EQ(f.rx.Text(1, 1), "");  // the other table is untouched

    // Deleting the last row only empties it.
    Fill_Row(f.tx, 30, kTransmit);
    f.tx.Set_Current(30, 1);
    // Deleting the last row asks the numbered text with "30" appended. It only empties that row,
    // so row 29 still holds "m30" from the earlier delete.
    f.t.prompt.Yes(f.t.ctx.Text(2891) + "30");
    f.editor.Delete_Row(kPDO_Transmit);
    for (int c = 1; c <= 13; ++c) EXPECT_EQ(f.tx.Text(30, c), "") << c;
    EXPECT_EQ(f.tx.Text(29, 13), "m30");
}

TEST(Set_PDO_Access, RowCopiedFromOneTableIsNotPastedIntoTheOther)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.rx, 1, kReceive);
    f.rx.Set_Current(1, 1);
    f.editor.Copy_Row(kPDO_Receive);
    f.tx.Set_Current(1, 1);
    f.editor.Paste_Row(kPDO_Transmit);
    // A row copied from Receive is refused in Transmit with text 902, and the target stays empty.
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{f.t.ctx.Text(902)});
    EXPECT_EQ(f.tx.Text(1, 1), "");
    f.rx.Set_Current(5, 1);
    // Pasting onto the empty row 5 of the same table asks nothing and copies all 12 cells.
    f.editor.Paste_Row(kPDO_Receive);
    for (int c = 1; c <= 12; ++c) EXPECT_EQ(f.rx.Text(5, c), kReceive[c - 1]) << c;
}

TEST(Set_PDO_Access, DialogTextsTabsAndRowSelection)
{
    TestContext t;
    TFSet_PDO_Access dialog(t.ctx);
    EXPECT_EQ(dialog.objectName(), "FSet_PDO_Access");
    EXPECT_EQ(dialog.windowTitle(), "Set PDO Access");
    EXPECT_EQ(dialog.L_SW_Desc->text(), "Set PDO Access");
    EXPECT_EQ(dialog.Btn_OK->toolTip(), "Confirm and save the CANopen PDOs List");
    EXPECT_EQ(dialog.Btn_DelRow->toolTip(), "Delete the Selected Row in the table");
    ASSERT_NE(dialog.PageControl1, nullptr);
    EXPECT_EQ(dialog.PageControl1->count(), 2);
    EXPECT_EQ(dialog.PageControl1->tabText(0), "Receive PDO");
    EXPECT_EQ(dialog.PageControl1->tabText(1), "Transmit PDO");
    EXPECT_EQ(dialog.Active_Table(), 0);
    EXPECT_TRUE(dialog.Editor().Decl().selectRowOnColumn0);
    // sgb's model shows "On Change" at column 12, the Transmit column. sga's header at column 8 is
    // the byte 6 address.
    GridTableModel* model = dialog.sgb()->Table_Model();
    EXPECT_EQ(model->headerData(12, Qt::Horizontal).toString(), "On Change");
    EXPECT_EQ(model->headerData(12, Qt::Horizontal, Qt::ToolTipRole).toString(),
              "Enable or Disable the possibility to send the CANopen PDO Frame if a Data Byte changes");
    EXPECT_EQ(dialog.sga()->Table_Model()->headerData(8, Qt::Horizontal, Qt::ToolTipRole).toString(),
              "Insert the position of array where put the byte 6 of CANopen PDO frame");
}

TEST(Set_PDO_Access, ARowNumberSelectsItsRowInTheShownTableOnly)
{
    TestContext t;
    t.Open_Project("P");
    Write_All(t.ctx.state.Files.File_PDO_CANopen,
              "<PDO_CANopen><Receive_PDO/><Transmit_PDO><row COB-ID='0x201'/></Transmit_PDO></PDO_CANopen>");
    TFSet_PDO_Access dialog(t.ctx);
    dialog.show();
    EXPECT_EQ(dialog.Editor().Grid(1).Text(1, 1), "0x201");

    // A click on a row number of the Transmit table selects that whole row there only.
    dialog.Show_Table(1);
    GridTableModel* model = dialog.sgb()->Table_Model();
    // Emitting clicked directly stands in for a mouse click on row 3's number cell.
    Q_EMIT dialog.sgb()->clicked(model->Index_Of(3, 0));
    const QModelIndexList selected = dialog.sgb()->selectionModel()->selectedIndexes();
    // 14 indices means the number column plus all 13 data columns of row 3. The other table's view
    // selects at most one cell.
    EXPECT_EQ(selected.size(), 14);
    for (const QModelIndex& index : selected) EXPECT_EQ(index.row(), model->Index_Of(3, 0).row());
    EXPECT_TRUE(dialog.sga()->selectionModel()->selectedIndexes().size() <= 1);
}
