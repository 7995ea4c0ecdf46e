// The network editor driven through its controls, headless, with the catalog and module
// dialogs of the window set behind it.
#include "common/GridTableModel.h"
#include "common/GridView.h"
#include "common/TypingRule.h"
#include "profinet/PROFINETCatLoad.h"
#include "profinet/PROFINETCatalog.h"
#include "profinet/PROFINET_Catalog.h"
#include "profinet/PROFINET_GSDML_Decode.h"
#include "profinet/PROFINET_Modules_Def.h"
#include "profinet/PROFINET_Network_Access.h"
#include "profinet/PROFINET_Network_Project.h"
#include "support/LayoutCheck.h"
#include "support/ModalCloser.h"
#include "support/PnWindows.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

namespace {
using Kind = Prompt::Kind;

const QString& kAlpha = kPnAlpha;

QString Fixture(const QString& name) { return Pn_Fixture(name); }

// The program's windows of the PROFINET step below one parent, with a loaded catalog.
struct Step : PnWindows {
    const QString& file = t.ctx.state.Files.File_PROFINET_Master_Network;

    void Type_Name(const QString& text)
    {
        net->E_Dev_DevProp_NameStation->setText(text);
        net->E_Dev_DevProp_NameStationExit();
    }
    void Type_Address(const QString& text)
    {
        net->E_Dev_DevProp_IPAddress->setText(text);
        net->E_Dev_DevProp_IPAddressExit();
    }
    void Pick(QComboBox* box, int index)
    {
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    TPROFINET_Device& Device(int p) { return net->List_PROFINET_Device.at(size_t(p)); }
    // The shown editor with one device at 10.0.0.1, saved by OK: the bytes of the file saved.
    QByteArray Saved_Alpha()
    {
        net->show();
        Add("Alpha Station");
        Type_Address("10.0.0.1");
        net->Btn_OK->click();
        return Read_All(file);
    }
};

void Edit(GridView* view, int row, int col, const QString& text)
{
    GridTableModel* model = view->Table_Model();
    ASSERT_TRUE(model->setData(model->Index_Of(row, col), text, Qt::EditRole));
}
}  // namespace

TEST(NetworkDialog, WithoutANetworkFileTheGridHasOneEmptyRowAndNoDevice)
{
    Step s;
    s.net->show();
    const GridModel& g = s.net->Editor.ACG_ListDevice;
    EXPECT_EQ(g.Row_Count(), 2);
    for (int c = 0; c < 6; ++c) EXPECT_EQ(g.Text(1, c), "");
    EXPECT_EQ(g.Text(0, 0), "Device #");
    EXPECT_TRUE(s.net->E_Dev_DevProp_NameStation->text().isEmpty());
    EXPECT_EQ(s.net->CB_Dev_CycTime_Update->count(), 0);
    EXPECT_EQ(s.net->CB_Dev_CycTime_Answer->count(), 253);
    EXPECT_EQ(s.net->CB_Dev_CycTime_Answer->itemText(0), "3");
    EXPECT_EQ(s.net->windowTitle(), "PROFINET Network Access");
    // Nothing selected: the buttons say so.
    s.net->Btn_Delete_Device->click();
    s.net->Btn_Modules->click();
    EXPECT_EQ(s.t.prompt.Texts(Kind::Error), (QStringList{s.t.ctx.Text(1128), s.t.ctx.Text(1130)}));
}

TEST(NetworkDialog, BuildsANetworkFromTheCatalogAndWritesTheGoldenFile)
{
    Step s;
    s.net->show();
    s.Add("Alpha Station");
    ASSERT_EQ(s.net->List_PROFINET_Device.size(), 1u);
    EXPECT_TRUE(s.t.prompt.Empty()) << s.t.prompt.Texts().join("|").toStdString();
    // The copy in the project's GSDML folder is what the device is built from.
    EXPECT_EQ(Read_All(s.project + "/GSDML/" + kAlpha), Read_All(Fixture(kAlpha)));
    const GridModel& g = s.net->Editor.ACG_ListDevice;
    EXPECT_EQ(g.Text(1, 0), "0");
    EXPECT_EQ(g.Text(1, 1), "Pndlg Test");
    EXPECT_EQ(g.Text(1, 2), "I/O");
    EXPECT_EQ(g.Text(1, 3), "Alpha");
    EXPECT_EQ(g.Text(1, 4), kAlpha);
    EXPECT_EQ(s.net->E_Dev_DevProp_NameStation->text(), "alpha-station");
    EXPECT_EQ(s.net->CB_Dev_CycTime_Update->count(), 6);

    s.Type_Name("plc-alpha-1");
    s.Type_Address(" 192.168.001.020");
    EXPECT_EQ(s.net->E_Dev_DevProp_IPAddress->text(), "192.168.1.20");
    s.net->CB_Dev_DevProp_Reset_Data->click();
    s.Pick(s.net->CB_Dev_CycTime_Update, 1);   // 2 ms
    s.Pick(s.net->CB_Dev_CycTime_Answer, 7);   // factor 10
    EXPECT_EQ(s.net->L_Dev_CycTime_Answer_Real->text(), "20 ms");

    On_Next_Modal([&s](QDialog& d) {
        ASSERT_EQ(&d, s.mod);
        Edit(s.mod->ASG_SlotModule, 4, SC_Module, "Mixed (MX-1)");
        Edit(s.mod->ASG_SlotModule, 4, SC_Mnemonic, "channel");
        Edit(s.mod->ASG_SlotModule, 5, SC_Map_Only_Data, "Y");
        s.mod->Grid.Slot_Cell_Clicked(4, 0);
        Edit(s.mod->ASG_ModProp, 2, PC_Value, "On (2)");
        Edit(s.mod->ASG_ModProp, 3, PC_Value, "100");
        Edit(s.mod->ASG_ModProp, 3, PC_Mnemonic, "lvl");
        s.mod->Btn_OK->click();
    });
    s.net->Btn_Modules->click();
    ASSERT_TRUE(s.Device(0).SlotList[2].Selected_Module);

    s.net->Btn_OK->click();
    EXPECT_TRUE(s.t.prompt.Empty()) << s.t.prompt.Texts().join("|").toStdString();
    EXPECT_EQ(s.net->result(), int(QDialog::Accepted));
    EXPECT_EQ(Read_All(s.file), Read_All(Fixture("PROFINET_Master_Network.golden.xml")));

    // Opened again, the editor shows what the file holds.
    s.net->show();
    ASSERT_EQ(s.net->List_PROFINET_Device.size(), 1u);
    EXPECT_EQ(s.net->E_Dev_DevProp_NameStation->text(), "plc-alpha-1");
    EXPECT_EQ(s.Device(0).SlotList[2].SubSlotList[0].ParametersList[0].Parameters_List[1].FValue, "100");
}

namespace {
// How the user comes to the access point that OK then adds: a click on a node, then keys.
struct Choice {
    const char* how;
    const char* clicked;   // node name (the file name in brackets follows)
    std::vector<int> keys;  // keys pressed in the tree afterwards
    const char* typed;      // then typed in the tree (the tree jumps to the node whose text starts so)
    bool ctrlClickAgain;    // then the clicked node clicked again with Ctrl (unselects it)
    const char* added;      // the access point (its ID) the network gets; empty: none, OK is off
    const char* name;       // the added device's name
};

const Choice kChoices[] = {
    {"a click", "Alpha Station", {}, "", false, "DAP_A", "Alpha Station"},
    {"Down", "Alpha Station", {Qt::Key_Down}, "", false, "DAP_D", "Alpha Plus"},
    {"Up", "Alpha Plus", {Qt::Key_Up}, "", false, "DAP_A", "Alpha Station"},
    {"Down out of a category", "Alpha Station", {Qt::Key_Down, Qt::Key_Down}, "", false, "DAP_C", "Alpha Remote"},
    {"End", "Alpha Station", {Qt::Key_End}, "", false, "DAP_B", "Alpha Compact"},
    {"type-ahead", "Alpha Station", {}, "Alpha C", false, "DAP_B", "Alpha Compact"},
    {"Up onto a category", "Alpha Station", {Qt::Key_Up}, "", false, "", ""},
    {"Ctrl+click unselects", "Alpha Plus", {}, "", true, "", ""},
};

QPoint Centre_Of(QTreeWidget* tree, QTreeWidgetItem* item) { return tree->visualItemRect(item).center(); }
}  // namespace

// What is highlighted in the catalog when OK is pressed is what the network gets, whether the
// user clicked it or moved there with the keyboard.
TEST(NetworkDialog, TheCatalogAddsTheAccessPointHighlightedAtOk)
{
    for (const Choice& c : kChoices) {
        SCOPED_TRACE(c.how);
        Step s;
        s.net->show();
        bool okWasOn = false;
        On_Next_Modal([&](QDialog&) {
            QTreeWidget* tree = s.cat->TW_Catalog;
            QTreeWidgetItem* item = s.cat->Find_Item(QString(c.clicked) + " (" + kAlpha + ")");
            ASSERT_TRUE(item);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, Centre_Of(tree, item));
            ASSERT_EQ(tree->currentItem(), item);
            for (int key : c.keys) QTest::keyClick(tree, Qt::Key(key));
            if (*c.typed) QTest::keyClicks(tree, c.typed);
            if (c.ctrlClickAgain) QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier, Centre_Of(tree, item));
            okWasOn = s.cat->Btn_OK->isEnabled();
            s.cat->Btn_OK->click();
            if (s.cat->isVisible()) s.cat->Btn_Cancel->click();
        });
        s.net->Btn_Add_Catalog->click();
        EXPECT_EQ(okWasOn, *c.added != 0);
        if (!*c.added) {
            EXPECT_TRUE(s.net->List_PROFINET_Device.empty());
            continue;
        }
        ASSERT_EQ(s.net->List_PROFINET_Device.size(), 1u);
        EXPECT_EQ(s.Device(0).FDeviceAccessPointID, c.added);
        EXPECT_EQ(s.Device(0).FDeviceName, c.name);
    }
}

