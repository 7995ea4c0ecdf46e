#include "ImageTestSupport.h"
#include "common/MessageLines.h"
#include "image/SaveBincc.h"
#include "profinet/PROFINET_Network_Editor.h"
#include "profinet/PROFINET_GSDML_Decode.h"
#include "profinet/PROFINET_Network_Project.h"
#include "settings/ModelPanels.h"
#include "settings/PanelDecl.h"
#include "settings/ParGenPanels.h"
#include "support/PrivateMount.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "platform/SafeSaveAll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "platform/SafeSave.h"
#include "text/Language.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uint32_t B = 0x50000;
const QString kGolden = QStringLiteral("GSDML-V2.4-Marvane-Golden-20260101.xml");

std::vector<uint8_t> File_Bytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray a = f.readAll();
    return {a.begin(), a.end()};
}

void Write_File(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// bank1.bin of a project without "ParGen.xml", from the layout: the defaults, offset 644 and the
// byte sum.
std::vector<uint8_t> Default_Bank1(uint32_t devices = 0, uint32_t in = 0, uint32_t out = 0)
{
    Bytes b;
    b.U32(250000).U32(0).U32(0).U32(9600).U16(0).U16(0).Fill(20, 0);
    b.Raw({192, 168, 2, 205}).Raw({255, 255, 255, 0}).Raw({255, 255, 255, 255});
    b.U16(5000).U16(10001).U16(10001).U16(0).U32(9600);
    b.Fill(116 - 64, 0).U32(in).U32(out).Fill(640 - 124, 0).U32(devices).U32(B);
    b.Fill(2044 - 648, 0);
    std::vector<uint8_t> v = b.Vec();
    uint32_t sum = 0;
    for (const uint8_t x : v) sum += x;
    for (int i = 0; i < 4; ++i) v.push_back(uint8_t(sum >> (8 * i)));
    return v;
}

// bank1.bin of a project whose settings are those Set Communication shows for the build's gateway
// (Q417) without a "ParGen.xml", and saves at its OK: master 192.168.0.10/255.255.255.0 without a
// gateway, Modbus TCP slave 192.168.0.5/255.255.255.0 without a gateway on port 502 with input
// registers read, name of station "devicename1"; the rest as the layout gives it.
std::vector<uint8_t> Shown_Default_Bank1(uint32_t devices = 0, uint32_t in = 0, uint32_t out = 0)
{
    std::vector<uint8_t> expected = Default_Bank1(devices, in, out);
    const uint8_t master[] = {192, 168, 0, 10, 255, 255, 255, 0, 255, 255, 255, 255};
    std::copy(std::begin(master), std::end(master), expected.begin() + 40);
    const uint8_t port[] = {0xF6, 0x01, 0xF6, 0x01, 0x01, 0x00};
    std::copy(std::begin(port), std::end(port), expected.begin() + 54);
    const uint8_t slave[] = {192, 168, 0, 5, 255, 255, 255, 0, 255, 255, 255, 255};
    std::copy(std::begin(slave), std::end(slave), expected.begin() + 304);
    const char name[] = "devicename1";
    std::copy(name, name + 11, expected.begin() + 680);
    uint32_t sum = 0;
    for (size_t i = 0; i < 2044; ++i) sum += expected[i];
    for (size_t i = 0; i < 4; ++i) expected[2044 + i] = uint8_t(sum >> (8 * i));
    return expected;
}

std::vector<uint8_t> Empty_Bank2()
{
    Bytes b;
    b.U32(B + 0x10).U32(B + 0x3A8).U32(B + 0x3F8).U32(B + 0x448);
    for (uint32_t k = 0; k < 10; ++k)
        b.U32(0).U32(B + 0x268 + 32 * k).U32(B + 0x278 + 32 * k).Fill(32, 0).U16(0).U16(0).U32(0).U32(0).U16(1).U16(0);
    b.Fill(320, 0xFF);
    for (const uint32_t table : {0x3D0u, 0x420u, 0x470u}) {
        for (uint32_t k = 0; k < 10; ++k) b.U32(B + table + 4 * k);
        b.Fill(40, 0);
    }
    return b.Vec();
}

class SaveBin : public ::testing::Test {
protected:
    void SetUp() override { project = t.Open_Project(QStringLiteral("P1")); }

    QString Bank1() const { return QDir(project).filePath(QStringLiteral("bin/bank1.bin")); }
    QString Bank2() const { return QDir(project).filePath(QStringLiteral("bin/bank2.bin")); }
    QString Gsdml_Dir() const { return QDir(project).filePath(QStringLiteral("GSDML")); }

    void Add_Golden_Copy(const QString& name = kGolden)
    {
        QDir().mkpath(Gsdml_Dir());
        const QString target = QDir(Gsdml_Dir()).filePath(name);
        ASSERT_TRUE(Copy_Writable(QStringLiteral(MARVANE_FIXTURES "/image/") + name, target));
    }

    // A device built from the golden description (or another of its access point) as the
    // network editor builds it.
    TPROFINET_Device Golden_Device(const QString& station, const QString& address, const QString& name = kGolden)
    {
        auto gsdml = std::make_shared<TGSDML>();
        EXPECT_TRUE(gsdml->Decode_GSDML(Gsdml_Dir(), name)) << gsdml->Decode_Message().toStdString();
        TPROFINET_Device device = Build_Device(gsdml, QStringLiteral("T_DAP"), QStringLiteral("Golden IO"), QString());
        device.FNameOfStation = station;
        device.FIPAddress = address;
        device.FSendClock = 32;
        device.FReductionRadio = 2;
        return device;
    }

    // The golden device with the module of its slot 1 chosen.
    TPROFINET_Device Golden_Module_Device()
    {
        TPROFINET_Device device = Golden_Device(QStringLiteral("io1"), QStringLiteral("10.0.0.1"));
        EXPECT_EQ(device.SlotList.size(), 2u);
        device.SlotList.at(1).Selected_Module = device.SlotList.at(1).ModulesList.at(0);
        device.SlotList[1].Copy_SubSlot_List(device.SlotList[1].Selected_Module->SubslotsList);
        return device;
    }

    void Save_Network(const std::vector<TPROFINET_Device>& devices)
    {
        QString error;
        ASSERT_TRUE(Save_PROFINET_Netword_Project(devices, t.ctx.state.Files.File_PROFINET_Master_Network,
                                                  QStringLiteral("1.108"), &error))
            << error.toStdString();
    }

    // The first device of the saved network names a description copy that is not there.
    void Lose_First_Copy()
    {
        QFile network(t.ctx.state.Files.File_PROFINET_Master_Network);
        ASSERT_TRUE(network.open(QIODevice::ReadOnly));
        QByteArray xml = network.readAll();
        network.close();
        const int first = int(xml.indexOf(kGolden.toUtf8()));
        xml.replace(first, kGolden.size(), "GSDML-missing.xml");
        Write_File(t.ctx.state.Files.File_PROFINET_Master_Network, xml);
    }

    // The network file of one golden device (io1, 10.0.0.1), as the network editor saves it: its bytes.
    QByteArray Golden_Network_File()
    {
        Add_Golden_Copy();
        Save_Network({Golden_Device(QStringLiteral("io1"), QStringLiteral("10.0.0.1"))});
        QFile nf(t.ctx.state.Files.File_PROFINET_Master_Network);
        EXPECT_TRUE(nf.open(QIODevice::ReadOnly));
        return nf.readAll();
    }

    Bin_Result Build()
    {
        TBin_Images images;
        return Build_Bin_Files(t.ctx, images);
    }

    // The golden network file, which must hold each of these texts that the cases edit; the
    // images built from it are kept in bank1/bank2.
    QByteArray Golden_Network_File_Holding(std::initializer_list<const char*> texts, std::vector<uint8_t>& bank1,
                                           std::vector<uint8_t>& bank2)
    {
        const QByteArray original = Golden_Network_File();
        for (const char* text : texts) EXPECT_TRUE(original.contains(text)) << text << " in " << original.toStdString();
        EXPECT_TRUE(Build().ok);
        bank1 = File_Bytes(Bank1());
        bank2 = File_Bytes(Bank2());
        return original;
    }

    // The images built afresh from the network file as edited (the edit must change it).
    Bin_Result Build_Edited(const QByteArray& original, const std::function<void(QByteArray&)>& edit)
    {
        QByteArray bytes = original;
        edit(bytes);
        EXPECT_NE(bytes, original);
        QDir(QDir(project).filePath(QStringLiteral("bin"))).removeRecursively();
        Write_File(t.ctx.state.Files.File_PROFINET_Master_Network, bytes);
        return Build();
    }

    // Refused: no image is written; built: the images are those given.
    void Expect_Images(bool refused, const std::vector<uint8_t>& bank1, const std::vector<uint8_t>& bank2)
    {
        if (refused) {
            EXPECT_FALSE(QFileInfo::exists(Bank2()));
            return;
        }
        EXPECT_EQ(bank1, File_Bytes(Bank1()));
        EXPECT_EQ(bank2, File_Bytes(Bank2()));
    }

    TestContext t;
    QString project;
};

// Set Communication never confirmed: the images are built all the same, with the settings that
// the window shows for a project without them, and the build says so, with those values.
TEST_F(SaveBin, EmptyProjectGivesDefaultBlockAndEmptyNetworkImage)
{
    const Bin_Result r = Build();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.warning.isEmpty());
    EXPECT_EQ(r.settings_note, Fill_Text(t.ctx.Text(3668), {t.ctx.state.Files.File_ParGen, "192.168.0.10", "255.255.255.0",
                                                            "devicename1", "192.168.0.5", "502"}));
    EXPECT_BYTES(Shown_Default_Bank1(), File_Bytes(Bank1()));
    EXPECT_BYTES(Empty_Bank2(), File_Bytes(Bank2()));
}

TEST_F(SaveBin, SettingsDialogDefaultsReachTheBlock)
{
    // "ParGen.xml" as the communication-settings dialog writes it when OK is pressed on its
    // defaults.
    std::vector<const PanelDecl*> panels;
    for (const QString& name : Panels_Of_Model(QStringLiteral("Q417"))) panels.push_back(Find_Panel(name));
    const std::vector<ParGenEntry> entries = ParGen_Entries(panels, Default_Values(panels));
    ASSERT_EQ(entries.size(), 41u);
    ASSERT_TRUE(Write_ParGen(t.ctx.state.Files.File_ParGen, entries, QStringLiteral("1.108")));

    const Bin_Result r = Build();
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.settings_note.isEmpty()) << r.settings_note.toStdString();
    EXPECT_BYTES(Shown_Default_Bank1(), File_Bytes(Bank1()));
}

