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

namespace {

QByteArray Element(const QByteArray& name, const QByteArray& text) { return "<" + name + ">" + text + "</" + name + ">"; }

using StepRun = std::function<QByteArray(TestContext&, bool answer)>;

// What one run of a step on a file left: its output ("<missing>": none) and what it said.
struct StepOutcome {
    QByteArray written;
    std::vector<ScriptedPrompt::Message> messages;
    QString path;
};

StepOutcome Run_Step(const StepRun& step, const QByteArray& file, bool answer)
{
    TestContext t;
    t.Open_Project("P");
    Write_All(t.ctx.state.Files.File_ParGen, file);
    StepOutcome out;
    out.written = step(t, answer);
    out.messages = t.prompt.Messages();
    out.path = t.ctx.state.Files.File_ParGen;
    if (!answer) {
        EXPECT_TRUE(t.dialogs.Requests().empty()) << "nothing asked where to write";
    }
    return out;
}

QString Said(const StepOutcome& o)
{
    QStringList all;
    for (const auto& m : o.messages) all << (m.details.isEmpty() ? m.text : m.details);
    return all.join('|');
}

// The step stopped in one error box that leads with the refusal of parts of ParGen.xml and names
// the key and the text held; nothing was written.
void Expect_Refused(const StepOutcome& o, const QByteArray& key, const QByteArray& held)
{
    EXPECT_EQ(o.written, "<missing>");
    ASSERT_EQ(o.messages.size(), 1u) << Said(o).toStdString();
    EXPECT_EQ(o.messages.front().kind, Prompt::Kind::Error);
    TestContext texts;
    const QString lead = Fill_Text(texts.ctx.Text(3616), {o.path, QStringLiteral("")});
    const QString all = Said(o);
    EXPECT_TRUE(all.startsWith(lead.left(lead.indexOf(QLatin1String("number of such parts"))))) << all.toStdString();
    EXPECT_TRUE(all.contains("\"" + QString::fromUtf8(key) + "\"")) << "names the key: " << all.toStdString();
    EXPECT_TRUE(all.contains("\"" + QString::fromUtf8(held) + "\"")) << "quotes the text held: " << all.toStdString();
}

// The step wrote what it writes from the plain file, and told the parts it does without in one
// warning.
void Expect_Told_And_Written(const StepOutcome& o, const QByteArray& expected)
{
    ASSERT_NE(expected, "<missing>");
    EXPECT_TRUE(o.written == expected) << "written as from the plain file; said: " << Said(o).toStdString();
    int warnings = 0;
    for (const auto& m : o.messages) {
        EXPECT_NE(m.kind, Prompt::Kind::Error) << Said(o).toStdString();
        if (m.kind == Prompt::Kind::Warning) ++warnings;
    }
    EXPECT_EQ(warnings, 1) << Said(o).toStdString();
    TestContext texts;
    const QString lead = texts.ctx.Text(3624);
    EXPECT_TRUE(Said(o).startsWith(Fill_Text(lead, {o.path, QString()}).left(lead.indexOf(QLatin1String("%s"), 3))))
        << Said(o).toStdString();
}

// A step with every key it takes from the file: a plain file holding each with a value of its
// own, and for each key a text the step reads otherwise.
struct StepKeys {
    const char* name;
    StepRun run;
    QByteArray others;  // keys the step needs beside those below, which no row changes
    QByteArray firstDefault;  // what the step takes for the first key below where the file lacks it
    QByteArray firstAlone;    // a text of it that the step reads otherwise than that default
    struct Key {
        QByteArray key, value, other;
    };
    std::vector<Key> keys;
};

QByteArray Plain(const StepKeys& s, const QByteArray& skip = {}, const QByteArray& extra = {})
{
    QByteArray keys = s.others;
    for (const auto& k : s.keys)
        if (k.key != skip) keys += Element(k.key, k.value);
    return "<Par_Gen>" + keys + extra + "</Par_Gen>";
}

// The keys each step takes, with the values of a plain file and texts read otherwise: a step
// that no longer looks at a key's respelling or second element fails its row. The EDE takes the
// serial instance in place of the Ethernet one when the network type is 1.
const StepKeys kSteps[] = {
    {"Gsd", Gsd, {}, "0", "11", {{"PROFINET_NB_IN", "10", "11"}, {"PROFINET_NB_OUT", "20", "21"}}},
    {"Ede", Ede, "<BACnet_Ser_DEV_IDE>77</BACnet_Ser_DEV_IDE>", "0", "1",
     {{"BACnet_Type", "0", "1"}, {"BACnet_DEV_IDE", "1234", "1235"}, {"BACnet_Desc_Chars_Limit", "1", "0"}}},
    {"EdeSerial", Ede, "<BACnet_DEV_IDE>12</BACnet_DEV_IDE>", "0", "1",
     {{"BACnet_Type", "1", "0"}, {"BACnet_Ser_DEV_IDE", "77", "78"}, {"BACnet_Desc_Chars_Limit", "1", "0"}}},
    {"Esi", Esi, {}, "0", "6",
     {{"EtherCAT_Slave_Revision_Number", "5", "6"}, {"EtherCAT_Slave_Name", "gw-Line", "GW-LINE"},
      {"EtherCAT_Slave_Node_Address", "150", "151"}}},
    {"Iodd", Iodd, {}, "COM1", "COM2", {{"IOLink_Slave_Baudrate", "COM2", "com2"}}},
    {"Build", Bank1, {}, "192", "10",
     {{"PROFINET_Master_IP1", "10", "11"}, {"PROFINET_Master_IP2", "1", "2"}, {"PROFINET_Master_IP3", "2", "3"},
      {"PROFINET_Master_IP4", "3", "4"}, {"PROFINET_Master_SM1", "255", "254"}, {"PROFINET_Master_SM2", "255", "254"},
      {"PROFINET_Master_SM3", "0", "1"}, {"PROFINET_Master_SM4", "0", "1"}, {"PROFINET_Master_GAT1", "10", "11"},
      {"PROFINET_Master_GAT2", "1", "2"}, {"PROFINET_Master_GAT3", "2", "3"}, {"PROFINET_Master_GAT4", "254", "253"},
      {"PROFINET_Master_EN_GAT", "1", "0"}, {"PROFINET_Master_NAME_STA", "gw-line4", "GW-LINE4"},
      {"Modbus_TCP_Slave_IP1", "10", "11"}, {"Modbus_TCP_Slave_IP2", "1", "2"}, {"Modbus_TCP_Slave_IP3", "2", "3"},
      {"Modbus_TCP_Slave_IP4", "5", "6"}, {"Modbus_TCP_Slave_SM1", "255", "254"}, {"Modbus_TCP_Slave_SM2", "255", "254"},
      {"Modbus_TCP_Slave_SM3", "255", "254"}, {"Modbus_TCP_Slave_SM4", "0", "1"}, {"Modbus_TCP_Slave_GAT1", "10", "11"},
      {"Modbus_TCP_Slave_GAT2", "1", "2"}, {"Modbus_TCP_Slave_GAT3", "2", "3"}, {"Modbus_TCP_Slave_GAT4", "1", "2"},
      {"Modbus_TCP_Slave_EN_GAT", "1", "0"}, {"Modbus_TCP_Slave_Port", "1502", "1503"},
      {"Modbus_TCP_Slave_Read_Input_Register", "1", "0"}}},
};

void PrintTo(const StepKeys& s, std::ostream* os) { *os << s.name; }

class ParGenStepKeys : public testing::TestWithParam<StepKeys> {};

}  // namespace

