// The BACnet objects "BACnet_Slave.xml" and the engineering-unit picker.
#include "ListTestRows.h"
#include "lists/BACnetSlaveSetAccess.h"
#include "lists/BACnetSlaveSetAccess_List.h"
#include "lists/BACnet_Eng_Unit.h"
#include "lists/BACnet_Eng_Units.h"
#include "lists/ListEditor.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {
using Kind = Prompt::Kind;

// Data Type, Eng. Unit, Position, Bit, Length, Swap, Mnemonic.
const QStringList kAnalog = {"Analog Value", "62", "0", "", "4", "", "temp"};

// The attribute names of the seven cells of a row, in grid columns 1 to 7; the same list serves
// both tables of the expected file.
const QStringList kAttrs = {"Data_Type", "Eng_Unit", "Position", "Bit", "Length", "Swap", "Mnemonic"};

// Builds the exact text the editor must save: a root "BACnet_to_Modbus" holding the read rows
// under "BACnet_in_Read" and the write rows under "BACnet_in_Write", each with kAttrs, and "1.004"
// passed through as given.
std::string Expected_File(const QList<QStringList>& read, const QList<QStringList>& write)
{
    return Expected_List_File("BACnet_to_Modbus", {{"BACnet_in_Read", kAttrs, read}, {"BACnet_in_Write", kAttrs, write}},
                              "1.004")
        .toStdString();
}

// Members are set up in declaration order, so the context and its project exist before the editor
// is built, and the grid references are taken only once the editor exists.
struct Fixture {
    TestContext t;
    QString project = t.Open_Project("P");
    QString picked;  // what the fake picker hands back; "<cancel>": nothing
    QStringList asked;
    // The fake picker logs the cell text it is handed in asked, then returns picked; "<cancel>"
    // gives no value, as a closed dialog would.
    ListEditor editor{t.ctx, BACnetSlaveSetAccess_Decl([this](const QString& current, QWidget*) -> std::optional<QString> {
                          asked << current;
                          if (picked == "<cancel>") return std::nullopt;
                          return picked;
                      })};
    GridModel& read = editor.Grid(0);
    GridModel& write = editor.Grid(1);
    const QString& file = t.ctx.state.Files.File_BACnet_Slave;
    // Sets a cell and then calls Cell_Edited itself, so the editor's per-cell reaction runs as it
    // would after a user's edit.
    void Pick(int table, int row, int col, const QString& text)
    {
        editor.Grid(table).Set_Text(row, col, text);
        editor.Cell_Edited(table, row, col);
    }
};
}  // namespace

// Column 6 (Swap) is hidden in both tables, column 3 (Position) offers 1500 choices, and the Data
// Type list has 13 entries for reads against 10 for writes.
TEST(BACnetSlaveSetAccess, HiddenSwapAndThePickLists)
{
    Fixture f;
    f.editor.Show();
    for (GridModel* g : {&f.read, &f.write}) {
        EXPECT_TRUE(g->Column_Hidden(6));
        EXPECT_EQ(g->Pick_List(1, 3).size(), 1500);
    }
    EXPECT_EQ(f.read.Pick_List(1, 1).size(), 13);
    EXPECT_EQ(f.write.Pick_List(1, 1).size(), 10);
}

TEST(BACnetSlaveSetAccess, RoundTripUntrimmedWithTheHiddenSwap)
{
    Fixture f;
    f.editor.Show();
    // The leading space in " 62" and the spaces around the Mnemonic check that the save keeps
    // cells untrimmed; Swap "Y" and "N" are kept though their column is hidden.
    const QStringList r1 = {"Analog Input", " 62", "10", "", "4", "Y", " outside <temp> "};
    const QStringList r2 = {"Binary Input", "95", "1499", "7", "", "", ""};
    const QStringList w1 = {"Access Door", "0", "0", "", "1", "N", "door"};
    Fill_Row(f.read, 1, r1);
    Fill_Row(f.read, 2, r2);
    Fill_Row(f.write, 1, w1);
    ASSERT_TRUE(f.editor.OK());
    EXPECT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join("|").toStdString();
    QStringList r1Xml = r1;
    // In the saved XML only "<" is escaped; ">" stays as typed.
    r1Xml[6] = " outside &lt;temp> ";
    EXPECT_EQ(Read_All(f.file).toStdString(), Expected_File({r1Xml, r2}, {w1}));

    // A second editor, with no picker, reads the saved file back; every cell must equal the typed
    // text, spaces included.
    ListEditor again(f.t.ctx, BACnetSlaveSetAccess_Decl());
    again.Show();
    for (int c = 1; c <= 7; ++c) {
        EXPECT_EQ(again.Grid(0).Text(1, c), r1[c - 1]);
        EXPECT_EQ(again.Grid(0).Text(2, c), r2[c - 1]);
        EXPECT_EQ(again.Grid(1).Text(1, c), w1[c - 1]);
    }
}