// Two access points of one description under one name read apart in the tree (by their IDs),
// With the keyboard alone: the catalog opens with the focus in the tree, so that typing the start
// of a name highlights it at once, and Tab leads from the tree to OK (the buttons in the order they
// are drawn), where Space adds the highlighted access point.
TEST(NetworkDialog, TheCatalogIsUsableFromTheKeyboardAlone)
{
    Step s;
    s.net->show();
    QWidget* focusAtOpening = nullptr;
    QWidget* afterTab = nullptr;
    QWidget* afterTwoTabs = nullptr;
    On_Next_Modal([&](QDialog& dialog) {
        focusAtOpening = dialog.focusWidget();
        ASSERT_TRUE(focusAtOpening);
        QTest::keyClicks(focusAtOpening, "Alpha C");
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        afterTab = dialog.focusWidget();
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        afterTwoTabs = dialog.focusWidget();
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Space);
    });
    s.net->Btn_Add_Catalog->click();
    EXPECT_EQ(focusAtOpening, s.cat->TW_Catalog);
    EXPECT_EQ(afterTab, s.cat->Btn_OK);
    EXPECT_EQ(afterTwoTabs, s.cat->Btn_Cancel);
    ASSERT_EQ(s.net->List_PROFINET_Device.size(), 1u);
    EXPECT_EQ(s.Device(0).FDeviceAccessPointID, "DAP_B");
    EXPECT_EQ(s.Device(0).FDeviceName, "Alpha Compact");
}

