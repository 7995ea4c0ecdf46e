// The IEC 61850 variables "IEC61850_Variables.xml" on the generic list editor.
#include "ListTestRows.h"
#include "common/GridView.h"
#include "lists/IEC61850_Variables.h"
#include "lists/ListEditor.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {
using Kind = Prompt::Kind;

// Enable, Name, Type, Length, ReadOnly, Position, StartBit, Conversion, Factor, Swap, SwapWord, Mnemonic.
const QStringList kGoodRow = {"Y", "var1", "Int", "4", "", "10", "", "None", "None", "", "", "m"};

// Expected_File builds the exact text the editor must write for the given rows by passing the
// element name, the twelve attribute names and the rows to Expected_List_File with version
// "1.001". It returns a std::string so that a failing EXPECT_EQ prints both texts in full.
std::string Expected_File(const QList<QStringList>& rows)
{
    // The attribute names follow grid columns 1 to 12 in order. The ninth column, Factor in
    // kGoodRow, is written as MultiplicationFactor, so a renamed column changes the file.
    static const QStringList names = {"Enable",   "Name",       "Type",                 "Length",
                                      "ReadOnly", "Position",   "StartBit",             "Conversion",
                                      "MultiplicationFactor", "Swap", "SwapWord", "Mnemonic"};
    return Expected_List_File({"IEC61850_Variables", names, rows}, "1.001").toStdString();
}

// Members are initialised in the order declared. The project is opened before the editor is built,
// and g and file are taken from objects that already exist, so reordering these lines would break
// the fixture.
struct Fixture {
    TestContext t;
    QString project = t.Open_Project("P");
    ListEditor editor{t.ctx, IEC61850_Variables_Decl()};
    GridModel& g = editor.Grid(0);
    const QString& file = t.ctx.state.Files.File_IEC61850_Variables;
};
}  // namespace

// Row 2 is disabled with "N" and holds values that would fail the checks (Position "x", Factor
// "x2"), yet OK still saves it untouched. Row 3 counts as enabled with " Y ".
TEST(IEC61850_Variables, WritesListedRowsAsTheyStandAndReadsThemBack)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.g, 1, kGoodRow);
    // Disabled: not checked, written as it stands; never-clicked boxes stay empty.
    const QStringList disabled = {"N", " v<2> ", "Digital (Bit)", "9", "", "x", "", "", "x2", "Y", "N", " a&b "};
    Fill_Row(f.g, 2, disabled);
    const QStringList bit = {" Y ", "v3", "Digital (Bit)", "1", "Y", "1437", "7", "Float to Int", " 2,5 ", "N", "Y", ""};
    Fill_Row(f.g, 3, bit);
    ASSERT_TRUE(f.editor.OK());
    EXPECT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join("|").toStdString();
    // In the file, < and & in attribute values become &lt; and &amp; while > stays as typed, so
    // only those two cells of the expected row differ from what was typed.
    QStringList disabledXml = disabled;
    disabledXml[1] = " v&lt;2> ";
    disabledXml[11] = " a&amp;b ";
    EXPECT_EQ(Read_All(f.file).toStdString(), Expected_File({kGoodRow, disabledXml, bit}));

    // A second editor on the same context reads the saved file. Each of the 12 cells must come
    // back as typed, with the escapes undone and the spaces kept.
    ListEditor again(f.t.ctx, IEC61850_Variables_Decl());
    again.Show();
    for (int c = 1; c <= 12; ++c) {
        EXPECT_EQ(again.Grid(0).Text(1, c), kGoodRow[c - 1]);
        EXPECT_EQ(again.Grid(0).Text(2, c), disabled[c - 1]);
        EXPECT_EQ(again.Grid(0).Text(3, c), bit[c - 1]);
    }
    // Row 4, past the three rows read back, still shows "Y" in Enable.
    EXPECT_EQ(again.Grid(0).Text(4, 1), "Y");
}

// Each case fills three good rows, then changes one cell of row 3. An accepted case must leave no
// prompt at all. A refused case must give exactly one error, "Error row 3" followed by the
// message, and must not write the file.
TEST(IEC61850_Variables, ChecksInOrderWithRowAndText)
{
    struct Case {
        int col;
        QString value;
        QString message;  // empty: accepted
    };
    // Position accepts 0 and 1437. It refuses 1438, -1 and an empty cell.
    const QString pos = "!! Position must be between 0 and 1437";
    // Length allows only 1 to 4, and "four" is refused like an out-of-range number. Factor accepts
    // "none" in any case and with spaces, a dot or a comma decimal, and an exponent, but refuses
    // "x2" and an empty cell. Conversion refuses empty and blank text. Some messages end with a
    // space, which the comparison keeps.
    const Case cases[] = {
        {4, "4", ""},         {4, "1", ""},           {4, "5", "!! Length must be between 1 and 4"},
        {4, "0", "!! Length must be between 1 and 4"}, {4, "four", "!! Length must be between 1 and 4"},
        {6, "1437", ""},      {6, "0", ""},           {6, "1438", pos},
        {6, "-1", pos},       {6, "", pos},           {7, "3", ""},
        {8, "", "!! Conversion must be Selected "},   {8, "  ", "!! Conversion must be Selected "},
        {9, "none", ""},      {9, " None ", ""},      {9, "2.5", ""},
        {9, "2,5", ""},       {9, "-1e3", ""},        {9, "x2", "!! Molt. Factor must be a valid Float"},
        {9, "", "!! Molt. Factor must be a valid Float"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.editor.Show();
        // Row 3 is the last listed row, so the failing row number in the message is 3.
        for (int r = 1; r <= 3; ++r) Fill_Row(f.g, r, kGoodRow);
        f.g.Set_Text(3, c.col, c.value);
        const bool ok = f.editor.OK();
        const std::string label = QString("col %1 '%2'").arg(c.col).arg(c.value).toStdString();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(ok) << label;
            EXPECT_TRUE(f.t.prompt.Empty()) << label;
        } else {
            EXPECT_FALSE(ok) << label;
            // The message text begins with "!!" and is joined to "Error row 3" with no separator.
            EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{"Error row 3" + c.message}) << label;
            EXPECT_EQ(Read_All(f.file), "<missing>") << label;
        }
    }
}

