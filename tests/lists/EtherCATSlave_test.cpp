// The EtherCAT slave variables "EtherCAT_Slave.xml" on the generic list editor: the byte and bit
// layout, the groups read from "EtherCAT_Slave_Group.xml", the row moves, the checks and the file.
#include "lists/EtherCATSlave.h"
#include "lists/EtherCATSlave_List.h"
#include "lists/ListEditor.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {
using Kind = Prompt::Kind;
using namespace EtherCATSlave;

// The body runs after every member is built, so each fixture starts with the project open and the
// editor shown. Tests call Show again to reload files they write later.
struct Fixture {
    Fixture() { editor.Show(); }

    // A variable typed into the row: Enable, Type, Length, Name (then Init Value for the inputs).
    void Put(int table, int row, bool enabled, const QString& type, const QString& length = {},
             const QString& name = {}, const QString& init = {})
    {
        GridModel& g = editor.Grid(table);
        g.Set_Checked(row, Col_Enable, enabled);
        g.Set_Text(row, Col_Type, type);
        // An empty length takes the type's fixed size, or 0 when the type has none.
        g.Set_Text(row, Col_Length, length.isEmpty() ? QString::number(Fixed_Length(type).value_or(0)) : length);
        g.Set_Text(row, Col_Name, name);
        // Only the Slave to Master table has an Init Value column.
        if (table == Slave_To_Master) g.Set_Text(row, Col_InitValue, init);
    }
    // The user changes a cell (as the dialog's view reports it).
    void Edit(int table, int row, int col, const QString& text)
    {
        editor.Grid(table).Set_Text(row, col, text);
        // Cell_Edited runs the editor's reaction to the changed cell. The tests see it set and
        // lock Length and recompute positions.
        editor.Cell_Edited(table, row, col);
    }
    // Position/Start Bit of the listed rows, "p/b" each.
    QStringList Layout(int table)
    {
        // The layout is recomputed first so the cells match the current rows. Listed_End is one
        // past the last listed row.
        Calc_Position_Bit(editor, table);
        const Columns cols = Columns_Of(table);
        QStringList out;
        for (int r = 1; r < editor.Listed_End(table); ++r)
            out << editor.Cell(table, r, cols.position) + "/" + editor.Cell(table, r, cols.startBit);
        return out;
    }
    QStringList Group_Column(int table, int rows)
    {
        QStringList out;
        // Columns_Of gives the table's Group column, which differs because the output table has no
        // Init Value.
        for (int r = 1; r <= rows; ++r) out << editor.Cell(table, r, Columns_Of(table).group);
        return out;
    }

    TestContext t;
    QString project = t.Open_Project("P");
    ListEditor editor{t.ctx, EtherCATSlave_Decl()};
    GridModel& stm = editor.Grid(Slave_To_Master);
    GridModel& mts = editor.Grid(Master_To_Slave);
    const QString& file = t.ctx.state.Files.File_EtherCAT_Slave;
    const QString& groupFile = t.ctx.state.Files.File_EtherCAT_Slave_Group;
};
}  // namespace

// On the inputs, columns 6 to 8 (Position, Start Bit, Group) are computed and read-only. The
// outputs lack Init Value, so the same cells are 5 to 7. Column 9, Mnemonic, stays editable.
TEST(EtherCATSlave, CellKindsTypeListReadOnlyComputedCellsAndColours)
{
    Fixture f;
    EXPECT_EQ(f.stm.Kind(1, 1), CellKind::Check);
    EXPECT_EQ(f.stm.Kind(1, 2), CellKind::DropDown);
    EXPECT_EQ(f.stm.Pick_List(1, 2), VarType());
    for (int c : {6, 7, 8}) EXPECT_TRUE(f.stm.Read_Only(1, c)) << c;
    for (int c : {5, 6, 7}) EXPECT_TRUE(f.mts.Read_Only(1, c)) << c;
    EXPECT_FALSE(f.stm.Read_Only(1, 9));
    EXPECT_EQ(f.stm.Colour(1, 5), QColor(0xA8, 0xFF, 0xA8));
    EXPECT_EQ(f.mts.Colour(1, 7), QColor(0xFF, 0xFF, 0xA8));
}