// and the one moved to with the keyboard is the one added.
TEST(NetworkDialog, TwoAccessPointsOfOneNameAreToldApartAndTheHighlightedOneIsAdded)
{
    Step s;
    QByteArray twin = Read_All(Fixture(kAlpha));
    twin.replace("Value=\"Alpha Plus\"", "Value=\"Alpha Station\"");
    Write_All(QDir(s.t.ctx.state.Catalog_Dir).filePath(kAlpha), twin);
    s.catalog = Load_Catalog(s.t.ctx.state.Catalog_Dir, 1);
    s.net->show();
    On_Next_Modal([&](QDialog&) {
        QTreeWidget* tree = s.cat->TW_Catalog;
        QTreeWidgetItem* first = s.cat->Find_Item("Alpha Station [DAP_A] (" + kAlpha + ")");
        QTreeWidgetItem* second = s.cat->Find_Item("Alpha Station [DAP_D] (" + kAlpha + ")");
        ASSERT_TRUE(first && second);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, Centre_Of(tree, first));
        QTest::keyClick(tree, Qt::Key_Down);
        EXPECT_EQ(tree->currentItem(), second);
        s.cat->Btn_OK->click();
    });
    s.net->Btn_Add_Catalog->click();
    ASSERT_EQ(s.net->List_PROFINET_Device.size(), 1u);
    EXPECT_EQ(s.Device(0).FDeviceAccessPointID, "DAP_D");
    EXPECT_EQ(s.Device(0).FDeviceName, "Alpha Station");
}

