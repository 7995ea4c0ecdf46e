/*
 * Tests the steps that write fieldbus description files. The GSD step builds a PROFINET station
 * file from the input and output counts in the Par_Gen settings file, and the EDS step builds a
 * CANopen file from the PDO and SDO server files. Each test writes those inputs, queues the
 * dialog's answer and any prompt answers in the test context, runs the step, and then checks three
 * things: which dialogs were requested, which messages were shown, and which bytes ended up on
 * disk.
 */
#include "descriptions/Eds.h"
#include "descriptions/FormatChecks.h"
#include "descriptions/Profibus_GSD.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "support/WriterOutputs.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using Kind = Prompt::Kind;

// Each test opens a fresh project and reads the settings, save dialog and prompts through the
// shared context `t`.
class FieldbusStepsTest : public testing::Test {
protected:
    void SetUp() override { project = t.Open_Project(QStringLiteral("Line 4")); }

    // Wraps `body` in a Par_Gen root with a trailing version comment and replaces the settings
    // file with it, so each call fully sets the counts the GSD step reads.
    void ParGen(const QByteArray& body)
    {
        Write_All(t.ctx.state.Files.File_ParGen, "<Par_Gen>" + body + "</Par_Gen><!--SW_VERSION = 1.108-->");
    }
    // Joins a file name onto the opened project's folder, which is where the save dialog starts.
    QString In_Project(const QString& name) const { return QDir(project).filePath(name); }

    TestContext t;
    QString project;
};

}  // namespace

TEST_F(FieldbusStepsTest, GsdStepWritesTheChosenFileAfterItsQuestions)
{
    // The output count is written with a leading blank, yet the result must still match the
    // out100/in10 fixture byte for byte.
    ParGen("<PROFINET_NB_IN>10</PROFINET_NB_IN><PROFINET_NB_OUT> 100</PROFINET_NB_OUT>");
    // The chosen name has no extension, and the step must add ".gsd" to it.
    t.dialogs.Choose(In_Project(QStringLiteral("station")));
    Create_GSD_File(t.ctx);
    // Exactly one save dialog is expected, starting in the project folder and filtering on *.gsd.
    ASSERT_EQ(t.dialogs.Requests().size(), 1u);
    EXPECT_EQ(t.dialogs.Requests()[0].start, project);
    EXPECT_EQ(t.dialogs.Requests()[0].kind.filter, QStringLiteral("Generic Station Description (*.gsd)"));
    const QByteArray written = Read_All(In_Project(QStringLiteral("station.gsd")));
    EXPECT_EQ(written, Read_All(QStringLiteral(MARVANE_FIXTURES "/descriptions/gsd_out100_in10.gsd")));
    EXPECT_TRUE(Check_GSD(written).isEmpty());
    // A first write to a new name must not raise any question or message.
    EXPECT_TRUE(t.prompt.Empty());
    Keep_Output(QStringLiteral("gsd"), QStringLiteral("station.gsd"), written);

    // Choosing it again asks before replacing it; No leaves it as it was.
    ParGen("<PROFINET_NB_IN>0</PROFINET_NB_IN><PROFINET_NB_OUT>20</PROFINET_NB_OUT>");
    t.dialogs.Choose(In_Project(QStringLiteral("station")));
    // Text 903 is the replace question. Answering No must leave the earlier bytes on disk, even
    // though the counts have changed.
    t.prompt.No(t.ctx.Text(903));
    Create_GSD_File(t.ctx);
    EXPECT_EQ(Read_All(In_Project(QStringLiteral("station.gsd"))), written);
    // This time the name already carries ".gsd", and it must still resolve to the same file, so
    // the question is asked again.
    t.dialogs.Choose(In_Project(QStringLiteral("station.gsd")));
    t.prompt.Yes(t.ctx.Text(903));
    Create_GSD_File(t.ctx);
    const QByteArray second = Read_All(In_Project(QStringLiteral("station.gsd")));
    // With 0 inputs and 20 outputs, the new file must contain this exact module entry with CRLF
    // line ends.
    EXPECT_TRUE(second.contains("Module=\"DI  (PORT1)    \" 0x42,0x13,0x00,0x01\r\n1\r\nEndModule\r\n\r\n"));
    EXPECT_TRUE(Check_GSD(second).isEmpty());
}

