// The IO-Link variables and process data on the generic list editor: packing, Length defaults,
// the three validation passes, the file, the row buttons, the window.
#include "ListTestRows.h"
#include "common/GridTableModel.h"
#include "common/GridView.h"
#include "lists/IOLinkSlave.h"
#include "lists/IOLinkSlave_List.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace IOLinkCol;

namespace {
using Kind = Prompt::Kind;

struct Fixture {
    TestContext t;
    QString project = t.Open_Project("P");
    ListEditor editor{t.ctx, IOLink_Slave_Decl()};
    GridModel& var = editor.Grid(IOLink_Variables);
    GridModel& in = editor.Grid(IOLink_PD_Input);
    GridModel& out = editor.Grid(IOLink_PD_Output);
    const QString& file = t.ctx.state.Files.File_IOLink_Slave;

    // Types a Length as the user does: the cell changes, then the editor hears of the edit.
    void Type(int table, int row, int col, const QString& text)
    {
        editor.Grid(table).Set_Text(row, col, text);
        editor.Cell_Edited(table, row, col);
    }
    std::pair<QString, QString> Pos(const GridModel& g, int row) const
    {
        return {g.Text(row, PD_Position), g.Text(row, PD_StartBit)};
    }
};

using P = std::pair<QString, QString>;

// Enable, Index, Name, Access, Length, Gradient, Offset, UnitCode, DefaultValue, PositionRead,
// StartBitRead, PositionWrite, StartBitWrite, Description, Mnemonic
const QStringList kVar = {"Y", "60", "speed", "Read Write", "16", "0.5", "-3", "1000", "7", "4", "0", "1", "0", "d", "m"};
// Enable, Name, Length, Gradient, Offset, UnitCode, Position, StartBit, Description, Mnemonic
QStringList Item(const QString& name, const QString& length)
{
    return {"Y", name, length, "1", "0", "1000", "", "", "", ""};
}
}  // namespace

TEST(IOLinkSlave, ThePackedCellsAreReadOnly)
{
    Fixture f;
    f.editor.Show();
    EXPECT_TRUE(f.in.Read_Only(1, PD_Position));
    EXPECT_TRUE(f.out.Read_Only(1, PD_StartBit));
}