namespace {
// A row typed into one of the tables (0: read, 1: write) and the text that refuses it, or 0.
struct Check_Case {
    // 0 is the read table, 1 the write table.
    int table;
    QStringList row;
    int text;  // 0: accepted
    // Text added after the message, such as "1499" for a Position out of range.
    QString tail = {};
};
struct Check_Group {
    const char* name;
    std::vector<Check_Case> cases;
};

// Lets gtest print a group by its name in failure output instead of its raw bytes.
void PrintTo(const Check_Group& g, std::ostream* os)
{
    *os << g.name;
}

// A few groups of rows, each its own test, so that they run side by side.
class BACnetSlaveSetAccessChecks : public ::testing::TestWithParam<Check_Group> {};
}  // namespace

// Each case gets a fresh Fixture, so a file saved by one case cannot reach the next.
TEST_P(BACnetSlaveSetAccessChecks, ChecksOfBothTablesWithTheirTexts)
{
    for (const Check_Case& c : GetParam().cases) {
        Fixture f;
        f.editor.Show();
        Fill_Row(f.read, 1, kAnalog);
        Fill_Row(f.write, 1, kAnalog);
        // Row 1 of both tables holds a valid row, so the case row is always row 2 and every error
        // message names row 2.
        Fill_Row(f.editor.Grid(c.table), 2, c.row);
        const bool ok = f.editor.OK();
        const std::string label = QString("%1: %2").arg(c.table).arg(c.row.join(",")).toStdString();
        if (c.text == 0) {
            EXPECT_TRUE(ok) << label;
            EXPECT_TRUE(f.t.prompt.Empty()) << label;
            // Saved as typed: the list read again shows the row's cells unchanged.
            ListEditor again(f.t.ctx, BACnetSlaveSetAccess_Decl());
            again.Show();
            for (int col = 1; col <= c.row.size(); ++col) EXPECT_EQ(again.Grid(c.table).Text(2, col), c.row[col - 1]) << label;
        } else {
            EXPECT_FALSE(ok) << label;
            // A refusal must give exactly one error, "Error row 2" followed by the case's text and
            // tail.
            EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{"Error row 2" + f.t.ctx.Text(c.text) + c.tail}) << label;
            // A refused list must not reach the file: it still reads back as "<missing>".
            EXPECT_EQ(Read_All(f.file), "<missing>") << label;
        }
    }
}