// Nothing is asked and nothing written when the counts cannot make a GSD file.
TEST_F(FieldbusStepsTest, GsdStepRefusals)
{
    // Each case names the settings content (empty means the file is deleted) and the text id the
    // single error must start with. For count refusals it also gives the text id of the refused
    // setting and the exact line quoting that setting's value.
    struct Case {
        const char* name;
        QByteArray pargen;  // empty: no file
        int text;
        int setting = 0;       // Set Communication's own words that follow text 975
        std::string held = {};  // ... and the setting and the text it holds
    };
    // A count that Set Communication would not take as it stands is not read as 0 (a station
    // without the modules that the settings hold): it is refused, naming the key and its text.
    const auto counts = [](const char* in, const char* out) {
        // Builds a settings document holding both counts verbatim, so a single malformed value can
        // be tested while the other stays valid.
        return "<Par_Gen><PROFINET_NB_IN>" + QByteArray(in) + "</PROFINET_NB_IN><PROFINET_NB_OUT>" + QByteArray(out) +
               "</PROFINET_NB_OUT></Par_Gen>";
    };
    const Case cases[] = {
        {"no settings file", {}, 904},
        {"settings file not well-formed", "<Par_Gen><PROFINET_NB_IN>1</Par_Gen>", 982},
        {"neither count set (another model's settings)", "<Par_Gen><IP1>1</IP1></Par_Gen>", 981},
        {"more than 244 bytes", "<Par_Gen><PROFINET_NB_IN>300</PROFINET_NB_IN></Par_Gen>", 975, 582,
         "The setting PROFINET_NB_IN holds \"300\"."},
        {"a count with a trailing blank", counts("10 ", "20"), 975, 582, "The setting PROFINET_NB_IN holds \"10 \"."},
        {"a count that is no number", counts("10", "abc"), 975, 583, "The setting PROFINET_NB_OUT holds \"abc\"."},
        {"an empty count", counts("", "20"), 975, 582, "The setting PROFINET_NB_IN holds \"\"."},
        {"a count in floating-point notation", counts("10", "1e1"), 975, 583, "The setting PROFINET_NB_OUT holds \"1e1\"."},
        {"a count with decimals", counts("10.0", "20"), 975, 582, "The setting PROFINET_NB_IN holds \"10.0\"."},
        // A text of any length is quoted cut, saying so.
        {"a count of 100000 characters", counts(QByteArray(100000, '1').constData(), "20"), 975, 582,
         "The setting PROFINET_NB_IN holds \"" + std::string(80, '1') + "\u2026 [cut here: the text has 100000 characters]\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file first keeps each case independent. For the "no settings file" case,
        // nothing is written afterwards.
        QFile::remove(t.ctx.state.Files.File_ParGen);
        if (!c.pargen.isEmpty()) Write_All(t.ctx.state.Files.File_ParGen, c.pargen);
        t.prompt.Clear_Messages();
        Create_GSD_File(t.ctx);
        // Every refusal must raise exactly one error.
        ASSERT_EQ(t.prompt.Count(Kind::Error), 1);
        const QString text = t.ctx.Text(c.text);
        const QString shown = t.prompt.Texts(Kind::Error)[0];
        // Only the part of the text before its first '%' placeholder is compared, since the rest
        // is filled in at run time.
        EXPECT_TRUE(shown.startsWith(text.left(text.indexOf(QLatin1Char('%'))))) << shown.toStdString();
        if (c.setting) {
            // A count refusal must be exactly three lines: text 975, the setting's own text, and
            // the quoted value.
            EXPECT_EQ(shown.split(QLatin1Char('\n')),
                      QStringList({text, t.ctx.Text(c.setting), QString::fromStdString(c.held)}));
        }
        // The refusal must come before any save dialog is requested.
        EXPECT_TRUE(t.dialogs.Requests().empty());
    }
    // After all the cases, no .gsd file may exist, so no case wrote output.
    EXPECT_TRUE(QDir(project).entryList({QStringLiteral("*.gsd")}, QDir::Files).isEmpty());
}

TEST_F(FieldbusStepsTest, EdsStepReplacesWithoutAQuestionAndRefusesWhatTheEditorsRefuse)
{
    const QByteArray transmit = "<Transmit_PDO><row COB-ID=\"0x181\" Dimension=\"1\" Address_B1=\"0\" Send_Time=\"0\"/></Transmit_PDO>";
    Write_All(t.ctx.state.Files.File_PDO_CANopen,
              "<PDO_CANopen><Receive_PDO><row COB-ID=\"0x201\" Dimension=\"2\" Address_B1=\"0\" Address_B2=\"1\" "
              "TimeOut=\"0\"/></Receive_PDO>" + transmit + "</PDO_CANopen>");
    Write_All(t.ctx.state.Files.File_SDO_Server_CANopen,
              "<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" SubIndex=\"1\" NByte=\"2\" Address_B1=\"0\" "
              "Address_B2=\"1\"/></SDO_Read><SDO_Write/></SDO_Server_CANopen>");
    // The file is pre-filled with "old" so the test can show that the EDS step overwrites it. The
    // later prompt check shows that no question was asked first.
    Write_All(In_Project(QStringLiteral("gateway.eds")), "old");
    t.dialogs.Choose(In_Project(QStringLiteral("gateway")));
    Create_EDS_File(t.ctx);

    ASSERT_EQ(t.dialogs.Requests().size(), 1u);
    EXPECT_EQ(t.dialogs.Requests()[0].start, project);
    const QByteArray written = Read_All(In_Project(QStringLiteral("gateway.eds")));
    const QStringList problems = Check_EDS(written);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(written.contains("NrOfRXPDO=1\r\nNrOfTXPDO=1\r\n"));
    // The expected creation time and date are fixed, so the context must report the same time on
    // every run.
    EXPECT_TRUE(written.contains("CreationTime=09:05AM\r\nCreationDate=03-04-2025\r\n"));
    EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join(QLatin1Char('|')).toStdString();
    Keep_Output(QStringLiteral("eds"), QStringLiteral("gateway.eds"), written);

    // A PDO of 12 bytes, which the PDO editor refuses, stops the step before the dialog.
    Write_All(t.ctx.state.Files.File_PDO_CANopen,
              "<PDO_CANopen><Receive_PDO><row COB-ID=\"0x202\" Dimension=\"12\"/></Receive_PDO>" + transmit + "</PDO_CANopen>");
    Create_EDS_File(t.ctx);
    // The error joins text 972 (filled with the PDO file name), texts 2868 and 2870 around the
    // value "1", and a line naming the row, column and refused value.
    EXPECT_EQ(t.prompt.Texts(Kind::Error),
              QStringList{Fill_Text(t.ctx.Text(972), {QStringLiteral("PDO_CANopen.xml")}) + QLatin1Char('\n') + t.ctx.Text(2868) +
                          QStringLiteral("1") + t.ctx.Text(2870) + QStringLiteral("\n[Receive PDO] Row 1, column \"Dimension\" holds \"12\".")});
    // The count stays at the one request from the first run, so the refusal happened before the
    // dialog.
    EXPECT_EQ(t.dialogs.Requests().size(), 1u);
    EXPECT_EQ(Read_All(In_Project(QStringLiteral("gateway.eds"))), written);
    // Resetting the PDO file to a valid one means the next failure can only come from the SDO
    // file.
    Write_All(t.ctx.state.Files.File_PDO_CANopen, "<PDO_CANopen><Receive_PDO/>" + transmit + "</PDO_CANopen>");

    // A pair listed twice stops the step before the dialog; the file stays.
    Write_All(t.ctx.state.Files.File_SDO_Server_CANopen,
              "<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" SubIndex=\"1\" NByte=\"2\" Address_B1=\"0\" "
              "Address_B2=\"1\"/></SDO_Read><SDO_Write><row Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\" Address_B1=\"0\"/>"
              "</SDO_Write></SDO_Server_CANopen>");
    // Messages are cleared so the count below includes only this run's error.
    t.prompt.Clear_Messages();
    Create_EDS_File(t.ctx);
    EXPECT_EQ(t.prompt.Count(Kind::Error), 1);
    EXPECT_EQ(t.dialogs.Requests().size(), 1u);
    EXPECT_EQ(Read_All(In_Project(QStringLiteral("gateway.eds"))), written);
}
