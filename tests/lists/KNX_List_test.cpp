// The KNX telegram list on the generic list editor, without a window.
#include "ListTestRows.h"
#include "lists/KNX_List.h"
#include "lists/ListEditor.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
using Kind = Prompt::Kind;

// Enable, Source, Dest, APCI, Priority, Format, Extended, ReTest, OnCMD, OnChange, OnTimer,
// Poll Time, Position, Bit Mode, Length, Mnemonic.
const QStringList kGood = {"Y", "1.1.20", "1/2/3", "Write", "Low", "None", "N", "N",
                           "Y", "N", "Y", "1000", "10", "No", "4", "lamp"};

// Expected_File gives the exact bytes the editor writes: root "BACnet_to_KNX", one section
// "KNX_in_Write" with the 16 attributes in grid column order, and version "1.000". It is compared
// with Read_All as a QByteArray.
QByteArray Expected_File(const QList<QStringList>& rows)
{
    // The attribute names differ from the grid captions, for example Source_Address, On_Command
    // and Poll_Time. They must stay in this order to match kGood.
    static const QStringList names = {"Enable",   "Source_Address", "Destination_Address", "APCI",
                                      "Priority", "Format",         "Extended",            "ReTest",
                                      "On_Command", "On_Change",    "On_Timer",            "Poll_Time",
                                      "Position", "Bit_Mode",       "Length",              "Mnemonic"};
    return Expected_List_File("BACnet_to_KNX", {{"KNX_in_Write", names, rows}}, "1.000");
}

struct Fixture {
    TestContext t;
    QString project = t.Open_Project("P");
    ListEditor editor{t.ctx, KNX_Decl()};
    GridModel& g = editor.Grid(0);
    // The list is saved to File_KNX_SetAccess in the context state.
    const QString& file = t.ctx.state.Files.File_KNX_SetAccess;
};
}  // namespace

TEST(KNXList, PositionPicksCoverTheDataArray)
{
    Fixture f;
    f.editor.Show();
    // Column 13 is Position. Its 1500 picks end at "1499", the same upper bound that
    // ChecksWithRowAndText enforces.
    const QStringList positions = f.g.Column(13).pickList;
    ASSERT_EQ(positions.size(), 1500);
    EXPECT_EQ(positions.back(), "1499");
}

TEST(KNXList, RoundTripUntrimmedWithDisabledRows)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.g, 1, kGood);
    QStringList disabled = kGood;
    // Row 2 has a bad Source, but the lower-case "y" leaves the row disabled, so it is not checked
    // and OK succeeds.
    disabled[0] = "y";  // only exactly "Y" (trimmed) is enabled
    disabled[1] = " 99.99.99 ";
    disabled[15] = " \"q\" ";
    Fill_Row(f.g, 2, disabled);
    EXPECT_TRUE(f.editor.OK()) << f.t.prompt.Texts().join("|").toStdString();
    QStringList written = disabled;
    // Double quotes in a value are written as &quot;, and the surrounding spaces are kept.
    written[15] = " &quot;q&quot; ";
    EXPECT_EQ(Read_All(f.file), Expected_File({kGood, written}));

    ListEditor again(f.t.ctx, KNX_Decl());
    again.Show();
    // Reading back gives each cell of row 2 exactly as typed, spaces and quotes included.
    for (int c = 0; c < 16; ++c) EXPECT_EQ(again.Grid(0).Text(2, c + 1), disabled[c]) << c;
}