TEST(IOLinkSlave, FileRoundTripAndTheAccessFilter)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.var, 1, kVar);
    Fill_Row(f.var, 2, {"N", " 61 ", "a&\"b", "Read Only", "1", "", "", "", "", "", "", "", "", "", " x "});
    Fill_Row(f.in, 1, Item("t", "12"));
    Fill_Row(f.out, 1, Item("o", "1"));
    EXPECT_TRUE(f.editor.OK()) << f.t.prompt.Texts().join("|").toStdString();
    const QByteArray expected =
        "<IOLinkSlave><Variables>"
        "<row Enable=\"Y\" Index=\"60\" Name=\"speed\" Access=\"Read Write\" Length=\"16\" Gradient=\"0.5\" Offset=\"-3\" "
        "UnitCode=\"1000\" DefaultValue=\"7\" PositionRead=\"4\" StartBitRead=\"0\" PositionWrite=\"1\" StartBitWrite=\"0\" "
        "Description=\"d\" Mnemonic=\"m\"/>"
        "<row Enable=\"N\" Index=\" 61 \" Name=\"a&amp;&quot;b\" Access=\"Read Only\" Length=\"1\" Gradient=\"\" Offset=\"\" "
        "UnitCode=\"\" DefaultValue=\"\" PositionRead=\"\" StartBitRead=\"\" PositionWrite=\"\" StartBitWrite=\"\" "
        "Description=\"\" Mnemonic=\" x \"/>"
        "</Variables><Process_Data><Process_Data_Input>"
        "<row Enable=\"Y\" Name=\"t\" Length=\"12\" Gradient=\"1\" Offset=\"0\" UnitCode=\"1000\" Position=\"0\" StartBit=\"0\" "
        "Description=\"\" Mnemonic=\"\"/>"
        "</Process_Data_Input><Process_Data_Output>"
        "<row Enable=\"Y\" Name=\"o\" Length=\"1\" Gradient=\"1\" Offset=\"0\" UnitCode=\"1000\" Position=\"0\" StartBit=\"0\" "
        "Description=\"\" Mnemonic=\"\"/>"
        "</Process_Data_Output></Process_Data></IOLinkSlave><!--SW_VERSION = 1.001-->";
    EXPECT_EQ(Read_All(f.file), expected);

    ListEditor again(f.t.ctx, IOLink_Slave_Decl());
    again.Show();
    for (int c = 0; c < kVar.size(); ++c) EXPECT_EQ(again.Grid(0).Text(1, c + 1), kVar[c]) << c;
    EXPECT_EQ(again.Grid(0).Text(2, Var_Name), "a&\"b");
    EXPECT_EQ(again.Grid(2).Text(1, PD_Name), "o");

    // Only the three access texts, exactly, survive reading; the positions are shown as stored.
    Write_All(f.file, "<IOLinkSlave><Variables><row Access=\"read only\"/><row Access=\"Read Only \"/>"
                      "<row Access=\"Write Only\"/><row Index=\"99\"/></Variables><Process_Data><Process_Data_Input/><Process_Data_Output>"
                      "<row Length=\"8\" Position=\"77\" StartBit=\"5\"/></Process_Data_Output></Process_Data></IOLinkSlave>");
    again.Show();
    // The two texts the column does not take are shown empty, and the user is told so.
    EXPECT_EQ(f.t.prompt.Texts(Kind::Warning),
              QStringList{Fill_Text(f.t.ctx.Text(922), {QString("[Variables] "), QString("1"), QString("Access"),
                                                        QString("read only"), QString(), QString("2")})});
    EXPECT_EQ(again.Grid(0).Text(1, Var_Access), "");
    EXPECT_EQ(again.Grid(0).Text(2, Var_Access), "");
    EXPECT_EQ(again.Grid(0).Text(3, Var_Access), "Write Only");
    EXPECT_EQ(again.Grid(0).Text(4, Var_Access), "");
    EXPECT_EQ(again.Grid(0).Text(4, Var_Enable), "");  // a missing attribute: an empty cell
    EXPECT_EQ(again.Grid(2).Text(1, PD_Position), "77");
    EXPECT_EQ(again.Grid(2).Text(1, PD_StartBit), "5");
}

TEST(IOLinkSlave, PackingFollowsLengthsAndEnableBoxes)
{
    Fixture f;
    f.editor.Show();
    f.in.Set_Text(1, PD_Name, "a");
    f.Type(IOLink_PD_Input, 1, PD_Length, "1");
    // The defaults after a Length edit; a Gradient already typed stays.
    EXPECT_EQ(f.in.Text(1, PD_Gradient), "1");
    EXPECT_EQ(f.in.Text(1, PD_Offset), "0");
    EXPECT_EQ(f.in.Text(1, PD_UnitCode), "1000");
    f.in.Set_Text(2, PD_Gradient, "0,25");
    f.Type(IOLink_PD_Input, 2, PD_Length, "8");
    EXPECT_EQ(f.in.Text(2, PD_Gradient), "0,25");
    EXPECT_EQ(f.in.Text(2, PD_UnitCode), "1000");
    f.Type(IOLink_PD_Input, 3, PD_Length, "3");
    f.Type(IOLink_PD_Input, 4, PD_Length, "16");
    EXPECT_EQ(f.Pos(f.in, 1), P("0", "0"));
    EXPECT_EQ(f.Pos(f.in, 2), P("0", "1"));
    EXPECT_EQ(f.Pos(f.in, 3), P("1", "1"));
    EXPECT_EQ(f.Pos(f.in, 4), P("1", "4"));
    EXPECT_EQ(f.Pos(f.out, 1), P("", ""));  // the other grid is not touched

    // Clearing the 8-bit item's box moves the items behind it; the cleared row keeps its cells.
    f.Type(IOLink_PD_Input, 2, PD_Enable, "N");
    EXPECT_EQ(f.Pos(f.in, 2), P("0", "1"));
    EXPECT_EQ(f.Pos(f.in, 3), P("0", "1"));
    EXPECT_EQ(f.Pos(f.in, 4), P("0", "4"));
    // A row without Length ends the listed rows, but the enabled rows below it are still placed;
    // the enable text counts trimmed and upper-cased.
    f.in.Set_Text(6, PD_Length, "2");
    f.in.Set_Text(6, PD_Enable, " y ");
    f.Type(IOLink_PD_Input, 2, PD_Enable, "Y");
    EXPECT_EQ(f.Pos(f.in, 6), P("3", "4"));
    EXPECT_EQ(f.Pos(f.in, 5), P("", ""));
}