// A hand-edited "ParGen.xml": what Set Communication accepts reaches the gateway as the number it
// stands for; what it refuses stops the build with the key and its text, and no file is written
// (an octet of 300 would otherwise reach the gateway as 44, an empty one as its default).
TEST_F(SaveBin, HandEditedSettingsReachTheBlockAsStoredOrStopTheBuild)
{
    std::vector<const PanelDecl*> panels;
    for (const QString& name : Panels_Of_Model(QStringLiteral("Q417"))) panels.push_back(Find_Panel(name));
    const struct Row {
        const char* key;
        const char* text;
        size_t offset;  // where the value lands when it is built; 0: the build is refused
        std::vector<uint8_t> bytes;
    } rows[] = {
        {"PROFINET_Master_IP4", " 10", 43, {10}},
        {"PROFINET_Master_IP4", "010", 43, {10}},
        {"PROFINET_Master_IP4", "$0A", 43, {10}},
        {"PROFINET_Master_IP4", "0x0a", 43, {10}},
        {"Modbus_TCP_Slave_Port", "0x1F6", 54, {0xF6, 0x01, 0xF6, 0x01}},
        {"PROFINET_Master_GAT1", "300", 48, {255, 255, 255, 255}},  // the gateway is not used
        {"PROFINET_Master_IP4", "300", 0, {}},
        {"PROFINET_Master_IP4", "-1", 0, {}},
        {"PROFINET_Master_IP4", "", 0, {}},
        {"PROFINET_Master_IP4", "ten", 0, {}},
        {"Modbus_TCP_Slave_SM1", "4294967295", 0, {}},
        {"Modbus_TCP_Slave_SM1", "99999999999", 0, {}},
        {"Modbus_TCP_Slave_Port", "70000", 0, {}},
        {"Modbus_TCP_Slave_Port", "5000", 0, {}},
        {"PROFINET_Master_NAME_STA", "PLC 1", 0, {}},
        {"PROFINET_Master_NAME_STA", "", 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " = \"" + row.text + "\"");
        std::vector<ParGenEntry> entries = ParGen_Entries(panels, Default_Values(panels));
        for (ParGenEntry& e : entries)
            if (e.key == QLatin1String(row.key)) e.value = QString::fromUtf8(row.text);
        ASSERT_TRUE(Write_ParGen(t.ctx.state.Files.File_ParGen, entries, QStringLiteral("1.108")));
        QFile::remove(Bank1());
        QFile::remove(Bank2());
        const Bin_Result r = Build();
        if (row.offset == 0) {
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.error.startsWith(t.ctx.Text(975))) << r.error.toStdString();
            EXPECT_TRUE(r.error.endsWith(Fill_Text(t.ctx.Text(976), {QString::fromLatin1(row.key),
                                                                      QString::fromUtf8(row.text)})))
                << r.error.toStdString();
            EXPECT_FALSE(QFile::exists(Bank1()));
            EXPECT_FALSE(QFile::exists(Bank2()));
            continue;
        }
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const std::vector<uint8_t> bank1 = File_Bytes(Bank1());
        ASSERT_EQ(bank1.size(), 2048u);
        EXPECT_BYTES(row.bytes, std::vector<uint8_t>(bank1.begin() + std::ptrdiff_t(row.offset),
                                                     bank1.begin() + std::ptrdiff_t(row.offset + row.bytes.size())));
    }
}

// A "ParGen.xml" an 8-bit editor saved builds as the settings dialog reads it, and the build says
// that it read texts as Windows-1252, naming the file and the first such text.
TEST_F(SaveBin, SettingsSavedByAnEightBitEditorAreBuiltAndTold)
{
    std::vector<const PanelDecl*> panels;
    for (const QString& name : Panels_Of_Model(QStringLiteral("Q417"))) panels.push_back(Find_Panel(name));
    ASSERT_TRUE(Write_ParGen(t.ctx.state.Files.File_ParGen, ParGen_Entries(panels, Default_Values(panels)),
                             QStringLiteral("1.108")));
    QFile f(t.ctx.state.Files.File_ParGen);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    const QByteArray element = "<Eth_Conn_Device_Name>";
    ASSERT_TRUE(bytes.contains(element));
    bytes.replace(bytes.indexOf(element) + element.size(), 0, "gw-M\xFCller");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();

    const Bin_Result r = Build();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.warning, Fill_Text(t.ctx.Text(939), {t.ctx.state.Files.File_ParGen, QStringLiteral("gw-M\u00FCller")}));
    // The rest of the settings reach the block as the dialog wrote them.
    const std::vector<uint8_t> bank1 = File_Bytes(Bank1());
    ASSERT_EQ(bank1.size(), 2048u);
    EXPECT_EQ(std::string(bank1.begin() + 680, bank1.begin() + 691), "devicename1");
}

TEST_F(SaveBin, GoldenDeviceBuiltByTheEditorGivesItsImages)
{
    Add_Golden_Copy();
    TPROFINET_Device device = Golden_Device(QStringLiteral("io1"), QStringLiteral("10.0.0.1"));
    device.SlotList.resize(1);  // only the access point's slot
    Save_Network({device});

    const Bin_Result r = Build();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_BYTES(Shown_Default_Bank1(1, 1, 1), File_Bytes(Bank1()));

    Bytes b;
    b.U32(B + 0x10).U32(B + 0x3C8).U32(B + 0x418).U32(B + 0x48C);
    b.Raw({10, 0, 0, 1}).U32(B + 0x268).U32(B + 0x288).Text("io1", 32).U16(1).U16(1).U32(131104).U32(0).U16(1).U16(0);
    for (uint32_t k = 1; k < 10; ++k)
        b.U32(0).U32(B + 0x2A8 + 32 * (k - 1)).U32(B + 0x2B8 + 32 * (k - 1)).Fill(32, 0).U16(0).U16(0).U32(0).U32(0).U16(1).U16(0);
    b.U32(0).U32(1).U32(0).U32(0).Fill(16, 0xFF).U32(0).U32(1).U32(0).U32(0).Fill(16, 0xFF).Fill(9 * 32, 0xFF);
    for (uint32_t k = 0; k < 10; ++k) b.U32(B + 0x3F0 + 4 * k);
    b.Fill(40, 0);
    b.U32(B + 0x440);
    for (uint32_t k = 1; k < 10; ++k) b.U32(B + 0x468 + 4 * (k - 1));
    b.U32(B + 0x448).U32(0).U16(28).U16(1);
    b.Raw({0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1});
    b.Fill(36, 0);
    b.U32(B + 0x4B4);
    for (uint32_t k = 1; k < 10; ++k) b.U32(B + 0x500 + 4 * (k - 1));
    b.U32(B + 0x4C0).U32(B + 0x4E0).U32(0);
    b.U16(14).U16(1).U16(0x8000).U16(32).U16(2).U16(3).U16(3).U16(0xC000).U16(1);
    b.Raw({0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0});
    b.U16(14).U16(2).U16(0xFFFF).U16(32).U16(2).U16(3).U16(3).U16(0xC000).U16(1);
    b.Raw({0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0});
    b.Fill(36, 0);
    ASSERT_EQ(b.Size(), 1316u);
    EXPECT_BYTES(b.Vec(), File_Bytes(Bank2()));
}

TEST_F(SaveBin, ModuleWithInputsOutputsAndARecordFromTheEditor)
{
    Add_Golden_Copy();
    TPROFINET_Device device = Golden_Device(QStringLiteral("io1"), QStringLiteral("10.0.0.1"));
    ASSERT_EQ(device.SlotList.size(), 2u);
    device.SlotList[1].Selected_Module = device.SlotList[1].ModulesList.at(0);
    device.SlotList[1].Copy_SubSlot_List(device.SlotList[1].Selected_Module->SubslotsList);
    Save_Network({device});

    TBin_Images images;
    const Bin_Result r = Create_Bin(t.ctx, images);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const TPROFINET_Master_Rule& rule = images.Network.PROFINET_Rules[0];
    // access point: no data; the module: 2 bytes in, 1 byte out
    ASSERT_EQ(rule.Pos_In_Arr.size(), 2u);
    EXPECT_EQ(rule.Pos_In_Arr[1].Quantity, 4);
    EXPECT_EQ(rule.Pos_In_Arr[1].Offset, 1);
    EXPECT_EQ(rule.Pos_Out_Arr[1].Quantity, 3);
    EXPECT_EQ(images.Parameter_Block.Get_U32(116), 5u);
    EXPECT_EQ(images.Parameter_Block.Get_U32(120), 4u);

    const auto& esmb = images.Network.ESMB_Tables[0].Device_ESMB;
    ASSERT_EQ(esmb.size(), 2u);
    EXPECT_EQ(Hex(esmb[1].Data), Hex(Bytes().BE32(0).BE16(1).BE32(0x200).BE16(0).BE16(1).BE16(1).BE32(0x10).BE16(3)
                                         .BE16(1).BE16(2).U8(1).U8(1).BE16(2).BE16(1).U8(1).U8(1).Vec()));

    const auto& records = images.Network.Wr_Data_Tables[0].Device_Data;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Index, 100);
    EXPECT_EQ(records[0].Slot, 1);
    EXPECT_EQ(records[0].Subslot, 1);
    EXPECT_EQ(Hex(records[0].Data), "01 02 12 34");  // constant bytes, then the default 4660
}

// A description's own records as the network editor stores them: a record of length 0 is sent
// without data, and defaults the maker placed outside their record are sent as far as they fit
// and told once at the build, naming device, slot, subslot and parameter. A value the user typed
// that does not fit stops the build; one typed into the record of length 0 has nowhere to go.
TEST_F(SaveBin, DescriptionDefaultsOutsideTheirRecordAreBuiltAndTold)
{
    const QString records = QStringLiteral("GSDML-V2.4-Marvane-Records-20260101.xml");
    Add_Golden_Copy(records);
    TPROFINET_Device device = Golden_Device(QStringLiteral("io1"), QStringLiteral("10.0.0.1"), records);
    device.SlotList[1].Selected_Module = device.SlotList[1].ModulesList.at(0);
    device.SlotList[1].Copy_SubSlot_List(device.SlotList[1].Selected_Module->SubslotsList);
    Save_Network({device});

    TBin_Images images;
    Bin_Result r = Create_Bin(t.ctx, images);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const auto told = [&](const char* parameter, const char* value, const char* attribute) {
        return Fill_Text(t.ctx.Text(917), {QStringLiteral("0 (io1)"), QStringLiteral("1"), QStringLiteral("1"),
                                           QString::fromLatin1(parameter), QString::fromLatin1(value),
                                           QString::fromLatin1(attribute), QStringLiteral("3"), t.ctx.Text(3432)});
    };
    // The Mode's 3 bits from bit 6: the 2 inside byte 0 get 11, as a chosen 7 would be told.
    const QString mode = Fill_Text(t.ctx.Text(3494), {QStringLiteral("0 (io1)"), QStringLiteral("1"), QStringLiteral("1"),
                                                      QStringLiteral("Mode"), QStringLiteral("7"), QStringLiteral("6"),
                                                      QStringLiteral("3"),
                                                      Fill_Text(t.ctx.Text(3492), {"3", "2", "3", "1"})});
    EXPECT_EQ(r.warning.split(QLatin1Char('\n')), QStringList({told("Limit", "168496141", "ByteOffset 1"), mode}));
    const auto& data = images.Network.Wr_Data_Tables[0].Device_Data;
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].Index, 100);
    EXPECT_EQ(data[0].Len, 0u);
    EXPECT_TRUE(data[0].Data.empty());
    // Constant bytes 10 22 33; the Flag sets bit 0, the Mode bits 6 and 7 of byte 0 (its bit 8
    // has no place); the Limit 0A 0B 0C 0D from byte 1, of which two bytes lie inside.
    EXPECT_EQ(data[1].Index, 101);
    EXPECT_EQ(Hex(data[1].Data), "D1 0A 0B");
    // The record reaches bank2.bin as it is: its length, then its 3 bytes at the end of its head.
    const uint32_t at = data[1].Address - B;
    ASSERT_LE(at + 17, images.Bank2_Length);
    EXPECT_EQ(Hex(images.Bank2_Buffer.data() + at, 4), "03 00 00 00");
    EXPECT_EQ(Hex(images.Bank2_Buffer.data() + at + 14, 3), "D1 0A 0B");

    // The user's value in the record without data has nowhere to go: the build goes on and says
    // that it is not sent.
    QList<TParametersGroup>& groups = device.SlotList[1].SubSlotList[0].ParametersList;
    ASSERT_EQ(groups.size(), 2);
    groups[0].Parameters_List[0].FValue = QStringLiteral("9");
    Save_Network({device});
    r = Create_Bin(t.ctx, images);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(images.Network.Wr_Data_Tables[0].Device_Data[0].Data.empty());
    EXPECT_TRUE(r.warning.split(QLatin1Char('\n'))
                    .contains(Fill_Text(t.ctx.Text(977), {QStringLiteral("0 (io1)"), QStringLiteral("1"),
                                                          QStringLiteral("1"), QStringLiteral("Unused"),
                                                          QStringLiteral("9")})))
        << r.warning.toStdString();

    // The user's value for the Limit cannot reach the device whole: the build stops.
    groups[1].Parameters_List[0].FValue = QStringLiteral("1");
    Save_Network({device});
    r = Create_Bin(t.ctx, images);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(images.Built);
    EXPECT_EQ(r.error, Fill_Text(t.ctx.Text(914), {QStringLiteral("0 (io1)"), QStringLiteral("1"), QStringLiteral("1"),
                                                   QStringLiteral("Limit"), QStringLiteral("1"),
                                                   QStringLiteral("ByteOffset 1"), QStringLiteral("3")}));
}