TEST(NetworkDialog, CancelLeavesTheFileAndTheNextOpeningShowsItsDevicesOnly)
{
    Step s;
    const QByteArray saved = s.Saved_Alpha();
    s.net->show();
    s.Add("Alpha Remote");
    s.Type_Name("other");
    s.net->Btn_Cancel->click();
    EXPECT_EQ(s.net->result(), int(QDialog::Rejected));
    EXPECT_EQ(Read_All(s.file), saved);
    s.net->show();
    ASSERT_EQ(s.net->List_PROFINET_Device.size(), 1u);
    EXPECT_EQ(s.Device(0).FDeviceName, "Alpha Station");
}

TEST(NetworkDialog, TenDevicesAtMost)
{
    Step s;
    s.net->show();
    for (int i = 0; i < 10; ++i) s.Add("Alpha Remote");
    EXPECT_EQ(s.net->List_PROFINET_Device.size(), 10u);
    EXPECT_TRUE(s.t.prompt.Empty());
    // The eleventh is refused before the catalog opens (no modal dialog is answered here).
    s.net->Btn_Add_Catalog->click();
    EXPECT_EQ(s.t.prompt.Texts(Kind::Error), QStringList{s.t.ctx.Text(1129)});
    EXPECT_EQ(s.net->List_PROFINET_Device.size(), 10u);
    // With nine, the catalog opens again; closing it with Cancel adds nothing.
    s.net->Btn_Delete_Device->click();
    s.Add("");
    EXPECT_EQ(s.net->List_PROFINET_Device.size(), 9u);
}

TEST(NetworkDialog, NameOfStationAndAddressAreCheckedWhenLeft)
{
    Step s;
    s.net->show();
    s.Add("Alpha Remote");
    s.Type_Name(QString(31, 'a'));
    EXPECT_EQ(s.Device(0).FNameOfStation, QString(31, 'a'));
    s.Type_Name(QString(32, 'b'));
    EXPECT_EQ(s.t.prompt.Texts(Kind::Error), QStringList{s.t.ctx.Text(1131)});
    EXPECT_EQ(s.Device(0).FNameOfStation, QString(31, 'a'));
    s.t.prompt.Clear_Messages();
    s.Type_Address("192.168.1.256");
    EXPECT_EQ(s.t.prompt.Texts(Kind::Error), QStringList{s.t.ctx.Text(1132)});
    EXPECT_EQ(s.Device(0).FIPAddress, "");
    // OK takes what is still typed and refuses it the same way, writing nothing.
    s.t.prompt.Clear_Messages();
    s.net->Btn_OK->click();
    EXPECT_EQ(s.t.prompt.Texts(Kind::Error), QStringList{s.t.ctx.Text(1131)});
    EXPECT_FALSE(QFile::exists(s.file));
}

TEST(NetworkDialog, OkChecksEveryDeviceAndSelectsTheOneThatFails)
{
    Step s;
    s.net->show();
    s.Add("Alpha Remote");
    s.Type_Address("10.0.0.1");
    // This access point's name of station in its description has 40 characters: the device is
    // offered it cut to the 31 that OK takes.
    s.Add("Alpha Compact");
    EXPECT_EQ(s.Device(1).FNameOfStation, "alpha-compact-with-a-name-longe");
    s.net->Editor.Select(0);
    s.net->Btn_OK->click();
    EXPECT_EQ(s.t.prompt.Texts(Kind::Error), QStringList{s.t.ctx.Text(1132)});  // no address yet
    EXPECT_EQ(s.net->Editor.Selected(), 1);
    EXPECT_EQ(s.net->E_Dev_DevProp_NameStation->text(), s.Device(1).FNameOfStation);
    EXPECT_FALSE(QFile::exists(s.file));
    s.t.prompt.Clear_Messages();
    s.Type_Address("10.0.0.2");
    s.net->Btn_OK->click();
    EXPECT_EQ(s.net->result(), int(QDialog::Accepted));
    EXPECT_TRUE(QFile::exists(s.file));
}

