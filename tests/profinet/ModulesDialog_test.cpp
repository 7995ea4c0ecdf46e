// The module-assignment dialog and its grids, headless.
#include "common/GridTableModel.h"
#include "common/GridView.h"
#include "profinet/PROFINET_Device_Builder.h"
#include "profinet/PROFINET_GSDML_Decode.h"
#include "profinet/PROFINET_Modules_Def.h"
#include "profinet/PROFINET_Modules_Grid.h"
#include "support/TestContext.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<const TGSDML> Alpha()
{
    auto g = std::make_shared<TGSDML>();
    EXPECT_TRUE(g->Decode_GSDML(QStringLiteral(MARVANE_FIXTURES "/pndialogs"), "GSDML-V2.4-Pndlg-Alpha-20240101.xml"))
        << g->Decode_Message().toStdString();
    return g;
}

TPROFINET_Device Station() { return Build_Device(Alpha(), "IDT_DAP_A", "Alpha Station", "Digital I/O"); }

QString Dump(const GridModel& g)
{
    QString out;
    for (int r = 0; r < g.Row_Count(); ++r) {
        QStringList cells;
        for (int c = 0; c < g.Col_Count(); ++c) {
            QString cell = g.Text(r, c);
            if (r > 0 && !g.Read_Only(r, c)) cell += "*";
            if (g.Kind(r, c) == CellKind::DropDown) cell += "{" + g.Pick_List(r, c).join(",") + "}";
            cells << cell;
        }
        out += cells.join("|") + "\n";
    }
    return out;
}
}  // namespace