TEST(IOLinkSlave, ChecksInOrderWithTheirTexts)
{
    struct Case {
        int table, col;
        QString value, message;
    };
    const QString row = "Error row 1";
    const Case cases[] = {
        {IOLink_PD_Input, PD_Name, " ", row + "!! [Process Data Input] Name Cannot be Empty"},
        {IOLink_PD_Input, PD_Length, "257", row + "!! [Process Data Input] Length must be between 1 and 256"},
        {IOLink_PD_Input, PD_Length, "$10", row + "!! [Process Data Input] Length must be between 1 and 256"},
        {IOLink_PD_Input, PD_Gradient, "x", row + "!! [Process Data Input] Gradient must be a valid float value"},
        {IOLink_PD_Input, PD_Offset, "", row + "!! [Process Data Input] Offset must be a valid integer value"},
        {IOLink_PD_Input, PD_UnitCode, "999", row + "!! [Process Data Input] Unit Code must be between 1000 and 65535"},
        {IOLink_PD_Output, PD_Name, "", row + "!! [Process Data Output] Name Cannot be Empty"},
        {IOLink_PD_Output, PD_Length, "0", row + "!! [Process Data Output] Length must be between 1 and 256"},
        {IOLink_PD_Output, PD_Gradient, "", row + "!! [Process Data Output] Gradient must be a valid float value"},
        {IOLink_PD_Output, PD_Offset, "2147483648", row + "!! [Process Data Output] Offset must be a valid integer value"},
        {IOLink_PD_Output, PD_UnitCode, "65536", row + "!! [Process Data Output] Unit Code must be between 1000 and 65535"},
        {IOLink_Variables, Var_Index, "59", row + "!! [Variables] Index must be between 60 and 65535"},
        {IOLink_Variables, Var_Index, "0x40", row + "!! [Variables] Index must be between 60 and 65535"},
        {IOLink_Variables, Var_Name, "", row + "!! [Variables] Name Cannot be Empty"},
        {IOLink_Variables, Var_Access, " ", row + "!! [Variables] Access Cannot be Empty"},
        {IOLink_Variables, Var_Length, "257", row + "!! [Variables] Length must be between 1 and 256"},
        {IOLink_Variables, Var_Gradient, "1.2.3", row + "!! [Variables] Gradient must be a valid float value"},
        {IOLink_Variables, Var_Offset, "", row + "!! [Variables] Offset must be a valid integer value"},
        {IOLink_Variables, Var_UnitCode, "", row + "!! [Variables] Unit Code must be between 1000 and 65535"},
        {IOLink_Variables, Var_DefaultValue, "2147483648", row + "!! [Variables] Default Value must be a valid integer value"},
        {IOLink_Variables, Var_PositionRead, "3", "Error row 1!! [Variables] Position Read must be between 4 and  1399"},
        {IOLink_Variables, Var_PositionRead, "1400", "Error row 1!! [Variables] Position Read must be between 4 and  1399"},
        {IOLink_Variables, Var_StartBitRead, "", row + "!! [Variables] Start Read Bit Cannot be Empty"},
        {IOLink_Variables, Var_PositionWrite, "-1", "Error row 1!! [Variables] Position Write must be between 1 and 1399"},
        {IOLink_Variables, Var_StartBitWrite, "", row + "!! [Variables] Start Write Bit Cannot be Empty"},
    };
    for (const Case& k : cases) {
        Fixture f;
        f.editor.Show();
        // Input items of 1, 8, 3 and 16 bits take 4 bytes; one output bit takes 1.
        Fill_Row(f.in, 1, Item("a", "1"));
        Fill_Row(f.in, 2, Item("b", "8"));
        Fill_Row(f.in, 3, Item("c", "3"));
        Fill_Row(f.in, 4, Item("d", "16"));
        Fill_Row(f.out, 1, Item("o", "1"));
        Fill_Row(f.var, 1, kVar);
        ASSERT_TRUE(IOLink_Slave_Controllo_dati(f.editor)) << f.t.prompt.Texts().join("|").toStdString();
        f.editor.Grid(k.table).Set_Text(1, k.col, k.value);
        // A later row fails too: only the first failure is told.
        f.var.Set_Text(2, Var_Index, "1");
        EXPECT_FALSE(f.editor.OK()) << k.message.toStdString();
        EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{k.message});
        EXPECT_EQ(Read_All(f.file), "<missing>");
    }
}

