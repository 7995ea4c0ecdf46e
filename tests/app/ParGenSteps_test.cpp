// The description writers and the image build take the keys of "ParGen.xml" exactly as
// "Set Communication" shows them. A key a step uses that the file holds otherwise than the window
// reads it (respelled, behind a prefix, its text split by a comment, twice with another value) is
// refused, naming the key, and nothing is written; what changes nothing the step takes is told
// and the step writes exactly what it writes without it.
#include "descriptions/BACnet_EDE_File.h"
#include "descriptions/EtherCAT_ESI_File.h"
#include "descriptions/IOLinkSlaveIODD.h"
#include "descriptions/Profibus_GSD.h"
#include "image/SaveBincc.h"
#include "text/Language.h"

#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A step and one key it takes from the file: the value it holds in the reference file, the other
// keys beside it, and what the step leaves (its file, or bank1.bin; "<missing>": nothing).
struct KeyRow {
    const char* name;
    const char* key;
    QByteArray value;
    QByteArray others;
    std::function<QByteArray(TestContext&, bool answer)> run;  // answer: the file or folder dialog is answered
};

QByteArray Chosen_Output(TestContext& t, bool answer, const QString& name, const std::function<void()>& step)
{
    const QString path = QDir(t.ctx.state.Project_Path).filePath(name);
    if (answer) t.dialogs.Choose(path);
    step();
    return Read_All(path);
}

QByteArray Gsd(TestContext& t, bool answer) { return Chosen_Output(t, answer, "station.gsd", [&] { Create_GSD_File(t.ctx); }); }
QByteArray Ede(TestContext& t, bool answer) { return Chosen_Output(t, answer, "objects.csv", [&] { BACnet_EDE_File(t.ctx); }); }
QByteArray Esi(TestContext& t, bool answer) { return Chosen_Output(t, answer, "slave.xml", [&] { Create_ESI_File(t.ctx); }); }
QByteArray Iodd(TestContext& t, bool answer)
{
    if (answer) t.dialogs.Choose(t.ctx.state.Project_Path);
    Create_IODD_Package(t.ctx);
    return Read_All(QDir(t.ctx.state.Project_Path).filePath("Velanto-GWQ409-20250304-IODD1.1.xml"));
}
QByteArray Bank1(TestContext& t, bool)
{
    TBin_Images images;
    const Bin_Result r = Create_Bin(t.ctx, images);
    // The build's messages go the way the update step shows them.
    if (!r.error.isEmpty()) t.ctx.prompt.Error(r.error);
    if (!r.warning.isEmpty()) t.ctx.prompt.Warning(r.warning);
    if (!r.ok) return "<missing>";
    return QByteArray(reinterpret_cast<const char*>(images.Bank1_Buffer.data()), qsizetype(images.Bank1_Length));
}

const KeyRow kRows[] = {
    {"GsdInputs", "PROFINET_NB_IN", "10", "<PROFINET_NB_OUT>20</PROFINET_NB_OUT>", Gsd},
    {"EdeInstance", "BACnet_DEV_IDE", "1234", {}, Ede},
    {"EdeNetworkType", "BACnet_Type", "1", "<BACnet_Ser_DEV_IDE>77</BACnet_Ser_DEV_IDE><BACnet_DEV_IDE>12</BACnet_DEV_IDE>", Ede},
    {"EsiName", "EtherCAT_Slave_Name", "gw-M\xc3\xbcller \xe2\x82\xac", {}, Esi},
    {"EsiNodeAddress", "EtherCAT_Slave_Node_Address", "150", {}, Esi},
    {"IoddBaudRate", "IOLink_Slave_Baudrate", "COM2", {}, Iodd},
    {"BuildMasterAddress", "PROFINET_Master_IP4", "77", {}, Bank1},
    {"BuildStationName", "PROFINET_Master_NAME_STA", "gw-line4", {}, Bank1},
};

void PrintTo(const KeyRow& row, std::ostream* os) { *os << row.name; }

class ParGenSteps : public testing::TestWithParam<KeyRow> {};

}  // namespace