namespace {
using Kind = Prompt::Kind;

// Picks or types a cell as the user does, through the view's item model.
void Edit(GridView* view, int row, int col, const QString& text)
{
    GridTableModel* model = view->Table_Model();
    ASSERT_TRUE(model->setData(model->Index_Of(row, col), text, Qt::EditRole));
}
void Tick(GridView* view, int row, int col, bool on)
{
    GridTableModel* model = view->Table_Model();
    ASSERT_TRUE(model->setData(model->Index_Of(row, col), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
}

struct Fitting {
    TestContext t;
    TPROFINET_Device device = Station();
    TFPROFINET_Modules_Def dialog{t.ctx};
    GridModel& slots = dialog.Grid.ASG_SlotModule;
    GridModel& params = dialog.Grid.ASG_ModProp;
    Fitting()
    {
        dialog.Device = &device;
        dialog.Prepare_Temp_Data();
        dialog.show();
    }
    // Slot 2 fitted with the module that has a parameter submodule in subslot 1 (grid row 4).
    void Fit_Mixed()
    {
        Edit(dialog.ASG_SlotModule, 4, SC_Module, "Mixed (MX-1)");
        ASSERT_EQ(slots.Text(4, SC_Subslot), "1");
        ASSERT_EQ(slots.Text(4, SC_Submodule), "Param channel");
        dialog.Grid.Slot_Cell_Clicked(4, SC_Slot);
    }
    int Param_Row(const QString& name) const
    {
        for (int r = 1; r < params.Row_Count(); ++r)
            if (params.Text(r, PC_Name) == name) return r;
        return -1;
    }
};
// The grids of the NetA fixture's device (fixed modules, named and unnamed subslots, a module
// without order number), shown.
struct NetA_Fitting {
    TestContext t;
    TModules_Grid grid{t.ctx};
    NetA_Fitting()
    {
        auto g = std::make_shared<TGSDML>();
        EXPECT_TRUE(g->Decode_GSDML(QStringLiteral(MARVANE_FIXTURES "/network"), "GSDML-V2.4-Marvane-NetA-20240101.xml"));
        grid.Prepare_Temp_Data(Build_Device(g, "IDT_NAME_DAP", "NetA Device", "CAT_IO"));
        grid.Form_Show();
    }
};
}  // namespace

TEST(ModulesDialog, SlotGridShowsOneRowPerSubslotAndEditsOnlyWhatMayChange)
{
    Fitting f;
    EXPECT_EQ(Dump(f.slots),
              "Slot|Subslot|Module|Module Desc|Submodule|Submodule Desc|Address In|Quantity In|Address Out|Quantity Out|"
              "Map Only Data|Different Word|Input|Output|Mnemonic\n"
              "0|1|Alpha Station (AL-100){,Alpha Station (AL-100)}|Alpha test device|Head{Head}|Alpha test device|"
              "0|0|0|0|N*|N*|0|0|*\n"
              "0|32768|Alpha Station (AL-100){,Alpha Station (AL-100)}|Alpha test device|X1{X1}||0|0|0|0|N*|N*|0|0|*\n"
              "1|1|8 DI (DI-8)*{,8 DI (DI-8),Mixed (MX-1),Mixed (MX-1) (2)}|Eight inputs|8 DI{8 DI}|Eight inputs|"
              "0|0|0|0|N*|N*|1|0|*\n"
              "2||*{,8 DI (DI-8),Mixed (MX-1),Mixed (MX-1) (2)}||||||||N*|N*|||\n");
    // The IO area is carried but not shown.
    for (int c : {SC_Address_In, SC_Quantity_In, SC_Address_Out, SC_Quantity_Out})
        EXPECT_TRUE(f.dialog.ASG_SlotModule->isColumnHidden(c)) << c;
    EXPECT_EQ(f.params.Row_Count(), 2);
    EXPECT_TRUE(f.params.Read_Only(1, PC_Value));
}

// The window is one for every device: each showing starts at the first slot, with the grids at
// their beginnings, wherever the user left them for the device before.
TEST(ModulesDialog, EachShowingStartsAtTheFirstSlot)
{
    Fitting f;
    f.dialog.resize(300, 200);  // too narrow for every column: the grid scrolls
    QApplication::processEvents();
    f.dialog.ASG_SlotModule->setFocus();
    f.slots.Set_Current(f.slots.Row_Count() - 1, SC_Mnemonic);
    QApplication::processEvents();
    ASSERT_GT(f.dialog.ASG_SlotModule->horizontalScrollBar()->value(), 0);
    f.dialog.hide();
    TPROFINET_Device other = Station();
    f.dialog.Device = &other;
    f.dialog.Prepare_Temp_Data();
    f.dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(f.slots.Current_Row(), 1);
    EXPECT_EQ(f.slots.Current_Col(), 0);
    EXPECT_EQ(f.dialog.ASG_SlotModule->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(f.dialog.ASG_SlotModule->currentIndex().row(), f.dialog.ASG_SlotModule->Table_Model()->Index_Of(1, 0).row());
}

TEST(ModulesDialog, ModulesAreChosenByTheirPlaceInThePickList)
{
    Fitting f;
    // Two candidates read "Mixed (MX-1)": the second is offered as "... (2)" and is the one taken.
    Edit(f.dialog.ASG_SlotModule, 4, SC_Module, "Mixed (MX-1) (2)");
    EXPECT_EQ(f.slots.Text(4, SC_Module), "Mixed (MX-1) (2)");
    EXPECT_EQ(f.slots.Text(4, SC_Module_Desc), "Output only");
    EXPECT_EQ(f.slots.Row_Count(), 5);
    EXPECT_EQ(f.dialog.SlotList[2].Selected_Module->FID, "M_B2");
    Edit(f.dialog.ASG_SlotModule, 4, SC_Module, "Mixed (MX-1)");
    EXPECT_EQ(f.dialog.SlotList[2].Selected_Module->FID, "M_B");
    EXPECT_EQ(f.slots.Row_Count(), 6);  // two subslots
    EXPECT_EQ(f.slots.Text(5, SC_Submodule), "Out word");
    EXPECT_EQ(f.slots.Text(5, SC_Output), "2");
    EXPECT_EQ(f.slots.Current_Row(), 4);

    // Options and mnemonic, then the same module again: back to the module's defaults.
    Tick(f.dialog.ASG_SlotModule, 5, SC_Map_Only_Data, true);
    Edit(f.dialog.ASG_SlotModule, 5, SC_Mnemonic, " out ");
    EXPECT_TRUE(f.dialog.SlotList[2].SubSlotList[1].FStatus);
    EXPECT_EQ(f.dialog.SlotList[2].SubSlotList[1].FMnemonic, " out ");
    Edit(f.dialog.ASG_SlotModule, 4, SC_Module, "Mixed (MX-1)");
    EXPECT_FALSE(f.dialog.SlotList[2].SubSlotList[1].FStatus);
    EXPECT_EQ(f.dialog.SlotList[2].SubSlotList[1].FMnemonic, "");

    // The empty entry empties the slot: one row with its number only.
    Edit(f.dialog.ASG_SlotModule, 4, SC_Module, "");
    EXPECT_FALSE(f.dialog.SlotList[2].Selected_Module);
    EXPECT_EQ(f.slots.Row_Count(), 5);
    EXPECT_EQ(f.slots.Text(4, SC_Slot), "2");
    EXPECT_EQ(f.slots.Text(4, SC_Subslot), "");
}

TEST(ModulesDialog, EmptySubmoduleDropsItsParametersButKeepsOptionsAndMnemonic)
{
    Fitting f;
    f.Fit_Mixed();
    EXPECT_GT(f.params.Row_Count(), 2);
    Tick(f.dialog.ASG_SlotModule, 4, SC_Different_Word, true);
    Edit(f.dialog.ASG_SlotModule, 4, SC_Mnemonic, "m");
    Edit(f.dialog.ASG_SlotModule, 4, SC_Submodule, "");
    const TPROFINET_Subslot& sub = f.dialog.SlotList[2].SubSlotList[0];
    EXPECT_FALSE(sub.Selected_SubModule);
    EXPECT_TRUE(sub.ParametersList.isEmpty());
    EXPECT_TRUE(sub.FWord_Pos);
    EXPECT_EQ(sub.FMnemonic, "m");
    EXPECT_EQ(f.params.Row_Count(), 2);
    EXPECT_EQ(f.slots.Text(4, SC_Mnemonic), "m");
    Edit(f.dialog.ASG_SlotModule, 4, SC_Submodule, "Out word");
    EXPECT_EQ(f.dialog.SlotList[2].SubSlotList[0].Selected_SubModule->FID, "S_OUT");
}

TEST(ModulesDialog, ParameterGridShowsGroupsAndTakesNamedValuesByPlace)
{
    Fitting f;
    f.Fit_Mixed();
    EXPECT_EQ(Dump(f.params), "Parameter Name|Value|Allow Values|Default Value|Mnemonic\n"
                              "Channel settings||||\n"
                              "Mode|On*{Off,On,On (2)}||1|*\n"
                              "Level|*|0..200|9|*\n"
                              "Offset|*||-5|*\n"
                              "Bits|||5|*\n");
    EXPECT_EQ(f.params.Span(1, PC_Name), PC_Count);
    const int mode = f.Param_Row("Mode");
    const TParam& p = f.dialog.SlotList[2].SubSlotList[0].ParametersList[0].Parameters_List[0];
    // Nothing stored: the default's item shows, because the default is what the image sends.
    EXPECT_EQ(p.FValue, "");
    Edit(f.dialog.ASG_ModProp, mode, PC_Value, "On (2)");
    EXPECT_EQ(p.FValue, "2");
    Edit(f.dialog.ASG_ModProp, mode, PC_Value, "On");
    EXPECT_EQ(p.FValue, "1");
    Edit(f.dialog.ASG_ModProp, mode, PC_Mnemonic, " mode ");
    EXPECT_EQ(p.FMnemonic, " mode ");
    // Clicking the row again shows what is stored.
    f.dialog.Grid.Slot_Cell_Clicked(4, SC_Slot);
    EXPECT_EQ(f.params.Text(mode, PC_Value), "On");
    EXPECT_TRUE(f.params.Read_Only(f.Param_Row("Bits"), PC_Value));  // not changeable
    EXPECT_TRUE(f.t.prompt.Empty());
}

// Named values the field or the allowed values cannot carry are not offered; a stored value
// that no offered item has shows as itself, as it will be sent.
TEST(ModulesDialog, NamedValuesOfferOnlyWhatTheFieldCarries)
{
    Fitting f;
    f.Fit_Mixed();
    const int mode = f.Param_Row("Mode");
    TParam& p = f.dialog.SlotList[2].SubSlotList[0].ParametersList[0].Parameters_List[mode - 2];
    p.FDataType = "Bit";
    p.FAllowedValues.clear();
    p.DiscreteList = {{0, "Off"}, {1, "Rising edge"}, {4, "Latch at 0/1 edge"}};
    p.FDefaultValue = "0";
    p.FValue.clear();
    const auto show = [&] { f.dialog.Grid.Slot_Cell_Clicked(4, SC_Slot); };
    show();
    EXPECT_EQ(f.params.Pick_List(mode, PC_Value), (QStringList{"Off", "Rising edge"}));
    EXPECT_EQ(f.params.Text(mode, PC_Value), "Off");

    Edit(f.dialog.ASG_ModProp, mode, PC_Value, "Rising edge");
    EXPECT_EQ(p.FValue, "1");
    // A text that is not offered changes nothing.
    Edit(f.dialog.ASG_ModProp, mode, PC_Value, "Latch at 0/1 edge");
    EXPECT_EQ(p.FValue, "1");

    // A value stored before (by an older file) shows as what is sent: the number itself.
    p.FValue = "4";
    show();
    EXPECT_EQ(f.params.Text(mode, PC_Value), "4");

    // The allowed values narrow the offer further.
    p.FDataType = "Unsigned8";
    p.FAllowedValues = "0 4..5";
    show();
    EXPECT_EQ(f.params.Pick_List(mode, PC_Value), (QStringList{"Off", "Latch at 0/1 edge"}));
    EXPECT_EQ(f.params.Text(mode, PC_Value), "Latch at 0/1 edge");
    EXPECT_TRUE(f.t.prompt.Empty());
}

// A module the description fixes in its slot, and a submodule fixed in its subslot, cannot be
// emptied: the pick list has no empty entry and an empty choice leaves them in place.
TEST(ModulesDialog, FixedModulesAndSubmodulesCannotBeEmptied)
{
    NetA_Fitting f;
    TModules_Grid& grid = f.grid;
    GridModel& s = grid.ASG_SlotModule;
    // The row of a slot (and of a subslot: its number, before the name when it has one).
    const auto row_of = [&](const QString& slot, const QString& subslot) {
        for (int r = 1; r < s.Row_Count(); ++r)
            if (s.Text(r, SC_Slot) == slot && (subslot.isEmpty() || s.Text(r, SC_Subslot).section(' ', 0, 0) == subslot)) return r;
        return -1;
    };

    // Slot 3 holds M_FIX, fixed there.
    int r = row_of("3", "");
    ASSERT_GT(r, 0);
    const TPROFINET_Slot& fixedSlot = grid.SlotList[3];
    ASSERT_TRUE(fixedSlot.Selected_Module);
    EXPECT_EQ(fixedSlot.Selected_Module->FID, "M_FIX");
    EXPECT_TRUE(s.Read_Only(r, SC_Module));
    EXPECT_FALSE(s.Pick_List(r, SC_Module).contains(QString()));
    s.Set_Text(r, SC_Module, QString());
    grid.Slot_Cell_Edited(r, SC_Module);
    ASSERT_TRUE(grid.SlotList[3].Selected_Module);
    EXPECT_EQ(grid.SlotList[3].Selected_Module->FID, "M_FIX");

    // M_OUT in slot 2 brings S_PAR fixed in its subslot 3.
    r = row_of("2", "");
    const QStringList picks = s.Pick_List(r, SC_Module);
    const qsizetype out = std::find_if(picks.begin(), picks.end(), [](const QString& p) { return p.startsWith("16 DO"); }) - picks.begin();
    ASSERT_LT(out, picks.size()) << Dump(s).toStdString();
    s.Set_Text(r, SC_Module, picks[out]);
    grid.Slot_Cell_Edited(r, SC_Module);
    ASSERT_TRUE(grid.SlotList[2].Selected_Module);
    ASSERT_EQ(grid.SlotList[2].Selected_Module->FID, "M_OUT");
    r = row_of("2", "3");
    ASSERT_GT(r, 0);
    EXPECT_FALSE(s.Pick_List(r, SC_Submodule).contains(QString()));
    s.Set_Text(r, SC_Submodule, QString());
    grid.Slot_Cell_Edited(r, SC_Submodule);
    const TPROFINET_Subslot& fixedSub = grid.SlotList[2].SubSlotList[2];
    ASSERT_TRUE(fixedSub.Selected_SubModule);
    EXPECT_EQ(fixedSub.Selected_SubModule->FID, "S_PAR");
    EXPECT_FALSE(fixedSub.ParametersList.isEmpty());
    // The other subslots of that module can still be emptied.
    r = row_of("2", "1");
    EXPECT_TRUE(s.Pick_List(r, SC_Submodule).contains(QString()));
}

TEST(ModulesDialog, ValuesOutsideTheirDataTypeAreRefusedWhereTyped)
{
    Fitting f;
    f.Fit_Mixed();
    const struct {
        const char* param;
        const char* value;
        bool taken;
    } cases[] = {
        {"Level", "200", true},     {"Level", "256", false},      {"Level", "0x10", true},  {"Level", "-1", false},
        {"Level", "abc", false},    {"Level", " 7 ", true},       {"Level", "", true},      {"Offset", "-32768", true},
        {"Offset", "-32769", false}, {"Offset", "32767", true},   {"Offset", "32768", false},
    };
    for (const auto& c : cases) {
        const int row = f.Param_Row(c.param);
        TParam& p = f.dialog.SlotList[2].SubSlotList[0].ParametersList[0].Parameters_List[row - 2];
        p.FValue = "1";
        f.t.prompt.Clear_Messages();
        Edit(f.dialog.ASG_ModProp, row, PC_Value, c.value);
        const std::string label = std::string(c.param) + " " + c.value;
        if (c.taken) {
            EXPECT_TRUE(f.t.prompt.Empty()) << label;
            EXPECT_EQ(p.FValue, c.value) << label;  // as typed
        } else {
            EXPECT_EQ(f.t.prompt.Texts(Kind::Error),
                      QStringList{Fill_Text(f.t.ctx.Text(1226), {QString(c.value), p.FDataType})})
                << label;
            EXPECT_EQ(p.FValue, "1") << label;
            EXPECT_EQ(f.params.Text(row, PC_Value), "1") << label;
        }
    }
}

// A Float32 is taken where its nearest single is the number typed (the largest single as it is
// usually printed included); one other than 0 so small that its nearest single is 0 is refused,
// saying so, where a number beyond every single is refused as no value of the type.
TEST(ModulesDialog, AFloat32TooSmallIsRefusedAsTooSmallAndTheLargestSingleIsTaken)
{
    Fitting f;
    f.Fit_Mixed();
    const struct {
        const char* value;
        int refusal;  // 0: taken as typed
    } cases[] = {
        {"1e-46", 3944},        {"-7e-46", 3944},      {"7.1e-46", 0},   {"1.40129846e-45", 0}, {"3.4028235e38", 0},
        {"-3.4028235e38", 0},   {"3.5e38", 1226},      {"0", 0},         {"-0.0", 0},           {"abc", 1226},
    };
    const int row = f.Param_Row("Level");
    TParam& p = f.dialog.SlotList[2].SubSlotList[0].ParametersList[0].Parameters_List[row - 2];
    p.FDataType = "Float32";
    p.FAllowedValues.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        p.FValue = "1";
        f.t.prompt.Clear_Messages();
        Edit(f.dialog.ASG_ModProp, row, PC_Value, c.value);
        if (c.refusal == 0) {
            EXPECT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join('|').toStdString();
            EXPECT_EQ(p.FValue, c.value);
            continue;
        }
        const QString told = c.refusal == 3944 ? Fill_Text(f.t.ctx.Text(3944), {QString(c.value), "Float32", "1.40129846e-45"})
                                               : Fill_Text(f.t.ctx.Text(1226), {QString(c.value), "Float32"});
        EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{told});
        EXPECT_EQ(p.FValue, "1");
    }
}

// Level allows 0..200 in the description: a value its type holds but the device does not take
// is refused where it is typed, naming the allowed values; the value stays as it was.
TEST(ModulesDialog, ValuesOutsideTheAllowedValuesAreRefusedWhereTyped)
{
    Fitting f;
    f.Fit_Mixed();
    const int row = f.Param_Row("Level");
    TParam& p = f.dialog.SlotList[2].SubSlotList[0].ParametersList[0].Parameters_List[row - 2];
    ASSERT_EQ(p.FAllowedValues, "0..200");
    const struct {
        const char* value;
        bool taken;
    } cases[] = {{"0", true}, {"200", true}, {"0xC8", true}, {"201", false}, {"255", false}, {"0xFF", false}};
    for (const auto& c : cases) {
        p.FValue = "1";
        f.t.prompt.Clear_Messages();
        Edit(f.dialog.ASG_ModProp, row, PC_Value, c.value);
        if (c.taken) {
            EXPECT_TRUE(f.t.prompt.Empty()) << c.value;
            EXPECT_EQ(p.FValue, c.value);
        } else {
            EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{Fill_Text(f.t.ctx.Text(1330), {QString(c.value), "0..200"})})
                << c.value;
            EXPECT_EQ(p.FValue, "1") << c.value;
            EXPECT_EQ(f.params.Text(row, PC_Value), "1") << c.value;
        }
    }
}