TEST(EtherCATSlave, LayoutPacksBitsAndSizesTheEnabledVariablesInBothTables)
{
    struct Var {
        bool enabled;
        const char* type;
        const char* length;
    };
    struct Case {
        std::vector<Var> vars;
        QStringList layout;
    };
    // First case traced: two Bools take bits 0 and 1 of byte 0, and Int16 starts the next byte, 1,
    // spanning two bytes. The Bool after it opens byte 3, and a String of Length 5 at byte 4 takes
    // 6 bytes, so UInt8 lands at 10. An Array of Length 5 takes 5 bytes.
    const Case cases[] = {
        {{{true, "Bool", ""}, {true, "Bool", ""}, {true, "Int16", ""}, {true, "Bool", ""}, {true, "String", "5"}, {true, "UInt8", ""}},
         {"0/0", "0/1", "1/0", "3/0", "4/0", "10/0"}},
        // Nine Bools then an Int8: byte 0 bits 0-7, byte 1 bit 0, the Int8 at byte 2.
        {{{true, "Bool", ""}, {true, "Bool", ""}, {true, "Bool", ""}, {true, "Bool", ""}, {true, "Bool", ""},
          {true, "Bool", ""}, {true, "Bool", ""}, {true, "Bool", ""}, {true, "Bool", ""}, {true, "Int8", ""}},
         {"0/0", "0/1", "0/2", "0/3", "0/4", "0/5", "0/6", "0/7", "1/0", "2/0"}},
        // Eight Bools fill byte 0 exactly: the Int8 takes byte 1.
        {{{true, "Bool", ""}, {true, "Bool", ""}, {true, "Bool", ""}, {true, "Bool", ""}, {true, "Bool", ""},
          {true, "Bool", ""}, {true, "Bool", ""}, {true, "Bool", ""}, {true, "Int8", ""}},
         {"0/0", "0/1", "0/2", "0/3", "0/4", "0/5", "0/6", "0/7", "1/0"}},
        // A disabled row shows 0/0 and does not end the bit run.
        {{{true, "Bool", ""}, {false, "Int32", ""}, {true, "Bool", ""}}, {"0/0", "0/0", "0/1"}},
        {{{true, "String", "5"}, {true, "Int32", ""}, {true, "Float32", ""}}, {"0/0", "6/0", "10/0"}},
        {{{true, "Array", "5"}, {true, "UInt32", ""}, {true, "Int16", ""}}, {"0/0", "5/0", "9/0"}},
        // A fixed type takes its own size whatever Length a file holds.
        {{{true, "Int16", "9"}, {true, "UInt16", ""}}, {"0/0", "2/0"}},
    };
    // A run of Bools across the 16th enabled variable goes on at the next byte, as the
    // description file puts 16 variables in each object and fills its last byte.
    Case across;
    // Int8 takes byte 0, so Bools 1 to 8 fill byte 1 and Bools 9 to 15 fill bits 0 to 6 of byte 2.
    // Bool 16 is the 17th enabled variable, which starts a new group of sixteen, so it moves to
    // byte 3.
    across.vars.push_back({true, "Int8", ""});
    across.layout << "0/0";
    for (int i = 0; i < 16; ++i) {
        across.vars.push_back({true, "Bool", ""});
        across.layout << (i < 8 ? QString("1/%1").arg(i) : i < 15 ? QString("2/%1").arg(i - 8) : QString("3/0"));
    }
    // The disabled Int8 shows 0/0, and the enabled one follows the single bit in byte 3 at byte 4.
    across.vars.push_back({false, "Int8", ""});
    across.vars.push_back({true, "Int8", ""});
    across.layout << "0/0" << "4/0";
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back(across);
    for (const Case& c : all)
        for (int table : {Slave_To_Master, Master_To_Slave}) {
            Fixture f;
            for (size_t i = 0; i < c.vars.size(); ++i)
                f.Put(table, int(i) + 1, c.vars[i].enabled, c.vars[i].type, c.vars[i].length);
            EXPECT_EQ(f.Layout(table), c.layout) << table << " " << c.layout.join(" ").toStdString();
        }
}

