// The SNMP trap list "SNMP_Trap.xml": file, checks and row operations, without a window, and the
// form through its controls.
#include "ListTestRows.h"
#include "lists/ListEditor.h"
#include "lists/SNMP_Trap_Access.h"
#include "lists/SNMP_Trap_List.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include "common/GridTableModel.h"
#include "common/GridView.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {
using Kind = Prompt::Kind;

// Attribute names of a SNMP_Trap_Read row, in the file's order. Grid column c + 1 holds attribute
// c, because column 0 is the row number. That is why the read-back loop compares Text(2, c + 1)
// with r2[c].
const QStringList kReadNames = {"Enable", "Community_Name", "Type",    "On_Change", "On_Command",
                                "On_Timer", "Time",         "Position", "Bit",      "NumBits",
                                "Description", "IP_Address", "Conversion", "Mnemonic"};
// The nine attribute names of a SNMP_Trap_Write row, in grid column order from column 1.
const QStringList kWriteNames = {"Enable",  "Community_Name", "Type",       "Position", "Bit",
                                 "NumBits", "Description",    "Conversion", "Mnemonic"};

// The bytes of the file, built from the layout.
QByteArray Expected_File(const QList<QStringList>& read, const QList<QStringList>& write)
{
    // The section order here (Read, then Write) and the "1.001" version are part of the compared
    // bytes. A change to either changes what OK() must write.
    return Expected_List_File("SNMP_Trap", {{"SNMP_Trap_Read", kReadNames, read}, {"SNMP_Trap_Write", kWriteNames, write}},
                              "1.001");
}

// A read row that passes every check. On_Timer is "Y", so its Time of 1000 is checked. Type "Int"
// allows Bit 3 with 16 bits. The description is a parameter so that enabled rows in both tables
// can be kept distinct.
QStringList Good_Read(const QString& description)
{
    return {"Y", "public1", "Int", "N", "N", "Y", "1000", "10", "3", "16", description, "192.168.1.10", "None", "m"};
}
// A write row that passes every check. It has Type "String", Bit "0" and 16 bits, and only the
// description varies between calls.
QStringList Good_Write(const QString& description)
{
    return {"Y", "Private", "String", "5", "0", "16", description, "Float", "w"};
}

// Members initialize in declaration order: the context first, then the project, then the editor.
// rd and wr bind to tables 0 and 1 of that editor. file refers to the path held in the context's
// state.
struct Fixture {
    TestContext t;
    QString project = t.Open_Project("P");
    ListEditor editor{t.ctx, SNMP_Trap_Decl()};
    GridModel& rd = editor.Grid(0);
    GridModel& wr = editor.Grid(1);
    const QString& file = t.ctx.state.Files.File_SNMP_Trap;
};
}  // namespace

// Every fresh row offers the same Position pick list in both tables. The picks run from "0" to
// "1437", so there are 1437 + 1 = 1438 entries. This test pins both the count and the last entry.
TEST(SNMPTrap, PositionPicksCoverTheDataArrayInBothTables)
{
    Fixture f;
    f.editor.Show();
    // Position picks 0..1437.
    const QStringList positions = f.rd.Pick_List(1, snmp_read::Position);
    ASSERT_EQ(positions.size(), 1438);
    EXPECT_EQ(positions.last(), "1437");
    EXPECT_EQ(f.wr.Pick_List(1, snmp_write::Position), positions);
}