TEST(ModulesDialog, AllowedValuesOfTypedValues)
{
    const struct {
        const char* type;
        const char* allowed;
        const char* value;
        bool allowed_;
    } cases[] = {
        {"Unsigned8", "0..3 5 7", "5", true},   {"Unsigned8", "0..3 5 7", "4", false}, {"Integer16", "-10..-1", "-10", true},
        {"Integer16", "-10..-1", "0", false},   {"Unsigned8", "", "99", true},         {"Unsigned8", "any", "99", true},
        {"Float32", "0..1", "5", true},         {"Unsigned8", "1..2", "", true},
    };
    for (const auto& c : cases) {
        TParam p;
        p.FDataType = c.type;
        p.FAllowedValues = c.allowed;
        EXPECT_EQ(Param_Value_Allowed(p, QString::fromUtf8(c.value)), c.allowed_) << c.type << " " << c.allowed << " " << c.value;
    }
}

TEST(ModulesDialog, DataTypeRanges)
{
    const struct {
        const char* type;
        int bitLength;
        int length;
        const char* value;
        bool fits;
    } cases[] = {
        {"Integer8", 0, 0, "-128", true},   {"Integer8", 0, 0, "128", false},    {"Unsigned8", 0, 0, "$FF", true},
        {"Unsigned16", 0, 0, "65536", false}, {"Unsigned32", 0, 0, "4294967295", true},
        {"Unsigned32", 0, 0, "4294967296", false}, {"Integer32", 0, 0, "-2147483648", true},
        {"Integer32", 0, 0, "2147483648", false}, {"Integer64", 0, 0, "-9223372036854775808", true},
        {"Integer64", 0, 0, "9223372036854775808", false}, {"Unsigned64", 0, 0, "18446744073709551615", true},
        {"Unsigned64", 0, 0, "-1", false}, {"Bit", 0, 0, "2", false},          {"BitArea", 3, 0, "7", true},
        {"BitArea", 3, 0, "8", false},     {"Float32", 0, 0, "1,5", true},       {"Float32", 0, 0, "1e39", false},
        {"Float64", 0, 0, "1e39", true},   {"Float64", 0, 0, "x", false},
        // a number too small for its type would reach the device as 0
        {"Float32", 0, 0, "1e-50", false}, {"Float32", 0, 0, "-1e-46", false}, {"Float32", 0, 0, "1.5e-45", true},
        {"Float32", 0, 0, "0.0", true},    {"Float32", 0, 0, "-0", true},        {"Float64", 0, 0, "1e-400", false},
        {"Float64", 0, 0, "5e-324", true}, {"Float64", 0, 0, "0e-400", true},        {"VisibleString", 0, 4, "abcd", true},
        {"VisibleString", 0, 4, "abcde", false}, {"VisibleString", 0, 0, "\xe2\x82\xac", false},
        {"OctetString", 0, 0, "1, 2,255", true}, {"OctetString", 0, 0, "1,256", false},
        // an OctetString of Length 4 holds four bytes: a fifth would land on the next parameter
        {"OctetString", 0, 4, "1,2,3,4", true}, {"OctetString", 0, 4, "1,2,3,4,5", false},
        {"OctetString_S", 0, 2, "0x10, 0x20, 0x30", false},
        {"TimeStamp", 0, 0, "anything", true},
    };
    for (const auto& c : cases) {
        TParam p;
        p.FDataType = c.type;
        p.FBitLength = c.bitLength;
        p.FLength = c.length;
        EXPECT_EQ(Param_Value_Fits(p, QString::fromUtf8(c.value)), c.fits) << c.type << " " << c.value;
    }
}

