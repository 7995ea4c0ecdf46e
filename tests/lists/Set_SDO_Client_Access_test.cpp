// The CANopen SDO client requests "SDO_Client_CANopen.xml" on the generic list editor.
#include "CANopen_Test_Rows.h"
#include "common/GridTableModel.h"
#include "common/GridView.h"
#include "lists/ListEditor.h"
#include "lists/Set_SDO_Client_Access.h"
#include "lists/Set_SDO_Client_List.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "text/Language.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace canopen_test;

namespace {
using Kind = Prompt::Kind;

// Attribute names in the order the file writes them for the read table. The write table adds
// On_Change after Poll_Time, so a write row has 11 columns against 10, and every column index
// after 5 is one higher than in the read table.
const QStringList kReadAttrs = {"Device_ID",  "Index",      "SubIndex",   "NByte",      "Poll_Time",
                                "Address_B1", "Address_B2", "Address_B3", "Address_B4", "Mnemonic"};
const QStringList kWriteAttrs = {"Device_ID", "Index",      "SubIndex",   "NByte",      "Poll_Time", "On_Change",
                                 "Address_B1", "Address_B2", "Address_B3", "Address_B4", "Mnemonic"};

// Valid requests of 4 bytes.
const QStringList kRead = {"1", "0x1018", "1", "4", "100", "0", "1", "2", "1499", "rd"};
// Numbers are saved exactly as typed, whether written in hex with a 0x or $ prefix or in decimal.
// "Y" in the On_Change column is the state of a check box, and reading the file back gives "Y"
// again.
const QStringList kWrite = {"0x7F", "$2000", "0xFF", "4", "0", "Y", "10", "11", "12", "1499", "wr"};

// Each test gets a fresh context with project "P" open, an editor on the SDO client declaration,
// both grids and the path of the file that OK writes. Members are initialised in declaration
// order, so t has to come before project and editor, which both use it.
struct Fixture {
    TestContext t;
    QString project = t.Open_Project("P");
    ListEditor editor{t.ctx, Set_SDO_Client_Access_Decl()};
    GridModel& rd = editor.Grid(kSDO_Client_Read);
    GridModel& wr = editor.Grid(kSDO_Client_Write);
    const QString& file = t.ctx.state.Files.File_SDO_Client_CANopen;
};
}  // namespace

TEST(Set_SDO_Client_Access, WritesRowsAsTypedAndReadsThemBack)
{
    Fixture f;
    f.editor.Show();
    // Column 6 of the write grid is On_Change. It is the only check cell in these rows, which is
    // why kWrite carries "Y" there.
    EXPECT_EQ(f.wr.Kind(1, 6), CellKind::Check);  // On Change

    Fill_Row(f.rd, 1, kRead);
    // N Byte 1 checks the first address only; the others are saved as they stand.
    const QStringList one = {"2", "4096", "0", "1", "1", "7", "x", " y ", "", ""};
    // N Byte is "1", so only Address_B1 ("7") must fall within 0..1499. "x", " y " (blanks kept)
    // and the empty cells reach the file and come back unchanged.
    Fill_Row(f.rd, 2, one);
    Fill_Row(f.wr, 1, kWrite);
    // OK checks both grids and then writes the file. If any prompt appeared, the join prints its
    // texts.
    EXPECT_TRUE(f.editor.OK());
    EXPECT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join("|").toStdString();
    EXPECT_EQ(Read_All(f.file), Expected_File("SDO_Client_CANopen", {{"SDO_Read", kReadAttrs, {kRead, one}},
                                                                     {"SDO_Write", kWriteAttrs, {kWrite}}}));
    // A second editor on the same context loads the file just written. Grid 0 is the read table
    // and grid 1 the write table, and column c holds element c-1 of a row because column 0 is the
    // row number.
    ListEditor again(f.t.ctx, Set_SDO_Client_Access_Decl());
    again.Show();
    for (int c = 1; c <= 10; ++c) EXPECT_EQ(again.Grid(0).Text(2, c), one[c - 1]) << c;
    for (int c = 1; c <= 11; ++c) EXPECT_EQ(again.Grid(1).Text(1, c), kWrite[c - 1]) << c;
}