TEST(SNMPTrap, WritesListedRowsUntrimmedAndReadsThemBack)
{
    Fixture f;
    f.editor.Show();
    const QStringList r1 = Good_Read("temp1");
    // Disabled: stored as it stands, blanks and invalid values included, and not checked.
    const QStringList r2 = {"N", " bad name ", "", "", "", "", "x", "", "", "", "Bad", "", "", " a & \"b\" "};
    const QStringList w1 = Good_Write("set1");
    Fill_Row(f.rd, 1, r1);
    Fill_Row(f.rd, 2, r2);
    Fill_Row(f.wr, 1, w1);
    EXPECT_TRUE(f.editor.OK());
    EXPECT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join("|").toStdString();
    // Only the Mnemonic column (index 13) needs escaping in the file: "&" becomes "&amp;" and the
    // double quotes become "&quot;". Its leading and trailing blanks, like those of " bad name ",
    // are written untrimmed.
    QStringList r2File = r2;
    r2File[13] = " a &amp; &quot;b&quot; ";
    EXPECT_EQ(Read_All(f.file), Expected_File({r1, r2File}, {w1}));

    ListEditor again(f.t.ctx, SNMP_Trap_Decl());
    again.Show();
    // Reading back yields the raw texts again, escapes undone and blanks kept, for every column of
    // the disabled row.
    for (int c = 0; c < 14; ++c) EXPECT_EQ(again.Grid(0).Text(2, c + 1), r2[c]) << c;
    for (int c = 0; c < 9; ++c) EXPECT_EQ(again.Grid(1).Text(1, c + 1), w1[c]) << c;
    // Only enabled rows are numbered.
    EXPECT_EQ(again.Grid(0).Text(1, 0), "1");
    EXPECT_EQ(again.Grid(0).Text(2, 0), "");
    // Row 2 is disabled, so it gets no number and row 3 takes "2". The empty rows below count as
    // enabled, so row 256 gets 255.
    EXPECT_EQ(again.Grid(0).Text(3, 0), "2");
    EXPECT_EQ(again.Grid(0).Text(256, 0), "255");
}

// The document element's name ("Whatever") and the order of the two sections do not matter:
// sections are found by name. Rows use single-quoted attributes here.
TEST(SNMPTrap, ReadsAnyVersionByName)
{
    Fixture f;
    Write_All(f.file,
              "<!-- a note --><Whatever><SNMP_Trap_Write><row Community_Name='w' Extra='1'/></SNMP_Trap_Write>"
              "<SNMP_Trap_Read><row Enable='Y' Community_Name='c' Time='5' Mnemonic='m'/><x Enable='N'/></SNMP_Trap_Read>"
              "</Whatever><!--SW_VERSION = 0.900-->");
    f.editor.Show();
    // The comment before the document element and the attribute no column reads are told (the
    // version comment is the list's own).
    EXPECT_EQ(f.t.prompt.Texts().join("|").toStdString(),
              "SNMP_Trap.xml: the comment \" a note \" is not read.\n"
              "Whatever/SNMP_Trap_Write/row[1]: the attribute \"Extra\" is not read.\n"
              "The list file holds parts that this list does not read (number of parts: 2, listed above). The "
              "list window's OK button asks before it drops them; its Cancel button keeps the file.");
    EXPECT_EQ(f.rd.Text(1, snmp_read::Community_Name), "c");
    EXPECT_EQ(f.rd.Text(1, snmp_read::Time), "5");
    EXPECT_EQ(f.rd.Text(1, snmp_read::Mnemonic), "m");
    EXPECT_EQ(f.rd.Text(1, 0), "1");
    // Any child element is a row; a missing attribute is an empty cell, Enable too.
    EXPECT_EQ(f.rd.Text(2, snmp_read::Enable), "N");
    EXPECT_EQ(f.rd.Text(2, snmp_read::Community_Name), "");
    EXPECT_EQ(f.rd.Text(3, snmp_read::Enable), "Y");
    EXPECT_EQ(f.wr.Text(1, snmp_write::Community_Name), "w");
    // The write row has no Enable attribute, so its Enable cell is empty rather than "Y". Such a
    // row is then treated as not enabled and left unnumbered.
    EXPECT_EQ(f.wr.Text(1, snmp_write::Enable), "");
    EXPECT_EQ(f.wr.Text(1, 0), "");  // not enabled, so not numbered
}