TEST(IEC61850_Variables, StartBitOnlyForDigitalAndChecksStopAtTheFirstFailure)
{
    struct Case {
        QString type, startBit;
        bool ok;
    };
    // Start Bit is required only when Type is "Digital (Bit)": empty or blank fails there, and "0"
    // passes. For Int and Float an empty or blank Start Bit is accepted.
    const Case cases[] = {{"Int", "", true}, {"Float", " ", true}, {"Digital (Bit)", "", false},
                          {"Digital (Bit)", "  ", false}, {"Digital (Bit)", "0", true}};
    for (const Case& c : cases) {
        Fixture f;
        f.editor.Show();
        Fill_Row(f.g, 1, kGoodRow);
        f.g.Set_Text(1, 3, c.type);
        f.g.Set_Text(1, 7, c.startBit);
        EXPECT_EQ(f.editor.OK(), c.ok) << c.type.toStdString();
        if (!c.ok) {
            EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{"Error row 1!! Start Bit must be Selected "});
        }
    }
    // Length is looked at before Position; a disabled row and the rows after a blank Name not at all.
    Fixture f;
    f.editor.Show();
    Fill_Row(f.g, 1, kGoodRow);
    // Row 2 fails several checks but is disabled with a lower-case "n", so it is not checked.
    Fill_Row(f.g, 2, {"n", "bad", "Int", "0", "", "-5", "", "", "x"});
    // Row 3 is enabled by " Y" and fails both Length and Position. Only the Length error is
    // reported.
    Fill_Row(f.g, 3, {" Y", "bad", "Int", "0", "", "-5", "", "", "x"});
    EXPECT_FALSE(f.editor.OK());
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{"Error row 3!! Length must be between 1 and 4"});
    f.t.prompt.Clear_Messages();
    f.g.Set_Text(2, 2, "   ");  // the list now ends at row 2
    f.t.prompt.Yes();            // rows 2 and 3 will not be saved: asked, and accepted
    EXPECT_TRUE(f.editor.OK());
    // With the list ending at row 1, only kGoodRow is written.
    EXPECT_EQ(Read_All(f.file).toStdString(), Expected_File({kGoodRow}));
}

// Fifty rows are filled. Deleting row 10 after the confirmation moves every later row up one place
// and empties row 50. Insert at row 10 then pushes the rows down and starts the new row with
// Enable "Y" and an empty Name.
TEST(IEC61850_Variables, RowButtonsAndForm)
{
    Fixture f;
    f.editor.Show();
    for (int r = 1; r <= 50; ++r) Fill_Row(f.g, r, {"Y", QString("v%1").arg(r)});
    f.g.Set_Current(10, 2);
    // The queued answer carries the exact question that Delete_Row must ask for current row 10.
    f.t.prompt.Yes("Are you sure to delete the Row number 10");
    f.editor.Delete_Row(0);
    EXPECT_EQ(f.g.Text(10, 2), "v11");
    EXPECT_EQ(f.g.Text(50, 1), "");
    EXPECT_EQ(f.g.Text(50, 2), "");
    f.editor.Insert_Row(0);
    EXPECT_EQ(f.g.Text(10, 1), "Y");
    EXPECT_EQ(f.g.Text(10, 2), "");
    EXPECT_EQ(f.g.Text(11, 2), "v11");

    // The form is built on a separate context with no project opened.
    TestContext t;
    TFIEC61850_Variables form(t.ctx);
    EXPECT_EQ(form.objectName(), "FIEC61850_Variables");
    EXPECT_EQ(form.windowTitle(), "Set Variables Access for IEC61850");
    // ASSERT stops the test here, so the calls below never use a null grid view.
    ASSERT_NE(form.ACG(), nullptr);
    EXPECT_TRUE(form.ACG()->Auto_Size_On());
    EXPECT_TRUE(form.ACG()->Enter_Jump_On());
    // With Enable_Jump_Field_Tables set, Return on the grid moves from column 2 to column 3.
    t.ctx.state.Enable_Jump_Field_Tables = true;
    form.Editor().Show();
    form.Editor().Grid(0).Set_Current(1, 2);
    // sendEvent delivers the key synchronously, so Current_Col can be checked right after.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(form.ACG(), &enter);
    EXPECT_EQ(form.Editor().Grid(0).Current_Col(), 3);
}
