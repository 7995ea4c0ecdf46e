// The slave-list form driven through its controls, headless.
#include "support/TestFiles.h"
#include "common/GridTableModel.h"
#include "common/GridView.h"
#include "lists/PROFINET_Master_Access.h"
#include "lists/PROFINET_Master_List.h"
#include "support/TestContext.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {
using Kind = Prompt::Kind;

// Types a text into a cell as the user does, through the view's item model.
void Type(TFPROFINET_Master_Access& dialog, int row, int col, const QString& text)
{
    // The edit goes through GridTableModel::setData with EditRole, the same path a cell editor
    // commits through, rather than writing the grid directly. ASSERT_TRUE returns only from this
    // helper, so a refused edit records a fatal failure but the calling test goes on.
    GridTableModel* model = dialog.ACG()->Table_Model();
    ASSERT_TRUE(model->setData(model->Index_Of(row, col), text, Qt::EditRole));
}

// One stored row that the tests compare byte for byte after saving. A save that changes nothing
// else must reproduce the attribute order, the quoting and the trailing comment exactly. In grid 0
// the row sits at row 1, and its attributes fill columns 1 to 11 in the order written: Enable in
// 1, the address in 2, Time_Poll in 7, Mnemonic in 11.
const QByteArray kStored =
    "<EtherNetIP_Master_Access><row Enable=\"Y\" IP_Address=\"10.0.0.1\" Start_Input=\"0\" Num_Input=\"4\" "
    "Start_Output=\"0\" Num_Output=\"4\" Time_Poll=\"50\" PROFINET_Name_of_Station=\"pn1\" PROFINET_Num_Input=\"2\" "
    "PROFINET_Num_Output=\"2\" Mnemonic=\"m\"/></EtherNetIP_Master_Access><!--SW_VERSION = 1.108-->";
}  // namespace

// Only texts set at construction are checked here, without show(). Headers and header hints are
// read through the item model's headerData. Column 0 has an empty hint, while column 7's hint must
// equal text 832 as the context returns it.
TEST(ListEditorDialog, TextsHeadersAndHintsComeFromTheTextTable)
{
    TestContext t;
    TFPROFINET_Master_Access dialog(t.ctx);
    EXPECT_EQ(dialog.objectName(), "FPROFINET_Master_Access");
    EXPECT_EQ(dialog.windowTitle(), "Set EtherNet/IP Slaves Access");
    EXPECT_EQ(dialog.L_SW_Desc->text(), "Set EtherNet/IP Slaves Access");
    EXPECT_EQ(dialog.L_SW_Code->text(), t.ctx.state.SW_Code);
    EXPECT_EQ(dialog.Btn_DelRow->text(), "Delete Row");
    EXPECT_EQ(dialog.Btn_PasteRow->toolTip(), "Paste the Copied Fields in the Selected Row");
    EXPECT_EQ(dialog.Btn_OK->toolTip(), "Confirm and save the MQTT Set Topics List");
    GridTableModel* model = dialog.ACG()->Table_Model();
    EXPECT_EQ(model->headerData(8, Qt::Horizontal).toString(), "Name of Station");
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), "");
    EXPECT_EQ(model->headerData(7, Qt::Horizontal, Qt::ToolTipRole).toString(), t.ctx.Text(832));
    EXPECT_EQ(dialog.PageControl1, nullptr);  // one table: the grid is shown directly

    // A language change relabels the window, headers and hints included.
    t.ctx.Lang_List.Set(800, "Sklavenliste");
    t.ctx.Lang_List.Set(822, "Stationsname");
    t.ctx.Lang_List.Set(833, "Hinweis");
    // The replaced entries take effect only when Set_Lang runs. The checks then read header 8 and
    // its hint through the model pointer taken before the change, so that same model must report
    // the new texts.
    dialog.Set_Lang();
    EXPECT_EQ(dialog.windowTitle(), "Sklavenliste");
    EXPECT_EQ(model->headerData(8, Qt::Horizontal).toString(), "Stationsname");
    EXPECT_EQ(model->headerData(8, Qt::Horizontal, Qt::ToolTipRole).toString(), "Hinweis");
}