TEST(NetworkDialog, UpdateAndAnswerTimeLimitsAndRefusedChoicesSnapBack)
{
    Step s;
    s.net->show();
    s.Add("Alpha Station");  // minimum device interval 2 ms; update times 1, 2, 4, 8, 16, 32 ms
    TPROFINET_Device& d = s.Device(0);
    // A new device shows and stores the first update time it supports: 2 ms, 64 units.
    EXPECT_EQ(s.net->CB_Dev_CycTime_Update->currentText(), "2");
    EXPECT_EQ(d.FSendClock * d.FReductionRadio, 64);
    s.Pick(s.net->CB_Dev_CycTime_Update, 0);
    EXPECT_EQ(s.t.prompt.Texts(Kind::Error), QStringList{s.t.ctx.Text(1133) + "2"});
    // Refused: the list goes back to the 2 ms the device keeps.
    EXPECT_EQ(s.net->CB_Dev_CycTime_Update->currentText(), "2");
    EXPECT_EQ(d.FSendClock * d.FReductionRadio, 64);

    // 32 ms x 60 = 1920 ms is the limit; x 61 is refused and the list shows 60 again.
    s.t.prompt.Clear_Messages();
    s.Pick(s.net->CB_Dev_CycTime_Update, 5);
    s.Pick(s.net->CB_Dev_CycTime_Answer, 57);
    EXPECT_TRUE(s.t.prompt.Empty());
    EXPECT_EQ(d.FAnswerTime, 57);
    EXPECT_EQ(s.net->L_Dev_CycTime_Answer_Real->text(), "1920 ms");
    s.Pick(s.net->CB_Dev_CycTime_Answer, 58);
    EXPECT_EQ(s.t.prompt.Texts(Kind::Error), QStringList{s.t.ctx.Text(1135)});
    EXPECT_EQ(d.FAnswerTime, 57);
    EXPECT_EQ(s.net->CB_Dev_CycTime_Answer->currentIndex(), 57);

    // A longer update time with a large factor: stored, but the answer time is refused.
    s.t.prompt.Clear_Messages();
    s.Pick(s.net->CB_Dev_CycTime_Update, 3);   // 8 ms
    s.Pick(s.net->CB_Dev_CycTime_Answer, 200);  // x 203 = 1624 ms
    EXPECT_TRUE(s.t.prompt.Empty());
    s.Pick(s.net->CB_Dev_CycTime_Update, 4);   // 16 ms x 203 = 3248 ms
    EXPECT_EQ(s.t.prompt.Texts(Kind::Error), QStringList{s.t.ctx.Text(1134)});
    EXPECT_EQ(d.FUpdateTime, 4);
    EXPECT_EQ(d.FAnswerTime, 200);
    EXPECT_EQ(s.net->L_Dev_CycTime_Answer_Real->text(), "3248 ms");
}

TEST(NetworkDialog, RemovingSelectsTheRowAboveOrClearsTheProperties)
{
    Step s;
    s.net->show();
    s.Add("Alpha Station");
    s.Add("Alpha Remote");
    EXPECT_EQ(s.net->Editor.Selected(), 1);
    s.net->Btn_Delete_Device->click();
    ASSERT_EQ(s.net->List_PROFINET_Device.size(), 1u);
    EXPECT_EQ(s.net->Editor.Selected(), 0);
    EXPECT_EQ(s.net->E_Dev_DevProp_NameStation->text(), "alpha-station");
    s.net->Btn_Delete_Device->click();
    EXPECT_TRUE(s.net->List_PROFINET_Device.empty());
    EXPECT_TRUE(s.net->E_Dev_DevProp_NameStation->text().isEmpty());
    EXPECT_EQ(s.net->Editor.ACG_ListDevice.Row_Count(), 2);
    // The description copy stays in the project.
    EXPECT_TRUE(QFile::exists(s.project + "/GSDML/" + kAlpha));
    EXPECT_TRUE(s.t.prompt.Empty());
}