TEST(EtherCATSlave, GroupsLabelTheEnabledRowsInOrder)
{
    Fixture f;
    // The group sizes are G1 2, Empty with a non-numeric count that labels nothing, and G2 3. The
    // output side has one group of 1.
    Write_All(f.groupFile, "<Any><Slave_to_Master><row Group_Name='G1' Num_Variables='2' Mnemonic=''/>"
                           "<row Group_Name='Empty' Num_Variables='zero' Mnemonic=''/>"
                           "<row Group_Name='G2' Num_Variables='3' Mnemonic=''/></Slave_to_Master>"
                           "<Master_to_Slave><row Group_Name='Out' Num_Variables='1'/></Master_to_Slave></Any>");
    // Row 1's stored Group 'stale' is replaced. Row 2 is disabled, and row 3, with no Enable,
    // counts as enabled. On the output side row 1 is disabled.
    Write_All(f.file, "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
                      "<row Enable='Y' Type='Int8' Group='stale'/><row Enable='N' Type='Int8'/><row Type='Int8'/>"
                      "<row Enable='Y' Type='Int8'/><row Enable='Y' Type='Int8'/></EtherCAT_Slave_To_Master>"
                      "<EtherCAT_Master_To_Slave><row Enable='N' Type='Bool'/><row Enable='Y' Type='Bool'/>"
                      "<row Enable='Y' Type='Bool'/></EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave>");
    f.editor.Show();
    EXPECT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join("|").toStdString();
    // G1 takes two enabled rows (skipping the disabled one), G2 three; the list has only two
    // more, so G2 also labels the next enabled (empty) row; the rest is empty.
    EXPECT_EQ(f.Group_Column(Slave_To_Master, 8), (QStringList{"G1", "", "G1", "G2", "G2", "G2", "", ""}));
    EXPECT_EQ(f.Group_Column(Master_To_Slave, 3), (QStringList{"", "Out", ""}));
    // Disabling row 4 moves G2 one row further down.
    f.Edit(Slave_To_Master, 4, 1, "N");
    EXPECT_EQ(f.Group_Column(Slave_To_Master, 8), (QStringList{"G1", "", "G1", "", "G2", "G2", "G2", ""}));
    // The listed rows end after row 5. The enabled Int8 rows 1, 3 and 5 take bytes 0, 1 and 2, and
    // the disabled rows 2 and 4 show 0/0.
    EXPECT_EQ(f.Layout(Slave_To_Master), (QStringList{"0/0", "0/0", "1/0", "0/0", "2/0"}));

    // A group file that cannot be read is reported and gives no groups.
    Write_All(f.groupFile, "<Any><Slave_to_Master>");
    f.editor.Show();
    ASSERT_EQ(f.t.prompt.Count(Kind::Warning), 1);
    EXPECT_TRUE(f.t.prompt.Texts(Kind::Warning)[0].startsWith("The file EtherCAT_Slave_Group.xml could not be read ("));
    EXPECT_EQ(f.Group_Column(Slave_To_Master, 3), (QStringList{"", "", ""}));
}

TEST(EtherCATSlave, TypeSetsTheLengthAndLocksIt)
{
    Fixture f;
    // Int16 fixes Length at 2 and locks it, while Array gives a default of 10 that stays editable.
    f.Edit(Slave_To_Master, 1, 2, "Int16");
    EXPECT_EQ(f.stm.Text(1, 3), "2");
    EXPECT_TRUE(f.stm.Read_Only(1, 3));
    f.Edit(Slave_To_Master, 1, 2, "Array");
    EXPECT_EQ(f.stm.Text(1, 3), "10");
    EXPECT_FALSE(f.stm.Read_Only(1, 3));
    f.Edit(Slave_To_Master, 1, 3, "3");
    f.Edit(Slave_To_Master, 2, 2, "Bool");
    EXPECT_EQ(f.stm.Text(2, 3), "1");
    EXPECT_EQ(f.stm.Text(2, 6), "3");  // after the three bytes of the Array
    f.Edit(Master_To_Slave, 1, 2, "String");
    EXPECT_EQ(f.mts.Text(1, 3), "10");
    // A String of Length 10 takes 11 bytes, so the UInt32 after it sits at 11. Column 5 is
    // Position in the output table.
    f.Edit(Master_To_Slave, 2, 2, "UInt32");
    EXPECT_EQ(f.mts.Text(2, 5), "11");
    EXPECT_TRUE(f.mts.Read_Only(2, 3));
}

