// The CAN receive- and transmit-frame lists on the generic list editor, without a window.
#include "ListTestRows.h"
#include "lists/CAN_Frames_List.h"
#include "lists/ListEditor.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
using Kind = Prompt::Kind;

// Attribute names in grid column order for the receive list. Column 0 holds no field, so Enable is
// column 1, Byte1 to Byte8 are columns 6 to 13 and Mnemonic is column 14.
const QStringList kReceiveAttrs = {"Enable", "COBID", "CAN_Type", "Dim", "TimeOut", "Byte1", "Byte2",
                                   "Byte3", "Byte4", "Byte5", "Byte6", "Byte7", "Byte8", "Mnemonic"};
// The transmit list has four sending-mode columns where the receive list has TimeOut. That moves
// Byte1 to column 9 and Mnemonic to column 17.
const QStringList kTransmitAttrs = {"Enable", "COBID", "CAN_Type", "Dim", "OnChange", "OnCMD",
                                    "OnTimer", "Time", "Byte1", "Byte2", "Byte3", "Byte4",
                                    "Byte5", "Byte6", "Byte7", "Byte8", "Mnemonic"};

// The expected file: the rows right under the root, then the version comment.
QByteArray Expected_File(const char* root, const QStringList& names, const QList<QStringList>& rows)
{
    return Expected_List_File({root, names, rows}, "1.006");
}

// A row every check accepts. 0x123 is 291, inside the 11-bit range 0 to 2047, and Byte2 sits on
// the bound 1439. Byte3 None and Byte4 empty are both skipped even though Dim is 8.
const QStringList kGoodReceive = {"Y", "0x123", "2.0A (11 bits)", "8", "0", "0", "1439", "None", "",
                                  "5", "6", "7", "8", "engine"};
// A transmit row on the bounds. 536870911 is 0x1FFFFFFF, the top 29-bit identifier; Time is the
// 100000000 ms limit and Byte1 is the index 2299. With Dim 2, only Byte1 and Byte2 are looked at.
const QStringList kGoodTransmit = {"Y", "536870911", "2.0B (29 bits)", "2", "N", "N", "Y", "100000000",
                                   "2299", "None", "", "", "", "", "", "", "cyclic"};

// Members initialise in declaration order, so the project is opened before the editor is built.
// file is a reference into the context's paths, chosen by the same flag as the declaration.
struct Fixture {
    explicit Fixture(bool receive)
        : editor(t.ctx, receive ? ReceiveCAN_Decl() : TransmitCAN_Decl()),
          file(receive ? t.ctx.state.Files.File_CAN_Rec_Frames : t.ctx.state.Files.File_CAN_Send_Frames)
    {
    }
    TestContext t;
    QString project = t.Open_Project("P");
    ListEditor editor;
    // The CAN lists have a single table, grid 0.
    GridModel& g = editor.Grid(0);
    const QString& file;
};
}  // namespace

// Each byte column's pick list is None followed by every index from 0 to the array bound. Receive
// has 1441 entries ending at 1439 and transmit has 2301 ending at 2299, so the last entry is picks
// - 2.
TEST(CANFrames, ByteListsUpToTheArray)
{
    struct Twin {
        bool receive;
        int byte1;
        int picks;
    };
    for (const Twin& w : {Twin{true, 6, 1441}, Twin{false, 9, 2301}}) {
        Fixture f(w.receive);
        f.editor.Show();
        for (int n = 0; n < 8; ++n) {
            const QStringList picks = f.g.Column(w.byte1 + n).pickList;
            ASSERT_EQ(picks.size(), w.picks);
            EXPECT_EQ(picks.front(), "None");
            EXPECT_EQ(picks.back(), QString::number(w.picks - 2));
        }
    }
}

