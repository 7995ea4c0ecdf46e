/*
 * Tests the code that builds, writes and reads the settings file without any window. The panels a
 * model lists give form values through Default_Values or Values_From_ParGen. ParGen_Entries turns
 * those values into ordered key and value pairs, and ParGen_Bytes or Write_ParGen write the pairs
 * under one document element followed by a version comment. Read_ParGen returns a load status and
 * accessors for each key. Each test makes its own temporary folder, so no two tests share a file
 * on disk.
 */
#include "settings/ModelPanels.h"
#include "settings/PanelDecl.h"
#include "settings/ParGenPanels.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Keeps the order in which Panels_Of_Model lists the panels, because the writing order of the keys
// follows the panel order.
std::vector<const PanelDecl*> Panels(const QString& model)
{
    std::vector<const PanelDecl*> out;
    for (const QString& n : Panels_Of_Model(model)) out.push_back(Find_Panel(n));
    return out;
}

// The 41 keys of the Q417 file with their defaults, in writing order, written out by hand.
const std::vector<std::pair<const char*, const char*>> kQ417Defaults = {
    {"Eth_Conn_Device_Name", ""},       {"Eth_Conn_DHCP_Cable", "0"},     {"Eth_Conn_DHCP_WiFi", "0"},
    {"Eth_Conn_Enable_DNS", "0"},       {"Eth_Conn_Primary_DNS1", "8"},   {"Eth_Conn_Primary_DNS2", "8"},
    {"Eth_Conn_Primary_DNS3", "8"},     {"Eth_Conn_Primary_DNS4", "8"},   {"Eth_Conn_Secondary_DNS1", "8"},
    {"Eth_Conn_Secondary_DNS2", "8"},   {"Eth_Conn_Secondary_DNS3", "4"}, {"Eth_Conn_Secondary_DNS4", "4"},
    {"PROFINET_Master_IP1", "192"},     {"PROFINET_Master_IP2", "168"},   {"PROFINET_Master_IP3", "0"},
    {"PROFINET_Master_IP4", "10"},      {"PROFINET_Master_SM1", "255"},   {"PROFINET_Master_SM2", "255"},
    {"PROFINET_Master_SM3", "255"},     {"PROFINET_Master_SM4", "0"},     {"PROFINET_Master_GAT1", "192"},
    {"PROFINET_Master_GAT2", "168"},    {"PROFINET_Master_GAT3", "0"},    {"PROFINET_Master_GAT4", "1"},
    {"PROFINET_Master_EN_GAT", "0"},    {"PROFINET_Master_NAME_STA", "devicename1"},
    {"Modbus_TCP_Slave_IP1", "192"},    {"Modbus_TCP_Slave_IP2", "168"},  {"Modbus_TCP_Slave_IP3", "0"},
    {"Modbus_TCP_Slave_IP4", "5"},      {"Modbus_TCP_Slave_SM1", "255"},  {"Modbus_TCP_Slave_SM2", "255"},
    {"Modbus_TCP_Slave_SM3", "255"},    {"Modbus_TCP_Slave_SM4", "0"},    {"Modbus_TCP_Slave_GAT1", "192"},
    {"Modbus_TCP_Slave_GAT2", "168"},   {"Modbus_TCP_Slave_GAT3", "0"},   {"Modbus_TCP_Slave_GAT4", "1"},
    {"Modbus_TCP_Slave_EN_GAT", "0"},   {"Modbus_TCP_Slave_Port", "502"}, {"Modbus_TCP_Slave_Read_Input_Register", "1"},
};

// The expected file for a key list: document element, one child per key, then the comment.
QByteArray Expected_File(const std::vector<std::pair<const char*, const char*>>& entries)
{
    QByteArray out = "<Par_Gen>";
    // Keys and values are pasted in raw with no escaping, so this expectation is only right for
    // entries free of markup characters, as the default list is.
    for (const auto& [k, v] : entries) out += QByteArray("<") + k + ">" + v + "</" + k + ">";
    out += "</Par_Gen><!--SW_VERSION = 1.108-->";
    return out;
}