TEST(ModulesDialog, TheDeviceNeverChangesAndOkHandsBackTheWorkingCopy)
{
    Fitting f;
    f.Fit_Mixed();
    Edit(f.dialog.ASG_ModProp, f.Param_Row("Level"), PC_Value, "100");
    Edit(f.dialog.ASG_SlotModule, 3, SC_Mnemonic, "in");
    // The device is as the description built it.
    const TPROFINET_Device fresh = Station();
    ASSERT_EQ(f.device.SlotList.size(), fresh.SlotList.size());
    EXPECT_FALSE(f.device.SlotList[2].Selected_Module);
    EXPECT_EQ(f.device.SlotList[1].SubSlotList[0].FMnemonic, "");
    f.dialog.Btn_OK->click();
    EXPECT_EQ(f.dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(f.dialog.SlotList[1].SubSlotList[0].FMnemonic, "in");
    EXPECT_EQ(f.dialog.SlotList[2].SubSlotList[0].ParametersList[0].Parameters_List[1].FValue, "100");
    EXPECT_FALSE(f.device.SlotList[2].Selected_Module);

    // Cancel of a new fitting: the dialog's copy starts again from the device.
    f.dialog.Prepare_Temp_Data();
    f.dialog.show();
    EXPECT_FALSE(f.dialog.SlotList[2].Selected_Module);
    f.dialog.Btn_Cancel->click();
    EXPECT_EQ(f.dialog.result(), int(QDialog::Rejected));
}

TEST(ModulesDialog, ALanguageChangeRelabelsTheWindowButNotTheHeaders)
{
    Fitting f;
    f.t.ctx.Lang_List.Set(1200, "Module");
    f.t.ctx.Lang_List.Set(1202, "Gut");
    f.t.ctx.Lang_List.Set(1206, "Steckplatz");
    f.dialog.Set_Lang();
    EXPECT_EQ(f.dialog.windowTitle(), "Module");
    EXPECT_EQ(f.dialog.Btn_OK->text(), "Gut");
    EXPECT_EQ(f.slots.Text(0, SC_Slot), "Slot");
    EXPECT_EQ(f.dialog.ASG_SlotModule->Table_Model()->headerData(0, Qt::Horizontal).toString(), "Slot");
}

// At the machine's default font every header of the two grids is shown whole; a column whose
// declared width suffices keeps it.
TEST(ModulesDialog, NoColumnHeaderIsCut)
{
    Fitting f;
    for (GridView* view : {f.dialog.ASG_SlotModule, f.dialog.ASG_ModProp}) {
        QHeaderView* header = view->horizontalHeader();
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            if (view->isColumnHidden(c)) continue;
            const QString text = view->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_GE(view->columnWidth(c), header->fontMetrics().horizontalAdvance(text) + 8)
                << view->objectName().toStdString() << " " << text.toStdString();
        }
    }
    EXPECT_EQ(f.dialog.ASG_SlotModule->columnWidth(SC_Module), 150);
}