TEST_F(SaveBin, DeviceWhoseDescriptionCopyIsMissingIsLeftOutAndNamed)
{
    Add_Golden_Copy();
    Save_Network({Golden_Device(QStringLiteral("gone"), QStringLiteral("10.0.0.9")),
                  Golden_Device(QStringLiteral("io2"), QStringLiteral("10.0.0.2"))});
    // the first device's copy disappears: the second device keeps slot 1
    Lose_First_Copy();

    TBin_Images images;
    const Bin_Result r = Create_Bin(t.ctx, images);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(images.Devices_Compiled, 1);
    EXPECT_TRUE(r.warning.contains(QStringLiteral("0 (gone)"))) << r.warning.toStdString();
    EXPECT_EQ(images.Parameter_Block.Get_U32(640), 1u);
    EXPECT_EQ(images.Network.PROFINET_Rules[0].IP_Address[3], 0);
    EXPECT_EQ(images.Network.PROFINET_Rules[1].IP_Address[3], 2);
    EXPECT_EQ(images.Network.PROFINET_Rules[1].Pos_In_Arr.at(0).Offset, 0);
}

// A device left out of the images is not in the network the gateway gets: its name of station
// and its address are no reason to warn that the gateway would not find it, or could not tell it
// from a device that is built. The build says only that it was left out.
TEST_F(SaveBin, ADeviceLeftOutIsNotWarnedAboutAsIfItWereBuilt)
{
    Add_Golden_Copy();
    Save_Network({Golden_Device(QStringLiteral("IO2"), QStringLiteral("10.0.0.2")),
                  Golden_Device(QStringLiteral("io2"), QStringLiteral("10.0.0.2"))});
    Lose_First_Copy();

    TBin_Images images;
    const Bin_Result r = Create_Bin(t.ctx, images);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(images.Devices_Compiled, 1);
    EXPECT_EQ(r.warning, Fill_Text(t.ctx.Text(970), {QStringLiteral("0 (IO2)")}));
}

TEST_F(SaveBin, DevicesOfOneNameOrAddressAreBuiltAndTold)
{
    Add_Golden_Copy();
    Save_Network({Golden_Device(QStringLiteral("io1"), QStringLiteral("10.0.0.1")),
                  Golden_Device(QStringLiteral("io2"), QStringLiteral("10.0.0.1")),
                  Golden_Device(QStringLiteral("IO1"), QStringLiteral("10.0.0.3"))});
    TBin_Images images;
    const Bin_Result r = Create_Bin(t.ctx, images);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(images.Devices_Compiled, 3);
    // The capitals of the third name are told first; the pairs follow in device order.
    const QStringList lines = r.warning.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << r.warning.toStdString();
    EXPECT_EQ(lines[0], Fill_Text(t.ctx.Text(915), {QStringLiteral("2"), QStringLiteral("IO1")}));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("0 (io1)")) && lines[1].contains(QStringLiteral("1 (io2)")) &&
                lines[1].contains(QStringLiteral("10.0.0.1")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("0 (io1)")) && lines[2].contains(QStringLiteral("2 (IO1)")))
        << lines[2].toStdString();
}

// Two access points of one name (and no category) with their own ident numbers: each device's
// access-point slot carries the ident number of the one it was built from, not the first or the
// last of that name.
TEST_F(SaveBin, AccessPointsOfOneNameEachGiveTheirOwnIdentNumber)
{
    const QString twin = QStringLiteral("GSDML-V2.4-Marvane-Twin-20240101.xml");
    QDir().mkpath(Gsdml_Dir());
    ASSERT_TRUE(Copy_Writable(QStringLiteral(MARVANE_FIXTURES "/network/") + twin, QDir(Gsdml_Dir()).filePath(twin)));
    auto gsdml = std::make_shared<TGSDML>();
    ASSERT_TRUE(gsdml->Decode_GSDML(Gsdml_Dir(), twin)) << gsdml->Decode_Message().toStdString();
    // The ident numbers as the fixture writes them.
    const std::pair<const char*, uint32_t> twins[] = {{"DAP_A", 0x11}, {"DAP_B", 0x22}, {"DAP_A", 0x11}};
    std::vector<TPROFINET_Device> network;
    for (const auto& [id, ident] : twins) {
        TPROFINET_Device& d = network.emplace_back(
            Build_Device(gsdml, QStringLiteral("T_D"), QStringLiteral("Twin"), QString(), QString::fromLatin1(id)));
        d.FNameOfStation = QStringLiteral("io%1").arg(network.size());
        d.FIPAddress = QStringLiteral("10.0.0.%1").arg(network.size());
    }
    Save_Network(network);

    TBin_Images images;
    const Bin_Result r = Create_Bin(t.ctx, images);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(images.Devices_Compiled, 3);
    for (size_t k = 0; k < std::size(twins); ++k) {
        SCOPED_TRACE(k);
        const auto& esmb = images.Network.ESMB_Tables[k].Device_ESMB;
        ASSERT_FALSE(esmb.empty());
        // Slot 0 under its first API: API (4 bytes), slot number (2), module ident number (4), big-endian.
        const std::vector<uint8_t>& data = esmb[0].Data;
        ASSERT_GE(data.size(), 10u);
        EXPECT_EQ(uint32_t(data[6]) << 24 | uint32_t(data[7]) << 16 | uint32_t(data[8]) << 8 | data[9], twins[k].second);
    }
}

TEST_F(SaveBin, RebuildingAnUnchangedProjectGivesIdenticalFiles)
{
    Add_Golden_Copy();
    Save_Network({Golden_Device(QStringLiteral("io1"), QStringLiteral("10.0.0.1")),
                  Golden_Device(QStringLiteral("io2"), QStringLiteral("10.0.0.2"))});
    ASSERT_TRUE(Build().ok);
    const auto bank1 = File_Bytes(Bank1());
    const auto bank2 = File_Bytes(Bank2());
    ASSERT_EQ(bank1.size(), 2048u);
    ASSERT_TRUE(Build().ok);
    EXPECT_EQ(bank1, File_Bytes(Bank1()));
    EXPECT_EQ(bank2, File_Bytes(Bank2()));
}

TEST_F(SaveBin, AFailingBuildLeavesTheOldFilesUntouched)
{
    Add_Golden_Copy();
    Save_Network({Golden_Device(QStringLiteral("io1"), QStringLiteral("10.0.0.1"))});
    ASSERT_TRUE(Build().ok);
    const auto bank1 = File_Bytes(Bank1());
    const auto bank2 = File_Bytes(Bank2());

    struct Breaker {
        const char* what;
        std::function<void(QByteArray&)> edit;
        const char* file;
    };
    const Breaker cases[] = {
        {"required attribute absent", [](QByteArray& x) { x.replace("SendClock=\"32\"", ""); }, "network"},
        {"network file not well-formed", [](QByteArray& x) { x.chop(5); }, "network"},
        {"address not IPv4", [](QByteArray& x) { x.replace("10.0.0.1", "10.0.0.x"); }, "network"},
        {"ParGen not well-formed", [](QByteArray& x) { x = "<Par_Gen><PROFINET_Master_IP1>1</Par_Gen>"; }, "pargen"},
    };
    const QString networkPath = t.ctx.state.Files.File_PROFINET_Master_Network;
    QFile nf(networkPath);
    ASSERT_TRUE(nf.open(QIODevice::ReadOnly));
    const QByteArray original = nf.readAll();
    nf.close();
    for (const Breaker& c : cases) {
        QByteArray bytes = c.file == std::string("network") ? original : QByteArray();
        c.edit(bytes);
        const QString path = c.file == std::string("network") ? networkPath : t.ctx.state.Files.File_ParGen;
        Write_File(path, bytes);
        const Bin_Result r = Build();
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.error.isEmpty()) << c.what;
        EXPECT_EQ(bank1, File_Bytes(Bank1())) << c.what;
        EXPECT_EQ(bank2, File_Bytes(Bank2())) << c.what;
        Write_File(networkPath, original);
        QFile::remove(t.ctx.state.Files.File_ParGen);
    }
    // and a failed build cannot be saved afterwards
    TBin_Images images;
    Write_File(networkPath, QByteArray(original).replace("SendClock=\"32\"", ""));
    EXPECT_FALSE(Create_Bin(t.ctx, images).ok);
    EXPECT_FALSE(Save_Bin(t.ctx, images).ok);
    EXPECT_EQ(bank1, File_Bytes(Bank1()));
}

TEST_F(SaveBin, AMissingBinFolderIsMade)
{
    QDir(project).rmdir(QStringLiteral("bin"));
    ASSERT_FALSE(QFileInfo::exists(QDir(project).filePath(QStringLiteral("bin"))));
    const Bin_Result r = Build();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(File_Bytes(Bank1()).size(), 2048u);
    EXPECT_EQ(File_Bytes(Bank2()).size(), 1176u);
}

TEST_F(SaveBin, WhenBank2CannotBeWrittenBank1KeepsItsOldContent)
{
    QDir().mkpath(QDir(project).filePath(QStringLiteral("bin")));
    Write_File(Bank1(), "old bank 1");
    // a folder where bank2.bin should go cannot be replaced by a file
    QDir().mkpath(Bank2());
    Bin_Result r = Build();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("bank2.bin"))) << r.error.toStdString();
    const QByteArray old("old bank 1");
    EXPECT_EQ(File_Bytes(Bank1()), std::vector<uint8_t>(old.begin(), old.end()));

    // without an earlier bank1.bin nothing is left behind
    QFile::remove(Bank1());
    r = Build();
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(QFileInfo::exists(Bank1()));
}