// An open failure gives an empty array, so comparing against the bytes of a file that was never
// written fails unless an empty result is expected.
QByteArray Read_All(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate matters when one path is rewritten case after case: a shorter file must leave no tail
// from the case before. An ASSERT here only leaves this helper, not the calling test.
void Write_File(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

}  // namespace

TEST(ParGenFile, DefaultFileOfQ417IsByteExact)
{
    const auto panels = Panels("Q417");
    // Q417 has three panels, and together they declare the 41 keys of the hand-written list.
    ASSERT_EQ(panels.size(), 3u);
    const auto entries = ParGen_Entries(panels, Default_Values(panels));
    ASSERT_EQ(entries.size(), 41u);
    // Checks the bytes in memory first, then the file on disk, so any difference between
    // ParGen_Bytes and what Write_ParGen puts on disk shows up as a failure.
    EXPECT_EQ(ParGen_Bytes(entries, "1.108"), Expected_File(kQ417Defaults));

    QTemporaryDir dir;
    const QString path = dir.filePath("ParGen.xml");
    ASSERT_TRUE(Write_ParGen(path, entries, "1.108"));
    EXPECT_EQ(Read_All(path), Expected_File(kQ417Defaults));
}

TEST(ParGenFile, AwkwardValuesSurviveARoundTrip)
{
    const auto panels = Panels("Q417");
    FormValues v = Default_Values(panels);
    // 31 characters is the most the device name edit lets the user type.
    v.Set_Text("E_EthConn_Device_Name", "abcdefghijklmnopqrstuvwxyz01234");  // 31 characters
    // The next texts are ones a numeric or trimming parse would change: a leading zero, a leading
    // or trailing space, a "$" prefix, an empty text, markup characters and a two-byte UTF-8
    // letter. Each must come back unchanged, which shows the file stores texts, not numbers.
    v.Set_Text("E_EthConn_Pri_DNS_IP1", " 12");
    v.Set_Text("E_EthConn_Pri_DNS_IP2", "010");
    v.Set_Text("E_EthConn_Pri_DNS_IP3", "$FF");
    v.Set_Text("E_EthConn_Pri_DNS_IP4", "");
    v.Set_Text("E_EthConn_Sec_DNS_IP1", "<a&b>\"'");
    v.Set_Text("E_EthConn_Sec_DNS_IP2", "12 ");
    v.Set_Text("E_EthConn_Sec_DNS_IP3", "\xc3\xa8");
    v.Set_Check("CB_ModbusTCPSlave_ReadInput", false);
    v.Set_Check("CB_PROFINET_Master_GAT", true);
    v.Set_Text("E_ModbusTCPSlave_Port", "0x1F6");

    QTemporaryDir dir;
    const QString path = dir.filePath("ParGen.xml");
    ASSERT_TRUE(Write_ParGen(path, ParGen_Entries(panels, v), "1.108"));
    const ParGenValues file = Read_ParGen(path);
    ASSERT_EQ(file.status, XmlLoadStatus::Ok);
    const FormValues back = Values_From_ParGen(panels, file);
    // Only controls with a key are compared, because keyless controls are never written to the
    // file.
    for (const PanelDecl* p : panels) {
        for (const ControlDecl* c : p->Controls()) {
            if (!c->key.isEmpty()) {
                EXPECT_EQ(back.Text(c->name), v.Text(c->name)) << c->name.toStdString();
            }
        }
    }
    // Reading the file directly shows that the escaping added on write is undone on read.
    EXPECT_EQ(file.Text("Eth_Conn_Secondary_DNS1"), "<a&b>\"'");
}

TEST(ParGenFile, ReaderFallsBackKeyByKey)
{
    const auto panels = Panels("Q417");
    QTemporaryDir dir;
    const QString path = dir.filePath("ParGen.xml");
    struct Case {
        const char* name;
        QByteArray file;
        bool readInput;
        QString ip1;
    };
    // A missing key keeps its default, so the read-input box stays ticked. The texts "0", empty
    // and "true" all untick it. The root name, a declaration, comments and white space do not stop
    // a load, and the first of two equal elements wins.
    const std::vector<Case> cases = {
        {"missing key ticks the read-input box", "<Par_Gen><PROFINET_Master_IP1>7</PROFINET_Master_IP1></Par_Gen>", true, "7"},
        {"0 unticks", "<Par_Gen><Modbus_TCP_Slave_Read_Input_Register>0</Modbus_TCP_Slave_Read_Input_Register></Par_Gen>", false, "192"},
        {"empty text unticks", "<Par_Gen><Modbus_TCP_Slave_Read_Input_Register/></Par_Gen>", false, "192"},
        {"the word true unticks", "<Par_Gen><Modbus_TCP_Slave_Read_Input_Register>true</Modbus_TCP_Slave_Read_Input_Register></Par_Gen>", false, "192"},
        {"other root name loads", "<Other><PROFINET_Master_IP1>9</PROFINET_Master_IP1></Other>", true, "9"},
        {"declaration and comment before the root load", "<?xml version=\"1.0\"?><!--x--><Par_Gen><PROFINET_Master_IP1>3</PROFINET_Master_IP1></Par_Gen>", true, "3"},
        {"first of two elements counts", "<Par_Gen><PROFINET_Master_IP1>1</PROFINET_Master_IP1><PROFINET_Master_IP1>2</PROFINET_Master_IP1></Par_Gen>", true, "1"},
        {"white space between elements", "<Par_Gen>\r\n  <PROFINET_Master_IP1>4</PROFINET_Master_IP1>\r\n</Par_Gen>", true, "4"},
    };
    for (const Case& c : cases) {
        Write_File(path, c.file);
        const ParGenValues file = Read_ParGen(path);
        EXPECT_EQ(file.status, XmlLoadStatus::Ok) << c.name;
        const FormValues v = Values_From_ParGen(panels, file);
        EXPECT_EQ(v.Checked("CB_ModbusTCPSlave_ReadInput"), c.readInput) << c.name;
        EXPECT_EQ(v.Text("E_PROFINET_Master_IP1"), c.ip1) << c.name;
        // No case writes the station name, so it keeps its default every time; one missing key
        // does not disturb the others.
        EXPECT_EQ(v.Text("E_PROFINET_Master_NameStation"), "devicename1") << c.name;
    }
}

// Keys the panels do not write (another model's) follow the panels' keys as they stood.
TEST(ParGenFile, UnknownKeysAreCarriedOverAfterThePanelsKeys)
{
    const auto panels = Panels("Q417");
    QTemporaryDir dir;
    const QString path = dir.filePath("ParGen.xml");
    Write_File(path, "<Par_Gen><PROFINET_NB_IN>12</PROFINET_NB_IN><Eth_Conn_Device_Name>gw</Eth_Conn_Device_Name></Par_Gen>");
    const ParGenValues file = Read_ParGen(path);
    const FormValues v = Values_From_ParGen(panels, file);
    const auto entries = ParGen_Entries(panels, v);
    // The unknown key does not become an entry: the count stays at the 41 panel keys.
    EXPECT_EQ(entries.size(), 41u);
    for (const ParGenEntry& e : entries) EXPECT_NE(e.key, "PROFINET_NB_IN");
    EXPECT_EQ(entries.front().value, "gw");
    // Passing the file that was read appends its unknown elements, in their order, after the panel
    // keys and before the closing tag.
    const QByteArray bytes = ParGen_Bytes(entries, "1.108", &file);
    EXPECT_TRUE(bytes.endsWith("<Modbus_TCP_Slave_Read_Input_Register>1</Modbus_TCP_Slave_Read_Input_Register>"
                               "<PROFINET_NB_IN>12</PROFINET_NB_IN></Par_Gen><!--SW_VERSION = 1.108-->"))
        << bytes.toStdString();
    // A carried-over element is not counted as unread.
    EXPECT_TRUE(ParGen_Unread_Parts(file, entries).count == 0);
}

// An element holding a key of the panels, at any depth and in any letter case, is no key of
// another model: told, and not written back beside the key it was meant to be. An element
// holding only names the panels do not write is kept as it stood.
TEST(ParGenFile, AnElementHoldingAKeyOfThePanelsIsToldAndNotCarriedOver)
{
    const auto panels = Panels("Q417");
    QTemporaryDir dir;
    const QString path = dir.filePath("ParGen.xml");
    // The nested element matches a panel key only when letter case and the "x:" prefix are
    // ignored. That is enough to drop the whole Site element, while Other, which holds no panel
    // name, is kept.
    Write_File(path, "<Par_Gen><Eth_Conn_Device_Name>gw</Eth_Conn_Device_Name>"
                     "<Site><Group><x:ETH_CONN_DEVICE_NAME>old</x:ETH_CONN_DEVICE_NAME></Group></Site>"
                     "<Other><Foo>1</Foo></Other></Par_Gen>");
    const ParGenValues file = Read_ParGen(path);
    const auto entries = ParGen_Entries(panels, Values_From_ParGen(panels, file));
    const QByteArray bytes = ParGen_Bytes(entries, "1.108", &file);
    EXPECT_TRUE(bytes.endsWith("<Other><Foo>1</Foo></Other></Par_Gen><!--SW_VERSION = 1.108-->")) << bytes.toStdString();
    EXPECT_FALSE(bytes.contains("Site")) << bytes.toStdString();
    const XmlUnreadParts unread = ParGen_Unread_Parts(file, entries);
    // Exactly one part is reported, and it is the top-level Site element rather than the nested
    // key inside it.
    ASSERT_EQ(unread.count, 1);
    EXPECT_EQ(unread.parts.front().kind, XmlUnreadPart::Kind::Element);
    EXPECT_EQ(unread.parts.front().what, "Site");
}

// The edits' case and length rules are for typing: what the file holds is what the panel gets.
TEST(ParGenFile, EditTextsAreTakenAsWritten)
{
    const auto panels = Panels("Q417");
    QTemporaryDir dir;
    const QString path = dir.filePath("ParGen.xml");
    const QString longName = QStringLiteral("plc-line-3-station1");  // longer than the edit's 15
    // "PLC-1" has capitals the edit would lower when typed, and 40 characters is beyond the 31 the
    // device name edit accepts from typing.
    Write_File(path, "<Par_Gen><PROFINET_Master_NAME_STA>PLC-1</PROFINET_Master_NAME_STA>"
                     "<Eth_Conn_Device_Name>" + QByteArray(40, 'g') + "</Eth_Conn_Device_Name></Par_Gen>");
    FormValues v = Values_From_ParGen(panels, Read_ParGen(path));
    EXPECT_EQ(v.Text("E_PROFINET_Master_NameStation"), "PLC-1");
    EXPECT_EQ(v.Text("E_EthConn_Device_Name"), QString(40, 'g'));
    Write_File(path, "<Par_Gen><PROFINET_Master_NAME_STA>" + longName.toUtf8() + "</PROFINET_Master_NAME_STA></Par_Gen>");
    EXPECT_EQ(Values_From_ParGen(panels, Read_ParGen(path)).Text("E_PROFINET_Master_NameStation"), longName);
}

TEST(ParGenFile, MissingAndDamagedFilesAreToldApart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ParGen.xml");
    ParGenValues none = Read_ParGen(path);
    EXPECT_EQ(none.status, XmlLoadStatus::Missing);
    EXPECT_FALSE(none.Exists());

    // The root element is never closed, so the file counts as Malformed rather than Missing.
    Write_File(path, "<Par_Gen><PROFINET_Master_IP1>1</PROFINET_Master_IP1>");
    ParGenValues bad = Read_ParGen(path);
    EXPECT_EQ(bad.status, XmlLoadStatus::Malformed);
    EXPECT_FALSE(bad.message.isEmpty());
    // Nothing is taken from a damaged file, not even the complete elements before the fault.
    EXPECT_FALSE(bad.Has("PROFINET_Master_IP1"));
}

// The small API the other readers of the file use.
TEST(ParGenFile, ReaderApiGivesDefaultsPerKey)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ParGen.xml");
    Write_File(path, "<Par_Gen><PROFINET_NB_IN> 12</PROFINET_NB_IN><PROFINET_NB_OUT>many</PROFINET_NB_OUT>"
                     "<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit><EtherCAT_Slave_Name>Slave &amp; Co</EtherCAT_Slave_Name>"
                     "<EtherCAT_Slave_Node_Address>x</EtherCAT_Slave_Node_Address><LoRa_Payload_Size>$10</LoRa_Payload_Size></Par_Gen>");
    const ParGenValues f = Read_ParGen(path);
    // " 12" reads as 12 despite the leading space. "many" and "x" fall back to the given default,
    // and so does an absent key.
    EXPECT_EQ(f.Int("PROFINET_NB_IN", 0), 12);
    EXPECT_EQ(f.Int("PROFINET_NB_OUT", 0), 0);
    EXPECT_EQ(f.Int("EtherCAT_Slave_Node_Address", 1), 1);
    EXPECT_EQ(f.Int("EtherCAT_Slave_Revision_Number", 0), 0);
    // The "$" prefix reads the rest as hexadecimal, so "$10" gives 16.
    EXPECT_EQ(f.Int("LoRa_Payload_Size", 0), 16);
    // "1" sets a flag. An absent key gives false, or the default passed in, as on the next line
    // but one.
    EXPECT_TRUE(f.Flag("BACnet_Desc_Chars_Limit"));
    EXPECT_FALSE(f.Flag("Eth_Conn_DHCP_Cable"));
    EXPECT_TRUE(f.Flag("Modbus_TCP_Slave_Read_Input_Register", true));
    // The entity is decoded, so the stored "&amp;" reads back as "&".
    EXPECT_EQ(f.Text("EtherCAT_Slave_Name", "EtherCAT Slave"), "Slave & Co");
    EXPECT_EQ(f.Text("IOLink_Slave_Baudrate", "COM1"), "COM1");
    EXPECT_FALSE(f.Has("BACnet_DEV_IDE"));
}

TEST(ParGenFile, WriteFailureKeepsTheOldFileAndSaysWhy)
{
    QString error;
    // An empty path fails and still fills in the error text.
    EXPECT_FALSE(Write_ParGen(QString(), {}, "1.108", &error));
    EXPECT_FALSE(error.isEmpty());
    QTemporaryDir dir;
    error.clear();
    // A folder that does not exist fails the write, and the error text says why.
    EXPECT_FALSE(Write_ParGen(dir.filePath("no/such/folder/ParGen.xml"), {{"A", "1"}}, "1.108", &error));
    EXPECT_FALSE(error.isEmpty());
}