// Every key a step takes, respelled with another value beside the key, and as a second
// element beside it holding another value (a text in another letter case where the value has
// letters), stops the step naming the key.
TEST_P(ParGenStepKeys, EveryKeyHeldOtherwiseWithAnotherValueIsRefusedByName)
{
    const StepKeys& s = GetParam();
    ASSERT_NE(Run_Step(s.run, Plain(s), true).written, "<missing>") << "the plain file is written";
    for (const auto& k : s.keys) {
        SCOPED_TRACE(k.key.toStdString());
        Expect_Refused(Run_Step(s.run, Plain(s, {}, Element(k.key.toLower(), k.other)), false), k.key, k.other);
        Expect_Refused(Run_Step(s.run, Plain(s, {}, Element(k.key, k.other)), false), k.key, k.other);
    }
}

// The shapes in which a key may stand where Set Communication does not read it: inside an
// element of another name beside the key, there alone, the whole settings one level deeper, and
// in a second document element. With another value than the one taken each stops the step naming
// the key; holding the value taken, each is told and the step writes what it writes from the
// plain file.
TEST_P(ParGenStepKeys, AKeyHeldWhereTheWindowDoesNotReadItIsRefusedOnlyWithAnotherValue)
{
    const StepKeys& s = GetParam();
    const StepKeys::Key& k = s.keys.front();
    const QByteArray plain = Plain(s);
    const QByteArray expected = Run_Step(s.run, plain, true).written;
    // Without the key the step takes its default: the plain file without it.
    const QByteArray expectedWithout = Run_Step(s.run, Plain(s, k.key), true).written;
    QByteArray rest = s.others;
    for (const auto& other : s.keys)
        if (other.key != k.key) rest += Element(other.key, other.value);
    const auto shapes = [&](const QByteArray& held) {
        const QByteArray group = "<Group>" + Element(k.key, held) + "</Group>";
        return std::vector<std::pair<QByteArray, bool>>{
            {"<Par_Gen>" + rest + Element(k.key, k.value) + group + "</Par_Gen>", true},
            {"<Par_Gen>" + rest + group + "</Par_Gen>", false},
            {"<Project><Par_Gen>" + Element(k.key, held) + "</Par_Gen>" + rest + "</Project>", false},
            {plain + "<Par_Gen>" + Element(k.key, held) + "</Par_Gen>", true},
        };
    };
    for (const auto& [held, withKey] : {std::pair{k.other, true}, std::pair{s.firstAlone, false}})
        for (const auto& [file, holdsKey] : shapes(held)) {
            if (holdsKey != withKey) continue;
            SCOPED_TRACE(file.toStdString());
            Expect_Refused(Run_Step(s.run, file, false), k.key, held);
        }
    // Holding the value taken: the key's own where the file holds it, else the step's default.
    for (const auto& [held, withKey] : {std::pair{k.value, true}, std::pair{s.firstDefault, false}})
        for (const auto& [file, holdsKey] : shapes(held)) {
            if (holdsKey != withKey) continue;
            SCOPED_TRACE(file.toStdString());
            Expect_Told_And_Written(Run_Step(s.run, file, true), holdsKey ? expected : expectedWithout);
        }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, ParGenStepKeys, testing::ValuesIn(kSteps),
                         [](const testing::TestParamInfo<StepKeys>& info) { return std::string(info.param.name); });

