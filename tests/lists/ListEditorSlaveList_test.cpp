// The slave list "PROFINET_Master.xml" on the generic list editor, without a window.
#include "ListTestRows.h"
#include "lists/ListEditor.h"
#include "lists/PROFINET_Master_List.h"
#include "support/TestFiles.h"
#include "support/TestContext.h"

#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {
using Kind = Prompt::Kind;

// One valid enabled row: address, start/num input, start/num output, poll, name, PN in/out.
const QStringList kGoodRow = {"Y", "192.168.1.10", "0", "10", "0", "20", "100", "dev1", "4", "8", "first"};

// The bytes of the file, built from the layout: root, rows, then the version comment.
QByteArray Expected_File(const QList<QStringList>& rows)
{
    static const QStringList names = {"Enable",      "IP_Address", "Start_Input",  "Num_Input",
                                      "Start_Output", "Num_Output", "Time_Poll",    "PROFINET_Name_of_Station",
                                      "PROFINET_Num_Input", "PROFINET_Num_Output", "Mnemonic"};
    return Expected_List_File({"EtherNetIP_Master_Access", names, rows}, "1.108");
}

struct Fixture {
    TestContext t;
    QString project = t.Open_Project("P");
    ListEditor editor{t.ctx, PROFINET_Master_Decl()};
    GridModel& g = editor.Grid(0);
    const QString& file = t.ctx.state.Files.File_PROFINET_Master;
};
}  // namespace

TEST(ListEditorSlaveList, WritesListedRowsUntrimmedAndDisabledRowsUnchecked)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.g, 1, kGoodRow);
    // A disabled row is written with whatever it holds, blanks and invalid values included.
    Fill_Row(f.g, 2, {"N", " 10.0.0.1 ", "-5", "x", "", "", "0", QString(40, 'n'), "", "", " a & \"b\" "});
    Fill_Row(f.g, 3, {"y", "10.0.0.2", "1", "2", "3", "4", "100000000", "  ", "0", "65535", ""});
    EXPECT_TRUE(f.editor.OK());
    EXPECT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join("|").toStdString();
    QByteArray expected = Expected_File({kGoodRow,
                                         {"N", " 10.0.0.1 ", "-5", "x", "", "", "0", QString(40, 'n'), "", "", " a &amp; &quot;b&quot; "},
                                         {"y", "10.0.0.2", "1", "2", "3", "4", "100000000", "  ", "0", "65535", ""}});
    EXPECT_EQ(Read_All(f.file), expected);

    // Read back: the same cells, blanks kept.
    ListEditor again(f.t.ctx, PROFINET_Master_Decl());
    again.Show();
    EXPECT_EQ(again.Grid(0).Text(2, 2), " 10.0.0.1 ");
    EXPECT_EQ(again.Grid(0).Text(2, 11), " a & \"b\" ");
    EXPECT_EQ(again.Grid(0).Text(3, 8), "  ");
    EXPECT_EQ(again.Grid(0).Text(4, 1), "Y");  // below the file's rows: reset
}

TEST(ListEditorSlaveList, ChecksInOrderWithRowAndText)
{
    struct Case {
        int col;
        QString value;
        int text;  // 0: accepted
    };
    const Case cases[] = {
        {2, "192.168.1.256", 838}, {2, "1.2.3", 838},      {2, "1.2.3.4.5", 838}, {2, "10.0.0.1", 0},
        {3, "65536", 839},         {3, "abc", 839},        {3, "-1", 839},        {3, "0x10", 0},
        {4, "65536", 840},         {5, "", 841},           {6, "70000", 842},     {7, "0", 843},
        {7, "100000001", 843},     {7, "1", 0},            {7, "100000000", 0},   {8, "", 844},
        {8, QString(32, 'a'), 845}, {8, QString(31, 'a'), 0}, {8, "   ", 0},     {9, "-2", 846},
        {10, "65536", 847},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.editor.Show();
        for (int r = 1; r <= 3; ++r) Fill_Row(f.g, r, kGoodRow);
        f.g.Set_Text(3, c.col, c.value);
        const bool ok = f.editor.OK();
        const std::string label = QString("col %1 '%2'").arg(c.col).arg(c.value).toStdString();
        if (c.text == 0) {
            EXPECT_TRUE(ok) << label;
            EXPECT_TRUE(f.t.prompt.Empty()) << label;
        } else {
            EXPECT_FALSE(ok) << label;
            EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{"Error row 3" + f.t.ctx.Text(c.text)}) << label;
            EXPECT_FALSE(QFile::exists(f.file)) << label;
        }
    }
}