TEST(CANFrames, ReceiveRoundTripKeepsCellsUntrimmedAndStopsAtTheFirstEmptyCobID)
{
    Fixture f(true);
    f.editor.Show();
    Fill_Row(f.g, 1, kGoodReceive);
    // Disabled rows are written as they are, invalid values and blanks included.
    Fill_Row(f.g, 2, {"N", " 4000 ", "x", "9", "-1", "9999", "", "", "", "", "", "", "", " a <b> "});
    EXPECT_TRUE(f.editor.OK()) << f.t.prompt.Texts().join("|").toStdString();
    // Only the < in the Mnemonic is escaped as &lt;, and the blanks around ' 4000 ' and ' a <b> '
    // are written unchanged.
    EXPECT_EQ(Read_All(f.file).toStdString(),
              Expected_File("Receive_Frames", kReceiveAttrs,
                            {kGoodReceive, {"N", " 4000 ", "x", "9", "-1", "9999", "", "", "", "", "", "", "", " a &lt;b> "}})
                  .toStdString());

    // A second editor on the same context reads back the file just written, so the loop checks
    // that every cell of row 1 survived.
    ListEditor again(f.t.ctx, ReceiveCAN_Decl());
    again.Show();
    for (int c = 0; c < kGoodReceive.size(); ++c) EXPECT_EQ(again.Grid(0).Text(1, c + 1), kGoodReceive[c]) << c;
    EXPECT_EQ(again.Grid(0).Text(2, 2), " 4000 ");
    EXPECT_EQ(again.Grid(0).Text(2, 14), " a <b> ");
    // Row 3 lies past the two rows in the file, so it shows an empty COBID and an Enable of Y.
    EXPECT_EQ(again.Grid(0).Text(3, 1), "Y");
    EXPECT_EQ(again.Grid(0).Text(3, 2), "");
}

TEST(CANFrames, TransmitRoundTrip)
{
    Fixture f(false);
    f.editor.Show();
    Fill_Row(f.g, 1, kGoodTransmit);
    EXPECT_TRUE(f.editor.OK()) << f.t.prompt.Texts().join("|").toStdString();
    EXPECT_EQ(Read_All(f.file), Expected_File("Transmit_Frames", kTransmitAttrs, {kGoodTransmit}));
    ListEditor again(f.t.ctx, TransmitCAN_Decl());
    again.Show();
    for (int c = 0; c < kGoodTransmit.size(); ++c) EXPECT_EQ(again.Grid(0).Text(1, c + 1), kGoodTransmit[c]) << c;
}

TEST(CANFrames, TransmitFileOfAnOlderLayoutGetsItsSendingModes)
{
    Fixture f(false);
    // These rows are written without the sending-mode attributes. With no OnTimer a row gets
    // OnChange Y, OnTimer N and an empty Time. With OnTimer Y alone it gets OnChange Y and Time 0.
    // Values that are given are kept.
    Write_All(f.file, "<Transmit_Frames>"
                      "<row Enable='Y' COBID='1' Dim='1'/>"
                      "<row Enable='Y' COBID='2' Dim='1' OnTimer='Y'/>"
                      "<row Enable='Y' COBID='3' Dim='1' OnChange='N' OnTimer='Y' Time='50'/>"
                      "</Transmit_Frames>");
    f.editor.Show();
    // Filling in the older layout raises no prompt of any kind.
    EXPECT_TRUE(f.t.prompt.Empty());
    // OnChange, OnCMD, OnTimer, Time
    EXPECT_EQ(QStringList({f.g.Text(1, 5), f.g.Text(1, 6), f.g.Text(1, 7), f.g.Text(1, 8)}), QStringList({"Y", "", "N", ""}));
    EXPECT_EQ(QStringList({f.g.Text(2, 5), f.g.Text(2, 6), f.g.Text(2, 7), f.g.Text(2, 8)}), QStringList({"Y", "", "Y", "0"}));
    EXPECT_EQ(QStringList({f.g.Text(3, 5), f.g.Text(3, 6), f.g.Text(3, 7), f.g.Text(3, 8)}), QStringList({"N", "", "Y", "50"}));
    EXPECT_EQ(f.g.Text(1, 3), "");  // a missing Type stays empty (and means 29 bits)
}