TEST(IOLinkSlave, BoundsThatPass)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.in, 1, Item("a", "256"));
    f.in.Set_Text(1, PD_Gradient, "0,5");
    f.in.Set_Text(1, PD_Offset, "-2147483648");
    f.in.Set_Text(1, PD_UnitCode, "65535");
    QStringList v = kVar;
    v[Var_Index - 1] = "65535";
    v[Var_Offset - 1] = "2147483647";
    v[Var_PositionRead - 1] = "1399";
    v[Var_PositionWrite - 1] = "0";  // no enabled output item
    Fill_Row(f.var, 1, v);
    v[Var_PositionRead - 1] = "32";
    v[Var_Enable - 1] = " y";
    Fill_Row(f.var, 2, v);
    // A disabled process-data row takes no bytes; nor does a row below the first empty Length.
    Fill_Row(f.out, 1, Item("x", "256"));
    f.out.Set_Text(1, PD_Enable, "N");
    Fill_Row(f.out, 3, Item("y", "8"));
    f.t.prompt.Yes();  // the rows below the empty Length are not saved: the user agrees
    EXPECT_TRUE(f.editor.OK()) << f.t.prompt.Texts().join("|").toStdString();
}

TEST(IOLinkSlave, MoreProcessDataThanIOLinkCarriesIsRefused)
{
    for (const int table : {int(IOLink_PD_Input), int(IOLink_PD_Output)}) {
        Fixture f;
        f.editor.Show();
        GridModel& g = f.editor.Grid(table);
        Fill_Row(g, 1, Item("a", "256"));
        Fill_Row(g, 2, Item("b", "1"));
        g.Set_Text(2, PD_Enable, "N");
        EXPECT_TRUE(f.editor.OK());
        g.Set_Text(2, PD_Enable, "Y");
        EXPECT_FALSE(f.editor.OK());
        const QString caption = table == IOLink_PD_Input ? "Process Data - Input" : "Process Data - Output";
        EXPECT_EQ(f.t.prompt.Texts(Kind::Error),
                  QStringList{"Error!! [" + caption +
                              "] The enabled items take 33 bytes: IO-Link carries at most 32 bytes of process data in "
                              "each direction"});
    }
}