TEST(ListEditorSlaveList, ByteTotalsUpToTheLimit)
{
    for (const bool over : {false, true}) {
        Fixture f;
        f.editor.Show();
        for (int r = 1; r <= 10; ++r) {
            Fill_Row(f.g, r, kGoodRow);
            f.g.Set_Text(r, 4, r <= 9 ? "150" : (over ? "89" : "88"));  // 9 x 150 + 88 = 1438
            f.g.Set_Text(r, 6, "0");
        }
        EXPECT_EQ(f.editor.OK(), !over);
        if (over) {
            EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{f.t.ctx.Text(848) + "1438"});
        }
    }
    Fixture f;
    f.editor.Show();
    for (int r = 1; r <= 10; ++r) {
        Fill_Row(f.g, r, kGoodRow);
        f.g.Set_Text(r, 6, "144");  // 1440 output bytes; the PROFINET counts are in no total
        f.g.Set_Text(r, 10, "65535");
    }
    EXPECT_FALSE(f.editor.OK());
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{f.t.ctx.Text(849) + "1438"});
}

TEST(ListEditorSlaveList, EnabledRowWithoutAddressEndsTheChecksAndTheList)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.g, 1, kGoodRow);
    // Row 2 enabled without address; row 3 is invalid but never examined, and never saved.
    f.g.Set_Text(2, 11, "note");
    Fill_Row(f.g, 3, {"Y", "bad", "x"});
    f.t.prompt.No(Fill_Text(f.t.ctx.Text(944), {QString(), "2", "IP Address"}));
    EXPECT_FALSE(f.editor.OK());
    EXPECT_FALSE(QFile::exists(f.file));
    f.t.prompt.Yes();
    EXPECT_TRUE(f.editor.OK());
    EXPECT_EQ(Read_All(f.file), Expected_File({kGoodRow}));
}

TEST(ListEditorSlaveList, DisabledRowWithoutAddressDoesNotEndTheChecks)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.g, 1, kGoodRow);
    f.g.Set_Text(2, 1, "N");
    Fill_Row(f.g, 3, kGoodRow);
    f.g.Set_Text(3, 7, "0");
    EXPECT_FALSE(f.editor.OK());
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{"Error row 3" + f.t.ctx.Text(843)});
}

TEST(ListEditorSlaveList, ReadsByAttributeNameWhateverTheRootAndKeepsTenRows)
{
    Fixture f;
    QByteArray file = "<!-- before --><Other x='1'>";
    for (int i = 1; i <= 12; ++i)
        file += "<item IP_Address='10.0.0." + QByteArray::number(i) + "' Mnemonic='m" + QByteArray::number(i) +
                "' Unknown='z'/>";
    file += "</Other><!--SW_VERSION = 0.001-->";
    Write_All(f.file, file);
    f.editor.Show();
    // The comment, the root's attribute and the unknown attribute of each row shown are told, each
    // naming where it is; then the rows beyond the table.
    const QStringList warnings = f.t.prompt.Texts(Kind::Warning);
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings[0].startsWith("PROFINET_Master.xml: the comment \" before \" is not read.\nOther: the attribute \"x\" is "
                                       "not read.\nOther/item[1]: the attribute \"Unknown\" is not read.\n"))
        << warnings[0].toStdString();
    EXPECT_EQ(warnings[1], Fill_Text(f.t.ctx.Text(942), {QString(), "12", "10"}));
    EXPECT_EQ(f.g.Text(1, 2), "10.0.0.1");
    EXPECT_EQ(f.g.Text(10, 11), "m10");
    EXPECT_EQ(f.g.Text(1, 1), "");  // missing attribute: empty cell, even Enable
    EXPECT_EQ(f.g.Text(1, 3), "");
}

TEST(ListEditorSlaveList, MalformedFileIsReportedAndReplacedOnlyOnYes)
{
    Fixture f;
    const QByteArray broken = "<EtherNetIP_Master_Access><row Enable='Y'";
    Write_All(f.file, broken);
    f.editor.Show();
    ASSERT_EQ(f.t.prompt.Count(Kind::Warning), 1);
    EXPECT_TRUE(f.t.prompt.Texts(Kind::Warning)[0].startsWith("The list file could not be read ("));
    EXPECT_EQ(f.g.Text(1, 1), "Y");  // opens with the reset table
    f.t.prompt.No(f.t.ctx.Text(941));
    EXPECT_FALSE(f.editor.OK());
    EXPECT_EQ(Read_All(f.file), broken);
    f.t.prompt.Yes(f.t.ctx.Text(941));
    EXPECT_TRUE(f.editor.OK());
    EXPECT_EQ(Read_All(f.file), Expected_File({}));
}