TEST(EtherCATSlave, ChecksOfTheEnabledRowsWithTheirTexts)
{
    struct Case {
        int table;
        bool enabled;
        QString type, length, init;
        QString message;  // empty: accepted
    };
    const QString stm = "!! [Slave to Master] ";
    // An Array Init Value is hex in either case, two characters per byte, at most Length bytes. A
    // String Init Value may have at most Length characters, and Length runs from 1 to 255. The
    // Type must match a listed name exactly, so 'bool' is refused. An Int8 Init Value is not
    // checked.
    const Case cases[] = {
        {Slave_To_Master, true, "Array", "2", "0a1B", ""},
        {Slave_To_Master, true, "Array", "2", "0A1", "Error row 1" + stm + "Init Value the number of characters must be even"},
        {Slave_To_Master, true, "Array", "2", "0A1B2C", "Error row 1" + stm + "Init Value the number of byte must be equal or minor of Length"},
        {Slave_To_Master, true, "Array", "2", "0G", "Error row 1" + stm + "Init Value one or more characters is not admited. Use 0..9 and A..F"},
        {Slave_To_Master, true, "Array", "0", "", "Error row 1" + stm + "Length must be beetween 1 and 255"},
        {Slave_To_Master, true, "Array", "256", "", "Error row 1" + stm + "Length must be beetween 1 and 255"},
        {Slave_To_Master, true, "Array", "255", "", ""},
        {Slave_To_Master, true, "String", "x", "", "Error row 1" + stm + "Length must be beetween 1 and 255"},
        {Slave_To_Master, true, "String", "3", "abc", ""},
        {Slave_To_Master, true, "String", "3", "abcd", "Error row 1" + stm + "Init Value the dimension of string must be equal or minor of Length"},
        {Slave_To_Master, true, "Int8", "1", "not checked", ""},
        {Slave_To_Master, false, "Array", "0", "zz", ""},  // a disabled row is not examined
        {Slave_To_Master, true, "bool", "1", "", "Error row 1!! [Slave to Master] Type \"bool\" is not one of the listed types"},
        {Master_To_Slave, true, "Array", "0", "", "Error row 1!! [Master to Slave] Length must be beetween 1 and 255"},
        {Master_To_Slave, true, "String", "256", "", "Error row 1!! [Master to Slave] Length must be beetween 1 and 255"},
        {Master_To_Slave, true, "Word", "2", "", "Error row 1!! [Master to Slave] Type \"Word\" is not one of the listed types"},
        {Master_To_Slave, false, "Word", "2", "", ""},
    };
    for (const Case& c : cases) {
        Fixture f;
        // Each case fills row 1 of its table, with the Name v, on a fresh fixture.
        f.Put(c.table, 1, c.enabled, c.type, c.length, "v", c.init);
        const bool ok = f.editor.OK();
        const std::string label = (c.type + "/" + c.length + "/" + c.init).toStdString();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(ok) << label << f.t.prompt.Texts().join("|").toStdString();
        } else {
            EXPECT_FALSE(ok) << label;
            EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{c.message}) << label;
            // A refused check writes no file.
            EXPECT_FALSE(QFile::exists(f.file)) << label;
        }
    }
}

TEST(EtherCATSlave, TheInputsAreCheckedBeforeTheOutputs)
{
    Fixture f;
    // The output row is invalid too, yet only the second input row is reported, because the inputs
    // are checked first and one error is shown.
    f.Put(Master_To_Slave, 1, true, "Array", "0");
    f.Put(Slave_To_Master, 1, true, "Int8");
    f.Put(Slave_To_Master, 2, true, "String", "0");
    EXPECT_FALSE(f.editor.OK());
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{"Error row 2!! [Slave to Master] Length must be beetween 1 and 255"});
}

