// The LoRaWAN rule list on the generic list editor, without a window.
#include "ListTestRows.h"
#include "common/ParGenFile.h"
#include "lists/ListEditor.h"
#include "lists/LoRa_Set_Access.h"
#include "lists/LoRa_Set_List.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {
using Kind = Prompt::Kind;

// Tests the LoRaWAN uplink/downlink rule list through a ListEditor built from LoRa_Set_Decl(),
// with no window shown. Each test builds a Fixture, which writes a ParGen.xml payload size and
// opens project "P", then calls Show() to load the grids, fills cells and calls OK() to check the
// rules and write the file. The tests cover the saved bytes, the range checks and their messages,
// the payload-size warning, loading a file with a section missing, and the row buttons. Grid 0 is
// the uplink table and grid 1 the downlink table.
const QString kWarning = "Warning!! Max Payload Size not Set Up. Set it in \"Set Communication\" section";

struct Fixture {
    // payload: the text of LoRa_Payload_Size in ParGen.xml; null: no ParGen.xml at all.
    explicit Fixture(const QString& payload = "51")
    {
        // A null payload writes no ParGen.xml at all, while an empty string still writes the
        // element with no text.
        if (!payload.isNull())
            Write_All(t.ctx.state.Files.File_ParGen,
                      "<Par_Gen><Other>1</Other><LoRa_Payload_Size>" + payload.toUtf8() + "</LoRa_Payload_Size></Par_Gen>");
    }
    // The members are built in declaration order: the context first, then the project, then the
    // editor that reads from it.
    TestContext t;
    QString project = t.Open_Project("P");
    ListEditor editor{t.ctx, LoRa_Set_Decl()};
    GridModel& up = editor.Grid(0);
    GridModel& down = editor.Grid(1);
    const QString& file = t.ctx.state.Files.File_LoRaWAN_SetAccess;
};

// Enable, StartByte, NumByte, OnChange, OnCMD, OnTimer, Time, Mnemonic
const QStringList kUp = {"Y", "1536", "49", "Y", "N", "Y", "30", "temp"};
// Enable, StartByte, NumByte, Mnemonic
const QStringList kDown = {"Y", "0", "0", "set"};
}  // namespace

TEST(LoRaSetList, RoundTripAgainstTheFileBytes)
{
    // Default payload 51 gives a Number Byte bound of 51 - 2 = 49, so kUp's 49 is the highest
    // accepted value.
    Fixture f;
    f.editor.Show();
    Fill_Row(f.up, 1, kUp);
    // A disabled row is saved exactly as typed: the blanks round " 7 " and the out-of-range 999
    // stay, and "&" is escaped only in the file.
    Fill_Row(f.up, 2, {"N", " 7 ", "999", "N", "N", "N", "", " a&b "});
    Fill_Row(f.down, 1, kDown);
    EXPECT_TRUE(f.editor.OK()) << f.t.prompt.Texts().join("|").toStdString();
    const QByteArray expected =
        "<LoRaWAN_Set_Access><LoRaWAN_Uplink>"
        "<row Enable=\"Y\" StartByte=\"1536\" NumByte=\"49\" OnChange=\"Y\" OnCMD=\"N\" OnTimer=\"Y\" Time=\"30\" Mnemonic=\"temp\"/>"
        "<row Enable=\"N\" StartByte=\" 7 \" NumByte=\"999\" OnChange=\"N\" OnCMD=\"N\" OnTimer=\"N\" Time=\"\" Mnemonic=\" a&amp;b \"/>"
        "</LoRaWAN_Uplink><LoRaWAN_Downlink>"
        "<row Enable=\"Y\" StartByte=\"0\" NumByte=\"0\" Mnemonic=\"set\"/>"
        "</LoRaWAN_Downlink></LoRaWAN_Set_Access><!--SW_VERSION = 1.000-->";
    // The whole file is compared byte for byte, including attribute order and the trailing version
    // comment.
    EXPECT_EQ(Read_All(f.file), expected);

    // A second editor on the same context reads the written file back into fresh grids.
    ListEditor again(f.t.ctx, LoRa_Set_Decl());
    again.Show();
    // Grid column 0 is not part of a rule, so file field c lands in grid column c + 1.
    for (int c = 0; c < kUp.size(); ++c) EXPECT_EQ(again.Grid(0).Text(1, c + 1), kUp[c]) << c;
    EXPECT_EQ(again.Grid(0).Text(2, 8), " a&b ");
    EXPECT_EQ(again.Grid(1).Text(1, 4), "set");
    // Row 2 of the downlink grid is below the one row in the file, and it reads back enabled.
    EXPECT_EQ(again.Grid(1).Text(2, 1), "Y");
}