// kStored is written before the dialog exists, so show() must load it. Row 1 is the first data row
// and row 2 is a fresh row, which shows Enable Y although the file has no second row.
TEST(ListEditorDialog, ShowReadsTheFileAndOkWritesWhatWasTyped)
{
    TestContext t;
    t.Open_Project("P");
    const QString& file = t.ctx.state.Files.File_PROFINET_Master;
    Write_All(file, kStored);
    TFPROFINET_Master_Access dialog(t.ctx);
    dialog.show();
    GridModel& g = dialog.Editor().Grid(0);
    EXPECT_EQ(g.Text(1, 2), "10.0.0.1");
    EXPECT_EQ(g.Text(2, 1), "Y");
    // The Mnemonic is typed with a leading and a trailing space, and the expected file keeps both,
    // so saving stores the text as typed without trimming.
    Type(dialog, 1, 11, " new ");
    Type(dialog, 1, 1, "N");
    // A real click on OK runs the checks and the save, and neither may raise a prompt. The file
    // must equal kStored with only the two edited attributes changed, so the fresh row 2 with its
    // Enable Y is not written at all.
    QTest::mouseClick(dialog.Btn_OK, Qt::LeftButton);
    EXPECT_TRUE(t.prompt.Empty());
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    QByteArray expected = kStored;
    expected.replace("Enable=\"Y\"", "Enable=\"N\"").replace("Mnemonic=\"m\"", "Mnemonic=\" new \"");
    EXPECT_EQ(Read_All(file), expected);
}

TEST(ListEditorDialog, RefusedChecksKeepTheDialogOpenAndTheFile)
{
    TestContext t;
    t.Open_Project("P");
    const QString& file = t.ctx.state.Files.File_PROFINET_Master;
    Write_All(file, kStored);
    TFPROFINET_Master_Access dialog(t.ctx);
    dialog.show();
    // A 0 in column 7 fails a check on row 1. The expected error is the literal "Error row 1"
    // followed directly by text 843, with no separator between them.
    Type(dialog, 1, 7, "0");
    QTest::mouseClick(dialog.Btn_OK, Qt::LeftButton);
    EXPECT_EQ(t.prompt.Texts(Kind::Error), QStringList{"Error row 1" + t.ctx.Text(843)});
    // After a refused OK the dialog stays visible and the file keeps its bytes. The grid also
    // keeps the rejected value, so the user can correct it in place.
    EXPECT_FALSE(dialog.isHidden());
    EXPECT_EQ(Read_All(file), kStored);
    EXPECT_EQ(dialog.Editor().Grid(0).Text(1, 7), "0");  // the table keeps what was typed
}