// A full disk (a file-size limit stands in for it) while the pair is written, with earlier files
// bigger than the room left, as when a reader still holds the old bank1.bin open: afterwards both
// files are the new images or both the earlier ones, byte for byte; the user is told which file
// could not be written and why, and no temporary file is left in bin.
TEST_F(SaveBin, TheImagePairIsReplacedWholeOrNotAtAllWhenTheDiskFills)
{
    // A network whose bank2.bin is bigger than bank1.bin, so that the room can end between them.
    Add_Golden_Copy();
    std::vector<TPROFINET_Device> devices;
    for (int i = 0; i < 10; ++i) {
        TPROFINET_Device& d = devices.emplace_back(
            Golden_Device(QStringLiteral("io-%1").arg(i), QStringLiteral("10.0.0.%1").arg(i + 1)));
        d.SlotList[1].Selected_Module = d.SlotList[1].ModulesList.at(0);
        d.SlotList[1].Copy_SubSlot_List(d.SlotList[1].Selected_Module->SubslotsList);
    }
    Save_Network(devices);
    TBin_Images images;
    ASSERT_TRUE(Create_Bin(t.ctx, images).ok);
    const QByteArray new1(reinterpret_cast<const char*>(images.Bank1_Buffer.data()), images.Bank1_Length);
    const QByteArray new2(reinterpret_cast<const char*>(images.Bank2_Buffer.data()), images.Bank2_Length);
    ASSERT_EQ(new1.size(), 2048);
    ASSERT_GT(new2.size(), new1.size() + 512);
    QByteArray old1, old2;
    for (int i = 0; old1.size() <= 2 * new2.size(); ++i) old1 += "bank 1 line " + QByteArray::number(i) + '\n';
    for (int i = 0; old2.size() <= 2 * new2.size(); ++i) old2 += "bank 2 line " + QByteArray::number(i) + '\n';

    const QString bin = QDir(project).filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString diskFull = QString::fromLocal8Bit(std::strerror(EFBIG));
    const rlim_t between = rlim_t(new1.size() + new2.size()) / 2;
    const struct Case {
        const char* what;
        rlim_t room;        // 0: no limit
        bool earlier;       // earlier files there
        const char* fails;  // the file the user is told of; nullptr: both are written
    } cases[] = {
        {"room for neither", 1024, true, "bank1.bin"},
        {"room for bank1.bin only", between, true, "bank2.bin"},
        {"room for bank1.bin only, no earlier files", between, false, "bank2.bin"},
        {"room for both", 0, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(Bank1());
        QFile::remove(Bank2());
        if (c.earlier) {
            Write_File(Bank1(), old1);
            Write_File(Bank2(), old2);
        }
        QFile reader(Bank1());
        if (c.earlier) {
            ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
        }
        Bin_Result r;
        if (c.room == 0) {
            r = Save_Bin(t.ctx, images);
        } else {
            const File_Size_Limit full(c.room);
            r = Save_Bin(t.ctx, images);
        }
        reader.close();
        const QStringList left = QDir(bin).entryList(QDir::Files | QDir::Hidden | QDir::System);
        if (!c.fails) {
            EXPECT_TRUE(r.ok) << r.error.toStdString();
            EXPECT_EQ(Read_All(Bank1()), new1);
            EXPECT_EQ(Read_All(Bank2()), new2);
            EXPECT_EQ(left, QStringList({QStringLiteral("bank1.bin"), QStringLiteral("bank2.bin")}));
            continue;
        }
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.stage, Bin_Result::Stage::Save);
        const QString failed = QDir(bin).filePath(QString::fromLatin1(c.fails));
        EXPECT_TRUE(r.error.startsWith(Fill_Text(t.ctx.Text(969), {failed, QString()}))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(diskFull)) << r.error.toStdString();
        // where the two files stand, then what to do
        EXPECT_TRUE(r.error.endsWith(Fill_Text(t.ctx.Text(919), {Bank1(), Bank2()}) + QLatin1Char('\n') +
                                     t.ctx.Text(3436)))
            << r.error.toStdString();
        if (c.earlier) {
            EXPECT_EQ(Read_All(Bank1()), old1);
            EXPECT_EQ(Read_All(Bank2()), old2);
            EXPECT_EQ(left, QStringList({QStringLiteral("bank1.bin"), QStringLiteral("bank2.bin")}));
        } else {
            EXPECT_EQ(left, QStringList());
        }
    }
}

// Where putting a file back fails as well, the user learns which file and why, and that the two
// may not belong together.
TEST_F(SaveBin, AFileThatCannotBePutBackIsTold)
{
    TBin_Images images;
    ASSERT_TRUE(Create_Bin(t.ctx, images).ok);
    const Bin_Result r = Save_Bin(t.ctx, images, [&](const std::vector<Save_Item>& items) {
        EXPECT_EQ(items.size(), 2u);
        Save_All_Result failed;
        failed.failed = 1;
        failed.reason = QStringLiteral("device gone");
        failed.restored = false;
        failed.restoreFailed = Bank1();
        failed.restoreReason = QStringLiteral("read-only now");
        return failed;
    });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, Fill_Text(t.ctx.Text(969), {Bank2(), QStringLiteral("device gone")}) + QLatin1Char('\n') +
                           Fill_Text(t.ctx.Text(925), {Bank1(), QStringLiteral("read-only now")}));
}

// A "bin" that cannot be made, or that leads out of the project, receives nothing, and the
// user is told why.
TEST_F(SaveBin, BinFolderThatCannotBeUsedIsToldWithTheReason)
{
    const QString bin = QDir(project).filePath(QStringLiteral("bin"));
    QDir(bin).removeRecursively();
    Write_File(bin, "a file where the folder should be");
    Bin_Result r = Build();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.stage, Bin_Result::Stage::Save);
    // a folder is called a folder, and the file in its place is named as such
    EXPECT_EQ(r.error, Fill_Text(t.ctx.Text(3435), {bin}));
    EXPECT_EQ(Read_All(bin), QByteArray("a file where the folder should be"));
    // a folder that cannot be made for another reason gives the system's words, naming it once
    QFile::remove(bin);
    const QString parent = QDir(project).filePath(QStringLiteral("sub"));
    Write_File(parent, "a file where a folder above bin should be");
    t.ctx.state.Project_Path = QDir(project).filePath(QStringLiteral("sub/P"));
    TBin_Images images;
    images.Built = true;
    r = Save_Bin(t.ctx, images);
    t.ctx.state.Project_Path = project;
    EXPECT_TRUE(r.error.startsWith(Fill_Text(t.ctx.Text(3438), {parent + QStringLiteral("/P/bin"), QString()})))
        << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QString::fromLocal8Bit(std::strerror(EEXIST))) ||
                r.error.contains(QString::fromLocal8Bit(std::strerror(ENOTDIR))))
        << r.error.toStdString();
    QFile::remove(parent);

    // Links out of the project: to a folder elsewhere, and to the "bin" of a project beside it
    // whose name begins with this project's name ("P1" and "P12/bin").
    QTemporaryDir elsewhere;
    const QString sibling = QDir(project).filePath(QStringLiteral("../P12/bin"));
    ASSERT_TRUE(QDir().mkpath(sibling));
    const QString neither = Fill_Text(t.ctx.Text(919), {Bank1(), Bank2()});
    for (const QString& target : {elsewhere.path(), QDir::cleanPath(sibling)}) {
        SCOPED_TRACE(target.toStdString());
        QFile::remove(bin);
        ASSERT_TRUE(QFile::link(target, bin));
        r = Build();
        EXPECT_FALSE(r.ok);
        // The link named is "bin", with where it leads; and neither image was written.
        EXPECT_TRUE(r.error.contains(bin + QStringLiteral(" is a symbolic link to ") + target)) << r.error.toStdString();
        EXPECT_FALSE(r.error.contains(QStringLiteral("bank1.bin is a symbolic link"))) << r.error.toStdString();
        EXPECT_TRUE(r.error.endsWith(QLatin1Char('\n') + neither)) << r.error.toStdString();
        EXPECT_TRUE(QDir(target).isEmpty());
    }

    // bank1.bin as a link to a device out of the project: named as the link it is, the device
    // left alone, and neither image written.
    QFile::remove(bin);
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Bank1()));
    r = Build();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("bank1.bin is a symbolic link to /dev/zero"))) << r.error.toStdString();
    EXPECT_TRUE(r.error.endsWith(QLatin1Char('\n') + neither)) << r.error.toStdString();
    EXPECT_TRUE(QFileInfo(Bank1()).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(Bank2()));
}

TEST_F(SaveBin, NoProjectNoImages)
{
    t.ctx.state.Project_Path.clear();
    TBin_Images images;
    const Bin_Result r = Create_Bin(t.ctx, images);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, t.ctx.Text(18));
}

}  // namespace

namespace {
// A name of 31 characters, the longest a device takes, and one character more.
const QString kName31 = QStringLiteral("line-7.pump-station.north-00031");

enum class AtOk { Fine, Warned, Refused };
struct StationName {
    QString name;
    AtOk atOk;
    bool warnedAtBuild;
};

void PrintTo(const StationName& row, std::ostream* os)
{
    *os << '"' << row.name.toStdString() << '"';
}

// One name per test, so that they run side by side.
class SaveBinStationName : public SaveBin, public ::testing::WithParamInterface<StationName> {};
}  // namespace

// Names of station a PROFINET device can or cannot be given, told at the network editor's OK and
// at the image build; neither changes what the user typed.
TEST_P(SaveBinStationName, NamesOfStationADeviceCannotTakeAreToldAtOkAndAtTheBuildAndKeptAsTyped)
{
    using Kind = Prompt::Kind;
    ASSERT_EQ(kName31.size(), 31);
    const StationName& row = GetParam();
    Add_Golden_Copy();
    Save_Network({Golden_Device(row.name, QStringLiteral("10.0.0.1"))});
    const QString told = Fill_Text(t.ctx.Text(915), {QStringLiteral("0"), row.name});

    TNetwork_Editor editor(t.ctx);
    editor.Show();
    ASSERT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
    const bool saved = editor.OK();
    EXPECT_EQ(saved, row.atOk != AtOk::Refused);
    const QStringList warnings = t.prompt.Texts(Kind::Warning);
    if (row.atOk == AtOk::Warned) {
        EXPECT_EQ(warnings, QStringList{told});
    } else {
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('|').toStdString();
    }
    EXPECT_EQ(t.prompt.Texts(Kind::Error), row.atOk == AtOk::Refused ? QStringList{t.ctx.Text(1131)} : QStringList{});
    const TNetFile_Read stored = Read_Network_File(t.ctx.state.Files.File_PROFINET_Master_Network);
    ASSERT_EQ(stored.file.Devices.size(), 1u);
    EXPECT_EQ(stored.file.Devices[0].NameOfStation, row.name);

    TBin_Images images;
    const Bin_Result r = Create_Bin(t.ctx, images);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.warning, row.warnedAtBuild ? told : QString());
    // The image carries the name as it was stored, one byte per character.
    const QString sent = row.name.trimmed();
    const auto& field = images.Network.PROFINET_Rules[0].PROFINET_Device_Name;
    for (size_t k = 0; k < field.size(); ++k)
        EXPECT_EQ(field[k], k < size_t(sent.size()) ? uint8_t(sent[qsizetype(k)].unicode()) : 0) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveBinStationName,
    ::testing::Values(StationName{QStringLiteral("io-1.line-a"), AtOk::Fine, false},
                      StationName{QStringLiteral(" io-1 "), AtOk::Fine, false},  // sent without the blanks around it
                      StationName{QStringLiteral("Pumpe 1_A S\u00fcd"), AtOk::Warned, true},
                      StationName{QStringLiteral("pumpe 1"), AtOk::Warned, true},
                      StationName{QStringLiteral("pumpe_1"), AtOk::Warned, true},
                      StationName{QStringLiteral("pumpe-s\u00fcd"), AtOk::Warned, true},
                      StationName{QStringLiteral("FENA"), AtOk::Warned, true},
                      StationName{QStringLiteral("RETA-02"), AtOk::Warned, true},
                      StationName{QString(), AtOk::Warned, true},
                      StationName{QStringLiteral("   "), AtOk::Warned, true},
                      StationName{kName31, AtOk::Fine, false},
                      // the editor refuses it; a file that holds it is told at the build
                      StationName{kName31 + QLatin1Char('x'), AtOk::Refused, true}));

