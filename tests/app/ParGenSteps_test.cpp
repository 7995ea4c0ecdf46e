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
#include "settings/ModelPanels.h"
#include "settings/PanelDecl.h"
#include "settings/ParGen.h"
#include "settings/ParGenPanels.h"
#include "text/Language.h"

#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <functional>
#include <optional>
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
// One object, so that the instance number is written, and a name longer than short names are.
QByteArray Ede(TestContext& t, bool answer)
{
    Write_All(t.ctx.state.Files.File_BACnet_Slave,
              "<BACnet_Slave><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"0\" Length=\"1\" "
              "Swap=\"N\" Mnemonic=\"Boiler_Temperature_Line_4\"/></BACnet_in_Read><BACnet_in_Write></BACnet_in_Write></BACnet_Slave>");
    return Chosen_Output(t, answer, "objects.csv", [&] { BACnet_EDE_File(t.ctx); });
}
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
    {"EdeInstance", "BACnet_DEV_IDE", "1234", "<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>", Ede},
    {"EdeNetworkType", "BACnet_Type", "1", "<BACnet_Ser_DEV_IDE>77</BACnet_Ser_DEV_IDE><BACnet_DEV_IDE>12</BACnet_DEV_IDE><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>", Ede},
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

// file: none, a project without "ParGen.xml".
StepOutcome Run_Step(const StepRun& step, const std::optional<QByteArray>& file, bool answer,
                     const ModelConstants& model = Build_Model())
{
    TestContext t(model);
    t.Open_Project("P");
    if (file) Write_All(t.ctx.state.Files.File_ParGen, *file);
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
    const char* model = nullptr;  // the gateway whose window shows these keys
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
    {"Gsd", Gsd, "<PROFIBUS_IDDevice>5</PROFIBUS_IDDevice>", "0", "11", {{"PROFINET_NB_IN", "10", "11"}, {"PROFINET_NB_OUT", "20", "21"}}, "Q413"},
    {"Ede", Ede, "<BACnet_Ser_DEV_IDE>77</BACnet_Ser_DEV_IDE>", "0", "1",
     {{"BACnet_Type", "0", "1"}, {"BACnet_DEV_IDE", "1234", "1235"}, {"BACnet_Desc_Chars_Limit", "1", "0"}}, "Q422"},
    {"EdeSerial", Ede, "<BACnet_DEV_IDE>12</BACnet_DEV_IDE>", "0", "1",
     {{"BACnet_Type", "1", "0"}, {"BACnet_Ser_DEV_IDE", "77", "78"}, {"BACnet_Desc_Chars_Limit", "1", "0"}}, "Q422"},
    {"Esi", Esi, {}, "0", "6",
     {{"EtherCAT_Slave_Revision_Number", "5", "6"}, {"EtherCAT_Slave_Name", "gw-Line", "GW-LINE"},
      {"EtherCAT_Slave_Node_Address", "150", "151"}}, "Q426"},
    {"Iodd", Iodd, {}, "COM1", "COM2", {{"IOLink_Slave_Baudrate", "COM2", "com2"}}, "Q409"},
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
      {"Modbus_TCP_Slave_Read_Input_Register", "1", "0"}}, "Q417"},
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
    const char* model = nullptr;  // the gateway whose window shows the key; none: the build's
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
     "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit><BACnet_DEV_IDE>12</BACnet_DEV_IDE><BACnet_Type>0<!--c-->9</BACnet_Type></Par_Gen>",
     "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit><BACnet_DEV_IDE>12</BACnet_DEV_IDE><BACnet_Type>0</BACnet_Type></Par_Gen>"},
    {"a second element, the same count in hexadecimal", Gsd,
     "<Par_Gen><PROFINET_NB_IN>10</PROFINET_NB_IN><PROFINET_NB_IN>0x0A</PROFINET_NB_IN><PROFINET_NB_OUT>0</PROFINET_NB_OUT></Par_Gen>",
     "<Par_Gen><PROFINET_NB_IN>10</PROFINET_NB_IN><PROFINET_NB_OUT>0</PROFINET_NB_OUT></Par_Gen>"},
    {"split, a gateway octet of a gateway not enabled", Bank1,
     "<Par_Gen>" + kMaster + "<Modbus_TCP_Slave_GAT1>1<!--c-->0</Modbus_TCP_Slave_GAT1></Par_Gen>",
     "<Par_Gen>" + kMaster + "<Modbus_TCP_Slave_GAT1>1</Modbus_TCP_Slave_GAT1></Par_Gen>"},
    // The window shows a rate its list does not offer, or the first piece of a split text, as its
    // default and saves that: the step takes the same.
    {"a blank before the default rate", Iodd, "<Par_Gen><IOLink_Slave_Baudrate> COM1</IOLink_Slave_Baudrate></Par_Gen>",
     "<Par_Gen><IOLink_Slave_Baudrate>COM1</IOLink_Slave_Baudrate></Par_Gen>", "Q409"},
    {"the default rate split by a comment", Iodd, "<Par_Gen><IOLink_Slave_Baudrate>C<!--c-->OM1</IOLink_Slave_Baudrate></Par_Gen>",
     "<Par_Gen><IOLink_Slave_Baudrate>COM1</IOLink_Slave_Baudrate></Par_Gen>", "Q409"},
    // The instance lacking, a respelled or misspelt copy of it holding what the window shows for it.
    {"the instance lacking, respelled holding the window's value", Ede,
     "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit><BACnet_Type>0</BACnet_Type><bacnet_dev_ide>0</bacnet_dev_ide></Par_Gen>",
     "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit><BACnet_Type>0</BACnet_Type><BACnet_DEV_IDE>0</BACnet_DEV_IDE></Par_Gen>", "Q422"},
    {"the instance lacking, misspelt holding the window's value", Ede,
     "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit><BACnet_Type>0</BACnet_Type><BACnet_DEV_ID>0</BACnet_DEV_ID></Par_Gen>",
     "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit><BACnet_Type>0</BACnet_Type><BACnet_DEV_IDE>0</BACnet_DEV_IDE></Par_Gen>", "Q422"},
    {"a count misspelt by two letters holding the window's value", Gsd,
     "<Par_Gen><PROFINET_NB_IN>10</PROFINET_NB_IN><PROFINT_NB_OT>244</PROFINT_NB_OT></Par_Gen>",
     "<Par_Gen><PROFINET_NB_IN>10</PROFINET_NB_IN><PROFINET_NB_OUT>244</PROFINET_NB_OUT></Par_Gen>", "Q413"},
};