// Cases pin the limits seen from outside: a read Analog Input of length 4 passes at position 1496
// and fails at 1497; Eng. Unit passes at 65535 and fails at 65536 or empty; an Integer Value of
// length 0 or 9 passes in reads but fails in writes, and a huge length must not wrap its end below
// the limit; a write Binary Out needs a Bit; Mnemonics pass with quotes, semicolons and line
// breaks. Each group's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Rows, BACnetSlaveSetAccessChecks,
    ::testing::Values(
        Check_Group{"ReadPositionsUnitsAndBits",
                    {{0, {"Analog Input", "62", "1496", "", "4"}, 0},
                     {0, {"Analog Input", "62", "1497", "", "4"}, 2046},
                     {0, {"Analog Input", "62", "0", "", "5"}, 2035},
                     {0, {"Analog Input", "", "0", "", "4"}, 2033},
                     {0, {"Analog Input", "65535", "0", "", "4"}, 0},
                     {0, {"Analog Input", "65536", "0", "", "4"}, 2033},
                     {0, {"Analog Input", "1", "1500", "", "1"}, 2034, "1499"},
                     {0, {"Analog Input", "1", "x", "", "1"}, 2034, "1499"},
                     {0, {"Binary Input", "1", "1499", "7", "zz"}, 0},
                     {0, {"Binary Value", "1", "1499", " ", "1"}, 2045}}},
        Check_Group{"ReadIntegerLengthsAndTheirEnd",
                    {{0, {"Integer Value", "1", "10", "", "0"}, 0},
                     {0, {"Integer Value", "1", "10", "", "9"}, 0},
                     {0, {"Integer Value", "1", "1495", "", "9"}, 2046},
                     {0, {"Integer Value", "1", "10", "", "2147483647"}, 2046}}},  // no wrap-around of the end
        Check_Group{"ReadLengthsOfEachType",
                    {{0, {"Positive Integer Value", "1", "0", "", "abc"}, 2036},
                     {0, {"Large Analog Value", "1", "0", "", "8"}, 0},
                     {0, {"Large Analog Value", "1", "0", "", "9"}, 2037},
                     {0, {"Analog Value", "1", "0", "", "0"}, 2038},
                     {0, {"Multi State Input", "1", "0", "", "5"}, 2039},
                     {0, {"Multi State Value", "1", "0", "", "5"}, 2040},
                     {0, {"Life Safety Point", "1", "0", "", "3"}, 2041},
                     {0, {"Life Safety Zone", "1", "0", "", "2"}, 0},
                     {0, {"Access Door", "1", "0", "", "2"}, 2043},
                     {0, {"Accumulator", "1", "0", "", "5"}, 2044}}},
        Check_Group{"WriteRangesAndLengths",
                    {{1, {"Integer Value", "1", "10", "", "0"}, 2053},
                     {1, {"Integer Value", "1", "10", "", "9"}, 2053},
                     {1, {"Analog Out", "-1", "0", "", "4"}, 2047},
                     {1, {"Analog Out", "1", "1500", "", "4"}, 2048, "1499"},
                     {1, {"Analog Out", "1", "0", "", "5"}, 2049},
                     {1, {"Analog Value", "1", "0", "", "5"}, 2050}}},
        Check_Group{"WriteLengthsOfEachType",
                    {{1, {"Positive Integer Value", "1", "0", "", "5"}, 2051},
                     {1, {"Large Analog Value", "1", "0", "", "9"}, 2052},
                     {1, {"Multi State Output", "1", "0", "", "5"}, 2054},
                     {1, {"Multi State Value", "1", "0", "", "5"}, 2055},
                     {1, {"Access Door", "1", "0", "", "0"}, 2056},
                     {1, {"Binary Out", "1", "3", "", "1"}, 2057},
                     {1, {"Binary Out", "1", "3", "0", "1"}, 0},
                     {1, {"Large Analog Value", "1", "1492", "", "8"}, 0},
                     {1, {"Large Analog Value", "1", "1493", "", "8"}, 2058}}},
        Check_Group{"MnemonicsSavedAsTyped",
                    {// The Mnemonic is not checked and is saved as typed, with what would split the fields of
                     // an EDE file (the export refuses those, the gateway's own list keeps them).
                     {0, {"Analog Input", "1", "0", "", "4", "N", "Temp 1 (hall), 'A'"}, 0},
                     {0, {"Analog Input", "1", "0", "", "4", "N", "\"Temp"}, 0},
                     {0, {"Analog Input", "1", "0", "", "4", "N", "a;b"}, 0},
                     {0, {"Analog Input", "1", "0", "", "4", "N", "a\nb"}, 0},
                     {1, {"Analog Out", "1", "0", "", "4", "N", "a\rb"}, 0},
                     {1, {"Analog Out", "1", "0", "", "4", "N", "Temp\""}, 0}}}),
    [](const ::testing::TestParamInfo<Check_Group>& info) { return std::string(info.param.name); });