TEST(LoRaSetList, PayloadSizeNotSetWarnsAtEveryShowAndRefusesEveryEnabledRule)
{
    // The four payloads are no file, zero, non-numeric text and empty text; each counts as size 0.
    for (const QString& payload : {QString(), QString("0"), QString("abc"), QString("")}) {
        Fixture f(payload);
        f.editor.Show();
        EXPECT_EQ(f.t.prompt.Texts(Kind::Warning), QStringList{kWarning}) << payload.toStdString();
        f.editor.Show();
        // The warning is raised again on the second Show() and added to the recorded prompts, not
        // replaced.
        EXPECT_EQ(f.t.prompt.Texts(Kind::Warning), QStringList({kWarning, kWarning}));
        // A disabled rule is not examined and is saved as it is.
        Fill_Row(f.up, 1, {"N", "0", "0"});
        EXPECT_TRUE(f.editor.OK());
        Fill_Row(f.down, 1, kDown);
        // With size 0 the Number Byte bound is 0 - 2 = -2, so even NumByte 0 in an enabled row is
        // out of range.
        EXPECT_FALSE(f.editor.OK());
        EXPECT_EQ(f.t.prompt.Texts(Kind::Error),
                  QStringList{"Error row 1!! [LoraWAN Downlink] Number Byte must be between 0 and -2"});
    }
}

TEST(LoRaSetList, PayloadSizeAtTheIntegerMinimumGivesNoWrappedBound)
{
    // The lowest int payload checks that the bound is worked out without wrapping.
    Fixture f("-2147483648");
    f.editor.Show();
    Fill_Row(f.up, 1, {"Y", "0", "2147483647"});
    EXPECT_FALSE(f.editor.OK());
    // -2147483648 - 2 gives -2147483650 in the message instead of wrapping round to a large
    // positive bound.
    EXPECT_EQ(f.t.prompt.Texts(Kind::Error),
              QStringList{"Error row 1!! [LoraWAN Uplink] Number Byte must be between 0 and -2147483650"});
}

TEST(LoRaSetList, ChecksWithRowAndText)
{
    struct Case {
        int table;
        int col;
        QString value;
        QString message;  // empty: accepted
    };
    const QString e = "Error row 3!! [LoraWAN ";
    // The Start Byte bound stays 1536 whatever the payload. "0x600" is 1536 in hex, so hex text is
    // accepted at the bound.
    const Case cases[] = {
        {0, 2, "1537", e + "Uplink] Start Byte must be between 0 and 1536"},
        {0, 2, "-1", e + "Uplink] Start Byte must be between 0 and 1536"},
        {0, 2, "0x600", ""},
        {0, 3, "50", e + "Uplink] Number Byte must be between 0 and 49"},
        {0, 3, "x", e + "Uplink] Number Byte must be between 0 and 49"},
        {0, 7, "29", e + "Uplink] Time (s) must be between 30 and 86400"},
        {0, 7, "86401", e + "Uplink] Time (s) must be between 30 and 86400"},
        {0, 7, "86400", ""},
        {0, 6, "N", ""},     // with On Timer cleared Time 30 is not looked at anyway; see below
        {0, 1, " Y ", ""},   // trimmed Enable
        {0, 1, "y", ""},     // not enabled: not examined
        {1, 2, "1537", e + "Downlink] Start Byte must be between 0 and 1536"},
        {1, 3, "50", e + "Downlink] Number Byte must be between 0 and 49"},
        {1, 3, "49", ""},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.editor.Show();
        // Rows 1 and 2 stay valid, so any error must name row 3, the only row that is changed.
        for (int r = 1; r <= 3; ++r) {
            Fill_Row(f.up, r, kUp);
            Fill_Row(f.down, r, kDown);
        }
        (c.table == 0 ? f.up : f.down).Set_Text(3, c.col, c.value);
        const bool ok = f.editor.OK();
        const std::string label = QString("%1 col %2 '%3'").arg(c.table).arg(c.col).arg(c.value).toStdString();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(ok) << label << f.t.prompt.Texts().join("|").toStdString();
            EXPECT_TRUE(f.t.prompt.Empty()) << label;
        } else {
            EXPECT_FALSE(ok) << label;
            EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{c.message}) << label;
            // A refused OK() writes no file at all.
            EXPECT_FALSE(QFile::exists(f.file)) << label;
        }
    }
}