void PrintTo(const SameRow& row, std::ostream* os) { *os << row.name; }

class ParGenSameValue : public testing::TestWithParam<SameRow> {};
}  // namespace

TEST_P(ParGenSameValue, APartReadAsTheValueTakenIsToldAndWrittenAsThePlainFile)
{
    const SameRow& row = GetParam();
    const ModelConstants& model = row.model ? *Find_Model(QString::fromLatin1(row.model)) : Build_Model();
    Expect_Told_And_Written(Run_Step(row.run, row.file, true, model), Run_Step(row.run, row.plain, true, model).written);
}

INSTANTIATE_TEST_SUITE_P(Steps, ParGenSameValue, testing::ValuesIn(kSameRows));

namespace {
// The file as Set Communication of this gateway saves it after showing `file` and OK; none where
// its OK refuses what it shows.
// file: none, a project without the file.
std::optional<QByteArray> Saved_By_Window(const ModelConstants& model, const std::optional<QByteArray>& file)
{
    TestContext t(model);
    t.Open_Project("P");
    const QString path = t.ctx.state.Files.File_ParGen;
    if (file) Write_All(path, *file);
    TFParGen d(t.ctx);
    d.show();
    d.Btn_OK->click();
    if (!d.isHidden()) return std::nullopt;
    return Read_All(path);
}

// The key with a letter left out, as a hand edit may leave it ("PROFINET_B_OUT").
QByteArray Misspelt(const QByteArray& key)
{
    QByteArray out = key;
    int at = int(key.size()) / 2;
    while (at > 0 && key[at] == '_') --at;
    return out.remove(at, 1);
}
}  // namespace