// The network editor and the update step's build number a device alike: as the editor's grid
// shows it.
TEST_F(SaveBin, TheEditorAndTheBuildNumberTheSamePairAsTheGridShowsIt)
{
    Add_Golden_Copy();
    Save_Network({Golden_Device(QStringLiteral("io-a"), QStringLiteral("10.0.0.1")),
                  Golden_Device(QStringLiteral("fena-drive1"), QStringLiteral("10.0.0.2")),
                  Golden_Device(QStringLiteral("io-c"), QStringLiteral("10.0.0.3")),
                  Golden_Device(QStringLiteral("fena-drive1"), QStringLiteral("10.0.0.4"))});
    TNetwork_Editor editor(t.ctx);
    editor.Show();
    ASSERT_EQ(editor.List_PROFINET_Device.size(), 4u);
    // Rows 2 and 4 of the grid hold the two devices of one name; the first column is their number.
    const auto shown = [&](int row) { return editor.ACG_ListDevice.Text(row, 0) + QStringLiteral(" (fena-drive1)"); };
    const QString expected = Fill_Text(t.ctx.Text(910), {shown(2), shown(4), QStringLiteral("fena-drive1")});
    ASSERT_TRUE(editor.OK());
    EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Warning), QStringList{expected});
    const Bin_Result r = Build();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.warning, expected);
}

TEST_F(SaveBin, ManyDevicesOfOneAddressAreToldInABoundedMessage)
{
    Add_Golden_Copy();
    std::vector<TPROFINET_Device> devices;
    for (int i = 0; i < 10; ++i) devices.push_back(Golden_Device(QStringLiteral("io-%1").arg(i), QStringLiteral("10.0.0.9")));
    Save_Network(devices);
    const Bin_Result r = Build();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // 45 pairs: the first eight are named, the rest counted.
    const QStringList lines = r.warning.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 9) << r.warning.toStdString();
    EXPECT_EQ(lines[0], Fill_Text(t.ctx.Text(911), {QStringLiteral("0 (io-0)"), QStringLiteral("1 (io-1)"),
                                                    QStringLiteral("10.0.0.9")}));
    EXPECT_EQ(lines[8], Fill_Text(t.ctx.Text(3439), {37LL}));
    // Every pair stays readable in the box's details.
    const QStringList all = r.warning_details.split(QLatin1Char('\n'));
    ASSERT_EQ(all.size(), 45) << r.warning_details.toStdString();
    EXPECT_EQ(all.mid(0, 8), lines.mid(0, 8));
    EXPECT_EQ(all[44], Fill_Text(t.ctx.Text(911), {QStringLiteral("8 (io-8)"), QStringLiteral("9 (io-9)"),
                                                   QStringLiteral("10.0.0.9")}));
}

// bank2.bin as a link to bank1.bin (or a second name of it) would make bank1.bin hold the bank2
// image while the build reports success: such a pair is refused before anything is written.
TEST_F(SaveBin, ImageNamesThatAreOneFileAreRefusedBeforeAnythingIsWritten)
{
    const QString bin = QDir(project).filePath(QStringLiteral("bin"));
    for (const bool symbolic : {true, false}) {
        SCOPED_TRACE(symbolic ? "symbolic link" : "second name");
        QDir(bin).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(bin));
        Write_File(Bank1(), "earlier bank 1");
        if (symbolic) {
            ASSERT_TRUE(QFile::link(QStringLiteral("bank1.bin"), Bank2()));
        } else {
            ASSERT_EQ(::link(QFile::encodeName(Bank1()).constData(), QFile::encodeName(Bank2()).constData()), 0);
        }
        const Bin_Result r = Build();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.stage, Bin_Result::Stage::Save);
        EXPECT_EQ(r.error, Fill_Text(t.ctx.Text(3437), {Bank1(), Bank2(), Bank1()}) + QLatin1Char('\n') +
                               Fill_Text(t.ctx.Text(919), {Bank1(), Bank2()}))
            << r.error.toStdString();
        EXPECT_EQ(Read_All(Bank1()), QByteArray("earlier bank 1"));
        EXPECT_EQ(QFileInfo(Bank2()).isSymLink(), symbolic);
        EXPECT_EQ(QDir(bin).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList({QStringLiteral("bank1.bin"), QStringLiteral("bank2.bin")}));
    }
}

// The program ignores SIGXFSZ, so a save beyond the file-size limit (ulimit -f) fails with the
// system's reason instead of ending the program. It is told as a full disk is, with what to do;
// no temporary file stays, and a "bin" folder that the build made is not left behind empty.
TEST_F(SaveBin, ASaveBeyondTheFileSizeLimitIsToldLikeAFullDiskAndLeavesNothingBehind)
{
    Ignore_File_Size_Signal();  // as main() does
    const QString bin = QDir(project).filePath(QStringLiteral("bin"));
    const QStringList before = QDir(project).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const bool binThere : {false, true}) {
        SCOPED_TRACE(binThere ? "bin there, with earlier images" : "no bin folder");
        QDir(bin).removeRecursively();
        if (binThere) {
            ASSERT_TRUE(QDir().mkpath(bin));
            Write_File(Bank1(), "earlier bank 1");
            Write_File(Bank2(), "earlier bank 2");
        }
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit limit = old;
        limit.rlim_cur = 1000;  // less than bank1.bin's 2048 bytes
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        const Bin_Result r = Build();
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);

        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.startsWith(Fill_Text(t.ctx.Text(969), {Bank1(), QString::fromLocal8Bit(std::strerror(EFBIG))})))
            << r.error.toStdString();
        EXPECT_TRUE(r.error.endsWith(QLatin1Char('\n') + t.ctx.Text(3436))) << r.error.toStdString();
        EXPECT_FALSE(r.error.contains(QStringLiteral("/."))) << r.error.toStdString();  // no hidden temporary named
        if (binThere) {
            EXPECT_EQ(Read_All(Bank1()), QByteArray("earlier bank 1"));
            EXPECT_EQ(Read_All(Bank2()), QByteArray("earlier bank 2"));
            EXPECT_EQ(QDir(bin).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                      QStringList({QStringLiteral("bank1.bin"), QStringLiteral("bank2.bin")}));
        } else {
            EXPECT_FALSE(QFileInfo::exists(bin));
            EXPECT_EQ(QDir(project).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                      QStringList(before).filter(QRegularExpression(QStringLiteral("^(?!bin$)"))));
        }
    }
}

// A disk that fills up for real (a small file system of the test's own, with room for bank1.bin
// only): the user is told the system's reason, where the two files stand and what to do, and no
// temporary file stays.
TEST_F(SaveBin, AFullDiskSaysToFreeSpaceAndBuildAgain)
{
    const QString bin = QDir(project).filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const Private_Tmpfs disk(bin, "size=4k");  // one page: bank1.bin's 2048 bytes, then no room
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why_Not();
    const Bin_Result r = Build();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, Fill_Text(t.ctx.Text(969), {Bank2(), QString::fromLocal8Bit(std::strerror(ENOSPC))}) +
                           QLatin1Char('\n') + Fill_Text(t.ctx.Text(919), {Bank1(), Bank2()}) + QLatin1Char('\n') +
                           t.ctx.Text(3436));
    EXPECT_EQ(QDir(bin).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList());
}

// A failed build writes nothing and says so: the images of an earlier build are named as kept.
TEST_F(SaveBin, AFailedBuildSaysWhichEarlierImagesAreKept)
{
    const QString networkPath = t.ctx.state.Files.File_PROFINET_Master_Network;
    Write_File(networkPath, "<PROFINET_Network><Devices>");  // not well-formed
    QDir(QDir(project).filePath(QStringLiteral("bin"))).removeRecursively();
    Bin_Result r = Build();
    ASSERT_FALSE(r.ok);
    // no earlier images: none are named as kept
    EXPECT_EQ(r.error.count(QLatin1Char('\n')), 0) << r.error.toStdString();

    QDir().mkpath(QDir(project).filePath(QStringLiteral("bin")));
    Write_File(Bank1(), "earlier bank 1");
    Write_File(Bank2(), "earlier bank 2");
    r = Build();
    ASSERT_FALSE(r.ok);
    EXPECT_TRUE(r.error.endsWith(QLatin1Char('\n') + Fill_Text(t.ctx.Text(3434), {Bank1() + QStringLiteral(", ") + Bank2()})))
        << r.error.toStdString();
    EXPECT_EQ(Read_All(Bank1()), QByteArray("earlier bank 1"));
}

// Something other than a regular file where the build reads or writes (a FIFO, a folder, a link
// that leaves the project) stops it: the message names the path once and says what is there,
// and that thing is left as it was, with the earlier images.
TEST_F(SaveBin, WhatStandsInAFilesPlaceIsNamedOnceAndLeftAlone)
{
    const QString bin = QDir(project).filePath(QStringLiteral("bin"));
    const QString network = t.ctx.state.Files.File_PROFINET_Master_Network;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString outside = elsewhere.filePath(QStringLiteral("outside.bin"));
    enum class Kind { Fifo, Folder, Outside_Link };
    const struct {
        const char* what;
        Kind kind;
        bool networkFile;  // in place of the network file, else of bank2.bin
    } cases[] = {
        {"FIFO as bank2.bin", Kind::Fifo, false},
        {"folder as bank2.bin", Kind::Folder, false},
        {"link from bank2.bin out of the project", Kind::Outside_Link, false},
        {"FIFO as the network file", Kind::Fifo, true},
        {"folder as the network file", Kind::Folder, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(bin).removeRecursively();
        QFile::remove(network);
        QDir(network).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(bin));
        Write_File(Bank1(), "earlier bank 1");
        Write_File(outside, "not an image");
        const QString path = c.networkFile ? network : Bank2();
        switch (c.kind) {
        case Kind::Fifo: ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0); break;
        case Kind::Folder: ASSERT_TRUE(QDir().mkpath(path)); break;
        case Kind::Outside_Link: ASSERT_TRUE(QFile::link(outside, path)); break;
        }

        const Bin_Result r = Build();
        EXPECT_FALSE(r.ok);
        const QString first = r.error.section(QLatin1Char('\n'), 0, 0);
        // "The file <path> cannot be written: " or "... cannot be read (", then what is there.
        const QString opening = Fill_Text(t.ctx.Text(c.networkFile ? 968 : 969), {path, QStringLiteral("\x01")})
                                    .section(QLatin1Char('\x01'), 0, 0);
        EXPECT_TRUE(first.startsWith(opening)) << r.error.toStdString();
        EXPECT_EQ(first.count(path), 1) << r.error.toStdString();
        if (!c.networkFile) {
            EXPECT_EQ(r.error.section(QLatin1Char('\n'), 1, 1), Fill_Text(t.ctx.Text(919), {Bank1(), Bank2()}))
                << r.error.toStdString();
        }

        const QFileInfo there(path);
        EXPECT_EQ(there.isSymLink(), c.kind == Kind::Outside_Link);
        EXPECT_EQ(there.isDir(), c.kind == Kind::Folder);
        EXPECT_EQ(there.isFile(), c.kind == Kind::Outside_Link);
        EXPECT_EQ(Read_All(outside), QByteArray("not an image"));
        EXPECT_EQ(Read_All(Bank1()), QByteArray("earlier bank 1"));
    }
    QFile::remove(network);
}