// A save that fails names the file and says what is left there: the earlier file as it was, or
// no file at all; the editor stays open with what the user typed.
TEST(ListEditorSlaveList, SaveFailureNamesTheFileAndWhatIsLeftThere)
{
    const QByteArray earlier = Expected_File({kGoodRow});
    const struct {
        const char* name;
        bool folderMissing;  // else the earlier file is there and a file-size limit stops the write
    } cases[] = {{"earlier file kept", false}, {"no folder for the file", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        if (c.folderMissing) f.t.ctx.state.Files.File_PROFINET_Master = f.project + "/missing-folder/PROFINET_Master.xml";
        else Write_All(f.file, earlier);
        f.editor.Show();
        QStringList typed = kGoodRow;
        typed[1] = "10.0.0.9";
        Fill_Row(f.g, 1, kGoodRow);
        Fill_Row(f.g, 2, typed);
        std::optional<File_Size_Limit> limit;
        if (!c.folderMissing) limit.emplace(16);
        EXPECT_FALSE(f.editor.OK());
        limit.reset();
        const QStringList errors = f.t.prompt.Texts(Kind::Error);
        ASSERT_EQ(errors.size(), 1);
        const QString& e = errors[0];
        EXPECT_TRUE(e.startsWith("Error! The list could not be saved in the file " + f.file + " (")) << e.toStdString();
        if (c.folderMissing) {
            EXPECT_TRUE(e.endsWith("). No file was made; the window stays open with your changes.")) << e.toStdString();
            EXPECT_FALSE(QFile::exists(f.file));
        } else {
            EXPECT_TRUE(e.endsWith("). The earlier file is kept as it was; the window stays open with your changes."))
                << e.toStdString();
            EXPECT_EQ(Read_All(f.file), earlier);
        }
        EXPECT_EQ(f.g.Text(2, 2), "10.0.0.9");
    }
}

TEST(ListEditorSlaveList, RowButtons)
{
    Fixture f;
    f.editor.Show();
    for (int r = 1; r <= 10; ++r) Fill_Row(f.g, r, {"Y", QString("10.0.0.%1").arg(r)});

    // Delete asks with the row number; No keeps everything.
    f.g.Set_Current(3, 2);
    f.t.prompt.No(f.t.ctx.Text(850) + "3");
    f.editor.Delete_Row(0);
    EXPECT_EQ(f.g.Text(3, 2), "10.0.0.3");
    f.t.prompt.Yes(f.t.ctx.Text(850) + "3");
    f.editor.Delete_Row(0);
    EXPECT_EQ(f.g.Text(3, 2), "10.0.0.4");
    EXPECT_EQ(f.g.Text(9, 2), "10.0.0.10");
    EXPECT_EQ(f.g.Text(10, 1), "");  // the last row is emptied, Enable too
    EXPECT_EQ(f.g.Text(10, 0), "10");

    // Insert: the current row becomes empty and enabled, the last row's content is lost.
    f.g.Set_Current(1, 1);
    f.editor.Insert_Row(0);
    EXPECT_EQ(f.g.Text(1, 1), "Y");
    EXPECT_EQ(f.g.Text(1, 2), "");
    EXPECT_EQ(f.g.Text(2, 2), "10.0.0.1");
    EXPECT_EQ(f.g.Text(10, 2), "10.0.0.10");

    // Paste right after showing is refused, also with a row of another editor on the clipboard.
    f.t.ctx.Copy_Row.Copy_Row = QStringList(11, "x");
    f.t.ctx.Copy_Row.Source_Table = "FOther/table";
    f.g.Set_Current(1, 1);
    f.editor.Paste_Row(0);
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{f.t.ctx.Text(902)});
    EXPECT_EQ(f.g.Text(1, 2), "");

    // Copy, then paste into the empty row without a question and into a used row after one.
    f.t.prompt.Clear_Messages();
    f.g.Set_Current(2, 1);
    f.editor.Copy_Row(0);
    EXPECT_TRUE(f.editor.Copied(0));
    f.g.Set_Current(1, 1);
    f.editor.Paste_Row(0);
    EXPECT_TRUE(f.t.prompt.Empty());
    EXPECT_EQ(f.g.Text(1, 2), "10.0.0.1");
    f.g.Set_Current(3, 1);
    f.t.prompt.Yes(f.t.ctx.Text(900));
    f.editor.Paste_Row(0);
    EXPECT_EQ(f.g.Text(3, 2), "10.0.0.1");

    // A new showing forgets the copy.
    f.editor.Show();
    EXPECT_FALSE(f.editor.Copied(0));
}