// A group's header row (the yellow row across the grid) takes no edit: whatever cell of it is
// current, typing opens no editor and the row stays as it is; the parameters below still take
// what is typed.
TEST(ModulesDialog, GroupHeaderRowsTakeNoEdits)
{
    Fitting f;
    f.Fit_Mixed();
    GridView* view = f.dialog.ASG_ModProp;
    view->setFocus();
    const int header = 1;
    ASSERT_EQ(f.params.Text(header, PC_Name), "Channel settings");
    // A cell under the merge stays shut even where a style would open it.
    CellStyle open;
    open.readOnly = false;
    f.params.Set_Cell_Style(header, PC_Mnemonic, open);
    EXPECT_TRUE(f.params.Read_Only(header, PC_Mnemonic));
    for (int col = 0; col < PC_Count; ++col) {
        view->setCurrentIndex(view->Table_Model()->Index_Of(header, col));
        QTest::keyClicks(view, "77");
        int editors = 0;
        for (const QLineEdit* e : view->findChildren<QLineEdit*>()) editors += e->isHidden() ? 0 : 1;
        EXPECT_EQ(editors, 0) << col;
        QTest::keyClick(view, Qt::Key_Return);
        for (int c = 0; c < PC_Count; ++c) EXPECT_EQ(f.params.Text(header, c), c == PC_Name ? "Channel settings" : "") << col;
    }
    const int level = f.Param_Row("Level");
    view->setCurrentIndex(view->Table_Model()->Index_Of(level, PC_Value));
    QTest::keyClicks(view, "7");
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : view->findChildren<QLineEdit*>())
        if (!e->isHidden()) editor = e;
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "7");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor commits after it has seen the key
    EXPECT_EQ(f.dialog.SlotList[2].SubSlotList[0].ParametersList[0].Parameters_List[1].FValue, "77");
}

