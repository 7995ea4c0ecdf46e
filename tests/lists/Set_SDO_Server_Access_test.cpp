// The CANopen SDO server objects "SDO_Server_CANopen.xml" on the generic list editor.
#include "CANopen_Test_Rows.h"
#include "common/GridTableModel.h"
#include "common/GridView.h"
#include "lists/ListEditor.h"
#include "lists/Set_SDO_Server_Access.h"
#include "lists/Set_SDO_Server_List.h"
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

// Both tables use the same eight attributes, so one row list can fill either table.
const QStringList kAttrs = {"Index",      "SubIndex",   "NByte",      "Address_B1",
                            "Address_B2", "Address_B3", "Address_B4", "Mnemonic"};

// A valid object: Index 0x2000 inside 0x2000..0x5FFF, N Byte 4 and all four addresses within
// 0..1499.
const QStringList kObject = {"0x2000", "0", "4", "0", "1", "2", "1499", "obj"};

// Same layout as the client fixture. Declaration order matters because project and editor use t.
struct Fixture {
    TestContext t;
    QString project = t.Open_Project("P");
    ListEditor editor{t.ctx, Set_SDO_Server_Access_Decl()};
    GridModel& rd = editor.Grid(kSDO_Server_Read);
    GridModel& wr = editor.Grid(kSDO_Server_Write);
    const QString& file = t.ctx.state.Files.File_SDO_Server_CANopen;
};
}  // namespace

TEST(Set_SDO_Server_Access, WritesRowsAsTypedAndReadsThemBack)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.rd, 1, kObject);
    // N Byte 1 checks column 4 only; columns 5 to 7 are saved as they stand.
    const QStringList one = {"8192", "255", "1", "1499", "zz", "", "-7", "a<b"};
    Fill_Row(f.rd, 2, one);
    // The same object may appear in both tables, since no check compares the tables.
    Fill_Row(f.wr, 1, kObject);  // the same object in both tables
    EXPECT_TRUE(f.editor.OK());
    EXPECT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join("|").toStdString();
    QStringList oneStored = one;
    oneStored[7] = "a&lt;b";
    EXPECT_EQ(Read_All(f.file), Expected_File("SDO_Server_CANopen", {{"SDO_Read", kAttrs, {kObject, oneStored}},
                                                                     {"SDO_Write", kAttrs, {kObject}}}));
    ListEditor again(f.t.ctx, Set_SDO_Server_Access_Decl());
    again.Show();
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(again.Grid(0).Text(2, c), one[c - 1]) << c;
}

TEST(Set_SDO_Server_Access, ChecksEachCellInOrderWithItsText)
{
    const QStringList good[2] = {kObject, kObject};
    // A message id of 0 means the text is accepted. Index takes 0x2000..0x5FFF in hex or
    // 8192..24575 in decimal, and "2000" without a prefix is read as decimal, so it falls below
    // the range. An empty SubIndex fails, and N Byte 2 passes while 3 fails. Write addresses also
    // take hex: "0x5DB" is 1499. The write table reports through its own ids.
    Expect_Checks(Set_SDO_Server_Access_Decl, &ProjectFiles::File_SDO_Server_CANopen, good, {
        {0, 1, "0x1FFF", 3051, ""},   {0, 1, "0x2000", 0, ""},      {0, 1, "0x5FFF", 0, ""},    {0, 1, "0x6000", 3051, ""},
        {0, 1, "8192", 0, ""},        {0, 1, "24575", 0, ""},       {0, 1, "2000", 3051, ""},   {1, 1, "0x6000", 3058, ""},
        {0, 2, "255", 0, ""},         {0, 2, "0x100", 3052, ""},    {0, 2, "", 3052, ""},       {1, 2, "256", 3059, ""},
        {0, 3, "3", 3053, ""},        {0, 3, "2", 0, ""},           {1, 3, "0", 3060, ""},
        {0, 4, "1500", 3054, "1499"}, {0, 5, "-1", 3055, "1499"},   {0, 6, "", 3056, "1499"},   {0, 7, "1500", 3057, "1499"},
        {1, 4, "1500", 3061, "1499"}, {1, 7, "x", 3064, "1499"},    {1, 7, "0x5DB", 0, ""},
        {1, 8, "", 0, ""},
    });
}