TEST(NetworkDialog, ACopyThatFailsIsReportedAndAddsNothing)
{
    Step s;
    // A file stands where the project's GSDML folder would be.
    Write_All(s.project + "/GSDML", "not a folder");
    s.net->show();
    s.Add("Alpha Station");
    ASSERT_EQ(s.t.prompt.Count(Kind::Error), 1);
    EXPECT_TRUE(s.t.prompt.Texts(Kind::Error)[0].startsWith(s.t.ctx.Text(1147)));
    EXPECT_TRUE(s.net->List_PROFINET_Device.empty());
}

TEST(NetworkDialog, DevicesLeftOutAndUnreadableFilesAreToldAndNotOverwrittenSilently)
{
    Step s;
    s.net->show();
    s.Add("Alpha Station");
    s.Type_Address("10.0.0.1");
    s.Add("Alpha Remote");
    s.Type_Address("10.0.0.2");
    s.net->Btn_OK->click();
    // The second device's description now names a file that is not in the project.
    QByteArray file = Read_All(s.file);
    const int second = file.indexOf("<Device ", file.indexOf("<Device ") + 1);
    file.replace(file.indexOf(kAlpha.toUtf8(), second), kAlpha.size(), "GSDML-gone.xml");
    Write_All(s.file, file);
    s.net->show();
    ASSERT_EQ(s.t.prompt.Count(Kind::Warning), 1);
    const QString warning = s.t.prompt.Texts(Kind::Warning)[0];
    EXPECT_TRUE(warning.startsWith(Fill_Text(s.t.ctx.Text(1143), {QString("1"), QString("Alpha Remote"), QString("GSDML-gone.xml")})))
        << warning.toStdString();
    EXPECT_TRUE(warning.endsWith(s.t.ctx.Text(1146)));
    EXPECT_EQ(s.net->List_PROFINET_Device.size(), 1u);

    // A file that is not well-formed: told at opening, replaced only after Yes.
    const QByteArray broken = "<PROFINET_Master_Network><Network>";
    Write_All(s.file, broken);
    s.t.prompt.Clear_Messages();
    s.net->Btn_Cancel->click();
    s.net->show();
    ASSERT_EQ(s.t.prompt.Count(Kind::Warning), 1);
    EXPECT_TRUE(s.t.prompt.Texts(Kind::Warning)[0].startsWith("Error! The network file cannot be read ("));
    s.t.prompt.No(s.t.ctx.Text(1141));
    s.net->Btn_OK->click();
    EXPECT_EQ(Read_All(s.file), broken);
    s.t.prompt.Yes(s.t.ctx.Text(1141));
    s.net->Btn_OK->click();
    EXPECT_EQ(s.net->result(), int(QDialog::Accepted));
    EXPECT_NE(Read_All(s.file), broken);
}

// An element of the network that names no description (a note added by hand, a device whose
// GSDML_FileName was emptied) is said to name none: no description "" is missing. It is left out,
// and keeps its place in the file as its number; what is told of a device after it names that
// device by the number the grid's "Device #" column shows it under.
TEST(NetworkDialog, AnElementThatNamesNoDescriptionIsSaidToNameNone)
{
    Step s;
    QByteArray file = s.Saved_Alpha();
    file.replace("<Network>", "<Network><Comment>old gateway</Comment>");
    const int at = int(file.indexOf("UpdateTime=\"")) + 12;
    ASSERT_GE(at, 12);
    file.replace(at, file.indexOf('"', at) - at, "soon");
    Write_All(s.file, file);
    s.net->show();
    ASSERT_GE(s.t.prompt.Count(Kind::Warning), 1);
    const QString warning = s.t.prompt.Texts(Kind::Warning)[0];
    EXPECT_TRUE(warning.startsWith(Fill_Text(s.t.ctx.Text(3860), {QString("0"), QString()}))) << warning.toStdString();
    EXPECT_FALSE(warning.contains("\"\"")) << warning.toStdString();
    ASSERT_EQ(s.net->List_PROFINET_Device.size(), 1u);
    EXPECT_EQ(s.Device(0).FDeviceName, "Alpha Station");
    const QString shown = s.net->Editor.ACG_ListDevice.Text(1, 0);
    EXPECT_EQ(shown, "0");
    EXPECT_TRUE(warning.contains(Fill_Text(s.t.ctx.Text(1145), {shown, QString("Alpha Station"), QString("UpdateTime")})))
        << warning.toStdString();
}