TEST(KNXList, PriorityIsNormalisedOnLoad)
{
    Fixture f;
    // The root element here is "Any" and the attributes use single quotes; the KNX_in_Write rows
    // still load.
    Write_All(f.file, "<Any><KNX_in_Write>"
                      "<row Source_Address='1.1.1' Priority='Urgent'/>"
                      "<row Source_Address='1.1.2' Priority='urgent'/>"
                      "<row Source_Address='1.1.3'/>"
                      "</KNX_in_Write></Any>");
    f.editor.Show();
    // "urgent" is shown as "Normal", and the user is told; a missing Priority is no text replaced.
    EXPECT_EQ(f.t.prompt.Texts(Kind::Warning),
              QStringList{Fill_Text(f.t.ctx.Text(922), {QString(), QString("2"), QString("Priority"), QString("urgent"),
                                                        QString("Normal"), QString("1")})});
    // Only the exact text "Urgent" is kept. "urgent" is replaced by "Normal", and text 922 is
    // filled with an empty section, row "2", column "Priority", the old and new texts, and "1". A
    // missing Priority becomes "Normal" with no message.
    EXPECT_EQ(f.g.Text(1, 5), "Urgent");
    EXPECT_EQ(f.g.Text(2, 5), "Normal");
    EXPECT_EQ(f.g.Text(3, 5), "Normal");
    EXPECT_EQ(f.g.Text(3, 1), "");  // a missing Enable is an empty cell
}

// A disabled row whose priority was never chosen is saved with an empty Priority; opening the
// list again shows it as a row without one, "Normal", and has nothing to tell.
TEST(KNXList, AListSavedByItsEditorOpensAgainWithoutAMessage)
{
    Fixture f;
    f.editor.Show();
    // Only Enable "N" and Source are typed, so Priority is never chosen.
    f.g.Set_Text(1, 1, "N");
    f.g.Set_Text(1, 2, "1.1.7");
    ASSERT_TRUE(f.editor.OK()) << f.t.prompt.Texts().join("|").toStdString();
    ASSERT_TRUE(Read_All(f.file).contains("Priority=\"\"")) << Read_All(f.file).toStdString();
    // Messages are cleared so that the Empty check sees only what loading the second editor
    // reports.
    f.t.prompt.Clear_Messages();

    ListEditor again(f.t.ctx, KNX_Decl());
    again.Show();
    EXPECT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join("|").toStdString();
    EXPECT_EQ(again.Grid(0).Text(1, 5), "Normal");
    EXPECT_EQ(again.Grid(0).Text(1, 2), "1.1.7");
}

// Each case sets one or more cells of row 3, in the listed order, on top of three good rows. An
// empty message means the row is accepted with no prompt.
TEST(KNXList, ChecksWithRowAndText)
{
    struct Case {
        QList<std::pair<int, QString>> cells;
        QString message;  // empty: accepted
    };
    // Every message carries the row, then the table caption "[KNX in Write] ".
    const QString e = "Error row 3!! [KNX in Write] ";
    const QString src = e + "Source Address must be a valid KNX Address (Ex. 1.1.20)";
    const QString dstInd = e + "Destination Address must be a valid KNX Address (Ex. 1.1.20)";
    const QString dstGrp = e + "Destination Address must be a valid KNX Address (Ex. 230.240)";
    // The Length bound depends on Bit Mode and Extended. With Bit Mode "No" and Extended "N" it is
    // 14, and "no" counts as "No". With Extended "Y" it is 255. With Bit Mode "0" it is 112.
    const QString len = e + "Length must be between 1 and ";
    // The limit is 1500: Position 1499 with Length 1 passes, and Length 2 fails. With Extended
    // "Y", Bit Mode 7 and Length 2040, Position 1244 passes and 1245 fails.
    const QString sum = e + "Position plus Length must be minor or equal to 1500";
    // Source accepts "0.0.0", a padded " 15.15.255 " and a single "7", but refuses 16 in the first
    // part, the slash form and four parts. Destination in slash form accepts "31/2047" and refuses
    // "0/0/0", "0/0" and "32/1". Its dotted form has its own message. APCI "write" is accepted,
    // but Priority "low" is refused. Poll Time 0 is accepted only when On_Timer is "N".
    const Case cases[] = {
        {{{2, "0.0.0"}}, ""},
        {{{2, " 15.15.255 "}}, ""},
        {{{2, "7"}}, ""},
        {{{2, "16.1.1"}}, src},
        {{{2, "1/2"}}, src},
        {{{2, "1.1.1.1"}}, src},
        {{{3, "0/0/0"}}, dstGrp},
        {{{3, "0/0"}}, dstGrp},
        {{{3, "32/1"}}, dstGrp},
        {{{3, "31/2047"}}, ""},
        {{{3, "1.1.300"}}, dstInd},
        {{{3, "0.0.0"}}, ""},
        {{{4, "write"}}, ""},
        {{{4, "1023"}}, ""},
        {{{4, "1024"}}, e + "APCI must be between 0 and 1023 or use the value Read or Write"},
        {{{5, "low"}}, e + "Priority must be System or Urgent or Normal or Low"},
        {{{6, "  "}}, e + "Format is not correct"},
        {{{11, "N"}, {12, "0"}}, ""},
        {{{12, "0"}}, e + "Poll Time must be between 1 and 100000000"},
        {{{13, "1500"}}, e + "Position must be between 0 and 1499"},
        {{{14, "8"}}, e + "Bit Mode must be \"No\" or between 0 and 7"},
        {{{14, "no"}, {15, "14"}}, ""},
        {{{15, "15"}}, len + "14"},
        {{{7, "Y"}, {15, "255"}}, ""},
        {{{7, "Y"}, {15, "256"}}, len + "255"},
        {{{14, "0"}, {15, "113"}}, len + "112"},
        {{{7, "Y"}, {14, "7"}, {15, "2040"}, {13, "1244"}}, ""},
        {{{7, "Y"}, {14, "7"}, {15, "2040"}, {13, "1245"}}, sum},
        {{{13, "1499"}, {15, "1"}}, ""},
        {{{13, "1499"}, {15, "2"}}, sum},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case keeps a file saved by one case out of the next.
        Fixture f;
        f.editor.Show();
        for (int r = 1; r <= 3; ++r) Fill_Row(f.g, r, kGood);
        QString label;
        for (const auto& [col, value] : c.cells) {
            f.g.Set_Text(3, col, value);
            label += QString("%1='%2' ").arg(col).arg(value);
        }
        const bool ok = f.editor.OK();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(ok) << label.toStdString() << f.t.prompt.Texts().join("|").toStdString();
            EXPECT_TRUE(f.t.prompt.Empty()) << label.toStdString();
        } else {
            EXPECT_FALSE(ok) << label.toStdString();
            EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{c.message}) << label.toStdString();
            // A refused row leaves no file at all.
            EXPECT_FALSE(QFile::exists(f.file)) << label.toStdString();
        }
    }
}