TEST_P(ParGenSteps, AKeyReadOtherwiseIsRefusedByNameAndOtherPartsAreToldAndWritten)
{
    const KeyRow& row = GetParam();
    const QByteArray key = row.key, v = row.value;
    const auto element = [&](const QByteArray& name, const QByteArray& text) { return "<" + name + ">" + text + "</" + name + ">"; };
    const auto run = [&](TestContext& t, const QByteArray& keys, bool answer) {
        t.Open_Project("P");
        Write_All(t.ctx.state.Files.File_ParGen, "<Par_Gen>" + row.others + keys + "</Par_Gen>");
        return row.run(t, answer);
    };

    TestContext reference;
    const QByteArray expected = run(reference, element(key, v), true);
    ASSERT_NE(expected, "<missing>") << reference.prompt.Texts().join('|').toStdString();
    EXPECT_TRUE(reference.prompt.Empty()) << reference.prompt.Texts().join('|').toStdString();

    QByteArray notes;
    for (int i = 0; i < 120; ++i) notes += "<!-- note " + QByteArray::number(i) + " -->";
    const struct {
        const char* name;
        QByteArray keys;
        bool refused;
    } cases[] = {
        {"lower-cased", element(key.toLower(), v), true},
        {"upper-cased beside the key holding another value", element(key, v) + element(key.toUpper(), v + "9"), true},
        {"behind a prefix", element("x:" + key, v), true},
        {"split by a comment", element(key, v + "<!-- was: -->9"), true},
        {"split by an element", element(key, v + "<b/>9"), true},
        {"twice, another value in the second", element(key, v) + element(key, v + "9"), true},
        {"lower-cased after more parts than a message names", notes + element(key.toLower(), v), true},
        // What leaves the value the step takes as the file means it: told, written the same.
        {"twice, the same value", element(key, v) + element(key, v), false},
        {"respelled beside the key, the same value", element(key, v) + element("x:" + key, v), false},
        {"a comment before the text", element(key, "<!-- set on site -->" + v), false},
        {"an attribute of the key", "<" + key + " unit=\"none\">" + v + "</" + key + ">", false},
        {"a comment beside the key", "<!-- line 4 -->" + element(key, v), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.keys.toStdString());
        TestContext t;
        const QByteArray written = run(t, c.keys, !c.refused);
        const QString path = t.ctx.state.Files.File_ParGen;
        if (c.refused) {
            EXPECT_EQ(written, "<missing>");
            EXPECT_TRUE(t.dialogs.Requests().empty()) << "nothing asked where to write";
            ASSERT_EQ(t.prompt.Texts().size(), 1) << t.prompt.Texts().join('|').toStdString();
            const auto& message = t.prompt.Messages().front();
            EXPECT_EQ(message.kind, Prompt::Kind::Error);
            const QString all = message.details.isEmpty() ? message.text : message.details;
            const QString lead = t.ctx.Text(3616);
            EXPECT_TRUE(all.startsWith(Fill_Text(lead, {path, QStringLiteral("1")}) + "\n") ||
                        all.startsWith(Fill_Text(lead, {path, QStringLiteral("2")}) + "\n"))
                << all.toStdString();
            EXPECT_TRUE(all.contains("\"" + QString::fromUtf8(key) + "\"")) << "names the key: " << all.toStdString();
            continue;
        }
        EXPECT_TRUE(t.prompt.Texts(Prompt::Kind::Error).isEmpty()) << t.prompt.Texts().join('|').toStdString();
        const QStringList warnings = t.prompt.Texts(Prompt::Kind::Warning);
        ASSERT_EQ(warnings.size(), 1) << t.prompt.Texts().join('|').toStdString();
        EXPECT_TRUE(warnings[0].startsWith(Fill_Text(t.ctx.Text(3624), {path, QStringLiteral("1")}) + "\n")) << warnings[0].toStdString();
        EXPECT_TRUE(written == expected) << "written as without the part";
    }
}

INSTANTIATE_TEST_SUITE_P(KeysOfEveryStep, ParGenSteps, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<KeyRow>& info) { return std::string(info.param.name); });