// Every key a step takes, left out of the file: the step writes what it writes after the window
// has shown the file and saved it at OK, or, where that OK refuses the value shown for the key,
// refuses naming the key. Misspelt by a letter and holding another value, the key is still lacking:
// where that value in the key's place would give another output the step refuses naming the key and
// quoting the text, else it tells and writes what it writes after the window's OK.
TEST_P(ParGenStepKeys, AKeyLackingOrMisspeltGivesWhatTheWindowShows)
{
    const StepKeys& s = GetParam();
    const ModelConstants& model = *Find_Model(QString::fromLatin1(s.model));
    for (const auto& k : s.keys) {
        SCOPED_TRACE(k.key.toStdString());
        const QByteArray without = Plain(s, k.key);
        const std::optional<QByteArray> saved = Saved_By_Window(model, without);
        const StepOutcome lacking = Run_Step(s.run, without, saved.has_value(), model);
        QByteArray expected = "<missing>";
        StepOutcome fromSaved;
        if (saved) {
            fromSaved = Run_Step(s.run, *saved, true, model);
            expected = fromSaved.written;
            ASSERT_NE(expected, "<missing>") << "the file saved by the window is written";
            EXPECT_TRUE(lacking.written == expected) << "written as after the window's OK; said: " << Said(lacking).toStdString();
            // Said as from the saved file (a name cut to the short length), nothing more.
            ASSERT_EQ(lacking.messages.size(), fromSaved.messages.size()) << Said(lacking).toStdString();
            for (size_t i = 0; i < lacking.messages.size(); ++i) EXPECT_EQ(lacking.messages[i].kind, fromSaved.messages[i].kind);
        } else {
            EXPECT_EQ(lacking.written, "<missing>");
            ASSERT_EQ(lacking.messages.size(), 1u) << Said(lacking).toStdString();
            EXPECT_EQ(lacking.messages.front().kind, Prompt::Kind::Error);
            EXPECT_TRUE(Said(lacking).contains(QString::fromUtf8(k.key))) << "names the key: " << Said(lacking).toStdString();
        }
        const QByteArray misspelt = Misspelt(k.key);
        const QByteArray withOther = Plain(s, k.key, Element(k.key, k.other));
        const QByteArray nearMiss = Plain(s, k.key, Element(misspelt, k.other));
        SCOPED_TRACE(nearMiss.toStdString());
        const StepOutcome other = Run_Step(s.run, withOther, true, model);
        if (saved && other.written == expected) {
            // Told in a warning of its own beside what the step says from the saved file.
            const StepOutcome told = Run_Step(s.run, nearMiss, true, model);
            EXPECT_TRUE(told.written == expected) << "written as after the window's OK; said: " << Said(told).toStdString();
            ASSERT_EQ(told.messages.size(), fromSaved.messages.size() + 1) << Said(told).toStdString();
            const QString lead = Fill_Text(TestContext().ctx.Text(3624), {told.path, QStringLiteral("1")});
            EXPECT_EQ(told.messages.front().kind, Prompt::Kind::Warning);
            EXPECT_TRUE(told.messages.front().text.startsWith(lead) && told.messages.front().text.contains(QString::fromUtf8(misspelt)))
                << Said(told).toStdString();
        } else {
            Expect_Refused(Run_Step(s.run, nearMiss, false, model), k.key, k.other);
        }
    }
}

namespace {
// A text typed by hand under a key that the window shows otherwise, and the text its OK saves.
struct HandTyped {
    const char* name;
    const char* model;
    StepRun run;
    QByteArray others, key, held, saved;
};

const HandTyped kHandTyped[] = {
    {"a check box holding Y", "Q417", Bank1, kMaster, "Modbus_TCP_Slave_Read_Input_Register", "Y", "0"},
    {"a check box holding a blank and 1", "Q417", Bank1, kMaster, "Modbus_TCP_Slave_Read_Input_Register", " 1", "0"},
    {"a check box holding 9", "Q417", Bank1, kMaster, "PROFINET_Master_EN_GAT", "9", "0"},
    {"a check box holding nothing", "Q417", Bank1, kMaster, "Modbus_TCP_Slave_EN_GAT", "", "0"},
    {"a check box holding 1", "Q417", Bank1, kMaster, "Modbus_TCP_Slave_Read_Input_Register", "1", "1"},
    {"a check box holding 0", "Q417", Bank1, kMaster, "Modbus_TCP_Slave_Read_Input_Register", "0", "0"},
    {"a rate behind a blank", "Q409", Iodd, {}, "IOLink_Slave_Baudrate", " COM2", "COM1"},
    {"a rate offered", "Q409", Iodd, {}, "IOLink_Slave_Baudrate", "COM2", "COM2"},
};

void PrintTo(const HandTyped& row, std::ostream* os) { *os << row.name; }

class ParGenHandTyped : public testing::TestWithParam<HandTyped> {};
}  // namespace