TEST(SNMPTrap, ChecksInOrderWithRowAndText)
{
    struct Case {
        int table, col;
        QString value;
        int text;  // 0: accepted
    };
    using namespace snmp_read;
    namespace w = snmp_write;
    // Each case changes one cell of row 3, with rows 1 to 3 otherwise valid. A nonzero text is the
    // number of the single error message expected. Worked bounds: Time "1000000000" passes while
    // "0" and "1000000001" fail. NumBits "64" passes while "0" and "65" fail. In the write table,
    // with its String type, NumBits "17" fails.
    const Case cases[] = {
        {0, Community_Name, "public 1", 1476}, {0, Community_Name, "a-b", 1476}, {0, Community_Name, "pub ", 1476},
        {0, Community_Name, "Public1", 0},     {0, Type, " ", 1461},             {0, Time, "0", 1462},
        {0, Time, "1000000001", 1462},         {0, Time, "abc", 1462},           {0, Time, "1000000000", 0},
        {0, Position, "", 1463},               {0, Bit, " ", 1464},              {0, NumBits, "65", 1466},
        {0, NumBits, "0", 1466},               {0, NumBits, "64", 0},            {0, Description, "Temp1", 1477},
        {0, Description, "1temp", 1477},       {0, Description, "te mp", 1477},  {0, Description, "", 0},
        {0, IP_Address, "1.2.3.256", 1468},    {0, IP_Address, "1.2.3", 1468},   {0, IP_Address, "1.2.3.4.5", 1468},
        {0, Conversion, "", 1485},             {0, Mnemonic, " any thing ", 0},
        {1, w::Community_Name, "x_y", 1478},   {1, w::Type, "", 1469},           {1, w::Position, "", 1470},
        {1, w::Bit, "", 1471},                 {1, w::Bit, "1", 1472},           {1, w::NumBits, "17", 1474},
        {1, w::NumBits, "abc", 1474},          {1, w::Description, "X", 1479},   {1, w::Conversion, " ", 1486},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.editor.Show();
        // Every table gets three good rows with distinct descriptions, so only the one altered
        // cell can make OK() fail.
        for (int r = 1; r <= 3; ++r) {
            Fill_Row(f.rd, r, Good_Read(QString("rd%1").arg(r)));
            Fill_Row(f.wr, r, Good_Write(QString("wr%1").arg(r)));
        }
        (c.table == 0 ? f.rd : f.wr).Set_Text(3, c.col, c.value);
        const bool ok = f.editor.OK();
        const std::string label = QString("table %1 col %2 '%3'").arg(c.table).arg(c.col).arg(c.value).toStdString();
        if (c.text == 0) {
            EXPECT_TRUE(ok) << label;
            EXPECT_TRUE(f.t.prompt.Empty()) << label;
        } else {
            EXPECT_FALSE(ok) << label;
            // The message is "Error row 3" followed directly by the numbered text. Exactly one
            // error is expected even though checks could go on to later rows.
            EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{"Error row 3" + f.t.ctx.Text(c.text)}) << label;
            // The fixture starts with no list file, so a file that still does not exist proves a
            // refused OK() wrote nothing.
            EXPECT_FALSE(QFile::exists(f.file)) << label;
        }
    }
}

// The Type is matched without regard to case: "int" and "INT" behave alike. For "String", Bit must
// be 0 and NumBits at most 16. For the int cases, Bit 7 with 64 bits passes and 65 fails. "Text"
// with 0/16 passes.
TEST(SNMPTrap, TypeDecidesBitsOrBytesAndTheStartBit)
{
    struct Case {
        QString type, bit, numBits;
        int text;
    };
    const Case cases[] = {
        {"String", "0", "16", 0}, {"String", "0", "17", 1467}, {"String", "3", "1", 1465},
        {"int", "7", "64", 0},    {"INT", "0", "65", 1466},    {"Text", "0", "16", 0},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.editor.Show();
        QStringList row = Good_Read("a");
        // List index = grid column − 1, because grid column 0 holds the row number.
        row[snmp_read::Type - 1] = c.type;
        row[snmp_read::Bit - 1] = c.bit;
        row[snmp_read::NumBits - 1] = c.numBits;
        Fill_Row(f.rd, 1, row);
        EXPECT_EQ(f.editor.OK(), c.text == 0) << c.type.toStdString() << c.numBits.toStdString();
        if (c.text) {
            EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{"Error row 1" + f.t.ctx.Text(c.text)});
        }
    }
}