// A name of station of 100,000 characters, as a hand-edited file may hold: the editor opens it
// without laying out the whole of it, keeps it whole while the user leaves it alone (Cancel leaves
// the file as it was) and takes what the user types over it.
TEST(NetworkDialog, ALongNameOfStationIsKeptWholeWithoutBeingLaidOut)
{
    Step s;
    QByteArray file = s.Saved_Alpha();
    const QByteArray name = "st-" + QByteArray(99990, 'n') + "-end";
    const int at = int(file.indexOf("NameOfStation=\"")) + 15;
    ASSERT_GE(at, 15);
    file.replace(at, file.indexOf('"', at) - at, name);
    Write_All(s.file, file);
    s.net->show();
    QLineEdit* edit = s.net->E_Dev_DevProp_NameStation;
    ASSERT_EQ(s.net->Editor.Selected(), 0);
    EXPECT_EQ(Whole_Text(edit), QString::fromLatin1(name));
    EXPECT_LE(edit->text().size(), 4097);
    s.net->Btn_OK->click();  // a name no device can take
    EXPECT_TRUE(s.t.prompt.Texts(Kind::Error).contains(s.t.ctx.Text(1131)));
    EXPECT_EQ(s.Device(0).FNameOfStation, QString::fromLatin1(name));
    s.net->Btn_Cancel->click();
    EXPECT_EQ(Read_All(s.file), file);

    s.net->show();
    s.t.prompt.Clear_Messages();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "io-a");
    s.net->Btn_OK->click();
    EXPECT_EQ(s.net->result(), int(QDialog::Accepted)) << s.t.prompt.Texts().join('|').toStdString();
    EXPECT_TRUE(Read_All(s.file).contains("NameOfStation=\"io-a\""));
}

TEST(NetworkDialog, EveryTextOfThePROFINETDialogsIsBuiltIn)
{
    const std::pair<int, int> blocks[] = {{1100, 1149}, {1200, 1226}, {1300, 1309}};
    for (const auto& [first, last] : blocks)
        for (int n = first; n <= last; ++n) EXPECT_TRUE(Has_Builtin_Text(n)) << n;
}

// At the machine's default font, with a device shown, no text of the editor is cut and no two of
// the device properties overlap; the answer time carries its unit.
TEST(NetworkDialog, NoLabelIsCutAndNoPropertyOverlaps)
{
    Step s;
    s.net->show();
    s.Add("Alpha Station");
    ASSERT_EQ(s.net->List_PROFINET_Device.size(), 1u);
    s.Pick(s.net->CB_Dev_CycTime_Answer, 60);  // the longest answer texts
    const QStringList cut = Cut_Texts(s.net);
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
    const QStringList overlaps = Overlapping_Controls(s.net->P_Device_Properties);
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join('\n').toStdString();
    EXPECT_TRUE(s.net->L_Dev_CycTime_Answer_Real->text().endsWith(" ms"));
}

// A full network (ten devices, the most it takes) shows every row at once in the dialog as it
// first opens: adding the tenth scrolls no row out of sight.
TEST(NetworkDialog, TenDevicesShowWithoutScrolling)
{
    Step s;
    s.net->show();
    for (int i = 0; i < NetLimits::kMaxDevices; ++i) s.Add("Alpha Station");
    ASSERT_EQ(s.net->List_PROFINET_Device.size(), size_t(NetLimits::kMaxDevices));
    QCoreApplication::processEvents();
    GridView* grid = s.net->ACG_ListDevice;
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0);
    const QRect viewport = grid->viewport()->rect();
    for (int row = 1; row <= NetLimits::kMaxDevices; ++row) {
        const QRect cell = grid->visualRect(grid->Table_Model()->Index_Of(row, 0));
        EXPECT_TRUE(viewport.contains(cell)) << "row " << row;
    }
    // And the device properties show whole beside them.
    EXPECT_EQ(s.net->ScrollBox1->verticalScrollBar()->maximum(), 0);
}