TEST(Set_SDO_Client_Access, ChecksEachCellInOrderWithItsText)
{
    const QStringList good[2] = {kRead, kWrite};
    // Each entry puts one text into one cell (table, column) of an otherwise good row and expects
    // that message id, with 0 meaning the text is accepted. The entries trace the ranges: read
    // Device ID 1..127 ("0x7F" passes, "1 " with a trailing blank fails), Index 0x1000..0xFFFF,
    // SubIndex 0..255, N Byte 4 as "0x4" but not 3, 0 or 8, and read Poll_Time 1..100000000
    // against 0..100000000 for write. Address failures carry "1499" as the bound. On_Change and
    // Mnemonic accept any text.
    Expect_Checks(Set_SDO_Client_Access_Decl, &ProjectFiles::File_SDO_Client_CANopen, good, {
        {0, 1, "0", 2961, ""},        {0, 1, "128", 2961, ""},      {0, 1, "127", 0, ""},       {0, 1, "0x7F", 0, ""},
        {0, 1, "1 ", 2961, ""},       {1, 1, "0", 2970, ""},        {1, 1, "1", 0, ""},
        {0, 2, "0x0FFF", 2962, ""},   {0, 2, "0x1000", 0, ""},      {0, 2, "65535", 0, ""},     {0, 2, "0x10000", 2962, ""},
        {1, 2, "4095", 2971, ""},     {1, 2, "$ffff", 0, ""},
        {0, 3, "0xFF", 0, ""},        {0, 3, "256", 2963, ""},      {0, 3, "-1", 2963, ""},     {1, 3, "0x100", 2972, ""},
        {0, 4, "3", 2964, ""},        {0, 4, "0", 2964, ""},        {0, 4, "8", 2964, ""},      {1, 4, "3", 2973, ""},
        {0, 4, "0x4", 0, ""},
        {0, 5, "0", 2965, ""},        {0, 5, "1", 0, ""},           {0, 5, "100000000", 0, ""}, {0, 5, "100000001", 2965, ""},
        {1, 5, "0", 0, ""},           {1, 5, "-1", 2974, ""},       {1, 5, "100000001", 2974, ""},
        {0, 6, "1500", 2966, "1499"}, {0, 7, "", 2967, "1499"},     {0, 8, "-1", 2968, "1499"}, {0, 9, "1500", 2969, "1499"},
        {1, 7, "1500", 2975, "1499"}, {1, 8, "1500", 2976, "1499"}, {1, 10, "abc", 2978, "1499"},
        {1, 6, "what", 0, ""},        {0, 10, "", 0, ""},           {1, 11, "", 0, ""},
    });
}

TEST(Set_SDO_Client_Access, AddressesFollowTheByteCount)
{
    // A write request of 2 bytes checks columns 7 and 8 only.
    Fixture f;
    f.editor.Show();
    // Rows 1 to 5 are filled so that the error below names grid row 5.
    for (int r = 1; r <= 5; ++r) Fill_Row(f.wr, r, kWrite);
    // With N Byte 2, only columns 7 and 8 (Address_B1 and Address_B2) are checked, so "9999" and
    // "junk" in columns 9 and 10 pass.
    f.wr.Set_Text(5, 4, "2");
    f.wr.Set_Text(5, 9, "9999");
    f.wr.Set_Text(5, 10, "junk");
    EXPECT_TRUE(f.editor.OK());
    f.wr.Set_Text(5, 8, "1500");
    EXPECT_FALSE(f.editor.OK());
    // The message gives the row, the tab label in brackets, the column title and the range.
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error),
              QStringList{"Error row 5!! [SDO Write] Address Byte2 must be between 0 and 1499"});
}