// The window tells at opening what it shows otherwise than the file holds, naming the key and the
// text; the step takes what the window shows, says so the same way, and writes what it writes from
// the text the window saves. A value written as the window writes it is silent.
TEST_P(ParGenHandTyped, AValueTheWindowShowsOtherwiseIsToldByTheWindowAndTheStep)
{
    const HandTyped& row = GetParam();
    const ModelConstants& model = *Find_Model(QString::fromLatin1(row.model));
    const QByteArray file = "<Par_Gen>" + row.others + Element(row.key, row.held) + "</Par_Gen>";
    const bool otherwise = row.held != row.saved;
    const QString key = QString::fromUtf8(row.key), held = QString::fromUtf8(row.held);
    {
        TestContext t(model);
        t.Open_Project("P");
        Write_All(t.ctx.state.Files.File_ParGen, file);
        TFParGen d(t.ctx);
        d.show();
        const QStringList said = t.prompt.Texts();
        if (otherwise) {
            ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
            // A check box's words, or a list's, which names what it shows in its place.
            const QString expected = row.key.endsWith("Baudrate")
                                         ? Fill_Text(t.ctx.Text(3480), {held, key, QString::fromUtf8(row.saved), QStringLiteral("1")})
                                         : Fill_Text(t.ctx.Text(3955), {held, key, QStringLiteral("1")});
            EXPECT_EQ(said[0], expected);
        } else {
            EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
        }
        d.Btn_OK->click();
        ASSERT_TRUE(d.isHidden());
        EXPECT_TRUE(Read_All(t.ctx.state.Files.File_ParGen).contains(Element(row.key, row.saved)));
    }
    const StepOutcome step = Run_Step(row.run, file, true, model);
    const QByteArray expected = Run_Step(row.run, "<Par_Gen>" + row.others + Element(row.key, row.saved) + "</Par_Gen>", true, model).written;
    ASSERT_NE(expected, "<missing>");
    EXPECT_TRUE(step.written == expected) << "built as from the text saved; said: " << Said(step).toStdString();
    if (otherwise) {
        ASSERT_EQ(step.messages.size(), 1u) << Said(step).toStdString();
        EXPECT_EQ(step.messages.front().kind, Prompt::Kind::Warning);
        EXPECT_TRUE(Said(step).contains("\"" + key + "\"") && Said(step).contains("\"" + held + "\"")) << Said(step).toStdString();
    } else {
        EXPECT_TRUE(step.messages.empty()) << Said(step).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ParGenHandTyped, testing::ValuesIn(kHandTyped));

namespace {
struct WindowNearMiss {
    const char* name;
    QByteArray file;  // inside <Par_Gen>
    // What the window says: the element, its text, the key it may stand for and what the window
    // shows there; no element: nothing said.
    const char* element;
    const char* held;
    const char* key;
    const char* shown;
};

const WindowNearMiss kWindowNearMisses[] = {
    {"a letter too many, the key lacking", "<PROFINET_Master_IPP3>7</PROFINET_Master_IPP3>", "PROFINET_Master_IPP3", "7",
     "PROFINET_Master_IP3", "0"},
    {"a letter left out, the key lacking", "<Modbus_TCP_Slave_Prt>503</Modbus_TCP_Slave_Prt>", "Modbus_TCP_Slave_Prt", "503",
     "Modbus_TCP_Slave_Port", "502"},
    {"the keys it is near held beside it",
     "<PROFINET_Master_IP1>10</PROFINET_Master_IP1><PROFINET_Master_IP2>1</PROFINET_Master_IP2>"
     "<PROFINET_Master_IP3>4</PROFINET_Master_IP3><PROFINET_Master_IP4>2</PROFINET_Master_IP4>"
     "<PROFINET_Master_IPP3>7</PROFINET_Master_IPP3>",
     nullptr, nullptr, nullptr, nullptr},
    {"a name no key is near", "<Note>hall B</Note>", nullptr, nullptr, nullptr, nullptr},
};

void PrintTo(const WindowNearMiss& row, std::ostream* os) { *os << row.name; }

class ParGenWindowNearMiss : public testing::TestWithParam<WindowNearMiss> {};
}  // namespace

// Set Communication tells at opening an element whose name may be a misspelling of a key the file
// lacks: it shows its own value for the key, not the element's. OK saves the key with the value
// shown and keeps the element as it is.
TEST_P(ParGenWindowNearMiss, AnElementThatMayBeAMisspellingIsTold)
{
    const WindowNearMiss& row = GetParam();
    TestContext t(*Find_Model("Q417"));
    t.Open_Project("P");
    Write_All(t.ctx.state.Files.File_ParGen, "<Par_Gen>" + row.file + "</Par_Gen>");
    TFParGen d(t.ctx);
    d.show();
    const QStringList said = t.prompt.Texts();
    if (!row.element) {
        EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
        d.Btn_Cancel->click();
        return;
    }
    const QString element = QString::fromLatin1(row.element), key = QString::fromLatin1(row.key);
    ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
    EXPECT_EQ(said[0], Fill_Text(t.ctx.Text(3973), {QString::fromLatin1(row.held), element, key, QString::fromLatin1(row.shown),
                                                    QStringLiteral("1"), key, element}));
    d.Btn_OK->click();
    ASSERT_TRUE(d.isHidden());
    const QByteArray saved = Read_All(t.ctx.state.Files.File_ParGen);
    EXPECT_TRUE(saved.contains(Element(row.key, row.shown))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(Element(row.element, row.held))) << saved.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, ParGenWindowNearMiss, testing::ValuesIn(kWindowNearMisses));

namespace {
// A step of a gateway run in a project whose Set Communication was never confirmed.
struct NoFileRow {
    std::string name;
    const ModelConstants* model;
    StepRun run;
    int refusal = 0;  // the step's own refusal of a project without settings; 0: none
    const char* refusedKey = nullptr;  // a key whose default the step refuses as the window's OK does
};

std::vector<NoFileRow> No_File_Rows()
{
    // The image build runs for every gateway; each description for the gateway that offers it.
    std::vector<NoFileRow> rows;
    for (const ModelConstants& m : Model_Table()) rows.push_back({"Build" + m.Model.toStdString(), &m, Bank1});
    rows.push_back({"GsdQ413", Find_Model("Q413"), Gsd, 904});
    rows.push_back({"EdeQ422", Find_Model("Q422"), Ede});
    rows.push_back({"EsiQ426", Find_Model("Q426"), Esi, 0, "EtherCAT_Slave_Node_Address"});
    rows.push_back({"IoddQ409", Find_Model("Q409"), Iodd});
    return rows;
}

void PrintTo(const NoFileRow& row, std::ostream* os) { *os << row.name; }

class ParGenNoFile : public testing::TestWithParam<NoFileRow> {};
}  // namespace

// Without "ParGen.xml" a step takes what Set Communication shows for a project without it: it
// writes byte for byte what it writes after the window's OK has saved those settings (or refuses
// with its own words where it needs settings confirmed).
TEST_P(ParGenNoFile, AStepWithoutTheFileWritesWhatItWritesAfterTheWindowsOk)
{
    const NoFileRow& row = GetParam();
    ASSERT_NE(row.model, nullptr);
    std::optional<QByteArray> saved = Saved_By_Window(*row.model, std::nullopt);
    if (!saved) {
        // The window's OK refuses a default of its own (a station address of 0): the file it would
        // save with what it shows, as its writer writes it.
        TestContext t(*row.model);
        t.Open_Project("P");
        std::vector<const PanelDecl*> panels;
        for (const QString& name : Panels_Of_Model(row.model->Model)) panels.push_back(Find_Panel(name));
        ASSERT_TRUE(Write_ParGen(t.ctx.state.Files.File_ParGen, ParGen_Entries(panels, Default_Values(panels)), "1.108"));
        saved = Read_All(t.ctx.state.Files.File_ParGen);
    }
    const bool writes = row.refusal == 0 && !row.refusedKey;
    const StepOutcome fromSaved = Run_Step(row.run, *saved, !row.refusedKey, *row.model);
    const StepOutcome without = Run_Step(row.run, std::nullopt, writes, *row.model);
    if (row.refusedKey) {
        // Refused both ways, naming the key.
        for (const StepOutcome* o : {&fromSaved, &without}) {
            EXPECT_EQ(o->written, "<missing>");
            ASSERT_EQ(o->messages.size(), 1u) << Said(*o).toStdString();
            EXPECT_EQ(o->messages.front().kind, Prompt::Kind::Error);
            EXPECT_TRUE(Said(*o).contains(QLatin1String(row.refusedKey))) << Said(*o).toStdString();
        }
        return;
    }
    ASSERT_NE(fromSaved.written, "<missing>") << Said(fromSaved).toStdString();
    if (row.refusal) {
        EXPECT_EQ(without.written, "<missing>");
        ASSERT_EQ(without.messages.size(), 1u) << Said(without).toStdString();
        EXPECT_EQ(without.messages.front().text, TestContext().ctx.Text(row.refusal));
        return;
    }
    EXPECT_TRUE(without.written == fromSaved.written) << "written as after the window's OK; said: " << Said(without).toStdString();
    for (const auto& m : without.messages) EXPECT_NE(m.kind, Prompt::Kind::Error) << Said(without).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryGateway, ParGenNoFile, testing::ValuesIn(No_File_Rows()),
                         [](const testing::TestParamInfo<NoFileRow>& info) { return info.param.name; });

namespace {
// Where a setting of the build's gateway lands in bank1.bin, and what the window shows for it in a
// file that lacks it (its default): the bytes the build must write there.
struct ShownDefault {
    const char* key;
    size_t offset;
    std::vector<uint8_t> bytes;
};

const ShownDefault kQ417Defaults[] = {
    {"Modbus_TCP_Slave_Read_Input_Register", 58, {1, 0}},
    {"Modbus_TCP_Slave_Port", 54, {0xF6, 0x01, 0xF6, 0x01}},
    {"PROFINET_Master_IP1", 40, {192}},
    {"PROFINET_Master_IP3", 42, {0}},
    {"PROFINET_Master_IP4", 43, {10}},
    {"PROFINET_Master_SM3", 46, {255}},
    {"PROFINET_Master_SM4", 47, {0}},
    // The gateway's check box is off by default: no gateway, whatever its octets.
    {"PROFINET_Master_EN_GAT", 48, {255, 255, 255, 255}},
    {"PROFINET_Master_NAME_STA", 680, {'d', 'e', 'v', 'i', 'c', 'e', 'n', 'a', 'm', 'e', '1', 0}},
    {"Modbus_TCP_Slave_IP4", 307, {5}},
    {"Modbus_TCP_Slave_SM3", 310, {255}},
    {"Modbus_TCP_Slave_EN_GAT", 312, {255, 255, 255, 255}},
};
}  // namespace

// For the build's gateway, every setting the file lacks is built as the window shows it: the
// input-register check box ticked (1), the port 502, the addresses and the name of a new project.
TEST(ParGenBuildDefaults, EveryQ417SettingTheFileLacksIsBuiltAsTheWindowShowsIt)
{
    const ModelConstants& model = *Find_Model("Q417");
    const StepKeys& build = kSteps[std::size(kSteps) - 1];
    ASSERT_STREQ(build.name, "Build");
    for (const ShownDefault& d : kQ417Defaults) {
        SCOPED_TRACE(d.key);
        const QByteArray without = Plain(build, d.key);
        ASSERT_NE(without, Plain(build)) << "the plain file holds the key";
        const StepOutcome built = Run_Step(Bank1, without, true, model);
        ASSERT_EQ(built.written.size(), 2048) << Said(built).toStdString();
        const QByteArray at = built.written.mid(qsizetype(d.offset), qsizetype(d.bytes.size()));
        EXPECT_EQ(std::vector<uint8_t>(at.begin(), at.end()), d.bytes);
    }
    // The check box itself, as the window shows a file without its key: ticked.
    TestContext t(model);
    t.Open_Project("P");
    Write_All(t.ctx.state.Files.File_ParGen, Plain(build, "Modbus_TCP_Slave_Read_Input_Register"));
    TFParGen d(t.ctx);
    d.show();
    const auto* box = d.findChild<QCheckBox*>(QStringLiteral("CB_ModbusTCPSlave_ReadInput"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
}

namespace {
// A BACnet object list: none, or one object named as given.
QByteArray Ede_Objects(TestContext& t, bool answer, const QByteArray& objects)
{
    Write_All(t.ctx.state.Files.File_BACnet_Slave, "<BACnet_Slave><BACnet_in_Read>" + objects +
                                                       "</BACnet_in_Read><BACnet_in_Write></BACnet_in_Write></BACnet_Slave>");
    return Chosen_Output(t, answer, "objects.csv", [&] { BACnet_EDE_File(t.ctx); });
}
QByteArray Object(const QByteArray& name)
{
    return "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"0\" Length=\"1\" Swap=\"N\" Mnemonic=\"" + name +
           "\"/>";
}

struct EdeRow {
    const char* name;
    QByteArray objects;
    QByteArray beside;  // a second element of a key beside it
    bool refused;
    QByteArray key = {}, held = {};  // refused: the key named and the text quoted
};

const QByteArray kEdeKeys = "<BACnet_Type>0</BACnet_Type><BACnet_DEV_IDE>12</BACnet_DEV_IDE><BACnet_Desc_Chars_Limit>0</BACnet_Desc_Chars_Limit>";

const EdeRow kEdeRows[] = {
    // No object: neither the instance nor the names' length reaches the file.
    {"no object, another instance beside", {}, "<bacnet_dev_ide>13</bacnet_dev_ide>", false},
    {"no object, long names beside", {}, "<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>", false},
    {"no object, an instance refused beside", {}, "<bacnet_dev_ide>x</bacnet_dev_ide>", true, "BACnet_DEV_IDE", "x"},
    // Names no longer than short names are: the names' length changes nothing.
    {"a short name, long names beside", Object("Boiler_Temp"), "<bacnet_desc_chars_limit>1</bacnet_desc_chars_limit>", false},
    {"a short name, another instance beside", Object("Boiler_Temp"), "<bacnet_dev_ide>13</bacnet_dev_ide>", true, "BACnet_DEV_IDE",
     "13"},
    {"a long name, long names beside", Object("Boiler_Temperature_Line_4"), "<bacnet_desc_chars_limit>1</bacnet_desc_chars_limit>",
     true, "BACnet_Desc_Chars_Limit", "1"},
};

void PrintTo(const EdeRow& row, std::ostream* os) { *os << row.name; }

class EdeSettingsBeside : public testing::TestWithParam<EdeRow> {};
}  // namespace

// The EDE export refuses a second spelling of a setting beside it only where the file it writes
// would differ; otherwise it tells it and writes the file of the plain settings.
TEST_P(EdeSettingsBeside, RefusedOnlyWhereTheFileWouldDiffer)
{
    const EdeRow& row = GetParam();
    const ModelConstants& model = *Find_Model("Q422");
    const StepRun run = [&](TestContext& t, bool answer) { return Ede_Objects(t, answer, row.objects); };
    const QByteArray plain = "<Par_Gen>" + kEdeKeys + "</Par_Gen>";
    const QByteArray file = "<Par_Gen>" + kEdeKeys + row.beside + "</Par_Gen>";
    if (row.refused) {
        Expect_Refused(Run_Step(run, file, false, model), row.key, row.held);
        return;
    }
    Expect_Told_And_Written(Run_Step(run, file, true, model), Run_Step(run, plain, true, model).written);
}

INSTANTIATE_TEST_SUITE_P(Objects, EdeSettingsBeside, testing::ValuesIn(kEdeRows));