TEST(BACnetSlaveSetAccess, ShortDescriptionsHalveTablesAndTotal)
{
    {
        Fixture f;
        // With BACnet_Desc_Chars_Limit set to "1", each table shrinks to 1001 rows, row 0 plus
        // 1000 entries.
        Write_All(f.t.ctx.state.Files.File_ParGen, "<ParGen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></ParGen>");
        f.editor.Show();
        EXPECT_EQ(f.read.Row_Count(), 1001);
        EXPECT_EQ(f.write.Row_Count(), 1001);
        for (int r = 1; r <= 600; ++r) Fill_Row(f.read, r, kAnalog);
        for (int r = 1; r <= 401; ++r) Fill_Row(f.write, r, kAnalog);
        EXPECT_FALSE(f.editor.OK());
        // 600 read rows plus 401 write rows make 1001, one over the total of 1000, so the save is
        // refused with the total in the message.
        EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{"Error!! Too many Requests. Max requests 1000"});
        // Back to the full size when the limit goes.
        Write_All(f.t.ctx.state.Files.File_ParGen, "<ParGen><BACnet_Desc_Chars_Limit> 1</BACnet_Desc_Chars_Limit></ParGen>");
        // " 1", with its space, does not count as the limit, so the tables return to 2001 rows;
        // row 1500 now exists, numbered in column 0 and empty.
        f.editor.Show();
        EXPECT_EQ(f.read.Row_Count(), 2001);
        EXPECT_EQ(f.read.Text(1500, 0), "1500");
        EXPECT_EQ(f.read.Text(1500, 1), "");
    }
    // At full size the total is 2000: 1000 rows in each table pass, and a 1001st write row makes
    // 2001 and is refused.
    Fixture f;
    f.editor.Show();
    for (int r = 1; r <= 1000; ++r) {
        Fill_Row(f.read, r, kAnalog);
        Fill_Row(f.write, r, kAnalog);
    }
    EXPECT_TRUE(f.editor.OK());
    Fill_Row(f.write, 1001, kAnalog);
    EXPECT_FALSE(f.editor.OK());
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{"Error!! Too many Requests. Max requests 2000"});
}

TEST(BACnetSlaveSetAccess, WriteTypeSetsLengthAndTheUnitPickerFillsTheCell)
{
    Fixture f;
    f.editor.Show();
    f.Pick(1, 1, 1, "Large Analog Value");
    // Choosing a write type fills Length from the type: 8 for Large Analog Value, 1 for Binary
    // Out.
    EXPECT_EQ(f.write.Text(1, 5), "8");
    f.Pick(1, 1, 1, "Binary Out");
    EXPECT_EQ(f.write.Text(1, 5), "1");
    // In the read table the same choice leaves Length empty.
    f.Pick(0, 1, 1, "Large Analog Value");
    EXPECT_EQ(f.read.Text(1, 5), "");

    const auto& hook = f.editor.Decl().On_Double_Click;
    ASSERT_TRUE(hook);
    f.read.Set_Text(3, 2, "abc");
    f.picked = "62";
    // A double click on column 2 opens the picker with the current text ("abc") and writes the
    // pick ("62") into the cell; true means the click was taken.
    EXPECT_TRUE(hook(f.editor, 0, 3, 2, nullptr));
    EXPECT_EQ(f.read.Text(3, 2), "62");
    f.picked = "<cancel>";
    // On cancel the hook still returns true, but the cell keeps "62".
    EXPECT_TRUE(hook(f.editor, 0, 3, 2, nullptr));
    EXPECT_EQ(f.read.Text(3, 2), "62");
    EXPECT_EQ(f.asked, (QStringList{"abc", "62"}));
    // Only column 2 opens the picker; any other column returns false and the picker is not called,
    // so asked stays at two entries.
    EXPECT_FALSE(hook(f.editor, 0, 3, 3, nullptr));  // other columns: no picker

    // A row copied in one tab is not pasted in the other.
    Fill_Row(f.read, 1, kAnalog);
    f.read.Set_Current(1, 1);
    f.editor.Copy_Row(0);
    f.write.Set_Current(5, 1);
    f.editor.Paste_Row(1);
    // Copy and paste use separate tables, so pasting a read row into the write table is refused
    // with text 902.
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{f.t.ctx.Text(902)});
    // Insert puts nothing into column 1; delete asks with the row number.
    f.read.Set_Current(1, 1);
    f.editor.Insert_Row(0);
    EXPECT_EQ(f.read.Text(1, 1), "");
    EXPECT_EQ(f.read.Text(2, 1), "Analog Value");
    // The confirmation is answered in advance; its text must name row 1, or the delete would not
    // match it.
    f.t.prompt.Yes("Are you sure to delete the Row number 1");
    f.editor.Delete_Row(0);
    EXPECT_EQ(f.read.Text(1, 1), "Analog Value");
}