TEST(IOLinkSlave, DeletePasteAndSaveRepack)
{
    Fixture f;
    Write_All(f.file, "<IOLinkSlave><Variables/><Process_Data><Process_Data_Input>"
                      "<row Enable=\"Y\" Name=\"a\" Length=\"4\" Gradient=\"1\" Offset=\"0\" UnitCode=\"1000\" Position=\"9\" StartBit=\"9\"/>"
                      "<row Enable=\"Y\" Name=\"b\" Length=\"8\" Gradient=\"1\" Offset=\"0\" UnitCode=\"1000\" Position=\"9\" StartBit=\"9\"/>"
                      "<row Enable=\"Y\" Name=\"c\" Length=\"2\" Gradient=\"1\" Offset=\"0\" UnitCode=\"1000\" Position=\"9\" StartBit=\"9\"/>"
                      "</Process_Data_Input><Process_Data_Output/></Process_Data></IOLinkSlave>");
    f.editor.Show();
    EXPECT_EQ(f.Pos(f.in, 1), P("9", "9"));  // shown as stored

    // No keeps everything as it is; Yes deletes and packs the grid again.
    f.in.Set_Current(2, 1);
    f.t.prompt.No("Are you sure to delete the Row number 2");
    f.editor.Delete_Row(IOLink_PD_Input);
    EXPECT_EQ(f.Pos(f.in, 3), P("9", "9"));
    f.t.prompt.Yes("Are you sure to delete the Row number 2");
    f.editor.Delete_Row(IOLink_PD_Input);
    EXPECT_EQ(f.in.Text(2, PD_Name), "c");
    EXPECT_EQ(f.Pos(f.in, 1), P("0", "0"));
    EXPECT_EQ(f.Pos(f.in, 2), P("0", "4"));

    // A pasted row brings its source's positions along; the grid is packed again at once.
    f.in.Set_Current(1, 1);
    f.editor.Copy_Row(IOLink_PD_Input);
    f.in.Set_Current(3, 1);
    f.editor.Paste_Row(IOLink_PD_Input);
    EXPECT_EQ(f.in.Text(3, PD_Name), "a");
    EXPECT_EQ(f.Pos(f.in, 3), P("0", "6"));
    // Insert does not pack (nothing moves in the packing order).
    f.in.Set_Current(1, 1);
    f.editor.Insert_Row(IOLink_PD_Input);
    EXPECT_EQ(f.in.Text(1, PD_Enable), "Y");
    EXPECT_EQ(f.Pos(f.in, 2), P("0", "0"));

    f.t.prompt.Yes("Are you sure to delete the Row number 1");
    f.editor.Delete_Row(IOLink_PD_Input);

    // Positions that no longer fit the items (a hand-edited file) are never saved.
    f.in.Set_Text(1, PD_Position, "5");
    f.in.Set_Text(3, PD_StartBit, "");
    EXPECT_TRUE(f.editor.OK()) << f.t.prompt.Texts().join("|").toStdString();
    const QByteArray rest = "Gradient=\"1\" Offset=\"0\" UnitCode=\"1000\" ";
    EXPECT_TRUE(Read_All(f.file).contains(
        "<Process_Data_Input>"
        "<row Enable=\"Y\" Name=\"a\" Length=\"4\" " + rest + "Position=\"0\" StartBit=\"0\" Description=\"\" Mnemonic=\"\"/>"
        "<row Enable=\"Y\" Name=\"c\" Length=\"2\" " + rest + "Position=\"0\" StartBit=\"4\" Description=\"\" Mnemonic=\"\"/>"
        "<row Enable=\"Y\" Name=\"a\" Length=\"4\" " + rest + "Position=\"0\" StartBit=\"6\" Description=\"\" Mnemonic=\"\"/>"
        "</Process_Data_Input>"));
}