// The build reads the network file as the network editor does: what the editor would show nothing
// of stops the build where it may hold what is to be built, and is told where it holds nothing built.
TEST_F(SaveBin, PartsOfTheNetworkFileTheEditorTellsStopTheBuildOrAreTold)
{
    const QString networkPath = t.ctx.state.Files.File_PROFINET_Master_Network;
    std::vector<uint8_t> bank1, bank2;
    const QByteArray original = Golden_Network_File_Holding({" Status=\"", " API=\"0\"", "<Slots>", " AnswerTime=\"", " Status=\"N\"",
                                                             " SlotNumber=\"0\"", " ResetDataOnFail=\"0\"", "/></Subslots>"},
                                                            bank1, bank2);
    ASSERT_FALSE(HasFailure());
    const QByteArray root = original.left(original.indexOf("</PROFINET_Master_Network>") + 26);
    const QByteArray network = original.mid(original.indexOf("<Network>"),
                                            original.indexOf("</Network>") + 10 - original.indexOf("<Network>"));

    struct Case {
        const char* what;
        std::function<void(QByteArray&)> edit;
        const char* named;  // the part the message names, quoted
        bool refused;
    };
    const Case cases[] = {
        {"a second network", [&](QByteArray& x) { x.replace("</Network>", "</Network>" + network); }, "Network", true},
        {"a second document element", [&](QByteArray& x) { x.replace(root, root + root); }, "PROFINET_Master_Network", true},
        {"slots in lower case", [](QByteArray& x) { x.replace("Slots>", "slots>"); }, "slots", true},
        {"slots in lower case after more parts than a message names",
         [](QByteArray& x) {
             QByteArray notes;
             for (int i = 0; i < 120; ++i) notes += "<!--note " + QByteArray::number(i) + "-->";
             x.replace("<Network>", "<Network>" + notes);
             x.replace("Slots>", "slots>");
         },
         "slots", true},
        // A respelling that the build would take otherwise than the read one (here: absent, so off).
        {"a subslot's Status under a prefix, on", [](QByteArray& x) { x.replace(" Status=\"N\"", " x:Status=\"Y\""); }, "x:Status",
         true},
        {"a device's option in lower case, on",
         [](QByteArray& x) { x.replace(" ResetDataOnFail=\"0\"", " resetdataonfail=\"1\""); }, "resetdataonfail", true},
        {"a device's option in lower case, off",
         [](QByteArray& x) { x.replace(" ResetDataOnFail=\"0\"", " resetdataonfail=\"0\""); }, "resetdataonfail", false},
        {"a comment between the devices", [](QByteArray& x) { x.replace("<Network>", "<Network><!--lamp in hall B-->"); },
         "lamp in hall B", false},
        {"a comment after the root", [](QByteArray& x) { x += "<!--kept by hand-->"; }, "kept by hand", false},
        {"an attribute of another name on a device", [](QByteArray& x) { x.replace("<Device ", "<Device Note=\"hall B\" "); },
         "Note", false},
        // Parts that no byte of the images comes from: told, and the images are built.
        {"a device's answer time respelled beside it", [](QByteArray& x) { x.replace("<Device ", "<Device answertime=\"977\" "); },
         "answertime", false},
        {"a subslot's mnemonic respelled", [](QByteArray& x) { x.replace(" Mnemonic=\"", " mnemonic=\""); }, "mnemonic", false},
        {"an element of another name in a device", [](QByteArray& x) { x.replace("<Slots>", "<Note/><Slots>"); }, "Note", false},
        {"a subslot's API spelled twice alike", [](QByteArray& x) { x.replace(" API=\"0\"", " API=\"0\" api=\"0\""); }, "api",
         false},
        // ... and parts that may hold what is built.
        {"a subslot's API spelled twice, the second otherwise",
         [](QByteArray& x) { x.replace(" API=\"0\"", " API=\"0\" api=\"5\""); }, "api", true},
        {"an element of another name holding a slot",
         [](QByteArray& x) { x.replace("<Slots>", "<Spare><Slot Module_ID=\"MOD_IO\"/></Spare><Slots>"); }, "Spare", true},
        // Elements of other names carrying attributes named like those the build reads on a level:
        // they stand where no level is read, so they are told and the images are the plain file's.
        {"an element of another name holding one with an attribute the build uses",
         [](QByteArray& x) { x.replace("<Slots>", "<Spare><Old SlotNumber=\"1\"/></Spare><Slots>"); }, "Spare", false},
        {"a note with a subslot's Status in a device", [](QByteArray& x) { x.replace("<Slots>", "<Note Status=\"todo\"/><Slots>"); },
         "Note", false},
        {"a note with a slot's attributes in a slot",
         [](QByteArray& x) { x.replace("<Subslots>", "<Note Module_ID=\"MOD_IO\" SlotNumber=\"7\"/><Subslots>"); }, "Note", false},
        {"a note with a subslot's attributes in a subslot",
         [](QByteArray& x) { x.replace("/></Subslots>", "><Note API=\"5\" Submodule_LenIN=\"9\" Status=\"Y\"/></Subslot></Subslots>"); },
         "Note", false},
        {"a note with a device's attributes beside the network",
         [](QByteArray& x) { x.replace("</Network>", "</Network><Note IPAddress=\"10.9.9.9\" SendClock=\"64\"/>"); }, "Note", false},
        {"a second document element with a device's attributes",
         [&](QByteArray& x) { x.replace(root, root + "<Note NameOfStation=\"io9\" GSDML_FileName=\"x.xml\"/>"); }, "Note", false},
        // The same names where the build reads them, or elements named as its levels, refuse it.
        {"a subslot's Status in lower case with another value",
         [](QByteArray& x) { x.replace(" Status=\"N\"", " Status=\"N\" status=\"Y\""); }, "status", true},
        {"a subslot's Status in lower case with its value", [](QByteArray& x) { x.replace(" Status=\"N\"", " Status=\"N\" status=\"N\""); },
         "status", false},
        {"a subslot's Status respelled in its place, off", [](QByteArray& x) { x.replace(" Status=\"N\"", " status=\"N\""); },
         "status", false},
        {"a subslot's Status respelled in its place, on", [](QByteArray& x) { x.replace(" Status=\"N\"", " status=\"Y\""); },
         "status", true},
        {"a slot's number respelled beside it, the same number in hex",
         [](QByteArray& x) { x.replace(" SlotNumber=\"0\"", " SlotNumber=\"0\" slotnumber=\"0x0\""); }, "slotnumber", false},
        {"a slot's number respelled beside it, another number",
         [](QByteArray& x) { x.replace(" SlotNumber=\"0\"", " SlotNumber=\"0\" slotnumber=\"1\""); }, "slotnumber", true},
        {"a slot in a device outside its slots",
         [](QByteArray& x) { x.replace("<Slots>", "<Slot Module_ID=\"MOD_IO\" SlotNumber=\"1\"/><Slots>"); }, "Slot", true},
        {"an element of another name holding subslots in a slot",
         [](QByteArray& x) { x.replace("<Subslots>", "<Note><Subslots/></Note><Subslots>"); }, "Note", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bin_Result r = Build_Edited(original, c.edit);
        const QString told = r.ok ? r.warning + QLatin1Char('\n') + r.warning_details : r.error;
        EXPECT_EQ(r.ok, !c.refused) << r.error.toStdString();
        EXPECT_TRUE(told.contains(QLatin1Char('"') + QLatin1String(c.named) + QLatin1Char('"'))) << told.toStdString();
        const QString opening = Fill_Text(t.ctx.Text(c.refused ? 3594 : 3595), {networkPath, QStringLiteral("\x01")})
                                    .section(QLatin1Char('\x01'), 0, 0);
        ASSERT_GT(opening.trimmed().size(), 10);  // the message's own words, not a blank slot
        EXPECT_TRUE(told.contains(opening)) << told.toStdString();
        Expect_Images(c.refused, bank1, bank2);
    }

    // A file the editor cannot read its network from gives no image either, not an empty one.
    QDir(QDir(project).filePath(QStringLiteral("bin"))).removeRecursively();
    Write_File(networkPath, "<PROFINET_Master_Network><network/></PROFINET_Master_Network>");
    const Bin_Result r = Build();
    EXPECT_FALSE(r.ok);
    const QString opening = Fill_Text(t.ctx.Text(968), {networkPath, QStringLiteral("\x01")}).section(QLatin1Char('\x01'), 0, 0);
    EXPECT_TRUE(r.error.startsWith(opening)) << r.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Bank2()));
}