TEST(ListEditorDialog, CancelAndEscLeaveTheFileAndTheNextShowingStartsFromIt)
{
    TestContext t;
    t.Open_Project("P");
    const QString& file = t.ctx.state.Files.File_PROFINET_Master;
    Write_All(file, kStored);
    TFPROFINET_Master_Access dialog(t.ctx);
    dialog.show();
    Type(dialog, 1, 2, "10.0.0.99");
    // Row 3 is a fresh row, and text typed into it must not survive Cancel either.
    Type(dialog, 3, 2, "10.0.0.3");
    // Cancel ends the dialog Rejected and writes nothing.
    QTest::mouseClick(dialog.Btn_Cancel, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    EXPECT_EQ(Read_All(file), kStored);
    // Showing the dialog again reloads it from the file. The edits made before Cancel are gone:
    // row 1 is back to the stored address and row 3 is empty again.
    dialog.show();
    EXPECT_EQ(dialog.Editor().Grid(0).Text(1, 2), "10.0.0.1");
    EXPECT_EQ(dialog.Editor().Grid(0).Text(3, 2), "");
    Type(dialog, 1, 2, "10.0.0.98");
    // Escape is sent to the dialog itself. It hides the dialog like Cancel, writes nothing and
    // raises no prompt, even with an unsaved edit in the grid.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isHidden());
    EXPECT_EQ(Read_All(file), kStored);
    EXPECT_TRUE(t.prompt.Empty());
}

TEST(ListEditorDialog, RowButtonsActOnTheCurrentRow)
{
    TestContext t;
    t.Open_Project("P");
    // No file is written first, so the grid starts with fresh rows only. The row buttons act on
    // the row of the view's current index, which is set before each click.
    TFPROFINET_Master_Access dialog(t.ctx);
    dialog.show();
    Type(dialog, 1, 2, "10.0.0.1");
    Type(dialog, 2, 2, "10.0.0.2");
    dialog.ACG()->setCurrentIndex(dialog.ACG()->Table_Model()->Index_Of(1, 2));
    QTest::mouseClick(dialog.Btn_CopyRow, Qt::LeftButton);
    dialog.ACG()->setCurrentIndex(dialog.ACG()->Table_Model()->Index_Of(2, 2));
    // Before each button that asks for confirmation, the expected question is registered with the
    // answer Yes. Paste asks text 900, and delete asks text 850 with the row number appended.
    t.prompt.Yes(t.ctx.Text(900));
    QTest::mouseClick(dialog.Btn_PasteRow, Qt::LeftButton);
    EXPECT_EQ(dialog.Editor().Grid(0).Text(2, 2), "10.0.0.1");
    t.prompt.Yes(t.ctx.Text(850) + "2");
    QTest::mouseClick(dialog.Btn_DelRow, Qt::LeftButton);
    EXPECT_EQ(dialog.Editor().Grid(0).Text(2, 2), "");
    dialog.ACG()->setCurrentIndex(dialog.ACG()->Table_Model()->Index_Of(1, 2));
    // Insert with row 1 current puts a fresh row at row 1 and pushes the old row 1 down to row 2.
    // The new row 1 shows Enable Y like any fresh row.
    QTest::mouseClick(dialog.Btn_InsRow, Qt::LeftButton);
    EXPECT_EQ(dialog.Editor().Grid(0).Text(2, 2), "10.0.0.1");
    EXPECT_EQ(dialog.Editor().Grid(0).Text(1, 1), "Y");
}

TEST(ListEditorDialog, NestedTabsPickTheTableOfTheRowButtons)
{
    TestContext t;
    t.Open_Project("P");
    // The built-in declaration is copied and reshaped into three tables that differ only in id and
    // section path. Because of this, the saved file shows which table a row was written from.
    ListEditorDecl d = PROFINET_Master_Decl();
    d.instance = "FNested";
    ListTable vars = d.tables[0];
    vars.id = "Vars";
    vars.section = {"Variables"};
    ListTable in = vars, out = vars;
    in.id = "In";
    in.section = {"Process_Data", "Process_Data_Input"};
    out.id = "Out";
    out.section = {"Process_Data", "Process_Data_Output"};
    // The table indexes are 0 Vars, 1 In and 2 Out, and the pages below refer to the tables by
    // these indexes.
    d.tables = {vars, in, out};
    // Pages in another order than the tables: process data first, with two fixed-text tabs.
    d.pages = {ListPage{815, -1, {ListPage{"Process Data - Input", 1, {}}, ListPage{"Process Data - Output", 2, {}}}},
               ListPage{816, 0, {}}};
    // The dialog is built from the declaration directly. With several pages it creates
    // PageControl1: outer tab 0 holds a nested QTabWidget for tables 1 and 2, and outer tab 1
    // shows table 0.
    ListEditorDialog dialog(t.ctx, d);
    dialog.show();
    ASSERT_NE(dialog.PageControl1, nullptr);
    // The outer tabs are labelled from the numbered texts in the pages, and the expected strings
    // are what the test context returns for those numbers. The inner tabs keep their fixed
    // strings.
    EXPECT_EQ(dialog.PageControl1->tabText(0), "Enable");
    EXPECT_EQ(dialog.PageControl1->tabText(1), "IP Address");
    auto* inner = qobject_cast<QTabWidget*>(dialog.PageControl1->widget(0));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->tabText(1), "Process Data - Output");

    // Active_Table maps the visible page to a table index. On opening, the first outer tab and its
    // first inner tab give table 1, so page order, not table order, decides where the form opens.
    EXPECT_EQ(dialog.Active_Table(), 1);
    inner->setCurrentIndex(1);
    EXPECT_EQ(dialog.Active_Table(), 2);
    // Switching the outer tab to its second page gives table 0, whatever the inner tab shows.
    dialog.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(dialog.Active_Table(), 0);
    // Show_Table works in the other direction: it brings up the pages that show the given table.
    dialog.Show_Table(1);
    EXPECT_EQ(dialog.Active_Table(), 1);

    // Insert acts on the active table only.
    dialog.Editor().Grid(1).Set_Current(1, 2);
    // Insert with table 1 active acts only on grid 1. The address is then typed into the new row
    // 1, and the editor's OK saves without going through the dialog.
    QTest::mouseClick(dialog.Btn_InsRow, Qt::LeftButton);
    dialog.Editor().Grid(1).Set_Text(1, 2, "10.1.1.1");
    EXPECT_TRUE(dialog.Editor().OK());
    // Variables is written first, as an empty element, although its page comes second, so the file
    // follows table order and not page order.
    EXPECT_TRUE(Read_All(t.ctx.state.Files.File_PROFINET_Master)
                    .startsWith("<EtherNetIP_Master_Access><Variables/><Process_Data><Process_Data_Input><row "
                                "Enable=\"Y\" IP_Address=\"10.1.1.1\""));
}