TEST(Set_SDO_Server_Access, AddressesFollowTheByteCount)
{
    Fixture f;
    f.editor.Show();
    QStringList two = kObject;
    two[2] = "2";
    // With N Byte 2, only columns 4 and 5 are checked, so "x" and "" in columns 6 and 7 are
    // accepted.
    two[5] = "x";  // third and fourth bytes are not looked at
    two[6] = "";
    Fill_Row(f.wr, 1, two);
    Fill_Row(f.wr, 2, kObject);
    EXPECT_TRUE(f.editor.OK());
    f.wr.Set_Text(2, 4, "1500");
    EXPECT_FALSE(f.editor.OK());
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error),
              QStringList{"Error row 2!! [SDO in Write] Address Byte1 must be between 0 and 1499"});
}

TEST(Set_SDO_Server_Access, RowOfOneTableIsNotPastedIntoTheOtherAndDeleteMovesRowsUp)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.rd, 1, kObject);
    f.rd.Set_Current(1, 1);
    f.editor.Copy_Row(kSDO_Server_Read);
    f.wr.Set_Current(1, 1);
    // Pasting a row copied from the read table into the write table is refused with text 902, and
    // the target cell stays empty.
    f.editor.Paste_Row(kSDO_Server_Write);
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{f.t.ctx.Text(902)});
    EXPECT_EQ(f.wr.Text(1, 1), "");

    // Only column 8 is filled from row 2 onwards, which makes Index empty below row 1.
    for (int r = 1; r <= 500; ++r) f.rd.Set_Text(r, 8, QString("m%1").arg(r));
    f.rd.Set_Current(500, 8);
    f.t.prompt.Yes("Are you sure to delete the Row number 500");
    // Deleting the last row (500) only empties it, because no rows lie below it.
    f.editor.Delete_Row(kSDO_Server_Read);
    EXPECT_EQ(f.rd.Text(500, 8), "");
    EXPECT_EQ(f.rd.Text(499, 8), "m499");
    f.rd.Set_Current(1, 8);
    f.t.prompt.Yes("Are you sure to delete the Row number 1");
    // Deleting row 1 moves every row up, so row 2 (mnemonic only) becomes row 1. Row 499 empties,
    // and column 0 still numbers the row 1.
    f.editor.Delete_Row(kSDO_Server_Read);
    EXPECT_EQ(f.rd.Text(1, 8), "m2");
    EXPECT_EQ(f.rd.Text(1, 1), "");  // row 2 had no Index
    EXPECT_EQ(f.rd.Text(498, 8), "m499");
    EXPECT_EQ(f.rd.Text(499, 8), "");
    EXPECT_EQ(f.rd.Text(1, 0), "1");
}

TEST(Set_SDO_Server_Access, DialogTexts)
{
    TestContext t;
    TFSet_SDO_Server_Access dialog(t.ctx);
    EXPECT_EQ(dialog.objectName(), "FSet_SDO_Server_Access");
    EXPECT_EQ(dialog.windowTitle(), "Set SDO Server Access");
    EXPECT_EQ(dialog.L_SW_Desc->text(), "Set SDO Server Access");
    EXPECT_EQ(dialog.Btn_OK->toolTip(), "Confirm and save the CANopen SDOs Server List");
    ASSERT_NE(dialog.PageControl1, nullptr);
    EXPECT_EQ(dialog.PageControl1->tabText(0), "SDO in Read");
    EXPECT_EQ(dialog.PageControl1->tabText(1), "SDO in Write");
    EXPECT_TRUE(dialog.Editor().Decl().selectRowOnColumn0);
    EXPECT_EQ(dialog.sga()->Table_Model()->headerData(4, Qt::Horizontal, Qt::ToolTipRole).toString(),
              "Insert the position of array where read the byte 1 of CANopen SDO Request");
    // Section 4 of the read grid is Address_B1 and section 7 of the write grid is Address_B4,
    // since column 0 counts as a section.
    EXPECT_EQ(dialog.sgb()->Table_Model()->headerData(7, Qt::Horizontal, Qt::ToolTipRole).toString(),
              "Insert the position of array where write the byte 4 of CANopen SDO Request");
}