TEST(IOLinkSlave, WindowPagesAndTheGridOfTheRowButtons)
{
    TestContext t;
    t.Open_Project("P");
    TFIOLinkSlave form(t.ctx);
    EXPECT_EQ(form.objectName(), "FIOLinkSlave");
    EXPECT_EQ(form.windowTitle(), "IO-Link Slave Set Access");
    EXPECT_EQ(form.Btn_OK->toolTip(), "Confirm and save the Variables List of IEC61850");
    ASSERT_NE(form.PageControl1, nullptr);
    ASSERT_NE(form.PC_ProcessData, nullptr);
    EXPECT_EQ(form.PC_ProcessData->objectName(), "PC_ProcessData");
    ASSERT_EQ(form.PageControl1->count(), 2);
    EXPECT_EQ(form.PageControl1->tabText(0), "Process Data");
    EXPECT_EQ(form.PageControl1->tabText(1), "Variables");
    EXPECT_EQ(form.PC_ProcessData->tabText(0), "Process Data - Input");
    EXPECT_EQ(form.PC_ProcessData->tabText(1), "Process Data - Output");
    EXPECT_EQ(form.PageControl1->currentIndex(), 0);
    EXPECT_EQ(form.PC_ProcessData->currentIndex(), 0);
    EXPECT_EQ(form.Active_Table(), IOLink_PD_Input);
    EXPECT_EQ(form.ACG_ProcessData_In()->Table_Model()->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(),
              "Insert the Dimension of Process Data");

    // The fixed captions stay on a language change; the others follow it.
    t.ctx.Lang_List.Set(3315, "Prozessdaten");
    form.Set_Lang();
    EXPECT_EQ(form.PageControl1->tabText(0), "Prozessdaten");
    EXPECT_EQ(form.PC_ProcessData->tabText(1), "Process Data - Output");

    form.PC_ProcessData->setCurrentIndex(1);
    EXPECT_EQ(form.Active_Table(), IOLink_PD_Output);
    form.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(form.Active_Table(), IOLink_Variables);
    // Typing a Length through the view packs and fills the defaults.
    form.FormShow();
    form.PageControl1->setCurrentIndex(0);
    GridTableModel* model = form.ACG_ProcessData_Out()->Table_Model();
    ASSERT_TRUE(model->setData(model->Index_Of(1, PD_Length), "5", Qt::EditRole));
    ASSERT_TRUE(model->setData(model->Index_Of(2, PD_Length), "5", Qt::EditRole));
    const GridModel& out = form.Editor().Grid(IOLink_PD_Output);
    EXPECT_EQ(out.Text(2, PD_StartBit), "5");
    EXPECT_EQ(out.Text(2, PD_UnitCode), "1000");
    // The row buttons act on the output grid, the page the user left open.
    form.Editor().Grid(IOLink_PD_Output).Set_Current(1, 1);
    t.prompt.Yes("Are you sure to delete the Row number 1");
    form.Btn_DelRowClick();
    EXPECT_EQ(out.Text(1, PD_StartBit), "0");
    // Reopening keeps the pages as they were.
    form.FormShow();
    EXPECT_EQ(form.Active_Table(), IOLink_PD_Output);
}

TEST(IOLinkSlave, AnEnableTextCountedAsTickedWhileItsBoxShowsUntickedIsTold)
{
    // Hand-edited: "y" and " Y " count as ticked here (the packing gives them places), yet only
    // "Y" ticks the box. "n" is unticked both ways and is not told.
    Fixture f;
    const QString rest = " Length=\"8\" Gradient=\"1\" Offset=\"0\" UnitCode=\"1000\"/>";
    Write_All(f.file, ("<IOLinkSlave><Variables/><Process_Data><Process_Data_Input>"
                       "<row Enable=\"n\" Name=\"a\"" + rest + "<row Enable=\"y\" Name=\"b\"" + rest +
                       "<row Enable=\" Y \" Name=\"c\"" + rest + "<row Enable=\"Y\" Name=\"d\"" + rest +
                       "</Process_Data_Input><Process_Data_Output/></Process_Data></IOLinkSlave>").toUtf8());
    f.editor.Show();
    EXPECT_FALSE(f.in.Checked(2, PD_Enable));
    EXPECT_EQ(f.t.prompt.Texts(Kind::Warning),
              QStringList{Fill_Text(f.t.ctx.Text(3481), {QString("[Process Data - Input] "), QString("2"),
                                                         QString("Enable"), QString("y"), QString("2")})});
    // What the file holds is saved as it stands.
    EXPECT_TRUE(f.editor.OK()) << f.t.prompt.Texts().join("|").toStdString();
    const QByteArray saved = Read_All(f.file);
    EXPECT_TRUE(saved.contains("Enable=\"y\" Name=\"b\"")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("Enable=\" Y \" Name=\"c\" Length=\"8\" Gradient=\"1\" Offset=\"0\" UnitCode=\"1000\" "
                               "Position=\"1\"")) << "row 2 took its place: " << saved.toStdString();
}