// What the description leaves out shows as nothing: a module without order number by its name
// alone (no empty brackets), a subslot without name by its number alone (no dangling dash).
TEST(ModulesDialog, MissingOrderNumbersAndSubslotNamesShowNothing)
{
    NetA_Fitting f;
    TModules_Grid& grid = f.grid;
    GridModel& s = grid.ASG_SlotModule;
    // The access point's subslots as the description names them (32769 has no name).
    const struct {
        int row;
        const char* subslot;
    } rows[] = {{1, "1 - Head subslot"}, {2, "32768 - Interface X1"}, {3, "32769"}};
    for (const auto& r : rows) {
        EXPECT_EQ(s.Text(r.row, SC_Slot), "0") << r.row;
        EXPECT_EQ(s.Text(r.row, SC_Subslot), r.subslot) << r.row;
    }
    // Slot 2 offers the module without order number by its name.
    int slot2 = -1;
    for (int r = 1; r < s.Row_Count(); ++r)
        if (s.Text(r, SC_Slot) == "2") slot2 = r;
    ASSERT_GT(slot2, 0);
    const QStringList picks = s.Pick_List(slot2, SC_Module);
    EXPECT_TRUE(picks.contains("Empty module")) << picks.join('|').toStdString();
    EXPECT_TRUE(picks.contains("16 DO (DO-16)")) << picks.join('|').toStdString();
    for (const QString& p : picks) EXPECT_FALSE(p.endsWith("()")) << p.toStdString();
    s.Set_Text(slot2, SC_Module, "Empty module");
    grid.Slot_Cell_Edited(slot2, SC_Module);
    ASSERT_TRUE(grid.SlotList[2].Selected_Module);
    EXPECT_EQ(grid.SlotList[2].Selected_Module->FID, "M_NONE");
}