TEST(EtherCATSlave, FileWritesComputedCellsAndReadsThemBackRecomputed)
{
    Fixture f;
    f.Put(Slave_To_Master, 1, true, "Bool", "", "a&b");
    f.Put(Slave_To_Master, 2, false, "Array", "0", "off", "zz");
    f.Put(Slave_To_Master, 3, true, "String", "4", " s ", "ab");
    f.stm.Set_Text(3, 9, "note");
    f.Put(Master_To_Slave, 1, true, "UInt16", "", "out");
    // Both tables are laid out before saving so the computed cells carry their values into the
    // file.
    Calc_Position_Bit(f.editor, Slave_To_Master);
    Calc_Position_Bit(f.editor, Master_To_Slave);
    ASSERT_TRUE(f.editor.OK()) << f.t.prompt.Texts().join("|").toStdString();
    // Attributes follow the column order, and the output rows carry no InitValue. The disabled
    // Array is written with its invalid values and 0/0. The & in the Name is escaped and the
    // blanks in ' s ' are kept. The String sits at byte 1, after the Bool.
    EXPECT_EQ(Read_All(f.file),
              "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
              "<row Enable=\"Y\" Type=\"Bool\" Length=\"1\" Name=\"a&amp;b\" InitValue=\"\" Position=\"0\" BitStart=\"0\" Group=\"\" Mnemonic=\"\"/>"
              "<row Enable=\"N\" Type=\"Array\" Length=\"0\" Name=\"off\" InitValue=\"zz\" Position=\"0\" BitStart=\"0\" Group=\"\" Mnemonic=\"\"/>"
              "<row Enable=\"Y\" Type=\"String\" Length=\"4\" Name=\" s \" InitValue=\"ab\" Position=\"1\" BitStart=\"0\" Group=\"\" Mnemonic=\"note\"/>"
              "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>"
              "<row Enable=\"Y\" Type=\"UInt16\" Length=\"2\" Name=\"out\" Position=\"0\" BitStart=\"0\" Group=\"\" Mnemonic=\"\"/>"
              "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave><!--SW_VERSION = 1.006-->");

    // Stored positions are informational; a missing Enable is checked, a missing Length is the
    // one of the Type, a stored Length replaces the Type's.
    Write_All(f.file, "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
                      "<row Type='Int32' Position='77' BitStart='5' Group='G'/><row Enable='N' Type='Array' Length='3'/>"
                      "<row Enable='Y' Type='Bool'/></EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/>"
                      "</EtherCAT_Slave_Variables></EtherCAT_Slave>");
    // After the reload, row 1 has no Enable, so it is checked, and its Int32 gets Length 4,
    // locked. Position 77, BitStart 5 and Group G become the recomputed 0, 0 and empty. Row 2
    // keeps Length 3 unlocked, and row 3's Bool lands at byte 4, after the Int32.
    f.editor.Show();
    EXPECT_TRUE(f.stm.Checked(1, 1));
    EXPECT_EQ(f.stm.Text(1, 3), "4");
    EXPECT_TRUE(f.stm.Read_Only(1, 3));
    EXPECT_EQ(f.stm.Text(1, 6), "0");
    EXPECT_EQ(f.stm.Text(1, 7), "0");
    EXPECT_EQ(f.stm.Text(1, 8), "");
    EXPECT_FALSE(f.stm.Checked(2, 1));
    EXPECT_EQ(f.stm.Text(2, 3), "3");
    EXPECT_FALSE(f.stm.Read_Only(2, 3));
    EXPECT_EQ(f.stm.Text(3, 6), "4");
    EXPECT_EQ(f.stm.Text(3, 3), "1");
}

TEST(EtherCATSlave, MovesSwapRowsWithTheirChecksAndRecompute)
{
    Fixture f;
    f.Put(Slave_To_Master, 1, true, "Int32", "", "a");
    f.Put(Slave_To_Master, 2, false, "Bool", "", "b");
    f.Put(Slave_To_Master, 3, true, "Int8", "", "c");
    Calc_Position_Bit(f.editor, Slave_To_Master);
    f.stm.Set_Current(1, 4);
    f.editor.Move_Row(Slave_To_Master, RowMove::Up);  // row 1 does not move up
    EXPECT_EQ(f.stm.Text(1, 4), "a");
    // Moving down swaps rows 1 and 2 together with their Enable checks. The current row follows to
    // 2, while the row-number column stays 1.
    f.editor.Move_Row(Slave_To_Master, RowMove::Down);
    EXPECT_EQ(f.stm.Text(1, 4), "b");
    EXPECT_FALSE(f.stm.Checked(1, 1));
    EXPECT_EQ(f.stm.Text(2, 4), "a");
    EXPECT_TRUE(f.stm.Checked(2, 1));
    EXPECT_EQ(f.stm.Current_Row(), 2);
    EXPECT_EQ(f.stm.Text(1, 0), "1");
    EXPECT_EQ(f.stm.Text(3, 6), "4");  // c after a
    f.stm.Set_Current(3, 1);
    // Moving c up from row 3 puts it at byte 0 and the Int32 a at byte 1.
    f.editor.Move_Row(Slave_To_Master, RowMove::Up);
    EXPECT_EQ(f.stm.Text(2, 4), "c");
    EXPECT_EQ(f.stm.Text(3, 6), "1");  // a now after c

    // Row 255 moves down to 256; 256 does not move further.
    f.Put(Master_To_Slave, 255, true, "Int8", "", "x");
    f.Put(Master_To_Slave, 256, false, "Int16", "", "y");
    f.mts.Set_Current(255, 1);
    f.editor.Move_Row(Master_To_Slave, RowMove::Down);
    EXPECT_EQ(f.mts.Text(256, 4), "x");
    EXPECT_EQ(f.mts.Text(255, 4), "y");
    EXPECT_TRUE(f.mts.Checked(256, 1));
    EXPECT_FALSE(f.mts.Checked(255, 1));
    // Row 256 is the last row, so a second move down changes nothing.
    f.editor.Move_Row(Master_To_Slave, RowMove::Down);
    EXPECT_EQ(f.mts.Text(256, 4), "x");
}