TEST(CANFrames, ChecksWithRowAndText)
{
    struct Case {
        bool receive;
        int col;
        QString value;
        QString message;  // empty: accepted
    };
    // Rows 1 and 2 stay valid, so every refusal names row 3.
    const QString e = "Error row 3";
    const Case cases[] = {
        // CobID by the Type: 2.0A only exactly (trimmed) "2.0A (11 bits)"; anything else is 29 bits.
        {true, 2, "2047", ""},
        {true, 2, "2048", e + "!! CobID must be between 0 and 2047"},
        {true, 2, "-1", e + "!! CobID must be between 0 and 2047"},
        {true, 2, "7FF", e + "!! CobID must be between 0 and 2047"},  // hex needs a prefix
        {true, 2, "$7FF", ""},
        {true, 2, "12 ", e + "!! CobID must be between 0 and 2047"},  // a trailing blank is no number
        {true, 3, " 2.0A (11 bits) ", ""},
        {true, 3, "", ""},  // 0x123 is a valid 29-bit identifier too
        {false, 2, "0x20000000", e + "!! CobID must be between 0x00000000 and 0x1FFFFFFF"},
        {false, 3, "2.0a (11 bits)", ""},  // 29 bits, and 536870911 fits
        {false, 3, "2.0A (11 bits)", e + "!! CobID must be between 0 and 2047"},
        {true, 4, "0", e + "!! Dimension must be between 1 and 8"},
        {true, 4, "9", e + "!! Dimension must be between 1 and 8"},
        {false, 4, "", e + "!! Dimension must be between 1 and 8"},
        {true, 5, "100000001", e + "!! TimeOut must be between 0 and 100000000 milliseconds"},
        {true, 5, "", e + "!! TimeOut must be between 0 and 100000000 milliseconds"},
        {true, 5, "100000000", ""},
        {false, 8, "-1", e + "!! Time must be between 0 and 100000000 milliseconds"},
        {false, 8, "0", ""},
        {false, 7, " y ", ""},  // OnTimer trimmed and upper-cased; Time 100000000 passes
        // Bytes: "None" or empty skipped, the array bound, and nothing beyond Dimension.
        {true, 7, "1440", e + "!! Byte2 must be between 0 and 1439 or None"},
        {true, 13, "x", e + "!! Byte8 must be between 0 and 1439 or None"},
        {true, 8, " None ", ""},
        {false, 10, "2300", e + "!! Byte2 must be between 0 and 2299 or None"},
        {false, 11, "garbage", ""},  // Byte3 beyond Dimension 2 is not looked at
    };
    for (const Case& c : cases) {
        Fixture f(c.receive);
        f.editor.Show();
        // All three rows start from the good row and only one cell of row 3 is changed, so any
        // message comes from that cell.
        for (int r = 1; r <= 3; ++r) Fill_Row(f.g, r, c.receive ? kGoodReceive : kGoodTransmit);
        f.g.Set_Text(3, c.col, c.value);
        const bool ok = f.editor.OK();
        const std::string label = QString("%1 col %2 '%3'").arg(c.receive ? "rx" : "tx").arg(c.col).arg(c.value).toStdString();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(ok) << label << f.t.prompt.Texts().join("|").toStdString();
            EXPECT_TRUE(f.t.prompt.Empty()) << label;
        } else {
            EXPECT_FALSE(ok) << label;
            EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{c.message}) << label;
            // A refused OK writes nothing, so the list file does not exist afterwards.
            EXPECT_FALSE(QFile::exists(f.file)) << label;
        }
    }
}

// OnTimer N lets Time hold 'never'. Row 2's Enable ' n ' is trimmed and case-folded to disabled,
// so its COBID 'bad' is never checked.
TEST(CANFrames, DisabledRowsAreNotCheckedAndTimeIsOnlyCheckedOnTimer)
{
    Fixture f(false);
    f.editor.Show();
    Fill_Row(f.g, 1, kGoodTransmit);
    f.g.Set_Text(1, 7, "N");
    f.g.Set_Text(1, 8, "never");
    Fill_Row(f.g, 2, {" n ", "bad"});
    EXPECT_TRUE(f.editor.OK()) << f.t.prompt.Texts().join("|").toStdString();
}

// Row 512 is filled to watch the bottom. Deleting row 1 shifts every row up, so row 511 ends with
// the moved content and row 512 ends empty.
TEST(CANFrames, DeleteAsksWithTheRowNumberAndLeavesTheLastRowEmpty)
{
    Fixture f(true);
    f.editor.Show();
    Fill_Row(f.g, 1, kGoodReceive);
    Fill_Row(f.g, 512, kGoodReceive);
    f.g.Set_Current(1, 2);
    // Answering No to the question for current row 1 leaves the grid as it was.
    f.t.prompt.No("Are you sure to delete the Row number 1");
    f.editor.Delete_Row(0);
    EXPECT_EQ(f.g.Text(1, 2), "0x123");
    f.t.prompt.Yes("Are you sure to delete the Row number 1");
    f.editor.Delete_Row(0);
    EXPECT_EQ(f.g.Text(1, 2), "");
    EXPECT_EQ(f.g.Text(511, 2), "0x123");
    EXPECT_EQ(f.g.Text(512, 2), "");
}