// Desc_Unit and Eng_Unit_List_Name are separate lookups and need not agree: for 172 they spell the
// name differently, and 207 has a list name but no description.
TEST(BACnetEngUnit, NamesAndCategories)
{
    EXPECT_EQ(Desc_Unit(0), "square-meters");
    EXPECT_EQ(Desc_Unit(62), "degrees-Celsius");
    EXPECT_EQ(Desc_Unit(172), "ohm-meters");
    EXPECT_EQ(Desc_Unit(236), "minutes-per-degree-kelvin");
    // Codes that are out of range, or have no description, all give "unknown".
    for (int code : {207, 237, -1, 300}) EXPECT_EQ(Desc_Unit(code), "unknown") << code;
    EXPECT_EQ(Eng_Unit_List_Name(172), "ohms-meters");
    EXPECT_EQ(Eng_Unit_List_Name(207), "per-mille");
    EXPECT_EQ(Eng_Unit_List_Name(139), "megajoules-per-square-meter");
    // Every code stands in exactly one category.
    std::vector<int> seen(kEng_Unit_Count, 0);
    // seen.at throws on a code outside 0 to kEng_Unit_Count - 1, so a stray code fails the test
    // instead of writing past the vector.
    ASSERT_EQ(Eng_Unit_Categories().size(), 23u);
    for (const EngUnitCategory& c : Eng_Unit_Categories())
        for (int code : c.codes) ++seen.at(size_t(code));
    for (int code = 0; code < kEng_Unit_Count; ++code) EXPECT_EQ(seen[size_t(code)], 1) << code;
}

TEST(BACnetEngUnit, PickerSelectsByCategoryAndUnit)
{
    TestContext t;
    TFBACnet_Eng_Unit picker(t.ctx);
    EXPECT_EQ(picker.objectName(), "FBACnet_Eng_Unit");
    EXPECT_EQ(picker.windowTitle(), "Select the BACnet Engineering Unit");
    for (const QString& text : {QString("abc"), QString(), QString("300")}) {
        // Text that is not a known code, including empty text, is kept as typed, and the label
        // shows "-> unknown".
        picker.Set_Selected(text);
        EXPECT_EQ(picker.Label5->text(), "-> unknown");
        EXPECT_EQ(picker.E_Selected_EU->text(), text);
    }
    picker.CB_Select_Type->setCurrentIndex(22);
    // Choosing a category resets the unit list to its first entry.
    picker.CB_Select_TypeSelect();
    EXPECT_EQ(picker.CB_Select_Unit->currentIndex(), 0);
    picker.CB_Select_Unit->setCurrentIndex(29);
    EXPECT_EQ(picker.CB_Select_Unit->currentText(), "per-mille");
    // The button writes the chosen unit's code; the label comes from Desc_Unit, so 207
    // ("per-mille") shows "-> unknown".
    picker.Btn_Select_Eng_UnitClick();
    EXPECT_EQ(picker.E_Selected_EU->text(), "207");
    EXPECT_EQ(picker.Label5->text(), "-> unknown");
    picker.CB_Select_Type->setCurrentIndex(3);
    picker.CB_Select_TypeSelect();
    picker.CB_Select_Unit->setCurrentIndex(11);
    // Category 3, entry 11 is code 172, which has a description, so the label shows it.
    picker.Btn_Select_Eng_UnitClick();
    EXPECT_EQ(picker.E_Selected_EU->text(), "172");
    EXPECT_EQ(picker.Label5->text(), "-> ohm-meters");

    // The form hosting the list has a picker and a write grid from the start.
    TFBACnetSlaveSetAccess form(t.ctx);
    EXPECT_EQ(form.objectName(), "FBACnetSlaveSetAccess");
    EXPECT_NE(form.Picker(), nullptr);
    EXPECT_NE(form.ACG_BACnet_in_Write(), nullptr);
}