// With On_Timer "N", even the Time "never" passes. Setting On_Timer to lowercase "y" turns the
// Time check on.
TEST(SNMPTrap, TimeIsLookedAtOnlyWithOnTimer)
{
    Fixture f;
    f.editor.Show();
    QStringList row = Good_Read("a");
    row[snmp_read::On_Timer - 1] = "N";
    row[snmp_read::Time - 1] = "never";
    Fill_Row(f.rd, 1, row);
    EXPECT_TRUE(f.editor.OK());
    f.rd.Set_Text(1, snmp_read::On_Timer, "y");
    EXPECT_FALSE(f.editor.OK());
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{"Error row 1" + f.t.ctx.Text(1462)});
}

// Descriptions of enabled rows must differ across both tables, and the comparison is
// case-sensitive: "temp1" and "temP1" pass. Two empty descriptions count as equal. A disabled
// write row is left out of the comparison. The error has no row prefix.
TEST(SNMPTrap, DescriptionsOfEnabledRowsMustDifferAcrossBothTables)
{
    struct Case {
        QString read, write;
        bool writeEnabled;
        bool ok;
    };
    const Case cases[] = {
        {"temp1", "temp1", true, false}, {"temp1", "temp1", false, true}, {"", "", true, false},
        {"temp1", "temP1", true, true},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.editor.Show();
        Fill_Row(f.rd, 1, Good_Read(c.read));
        Fill_Row(f.wr, 1, Good_Write(c.write));
        f.wr.Set_Text(1, 1, c.writeEnabled ? "Y" : "N");
        EXPECT_EQ(f.editor.OK(), c.ok) << c.read.toStdString() << "/" << c.write.toStdString();
        if (!c.ok) {
            EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{f.t.ctx.Text(1480)});
        }
    }
}

TEST(SNMPTrap, EmptyCommunityNameEndsTheTable)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.rd, 1, Good_Read("a"));
    // Row 2 is left empty, so the question names row 2 and the Community Name column. Rows 3 and 4
    // lie below that end.
    Fill_Row(f.rd, 3, {"Y", "   ", "bad"});  // ends the table
    Fill_Row(f.rd, 4, {"Y", "x y", "bad"});  // never checked
    // Rows with data below the end are not saved: the user is asked first.
    f.t.prompt.Yes(Fill_Text(f.t.ctx.Text(944), {"[SNMP Read] ", "2", "Community Name"}));
    EXPECT_TRUE(f.editor.OK());
    EXPECT_EQ(Read_All(f.file), Expected_File({Good_Read("a")}, {}));
}

TEST(SNMPTrap, EnableClickRenumbersAndRowOperationsDoNot)
{
    Fixture f;
    f.editor.Show();
    // Changing Enable only renumbers once Cell_Edited reports the edit. Row 2 then loses its
    // number and row 3 becomes "2".
    f.rd.Set_Text(2, 1, "N");
    f.editor.Cell_Edited(0, 2, 1);
    EXPECT_EQ(f.rd.Text(2, 0), "");
    EXPECT_EQ(f.rd.Text(3, 0), "2");
    Fill_Row(f.rd, 10, Good_Read("ten"));
    Fill_Row(f.rd, 255, Good_Read("last"));
    f.rd.Set_Current(10, 2);
    // The insert puts a fresh row at the current row 10, with Enable "Y" and the rest empty. Rows
    // below shift down one, so row 255 reaches row 256.
    f.editor.Insert_Row(0);
    EXPECT_EQ(f.rd.Text(10, 1), "Y");
    EXPECT_EQ(f.rd.Text(10, 2), "");
    EXPECT_EQ(f.rd.Text(11, 11), "ten");
    EXPECT_EQ(f.rd.Text(256, 11), "last");  // moved into the last row
    // Another insert would push it out: refused, and the user is told.
    f.editor.Insert_Row(0);
    EXPECT_EQ(f.t.prompt.Count(Kind::Error), 1);
    EXPECT_EQ(f.rd.Text(256, 11), "last");
    EXPECT_EQ(f.rd.Text(11, 11), "ten");
    f.t.prompt.Clear_Messages();
    EXPECT_EQ(f.rd.Text(3, 0), "2");
    // The delete question names the current row. After Yes, rows move up and the last row is
    // emptied completely.
    f.t.prompt.Yes("Are you sure to delete the Row number 10");
    f.editor.Delete_Row(0);
    EXPECT_EQ(f.rd.Text(10, 11), "ten");
    EXPECT_EQ(f.rd.Text(256, 1), "");  // the last row empties, Enable too
}