// A submodule that the description leaves without a name is shown by what the description gives,
// its ID, in the Submodule cell and its pick list: never by a number the program adds to tell
// equal texts apart (a fixed subslot offers no empty entry that it would be told apart from).
TEST(ModulesDialog, ANamelessSubmoduleShowsItsId)
{
    QFile fixture(QStringLiteral(MARVANE_FIXTURES "/network/GSDML-V2.4-Marvane-NetA-20240101.xml"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray bytes = fixture.readAll();
    // The first access point's submodule without its module information (name and info text).
    const qsizetype name = bytes.indexOf("<Name TextId=\"IDT_NAME_DAP_VS\"/>");
    const qsizetype from = bytes.lastIndexOf("<ModuleInfo>", name);
    const qsizetype to = bytes.indexOf("</ModuleInfo>", name) + qsizetype(strlen("</ModuleInfo>"));
    ASSERT_TRUE(name > 0 && from > 0 && to > name);
    bytes.remove(from, to - from);
    QTemporaryDir dir;
    QFile copy(dir.filePath(QStringLiteral("GSDML-V2.4-Marvane-NetA-20240101.xml")));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(bytes);
    copy.close();
    auto g = std::make_shared<TGSDML>();
    ASSERT_TRUE(g->Decode_GSDML(dir.path(), QStringLiteral("GSDML-V2.4-Marvane-NetA-20240101.xml")))
        << g->Decode_Message().toStdString();
    TestContext t;
    TModules_Grid grid{t.ctx};
    grid.Prepare_Temp_Data(Build_Device(g, "IDT_NAME_DAP", "NetA Device", "CAT_IO"));
    grid.Form_Show();
    const GridModel& s = grid.ASG_SlotModule;
    int r = 1;
    while (r < s.Row_Count() && !(s.Text(r, SC_Slot) == "0" && s.Text(r, SC_Subslot) == "1 - Head subslot")) ++r;
    ASSERT_LT(r, s.Row_Count());
    EXPECT_EQ(s.Text(r, SC_Submodule), "DAP1_VS");
    EXPECT_EQ(s.Pick_List(r, SC_Submodule), QStringList{"DAP1_VS"});
}