// A name a letter or two off one the build reads on that level (an attribute of the level, a level
// of the network) is taken as the other spellings are: where the build would take another value
// from it than from the name read (or that one is missing) the build stops naming both names;
// otherwise it is told, naming what it may stand for, and the images are the plain file's. A name
// that stands for none is told as an attribute of the user's own.
TEST_F(SaveBin, ANameALetterOrTwoOffOneTheBuildReadsStopsTheBuildOnlyWhereItWouldBuildOtherwise)
{
    const QString networkPath = t.ctx.state.Files.File_PROFINET_Master_Network;
    std::vector<uint8_t> bank1, bank2;
    const QByteArray original =
        Golden_Network_File_Holding({" Status=\"N\"", " NameOfStation=\"io1\"", "<Slots>", "<Subslots>", " Mnemonic=\""}, bank1, bank2);
    ASSERT_FALSE(HasFailure());
    // The first place only, so that one part is named.
    const auto replace = [](const char* from, const char* to) {
        return [from, to](QByteArray& x) {
            const qsizetype at = x.indexOf(from);
            if (at >= 0) x.replace(at, qsizetype(std::strlen(from)), to);
        };
    };
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> edit;
        const char* named;  // the part named
        const char* meant;  // what it may stand for; null: nothing, told as a part of the user's own
        bool refused;
    };
    const Case cases[] = {
        {"a subslot's Status a letter off in its place, on", replace(" Status=\"N\"", " Stauts=\"Y\""), "Stauts", "Status", true},
        {"a subslot's Status a letter off in its place, off", replace(" Status=\"N\"", " Stauts=\"N\""), "Stauts", "Status", false},
        {"a subslot's Status a letter off beside it, another value", replace(" Status=\"N\"", " Status=\"N\" Staus=\"Y\""),
         "Staus", "Status", true},
        {"a subslot's Status a letter off beside it, its value", replace(" Status=\"N\"", " Status=\"N\" Staus=\"N\""), "Staus",
         "Status", false},
        {"a device's name of station a letter off beside it, another name",
         replace(" NameOfStation=\"io1\"", " NameOfStation=\"io1\" NameOfStaton=\"io9\""), "NameOfStaton", "NameOfStation", true},
        {"a device's name of station two letters off beside it, another name",
         replace(" NameOfStation=\"io1\"", " NameOfStation=\"io1\" NamOfStaton=\"io9\""), "NamOfStaton", "NameOfStation", true},
        {"a device's name of station two letters off beside it, the same name",
         replace(" NameOfStation=\"io1\"", " NameOfStation=\"io1\" NamOfStaton=\"io1\""), "NamOfStaton", "NameOfStation", false},
        {"slots a letter off", [](QByteArray& x) { x.replace("Slots>", "Slotts>"); }, "Slotts", "Slots", true},
        {"subslots two letters off",
         [&](QByteArray& x) {
             replace("<Subslots>", "<Sbslts>")(x);
             replace("</Subslots>", "</Sbslts>")(x);
         },
         "Sbslts", "Subslots", true},
        // A name no byte of the images comes from, and names that stand for none the build reads.
        {"a subslot's mnemonic a letter off", replace(" Mnemonic=\"", " Mnemnic=\""), "Mnemnic", "Mnemonic", false},
        {"a subslot's attribute three letters off Status", replace(" Status=\"N\"", " Status=\"N\" Stoked=\"Y\""), "Stoked", nullptr,
         false},
        {"an attribute of another name on a subslot", replace(" Status=\"N\"", " Status=\"N\" Lamp=\"Y\""), "Lamp", nullptr, false},
        {"an element of another name in a device", replace("<Slots>", "<Lighting/><Slots>"), "Lighting", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bin_Result r = Build_Edited(original, c.edit);
        const QString told = r.ok ? r.warning_details.isEmpty() ? r.warning : r.warning_details : r.error;
        EXPECT_EQ(r.ok, !c.refused) << r.error.toStdString();
        const QString opening = Fill_Text(t.ctx.Text(c.refused ? 3594 : 3595), {networkPath, QStringLiteral("\x01")})
                                    .section(QLatin1Char('\x01'), 0, 0);
        EXPECT_TRUE(told.contains(opening)) << told.toStdString();
        // The part's line: what it may stand for named beside it, or the line of a part of the user's own.
        const QString named = QLatin1Char('"') + QLatin1String(c.named) + QLatin1Char('"');
        const QStringList lines = told.split(QLatin1Char('\n')).filter(named);
        ASSERT_EQ(lines.size(), 1) << told.toStdString();
        if (c.meant) {
            EXPECT_TRUE(lines[0].contains(QLatin1Char('"') + QLatin1String(c.meant) + QLatin1Char('"'))) << lines[0].toStdString();
        } else {
            const bool attribute = QByteArray(c.what).startsWith("an attribute") || QByteArray(c.what).contains("attribute three");
            const QString tail = Fill_Text(t.ctx.Text(attribute ? 3537 : 3535), {QStringLiteral("\x01"), QLatin1String(c.named)}).section(QLatin1Char('\x01'), 1);
            EXPECT_TRUE(lines[0].endsWith(tail)) << lines[0].toStdString();
        }
        Expect_Images(c.refused, bank1, bank2);
    }
}

// The box names how many lines its details hold beyond it, and what they are: every part, where
// the file holds no more than a message names (100), else the first 100 and a count by kind.
TEST_F(SaveBin, TheBoxSaysWhatItsDetailsHoldOfManyParts)
{
    const QByteArray original = Golden_Network_File();
    const QString networkPath = t.ctx.state.Files.File_PROFINET_Master_Network;
    const auto parts = [](const char* element, int n) {
        QByteArray x;
        for (int i = 0; i < n; ++i) x += "<" + QByteArray(element) + " n=\"" + QByteArray::number(i) + "\"/>";
        return x;
    };
    const struct {
        const char* what;
        const char* element;  // told: nothing built; refused: a level's name
        int count;
        bool refused;
        int more;  // lines past the box's 8: the opening line, one per part named, the count of the others
        bool counted;
    } cases[] = {
        {"twenty notes, each named", "Note", 20, false, 1 + 20 - 8, false},
        {"a hundred notes, each named", "Note", 100, false, 1 + 100 - 8, false},
        {"a hundred and twenty notes", "Note", 120, false, 1 + 100 + 1 - 8, true},
        {"a hundred and twenty misspelt slots", "slots", 120, true, 1 + 100 + 1 - 8, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(QDir(project).filePath(QStringLiteral("bin"))).removeRecursively();
        QByteArray bytes = original;
        bytes.replace("<Slots>", parts(c.element, c.count) + "<Slots>");
        Write_File(networkPath, bytes);
        const Bin_Result r = Build();
        ASSERT_EQ(r.ok, !c.refused) << r.error.toStdString();
        EXPECT_EQ(r.parts_counted, c.counted);
        // The box as the step shows it.
        const QString shown = c.refused ? Readable_Message(t.ctx, r.error, {}, r.error_details, r.parts_counted).text : r.warning;
        const QString last = shown.section(QLatin1Char('\n'), -1);
        EXPECT_EQ(last, c.counted ? Fill_Text(t.ctx.Text(3780), {QString::number(c.more), "100"})
                                  : Fill_Text(t.ctx.Text(3439), {QString::number(c.more)}));
    }
}

// A file or folder of the build that is a link leading to no file is said so in the program's
// words, not in the system's ("Too many levels of symbolic links").
TEST_F(SaveBin, ALinkThatLeadsBackToItselfIsSaidSo)
{
    const QString parGen = t.ctx.state.Files.File_ParGen;
    const QString network = t.ctx.state.Files.File_PROFINET_Master_Network;
    const QString bin = QDir(project).filePath(QStringLiteral("bin"));
    const QString other = QDir(project).filePath(QStringLiteral("other.xml"));
    const QString self = t.ctx.Text(3781);
    const struct {
        const char* what;
        QString link;
        QString target;  // where the link points
        int text;        // the message that holds the reason
        QString reason;
    } cases[] = {
        {"the settings pointing to themselves", parGen, parGen, 968, self},
        {"the network pointing to itself", network, network, 968, self},
        {"the network through another link back to itself", network, other, 968, Fill_Text(t.ctx.Text(3782), {other})},
        {"the images' folder pointing to itself", bin, bin, 3438, self},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QFile::link(c.target, c.link));
        if (c.target != c.link) {
            ASSERT_TRUE(QFile::link(c.link, c.target));
        }
        const Bin_Result r = Build();
        QFile::remove(c.link);
        QFile::remove(c.target);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error.section(QLatin1Char('\n'), 0, 0), Fill_Text(t.ctx.Text(c.text), {c.link, c.reason}));
        EXPECT_FALSE(r.error.contains(QStringLiteral("symbolic links"))) << r.error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Bank1()));
    }
}

// A value that the description gives, edited by hand in the file: the images are built with the
// file's value, and the build says which value it built and what the description gives.
TEST_F(SaveBin, ValuesTheDescriptionGivesEditedInTheFileAreBuiltAsTheFileHoldsThemAndTold)
{
    Add_Golden_Copy();
    Save_Network({Golden_Module_Device()});
    TBin_Images before;
    ASSERT_TRUE(Create_Bin(t.ctx, before).ok);

    // The module's submodule has two bytes of inputs (one Unsigned16) in the description.
    const QString networkPath = t.ctx.state.Files.File_PROFINET_Master_Network;
    QFile nf(networkPath);
    ASSERT_TRUE(nf.open(QIODevice::ReadOnly));
    QByteArray bytes = nf.readAll();
    nf.close();
    const QByteArray from = "Submodule_ID=\"SM_IO\" Submodule_IdentNumber=\"16\" Submodule_LenIN=\"2\"";
    ASSERT_EQ(bytes.count(from), 1) << bytes.toStdString();
    bytes.replace(from, "Submodule_ID=\"SM_IO\" Submodule_IdentNumber=\"16\" Submodule_LenIN=\"99\"");
    Write_File(networkPath, bytes);

    TBin_Images images;
    const Bin_Result r = Create_Bin(t.ctx, images);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Named by the numbers the module window shows: the module's slot 1 (AllowedInSlots), its subslot 1.
    EXPECT_EQ(r.warning, Fill_Text(t.ctx.Text(3637), {"0 (io1)", "Slot 1 / Subslot 1", "Submodule_LenIN", "99", "2"}));
    // Built with the file's 99 bytes of inputs in place of 2.
    EXPECT_EQ(images.Network.PROFINET_Rules[0].PROFINET_Len_In, before.Network.PROFINET_Rules[0].PROFINET_Len_In + 97);
}

// A description read past a fault may hold two modules whose IDs read alike only as read (each
// character XML cannot hold is read as U+FFFD): a slot that names the second builds the first.
// The build tells it, once for the description however many devices use it, naming the file and
// both elements; a description without such IDs tells nothing of the kind.
TEST_F(SaveBin, IDsThatReadAlikeOnlyAsReadAreToldOncePerDescription)
{
    Add_Golden_Copy();
    Save_Network({Golden_Device(QStringLiteral("io1"), QStringLiteral("10.0.0.1")),
                  Golden_Device(QStringLiteral("io2"), QStringLiteral("10.0.0.2"))});
    const QString head = Fill_Text(t.ctx.Text(3840), {kGolden, QStringLiteral("\x01")}).section(QLatin1Char('\x01'), 0, 0);
    const auto told = [&](const Bin_Result& r) {
        QStringList lines;
        for (const QString& line : (r.warning_details.isEmpty() ? r.warning : r.warning_details).split(QLatin1Char('\n')))
            if (line.startsWith(head)) lines << line;
        return lines;
    };
    const Bin_Result plain = Build();
    ASSERT_TRUE(plain.ok) << plain.error.toStdString();
    EXPECT_EQ(told(plain), QStringList());
    EXPECT_FALSE(plain.warning.contains(QChar(0xFFFD))) << plain.warning.toStdString();

    // Two modules whose IDs differ only in a control character, each on a line of its own.
    const QString copy = QDir(Gsdml_Dir()).filePath(kGolden);
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    const QByteArray list = "<ModuleList>\n";
    const qsizetype at = bytes.indexOf(list);
    ASSERT_GE(at, 0);
    const qsizetype listLine = bytes.left(at).count('\n') + 1;
    // Each a copy of the description's module on one line, but for its ID.
    const QByteArray open = "<ModuleItem ID=\"MOD_IO\"", close = "</ModuleItem>";
    const qsizetype from = bytes.indexOf(open, at), to = bytes.indexOf(close, from);
    ASSERT_TRUE(from >= 0 && to > from);
    QByteArray module = bytes.mid(from, to + close.size() - from).replace('\n', ' ');
    QByteArray added;
    for (const char* id : {"M&#1;", "M&#2;"})
        added += QByteArray(module).replace("\"MOD_IO\"", QByteArray("\"") + id + '"') + '\n';
    bytes.insert(at + list.size(), added);
    Write_File(copy, bytes);

    TBin_Images images;
    const Bin_Result r = Build_Bin_Files(t.ctx, images);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QStringList lines = told(r);
    ASSERT_EQ(lines.size(), 1) << r.warning.toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("\"ModuleItem\" at line %1,").arg(listLine + 1))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("at line %1,").arg(listLine + 2))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("\"M\uFFFD\""))) << lines[0].toStdString();
    // The images are built, both devices in them.
    EXPECT_EQ(images.Devices_Compiled, 2);
}