TEST(SNMPTrap, PasteOnlyIntoTheTableCopiedFrom)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.rd, 1, Good_Read("a"));
    f.rd.Set_Current(1, 2);
    f.editor.Copy_Row(0);
    f.wr.Set_Current(1, 2);
    f.editor.Paste_Row(1);
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{f.t.ctx.Text(902)});
    EXPECT_EQ(f.wr.Text(1, 2), "");
    f.t.prompt.Clear_Messages();
    f.rd.Set_Current(2, 2);
    // Pasting onto an empty row asks nothing. Pasting onto row 1, which holds data, asks the
    // numbered question, and the answer No is registered for it.
    f.editor.Paste_Row(0);  // an empty row (only check cells set): no question
    EXPECT_TRUE(f.t.prompt.Empty());
    EXPECT_EQ(f.rd.Text(2, 11), "a");
    f.rd.Set_Current(1, 2);
    f.t.prompt.No(f.t.ctx.Text(900));
    f.editor.Paste_Row(0);
}


// A paste into a cell of 15 characters at most is refused whole and told when it does not fit,
// in a plain text cell and in the typed part of a pick list; one that fits is taken as it stands.
TEST(SNMPTrap, APasteLongerThanTheCellHoldsIsRefusedAndTold)
{
    const struct {
        int col;  // Community_Name (a pick list the user may type into), Description
        QString pasted;
        bool taken;
    } cases[] = {
        {2, "public-community-7", false},
        {2, "public-7", true},
        {11, "pump 3 outlet pressure", false},
        {11, "pump 3 outlet", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        TestContext t;
        t.Open_Project("P");
        TFSNMP_Trap_Access dialog(t.ctx);
        dialog.show();
        GridView* view = dialog.View(0);
        // Index_Of maps a grid row and column to the view's model index.
        view->setCurrentIndex(view->Table_Model()->Index_Of(1, c.col));
        view->edit(view->currentIndex());
        QWidget* editor = view->indexWidget(view->currentIndex());
        auto* line = qobject_cast<QLineEdit*>(editor);
        // Community_Name edits in a combo box, so the paste goes to the combo box's line edit.
        // Description edits in a plain line edit.
        if (auto* box = qobject_cast<QComboBox*>(editor)) line = box->lineEdit();
        ASSERT_TRUE(line);
        line->setFocus();
        QApplication::clipboard()->setText(c.pasted);
        line->paste();
        // Processing events lets any message raised by the paste arrive before the checks.
        QCoreApplication::processEvents();
        EXPECT_EQ(line->text(), c.taken ? c.pasted : QString());
        // The field starts empty, so the message offers room for 15 more characters. Only the
        // pasted length varies.
        const QString told = QStringLiteral("Nothing was pasted: the text holds %1 characters, and this field has room for "
                                            "15 more (it holds at most 15). Shorten the text or clear part of the "
                                            "field, then paste again.")
                                 .arg(c.pasted.size());
        EXPECT_EQ(t.prompt.Texts(Kind::Error), c.taken ? QStringList{} : QStringList{told});
        // Cancel closes each dialog so the next case starts afresh.
        dialog.Btn_Cancel->click();
    }
}