TEST(EtherCATSlave, DeleteAnsweredNoChangesNothingAndPasteAcrossTabsIsRefused)
{
    Fixture f;
    f.Put(Slave_To_Master, 1, true, "Int8", "", "a");
    f.Put(Slave_To_Master, 2, true, "UInt16", "", "b");
    Calc_Position_Bit(f.editor, Slave_To_Master);
    // Comparing File_Bytes before and after the No answer shows that no cell changed.
    const QByteArray before = f.editor.File_Bytes();
    f.stm.Set_Current(1, 1);
    f.t.prompt.No("Are you sure to delete the Row number 1");
    f.editor.Delete_Row(Slave_To_Master);
    EXPECT_EQ(f.editor.File_Bytes(), before);
    f.t.prompt.Yes("Are you sure to delete the Row number 1");
    // After the delete, b moves to row 1 at byte 0 with its UInt16 Length still locked, and the
    // new bottom row 256 comes in enabled.
    f.editor.Delete_Row(Slave_To_Master);
    EXPECT_EQ(f.stm.Text(1, 4), "b");
    EXPECT_EQ(f.stm.Text(1, 6), "0");  // recomputed
    EXPECT_TRUE(f.stm.Read_Only(1, 3));
    EXPECT_TRUE(f.stm.Checked(256, 1));

    // Row 1, now b, is copied, and the paste into the other tab is refused.
    f.editor.Copy_Row(Slave_To_Master);
    f.mts.Set_Current(1, 1);
    f.editor.Paste_Row(Master_To_Slave);
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{"Error!!! Copy a valid row before Paste it"});
    EXPECT_EQ(f.mts.Text(1, 2), "");
    // Pasted in its own table: the Length keeps its pasted text and its lock follows the Type.
    f.stm.Set_Current(3, 1);
    f.editor.Paste_Row(Slave_To_Master);
    EXPECT_EQ(f.stm.Text(3, 4), "b");
    EXPECT_TRUE(f.stm.Read_Only(3, 3));
    EXPECT_EQ(f.stm.Text(3, 6), "0");  // row 2 is empty: the list ends before the pasted row
}

TEST(EtherCATSlave, FormHasMoveButtonsOnTheActiveTab)
{
    TestContext t;
    t.Open_Project("P");
    // The form is built without being shown, and FormShow loads its editor.
    TFEtherCATSlave form(t.ctx);
    EXPECT_EQ(form.objectName(), "FEtherCATSlave");
    EXPECT_EQ(form.windowTitle(), "EtherCAT Slave Set Access");
    ASSERT_NE(form.PageControl1, nullptr);
    EXPECT_EQ(form.PageControl1->tabText(0), "Slave To Master");
    EXPECT_EQ(form.PageControl1->tabText(1), "Master To Slave");
    ASSERT_NE(form.Btn_MoveUp, nullptr);
    ASSERT_NE(form.Btn_MoveDown, nullptr);
    EXPECT_EQ(form.Btn_MoveUp->text(), "Move Up");
    EXPECT_EQ(form.Btn_MoveDown->text(), "Move Down");
    EXPECT_TRUE(form.Btn_MoveDown->toolTip().isEmpty());
    form.FormShow();
    GridModel& mts = form.Editor().Grid(Master_To_Slave);
    mts.Edit_Text(1, 2, "Int8");
    mts.Edit_Text(2, 2, "Int16");
    mts.Set_Current(1, 2);
    // The move buttons act on the table of the selected tab, here Master to Slave.
    form.PageControl1->setCurrentIndex(1);
    form.Btn_MoveDown->click();
    EXPECT_EQ(mts.Text(1, 2), "Int16");
    // After the swap, Int16 is at byte 0, so the Int8 in row 2 sits at byte 2. The current row
    // followed it, so Move Up brings it back.
    EXPECT_EQ(mts.Text(2, 5), "2");
    form.Btn_MoveUp->click();
    EXPECT_EQ(mts.Text(1, 2), "Int8");
}