namespace {
// A part that a step reads as it reads the value it takes: told, and the step writes what it
// writes from the plain file.
struct SameRow {
    const char* name;
    StepRun run;
    QByteArray file, plain;
};

const QByteArray kMaster = "<PROFINET_Master_IP1>10</PROFINET_Master_IP1><PROFINET_Master_NAME_STA>gw</PROFINET_Master_NAME_STA>";

const SameRow kSameRows[] = {
    {"respelled alone, the default of the missing key", Bank1,
     "<Par_Gen>" + kMaster + "<modbus_tcp_slave_ip1>192</modbus_tcp_slave_ip1></Par_Gen>", "<Par_Gen>" + kMaster + "</Par_Gen>"},
    {"respelled alone behind a prefix, the default of the missing key", Esi,
     "<Par_Gen><x:EtherCAT_Slave_Node_Address>1</x:EtherCAT_Slave_Node_Address></Par_Gen>", "<Par_Gen></Par_Gen>"},
    {"respelled alone, the default rate", Iodd, "<Par_Gen><iolink_slave_baudrate>COM1</iolink_slave_baudrate></Par_Gen>",
     "<Par_Gen></Par_Gen>"},
    {"split, the joined text read as the same network type", Ede,
     "<Par_Gen><BACnet_DEV_IDE>12</BACnet_DEV_IDE><BACnet_Type>0<!--c-->9</BACnet_Type></Par_Gen>",
     "<Par_Gen><BACnet_DEV_IDE>12</BACnet_DEV_IDE><BACnet_Type>0</BACnet_Type></Par_Gen>"},
    {"a second element, the same count in hexadecimal", Gsd,
     "<Par_Gen><PROFINET_NB_IN>10</PROFINET_NB_IN><PROFINET_NB_IN>0x0A</PROFINET_NB_IN><PROFINET_NB_OUT>0</PROFINET_NB_OUT></Par_Gen>",
     "<Par_Gen><PROFINET_NB_IN>10</PROFINET_NB_IN><PROFINET_NB_OUT>0</PROFINET_NB_OUT></Par_Gen>"},
    {"split, a gateway octet of a gateway not enabled", Bank1,
     "<Par_Gen>" + kMaster + "<Modbus_TCP_Slave_GAT1>1<!--c-->0</Modbus_TCP_Slave_GAT1></Par_Gen>",
     "<Par_Gen>" + kMaster + "<Modbus_TCP_Slave_GAT1>1</Modbus_TCP_Slave_GAT1></Par_Gen>"},
};

void PrintTo(const SameRow& row, std::ostream* os) { *os << row.name; }

class ParGenSameValue : public testing::TestWithParam<SameRow> {};
}  // namespace

TEST_P(ParGenSameValue, APartReadAsTheValueTakenIsToldAndWrittenAsThePlainFile)
{
    const SameRow& row = GetParam();
    Expect_Told_And_Written(Run_Step(row.run, row.file, true), Run_Step(row.run, row.plain, true).written);
}

INSTANTIATE_TEST_SUITE_P(Steps, ParGenSameValue, testing::ValuesIn(kSameRows));