TEST(KNXList, LowerCaseEnableSkipsTheRowAndAnEmptySourceEndsTheList)
{
    Fixture f;
    f.editor.Show();
    Fill_Row(f.g, 1, kGood);
    // The lower-case "y" leaves row 2 disabled, so its "bad" addresses are not checked.
    Fill_Row(f.g, 2, {"y", "bad", "bad"});
    // Row 3 is enabled by " Y " once trimmed. Its empty Poll Time passes because On_Timer is "N",
    // and row 4 has an empty Source, which ends the list.
    Fill_Row(f.g, 3, {" Y ", "1.1.1", "1/1", "Read", "System", "Swap16", "N", "N", "N", "N", "N", "", "0", "No", "1"});
    EXPECT_TRUE(f.editor.OK()) << f.t.prompt.Texts().join("|").toStdString();
}

TEST(KNXList, DeleteRowMovesTheRowsUpAndEmptiesTheLast)
{
    Fixture f;
    f.editor.Show();
    // Row 1 stays empty while rows 2 and 1024 hold kGood, so the grid has at least 1024 rows.
    Fill_Row(f.g, 2, kGood);
    Fill_Row(f.g, 1024, kGood);
    f.g.Set_Current(1, 3);
    f.t.prompt.Yes("Are you sure to delete the Row number 1");
    // Deleting row 1 moves row 2 up to row 1 and row 1024 up to row 1023.
    f.editor.Delete_Row(0);
    EXPECT_EQ(f.g.Text(1, 2), "1.1.20");
    EXPECT_EQ(f.g.Text(1023, 16), "lamp");
    // Columns 1 to 16 of the last row become empty, Enable included.
    for (int c = 1; c <= 16; ++c) EXPECT_EQ(f.g.Text(1024, c), "") << c;
    // Column 0 holds the row number and is not emptied by the delete.
    EXPECT_EQ(f.g.Text(1024, 0), "1024");
}