// A refusal that names parts whose paths are cut in the box shows each path whole under its
// details, so that the parts can be told apart.
TEST_F(SaveBin, ARefusalShowsEachPathWholeUnderItsDetails)
{
    Add_Golden_Copy();
    QByteArray bytes = Network_File_Bytes(Network_File_From_Devices({Golden_Module_Device()}), QStringLiteral("1.108"));
    // Each parameter's value also under a prefix, with another value: the build cannot tell which is meant.
    const QByteArray param = "<Param Value=\"\"";
    ASSERT_EQ(bytes.count(param), 1) << bytes.toStdString();
    bytes.replace(param, "<Param x:Value=\"7\" Value=\"\"");
    bytes.replace("</ParamGroup>", "<Param x:Value=\"8\"/></ParamGroup>");
    Write_File(t.ctx.state.Files.File_PROFINET_Master_Network, bytes);

    const Bin_Result r = Build();
    ASSERT_FALSE(r.ok);
    const QString path =
        "PROFINET_Master_Network/Network/Device[0]/Slots/Slot[1]/Subslots/Subslot[0]/Parameters/ParamGroup[0]/Param[%1]";
    ASSERT_GT(path.size(), 80);
    for (const int p : {0, 1}) {
        const QString line = Fill_Text(t.ctx.Text(3961), {path.arg(p), "x:Value", "Value"});
        EXPECT_FALSE(r.error.contains(line)) << r.error.toStdString();
        EXPECT_TRUE(r.error_details.contains(line)) << r.error_details.toStdString();
    }
    // The box's lines and the details' are the same lines, but for the paths.
    EXPECT_EQ(r.error.count('\n'), r.error_details.count('\n'));
}

// Values of the network file that the device's description gives, edited by hand, emptied or left
// out, and a module that the description does not offer in its slot: each is told at the build
// and at the network editor's opening; after the editor's OK the next build builds what the
// description gives. The file is the one the network editor saves for two devices of the network
// fixture; the expected values are its description's (GSDML-V2.4-Marvane-NetA-20240101.xml).
namespace {
const QString kNetA = QStringLiteral("GSDML-V2.4-Marvane-NetA-20240101.xml");

struct Derived_Row {
    const char* what;
    QByteArray from, to;  // the first place of the saved file, and what the hand made of it
    // Lost_Module: the slot shows the description's default module; Lost_Module_Emptied: the
    // description gives the slot none, and it shows empty.
    enum { Edited, Empty, Lost_Module, Lost_Module_Emptied, None } told;
    // The place, the attribute, the file's value and the description's (Lost_Module*: the slot's
    // number and the module's ID).
    const char* where;
    const char* attribute;
    const char* inFile;
    const char* described;
};

void PrintTo(const Derived_Row& row, std::ostream* os) { *os << row.what; }

class SaveBinDerived : public SaveBin, public ::testing::WithParamInterface<Derived_Row> {};
}  // namespace

TEST_P(SaveBinDerived, IsToldAtTheBuildAndTheOpeningAndTheEditorsOkBuildsTheDescriptions)
{
    using Kind = Prompt::Kind;
    const Derived_Row& row = GetParam();
    QDir().mkpath(Gsdml_Dir());
    ASSERT_TRUE(Copy_Writable(QStringLiteral(MARVANE_FIXTURES "/network/") + kNetA, QDir(Gsdml_Dir()).filePath(kNetA)));
    QFile fixture(QStringLiteral(MARVANE_FIXTURES "/network/NetA.network.xml"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray saved = fixture.readAll();
    const QString networkPath = t.ctx.state.Files.File_PROFINET_Master_Network;

    // The file as saved: nothing told, and the images of what the description gives.
    Write_File(networkPath, saved);
    const Bin_Result plain = Build();
    ASSERT_TRUE(plain.ok) << plain.error.toStdString();
    const std::vector<uint8_t> described = File_Bytes(Bank2());
    ASSERT_FALSE(described.empty());
    // The build's lines about a value or module of a device (3637, 3761, 3762), in the box or its details.
    const auto Derived_Lines = [](const QString& text) {
        QStringList lines;
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("Device ")) && line.contains(QLatin1String(": the network file ")) &&
                !lines.contains(line))
                lines << line;
        return lines;
    };
    EXPECT_EQ(Derived_Lines(plain.warning + QLatin1Char('\n') + plain.warning_details), QStringList());

    QByteArray edited = saved;
    if (row.told != Derived_Row::None) {
        const qsizetype at = edited.indexOf(row.from);
        ASSERT_GE(at, 0) << row.from.toStdString();
        edited.replace(at, row.from.size(), row.to);
    }
    Write_File(networkPath, edited);

    QString atBuild, atOpening;
    const QString device = QStringLiteral("0 (io-a)");
    switch (row.told) {
    case Derived_Row::Edited:
        atBuild = Fill_Text(t.ctx.Text(3637), {device, row.where, row.attribute, row.inFile, row.described});
        atOpening = Fill_Text(t.ctx.Text(3636), {"0", "NetA Device", row.where, row.attribute, row.inFile, row.described});
        break;
    case Derived_Row::Empty:
        atBuild = Fill_Text(t.ctx.Text(3761), {device, row.where, row.attribute, row.described});
        atOpening = Fill_Text(t.ctx.Text(3760), {"0", "NetA Device", row.where, row.attribute, row.described});
        break;
    case Derived_Row::Lost_Module:
        atBuild = Fill_Text(t.ctx.Text(3762), {device, row.where, row.inFile});
        atOpening = Fill_Text(t.ctx.Text(1154), {"0", "NetA Device", row.where, row.inFile});
        break;
    case Derived_Row::Lost_Module_Emptied:
        atBuild = Fill_Text(t.ctx.Text(3943), {device, row.where, row.inFile});
        atOpening = Fill_Text(t.ctx.Text(3942), {"0", "NetA Device", row.where, row.inFile});
        break;
    case Derived_Row::None: break;
    }

    // The build builds the file as it stands, and says where the editor would show otherwise.
    const Bin_Result first = Build();
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    const std::vector<uint8_t> built = File_Bytes(Bank2());
    EXPECT_EQ(Derived_Lines(first.warning + QLatin1Char('\n') + first.warning_details),
              atBuild.isEmpty() ? QStringList() : QStringList{atBuild});

    // The editor's opening tells it too; its OK saves what it shows.
    t.prompt.Clear_Messages();
    TNetwork_Editor editor(t.ctx);
    editor.Show();
    const QStringList warnings = t.prompt.Texts(Kind::Warning);
    if (atOpening.isEmpty()) {
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('|').toStdString();
    } else {
        ASSERT_EQ(warnings.size(), 1) << warnings.join('|').toStdString();
        EXPECT_TRUE(warnings[0].split(QLatin1Char('\n')).contains(atOpening)) << warnings[0].toStdString();
    }
    ASSERT_TRUE(editor.OK());

    const Bin_Result second = Build();
    ASSERT_TRUE(second.ok) << second.error.toStdString();
    EXPECT_EQ(Derived_Lines(second.warning + QLatin1Char('\n') + second.warning_details), QStringList());
    if (row.told == Derived_Row::None) {
        EXPECT_EQ(built, described);
    }
    // A value the description gives is built as the description gives it once the editor saved it.
    if (row.told == Derived_Row::Edited || row.told == Derived_Row::Empty) {
        EXPECT_EQ(File_Bytes(Bank2()), described);
    }
    // Otherwise the two builds differ, and the first said so.
    if (built != File_Bytes(Bank2())) {
        EXPECT_FALSE(atBuild.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SaveBinDerived,
    ::testing::Values(
        Derived_Row{"nothing edited", {}, {}, Derived_Row::None, "", "", "", ""},
        // S_OUT's SubmoduleIdentNumber is 0x0101.
        Derived_Row{"an ident number edited",
                    "Submodule_ID=\"S_OUT\" Submodule_IdentNumber=\"257\"", "Submodule_ID=\"S_OUT\" Submodule_IdentNumber=\"258\"",
                    Derived_Row::Edited, "Slot 2 / Subslot 1", "Submodule_IdentNumber", "258", "257"},
        // S_OUT's output is one Unsigned16.
        Derived_Row{"an output length empty", "Submodule_LenOUT=\"2\" API=\"0\" ParameterizationDisallowed=\"false\" StartAddIn=\"0\" QuantityIn=\"0\" StartAddOut=\"4\"",
                    "Submodule_LenOUT=\"\" API=\"0\" ParameterizationDisallowed=\"false\" StartAddIn=\"0\" QuantityIn=\"0\" StartAddOut=\"4\"",
                    Derived_Row::Empty, "Slot 2 / Subslot 2", "Submodule_LenOUT", "", "2"},
        // VS_IN8's input is one Unsigned8.
        Derived_Row{"an input length missing", "Submodule_IdentNumber=\"4294967295\" Submodule_LenIN=\"1\"",
                    "Submodule_IdentNumber=\"4294967295\"", Derived_Row::Empty, "Slot 1 / Subslot 1", "Submodule_LenIN", "",
                    "1"},
        Derived_Row{"the object UUID's local index missing", " ObjectUUID_LocalIndex=\"7\"", "", Derived_Row::Empty, "Device",
                    "ObjectUUID_LocalIndex", "", "7"},
        Derived_Row{"a record's constant data missing", " DataConst=\"0x7F\"", "", Derived_Row::Empty,
                    "Slot 2 / Subslot 3 / ParamGroup 2", "DataConst", "", "0x7F"},
        Derived_Row{"a parameter's default empty", "Name=\"Level\" Length=\"0\" DataType=\"Unsigned8\" DefaultValue=\"9\"",
                    "Name=\"Level\" Length=\"0\" DataType=\"Unsigned8\" DefaultValue=\"\"", Derived_Row::Empty,
                    "Slot 2 / Subslot 3 / ParamGroup 1 / Param 2", "DefaultValue", "", "9"},
        // UpdateTime 2 names the third offered update time: send clock 32, reduction ratio 4 of "1 2 4 8".
        Derived_Row{"the send clock doubled", "UpdateTime=\"2\" SendClock=\"32\"", "UpdateTime=\"2\" SendClock=\"64\"",
                    Derived_Row::Edited, "Device", "SendClock", "64", "32"},
        Derived_Row{"a reduction ratio not offered", "SendClock=\"32\" ReductionRadio=\"4\"", "SendClock=\"32\" ReductionRadio=\"33\"",
                    Derived_Row::Edited, "Device", "ReductionRadio", "33", "4"},
        Derived_Row{"another offered reduction ratio", "SendClock=\"32\" ReductionRadio=\"4\"", "SendClock=\"32\" ReductionRadio=\"8\"",
                    Derived_Row::Edited, "Device", "ReductionRadio", "8", "4"},
        // Slot 2 has no default module (its modules are only allowed there): it shows empty.
        Derived_Row{"a module the description does not have, in a slot without a default", "Module_ID=\"M_OUT\"",
                    "Module_ID=\"M_GONE\"", Derived_Row::Lost_Module_Emptied, "2", "", "M_GONE", ""},
        // Slot 1's default module is M_IN8 (used in slot 1): it shows that module.
        Derived_Row{"a module the description does not have, in a slot with a default", "Module_ID=\"M_IN8\"",
                    "Module_ID=\"M_GONE\"", Derived_Row::Lost_Module, "1", "", "M_GONE", ""}));