TEST(Set_SDO_Client_Access, EmptyKeyInRowOneEmptiesTheTableOnlyWhenTheUserAgrees)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.rd, 2, kRead);
    // Row 1 has an empty Device ID, so the list ends there. Row 3 is never validated, and row 2
    // would be lost, which makes the editor ask first.
    f.rd.Set_Text(3, 1, "bad");  // never checked: below the first empty ID Device
    // The question is text 944 filled with the table label, the row "1" and the column title. The
    // prompt answers only this exact text.
    const QString question = Fill_Text(f.t.ctx.Text(944), {"[SDO Read] ", "1", "ID Device"});
    f.t.prompt.No(question);
    EXPECT_FALSE(f.editor.OK());
    // No leaves OK false and no file on disk. Yes then writes both tables with no rows.
    EXPECT_FALSE(QFile::exists(f.file));
    f.t.prompt.Yes(question);
    EXPECT_TRUE(f.editor.OK());
    EXPECT_EQ(Read_All(f.file), Expected_File("SDO_Client_CANopen", {{"SDO_Read", kReadAttrs, {}},
                                                                     {"SDO_Write", kWriteAttrs, {}}}));
}

TEST(Set_SDO_Client_Access, OwnDeleteAndInsertWithoutEnableCell)
{
    Fixture f;
    f.editor.Show();
    // Every row of the grid, up to 256, gets a distinct mnemonic, so a shift by one row shows in
    // column 11.
    for (int r = 1; r <= 256; ++r) {
        Fill_Row(f.wr, r, kWrite);
        f.wr.Set_Text(r, 11, QString("m%1").arg(r));
    }
    f.wr.Set_Current(3, 2);
    f.t.prompt.Yes("Are you sure to delete the Row number 3");
    // Deleting row 3 moves rows 4..256 up by one and leaves row 256 empty in all 11 columns.
    // On_Change is also blank there, not a ticked box.
    f.editor.Delete_Row(kSDO_Client_Write);
    EXPECT_EQ(f.wr.Text(2, 11), "m2");
    EXPECT_EQ(f.wr.Text(3, 11), "m4");
    EXPECT_EQ(f.wr.Text(255, 11), "m256");
    for (int c = 1; c <= 11; ++c) EXPECT_EQ(f.wr.Text(256, c), "") << c;
    f.wr.Set_Current(1, 1);
    // Inserting at row 1 pushes every row down by one. m256, which sat at row 255 after the
    // delete, lands on row 256.
    f.editor.Insert_Row(kSDO_Client_Write);
    for (int c = 1; c <= 11; ++c) EXPECT_EQ(f.wr.Text(1, c), "") << c;
    EXPECT_EQ(f.wr.Text(256, 11), "m256");
}

TEST(Set_SDO_Client_Access, DialogTexts)
{
    TestContext t;
    TFSet_SDO_Client_Access dialog(t.ctx);
    EXPECT_EQ(dialog.objectName(), "FSet_SDO_Client_Access");
    EXPECT_EQ(dialog.windowTitle(), "Set SDO Client Access");
    EXPECT_EQ(dialog.Btn_Cancel->toolTip(), "Exit without save the CANopen SDOs Client List");
    EXPECT_EQ(dialog.Btn_CopyRow->toolTip(), "Copy all Fields of the Selected Row");
    ASSERT_NE(dialog.PageControl1, nullptr);
    EXPECT_EQ(dialog.PageControl1->tabText(0), "SDO Read");
    EXPECT_EQ(dialog.PageControl1->tabText(1), "SDO Write");
    EXPECT_TRUE(dialog.Editor().Decl().selectRowOnColumn0);
    // Header sections count column 0, so section 9 of the read grid is Address_B4 and section 7 of
    // the write grid is Address_B1.
    EXPECT_EQ(dialog.sga()->Table_Model()->headerData(9, Qt::Horizontal, Qt::ToolTipRole).toString(),
              "Insert the position of array where place in byte 4 of CANopen SDO Request");
    EXPECT_EQ(dialog.sgb()->Table_Model()->headerData(7, Qt::Horizontal, Qt::ToolTipRole).toString(),
              "Insert the position of array where put the byte 1 of CANopen SDO Request");
}