TEST(LoRaSetList, TimeIsOnlyCheckedWhenOnTimerIsSet)
{
    Fixture f;
    f.editor.Show();
    // With On Timer "N", Time 0 is below the 30 s minimum but is not checked.
    Fill_Row(f.up, 1, {"Y", "0", "0", "N", "N", "N", "0"});
    Fill_Row(f.up, 2, {"Y", "0", "0", "N", "N", " y ", "0"});  // only a trimmed "Y" sets On Timer
    EXPECT_TRUE(f.editor.OK()) << f.t.prompt.Texts().join("|").toStdString();
}

TEST(LoRaSetList, AMissingSectionIsToldAndItsTableStaysReset)
{
    Fixture f;
    // The root element is not LoRaWAN_Set_Access and the row lacks most attributes, yet the uplink
    // section is still read.
    Write_All(f.file, "<X><LoRaWAN_Uplink><row Enable='N' StartByte='5'/></LoRaWAN_Uplink></X>");
    f.editor.Show();
    EXPECT_EQ(f.up.Text(1, 1), "N");
    EXPECT_EQ(f.up.Text(1, 2), "5");
    // The missing downlink section gives one warning.
    EXPECT_EQ(f.t.prompt.Texts(Kind::Warning).size(), 1);
    EXPECT_EQ(f.down.Text(1, 1), "Y");
}

TEST(LoRaSetList, DeleteAsksWithTheGridRowAndLeavesTheLastRowBlank)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.down, 1, kDown);
    // Row 256 is filled so the delete can show that rows below the deleted one move up by one.
    Fill_Row(f.down, 256, kDown);
    f.down.Set_Current(1, 2);
    // The queued Yes answers only the confirmation text that names grid row 1.
    f.t.prompt.Yes("Are you sure to delete the Row number 1");
    // The argument is the table index: 1 deletes from the downlink grid at its current row.
    f.editor.Delete_Row(1);
    EXPECT_EQ(f.down.Text(255, 4), "set");
    EXPECT_EQ(f.down.Text(256, 1), "");  // the blank row left at the end is not enabled
    // Column 0 of row 1 reads "0" after the delete.
    EXPECT_EQ(f.down.Text(1, 0), "0");
    f.editor.Insert_Row(1);
    // Insert_Row puts "Y" into the Enable column of the new row, unlike the blank row left by a
    // delete.
    EXPECT_EQ(f.down.Text(1, 1), "Y");
}

TEST(LoRaSetList, FormNamesItsTabs)
{
    Fixture f;
    TFLoRa_Set_Access dialog(f.t.ctx);
    EXPECT_EQ(dialog.objectName(), "FLoRa_Set_Access");
    ASSERT_NE(dialog.PageControl1, nullptr);
    EXPECT_EQ(dialog.PageControl1->tabText(0), "LoRaWAN Uplink");
    EXPECT_EQ(dialog.PageControl1->tabText(1), "LoRaWAN Downlink");
}
