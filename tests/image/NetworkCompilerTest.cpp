/*
 * Checks the network compiler against descriptions given in code. Each test writes a network file
 * as XML text, parses it, compiles it into the ten-slot tables and the parameter block, and writes
 * the image at base B. It then compares bytes, warnings or the failure message. The NetworkCompile
 * fixture owns a temporary folder where description files must exist, the fakes its opener serves
 * by file name, and a count of opens kept across compiles. Failure relies on the compiler throwing
 * Image_Build_Error. Expected images are spelled out field by field with Bytes: little-endian
 * words for the image's tables, big-endian for the device frames.
 */
#include "ImageTestSupport.h"
#include "image/ImageError.h"
#include "image/NetworkCompiler.h"
#include "profinet/PROFINET_Network_File.h"
#include "text/Language.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Base address given to the compiler. The image is written from buffer offset 0, so every address
// in an expected image is B plus the offset of its target in the image.
constexpr uint32_t B = 0x50000;

// Everything one compile yields: the tables and block the compiler filled, its result, and the
// image bytes cut to the length the writer returned.
struct Compiled {
    TNetwork_Tables tables;
    TParameter_Block block;
    Network_Compile_Result result;
    std::vector<uint8_t> image;
};

class NetworkCompile : public ::testing::Test {
protected:
    // Texts are loaded first because the expected failures and warnings are built from texts[n].
    // GSDML-A.xml is both registered as a fake and created as a file, since the compiler also
    // checks that the file exists in the folder.
    void SetUp() override
    {
        texts.Load_Default_Lang();
        descriptions[QStringLiteral("GSDML-A.xml")] = Simple_Description();
        Touch(QStringLiteral("GSDML-A.xml"));
    }

    // Creates an empty file in the temporary folder. Its contents are never read, because the fake
    // opener supplies the description.
    void Touch(const QString& name)
    {
        QFile f(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    Compiled Compile(const QByteArray& xml)
    {
        const TNetFile_Read read = Parse_Network_File(xml);
        // EXPECT rather than ASSERT: a parse error is reported, and the compile still runs on what
        // the parser returned.
        EXPECT_EQ(read.status, NetFileStatus::Ok) << read.message.toStdString();
        Compiled c;
        Init_Parameter_Block(c.block);
        Init_Network_Tables(c.tables);
        const Description_Opener fake = Fake_Opener(descriptions);
        // Counts opens per file name over every compile of the test;
        // EachDescriptionIsOpenedOncePerBuild reads the counts. It captures the fixture by
        // reference.
        const Description_Opener counting = [&](const QString& folder, const QString& name) {
            ++opens[name];
            return fake(folder, name);
        };
        // 262144 is both the size the compile is given and the size of the buffer written below.
        // RecordsBeyondTheImageAreRefused expects this number in its refusal.
        c.result = Compile_PROFINET_Network(c.tables, c.block, read.file, dir.path(), counting, B, 262144, texts);
        // Pre-filled with 0xEE so that any byte the writer skips shows up in the comparison
        // instead of passing as a zero.
        std::vector<uint8_t> buffer(262144, 0xEE);
        const size_t end = Write_Network_Image(c.tables, 0, buffer);
        // The writer's end must equal the length the compile computed, so the layout and the
        // writer agree on the image's size.
        EXPECT_EQ(end, c.result.Image_Length);
        c.image.assign(buffer.begin(), buffer.begin() + std::ptrdiff_t(end));
        return c;
    }

    // The message of a compile that must fail.
    QString Failure(const QByteArray& xml)
    {
        // Only Image_Build_Error is caught; any other exception reaches gtest. A compile that
        // returns normally is reported as a failure and gives an empty message.
        try {
            Compile(xml);
        } catch (const Image_Build_Error& e) {
            return e.message;
        }
        ADD_FAILURE() << "the compile did not fail";
        return {};
    }

    QTemporaryDir dir;
    TLangList texts;
    std::map<QString, Fake_Description> descriptions;
    std::map<QString, int> opens;  // how often each description was opened, over every compile
};

// Device record of an empty slot k whose lists begin at listAddress.
void Empty_Record(Bytes& b, uint32_t listAddress)
{
    // The two list addresses lie 16 bytes apart inside the slot's 32-byte list area, which is why
    // the callers step listAddress by 32 per slot.
    b.U32(0).U32(listAddress).U32(listAddress + 16).Fill(32, 0).U16(0).U16(0).U32(0).U32(0).U16(1).U16(0);
}

void Golden_ESMB_Data(Bytes& b)
{
    // Shared by every test whose device carries only the golden access point slot, so those tests
    // expect the same submodule frame.
    b.Raw({0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1});
}

void Golden_CRs(Bytes& b)
{
    // The golden device's two CR entries, one per direction. They are reused wherever a device
    // carries only the golden slot.
    b.U16(14).U16(1).U16(0x8000).U16(32).U16(2).U16(3).U16(3).U16(0xC000).U16(1);
    b.Raw({0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0});
    b.U16(14).U16(2).U16(0xFFFF).U16(32).U16(2).U16(3).U16(3).U16(0xC000).U16(1);
    b.Raw({0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0});
}

void Position(Bytes& b, int32_t quantity, int32_t offset, int32_t options)
{
    // One position entry as four little-endian words: Start (always 0 here), Quantity, Offset and
    // Options, in the order that Show prints.
    b.U32(0).U32(uint32_t(quantity)).U32(uint32_t(offset)).U32(uint32_t(options));
}

TEST_F(NetworkCompile, EmptyNetworkGivesTheTenEmptySlotImage)
{
    // With no devices, the image is the header's four addresses, ten empty device records of 60
    // bytes each (0x10 + 600 = 0x268), the ten 32-byte list areas filled with 0xFF (0x268 + 320 =
    // 0x3A8), and three tables.
    const Compiled c = Compile(Network_Xml({}));
    Bytes b;
    b.U32(B + 0x10).U32(B + 0x3A8).U32(B + 0x3F8).U32(B + 0x448);
    for (uint32_t k = 0; k < 10; ++k) Empty_Record(b, B + 0x268 + 32 * k);
    b.Fill(320, 0xFF);
    // Each table holds ten addresses, and each points at its own zero word among the 40 bytes
    // after them, which reads as an empty list. For example, 0x3A8 + 40 = 0x3D0 is the first
    // target.
    for (const uint32_t table : {0x3D0u, 0x420u, 0x470u}) {
        for (uint32_t k = 0; k < 10; ++k) b.U32(B + table + 4 * k);
        b.Fill(40, 0);
    }
    // 1176 = 0x3A8 + 3 × 80. Checking the length first makes a miscounted expectation fail here,
    // rather than as a byte mismatch.
    ASSERT_EQ(b.Size(), 1176u);
    EXPECT_BYTES(b.Vec(), c.image);
    EXPECT_EQ(c.result.Devices_Compiled, 0);
    EXPECT_EQ(c.block.Get_U32(116), 0u);
    EXPECT_EQ(c.block.Get_U32(120), 0u);
}

TEST_F(NetworkCompile, OneDeviceOfOneSubmoduleGivesTheGoldenImage)
{
    const Compiled c = Compile(Network_Xml(Device_Xml(QStringLiteral("io1"), 1, Golden_Slot_Xml())));
    ASSERT_EQ(c.result.Devices_Compiled, 1);

    Bytes b;
    b.U32(B + 0x10).U32(B + 0x3C8).U32(B + 0x418).U32(B + 0x48C);
    // The IP bytes in address order, then the device's in and out lists 32 bytes apart, and the
    // station name padded with zeros to 32 bytes.
    b.Raw({10, 0, 0, 1}).U32(B + 0x268).U32(B + 0x288).Text("io1", 32).U16(1).U16(1);
    // 131104 = 2 × 65536 + 32, i.e. ReductionRadio 2 in the high half and SendClock 32 in the low
    // half, as DeviceRecordFields checks with 4 and 8.
    b.Raw({0x20, 0x00, 0x02, 0x00}).U32(0).U16(1).U16(0);  // Time_Poll 131104
    // The empty slots' list areas start after device 0's two 32-byte lists: 0x268 + 64 = 0x2A8.
    for (uint32_t k = 1; k < 10; ++k) Empty_Record(b, B + 0x2A8 + 32 * (k - 1));
    // A compiled device's in list and out list each hold their entries followed by 16 bytes of
    // 0xFF. The golden subslot has no data and still takes one byte each way.
    Position(b, 1, 0, 0);
    b.Fill(16, 0xFF);
    Position(b, 1, 0, 0);
    b.Fill(16, 0xFF);
    b.Fill(9 * 32, 0xFF);
    ASSERT_EQ(b.Size(), 0x3C8u);
    // The first table: the device has no parameter records, so all ten addresses aim at zero
    // words.
    for (uint32_t k = 0; k < 10; ++k) b.U32(B + 0x3F0 + 4 * k);
    b.Fill(40, 0);
    ASSERT_EQ(b.Size(), 0x418u);
    // The second table: slot 0's address leads to the list at 0x440. That list holds one frame
    // address (0x448) and a zero terminator, and the frame is a 28/1 head followed by its 28
    // bytes.
    b.U32(B + 0x440);
    for (uint32_t k = 1; k < 10; ++k) b.U32(B + 0x468 + 4 * (k - 1));
    b.U32(B + 0x448).U32(0);
    b.U16(28).U16(1);
    Golden_ESMB_Data(b);
    b.Fill(36, 0);
    ASSERT_EQ(b.Size(), 0x48Cu);
    // The CR table: slot 0's list at 0x4B4 names two CR entries 32 bytes apart (0x4C0, 0x4E0) and
    // ends with a zero. The other slots' addresses start at 0x500, right after the second entry.
    b.U32(B + 0x4B4);
    for (uint32_t k = 1; k < 10; ++k) b.U32(B + 0x500 + 4 * (k - 1));
    b.U32(B + 0x4C0).U32(B + 0x4E0).U32(0);
    Golden_CRs(b);
    b.Fill(36, 0);
    ASSERT_EQ(b.Size(), 1316u);
    EXPECT_BYTES(b.Vec(), c.image);
    // The single data-less subslot gives an input and an output length of 1, so both block totals
    // are 1.
    EXPECT_EQ(c.block.Get_U32(116), 1u);
    EXPECT_EQ(c.block.Get_U32(120), 1u);
}

TEST_F(NetworkCompile, DeviceWithoutDescriptionLeavesItsSlotEmptyAndTheNextKeepsItsOwn)
{
    const QString record = QStringLiteral(
        "<Parameters><ParamGroup Index=\"100\" Length=\"4\" DataConst=\"1,2,3,4\" DataByteOffset=\"0\">"
        "<Param DataType=\"Unsigned16\" Value=\"0x1234\" ByteOffset=\"2\" BitOffset=\"0\" BitLength=\"0\"/>"
        "</ParamGroup></Parameters></Subslot>");
    QString slot = Golden_Slot_Xml();
    slot.replace(QStringLiteral("/></Subslots>"), QStringLiteral(">") + record + QStringLiteral("</Subslots>"));
    const Compiled c = Compile(Network_Xml(Device_Xml(QStringLiteral("gone"), 9, Golden_Slot_Xml(), QStringLiteral("GSDML-missing.xml")) +
                                           Device_Xml(QStringLiteral("io2"), 2, slot)));
    // The device whose description is not registered is counted out by its index and station. Its
    // slot keeps the empty layout, and io2 stays in slot 1 instead of moving up.
    EXPECT_EQ(c.result.Devices_Compiled, 1);
    EXPECT_EQ(c.result.Left_Out, QStringList{QStringLiteral("0 (gone)")});

    Bytes b;
    b.U32(B + 0x10).U32(B + 0x3C8).U32(B + 0x42E).U32(B + 0x4A2);
    Empty_Record(b, B + 0x268);
    b.Raw({10, 0, 0, 2}).U32(B + 0x288).U32(B + 0x2A8).Text("io2", 32).U16(1).U16(1);
    b.U32(131104).U32(0).U16(1).U16(0);
    for (uint32_t k = 2; k < 10; ++k) Empty_Record(b, B + 0x2C8 + 32 * (k - 2));
    b.Fill(32, 0xFF);
    Position(b, 1, 0, 0);  // the first compiled device starts at offset 0
    b.Fill(16, 0xFF);
    Position(b, 1, 0, 0);
    b.Fill(16, 0xFF);
    b.Fill(8 * 32, 0xFF);
    ASSERT_EQ(b.Size(), 0x3C8u);
    // Slot 1's record list at 0x3F4 is preceded by slot 0's zero word at 0x3F0. It holds the
    // record at 0x3FC and a zero.
    b.U32(B + 0x3F0).U32(B + 0x3F4);
    for (uint32_t k = 2; k < 10; ++k) b.U32(B + 0x40E + 4 * (k - 2));
    b.U32(0);
    b.U32(B + 0x3FC).U32(0);
    // Record head: length 4, API 0, slot 0, subslot 1, index 100, i.e. 14 bytes. In the data,
    // DataConst 1,2,3,4 is written first, and then the Unsigned16 0x1234 at byte 2 replaces bytes
    // 2 and 3, most significant byte first.
    b.U32(4).U32(0).U16(0).U16(1).U16(100).Raw({0x01, 0x02, 0x12, 0x34});
    b.Fill(32, 0);
    ASSERT_EQ(b.Size(), 0x42Eu);
    b.U32(B + 0x456).U32(B + 0x45A);
    for (uint32_t k = 2; k < 10; ++k) b.U32(B + 0x482 + 4 * (k - 2));
    b.U32(0);
    b.U32(B + 0x462).U32(0).U16(28).U16(1);
    Golden_ESMB_Data(b);
    b.Fill(32, 0);
    ASSERT_EQ(b.Size(), 0x4A2u);
    b.U32(B + 0x4CA).U32(B + 0x4CE);
    for (uint32_t k = 2; k < 10; ++k) b.U32(B + 0x51A + 4 * (k - 2));
    b.U32(0);
    b.U32(B + 0x4DA).U32(B + 0x4FA).U32(0);
    Golden_CRs(b);
    b.Fill(32, 0);
    ASSERT_EQ(b.Size(), 1338u);
    EXPECT_BYTES(b.Vec(), c.image);
}

// A module slot with one submodule of each kind, plus one that is not parameterized and one
// without a submodule.
QString Kinds_Slot_Xml()
{
    // Only subslots 1 to 3 reach the positions, the submodule frame and the CRs. S_X
    // (ParameterizationDisallowed true) and the subslot with a blank Submodule_ID add nothing, as
    // EachSubmoduleKindPlacesItsBytes… checks.
    return QStringLiteral(
        "<Slot Module_ID=\"M1\" SlotNumber=\"1\" ModuleIdentNumber=\"512\"><Subslots>"
        "<Subslot SubslotNumber=\"1\" Submodule_ID=\"S_IN\" Submodule_IdentNumber=\"16\" Submodule_LenIN=\"4\" Submodule_LenOUT=\"0\" API=\"0\" ParameterizationDisallowed=\"false\" Status=\"Y\" Word_Pos=\"N\"/>"
        "<Subslot SubslotNumber=\"2\" Submodule_ID=\"S_OUT\" Submodule_IdentNumber=\"17\" Submodule_LenIN=\"0\" Submodule_LenOUT=\"2\" API=\"0\" ParameterizationDisallowed=\"false\" Status=\"N\" Word_Pos=\"Y\"/>"
        "<Subslot SubslotNumber=\"3\" Submodule_ID=\"S_IO\" Submodule_IdentNumber=\"18\" Submodule_LenIN=\"3\" Submodule_LenOUT=\"5\" API=\"0\" ParameterizationDisallowed=\"false\" Status=\"Y\" Word_Pos=\"Y\"/>"
        "<Subslot SubslotNumber=\"4\" Submodule_ID=\"S_X\" Submodule_IdentNumber=\"19\" Submodule_LenIN=\"8\" Submodule_LenOUT=\"0\" API=\"0\" ParameterizationDisallowed=\"true\" Status=\"Y\" Word_Pos=\"N\"/>"
        "<Subslot SubslotNumber=\"5\" Submodule_ID=\" \" Submodule_IdentNumber=\"20\" Submodule_LenIN=\"8\" Submodule_LenOUT=\"8\" API=\"0\" Status=\"Y\" Word_Pos=\"N\"/>"
        "</Subslots></Slot>");
}

// Each row gives Quantity, Offset and Options; Start is always 0.
std::vector<TPosition_Rule> Entries(std::initializer_list<std::array<int32_t, 3>> rows)
{
    std::vector<TPosition_Rule> v;
    for (const auto& r : rows) v.push_back({0, r[0], r[1], r[2]});
    return v;
}

// Prints the whole list, so a mismatch in one entry shows every entry.
std::string Show(const std::vector<TPosition_Rule>& v)
{
    std::string s;
    // Formatted as QString, not "literal" + std::string: GCC 12 warns falsely (-Wrestrict) on that
    // operator when it optimises.
    for (const auto& e : v)
        s += QStringLiteral("[%1 %2 %3 %4]").arg(e.Start).arg(e.Quantity).arg(e.Offset).arg(e.Options).toStdString();
    return s;
}

TEST_F(NetworkCompile, EachSubmoduleKindPlacesItsBytesInPositionsSubmodulesAndCRs)
{
    descriptions[QStringLiteral("GSDML-A.xml")].modules[QStringLiteral("M1")] = {0};
    const Compiled c = Compile(Network_Xml(Device_Xml(QStringLiteral("io1"), 1, Golden_Slot_Xml() + Kinds_Slot_Xml())));
    const TPROFINET_Master_Rule& rule = c.tables.PROFINET_Rules[0];

    // no data 1/1, input only 4+1 / 1, output only 1 / 2+1, both 3+2 / 5+2
    EXPECT_EQ(Show(rule.Pos_In_Arr), Show(Entries({{1, 0, 0}, {5, 1, 1}, {1, 6, 2}, {5, 7, 3}})));
    EXPECT_EQ(Show(rule.Pos_Out_Arr), Show(Entries({{1, 0, 0}, {1, 1, 1}, {3, 2, 2}, {7, 5, 3}})));
    // In: 1 + 5 + 1 + 5 = 12. Out: 1 + 1 + 3 + 7 = 12. With a single device, the block totals at
    // 116 and 120 equal its lengths.
    EXPECT_EQ(rule.PROFINET_Len_In, 12);
    EXPECT_EQ(rule.PROFINET_Len_Out, 12);
    EXPECT_EQ(c.block.Get_U32(116), 12u);
    EXPECT_EQ(c.block.Get_U32(120), 12u);

    const auto& esmb = c.tables.ESMB_Tables[0].Device_ESMB;
    ASSERT_EQ(esmb.size(), 2u);
    Bytes e;
    // The slot's head (API, slot, ident 0x200, a zero word, three subslots) takes 14 bytes. Each
    // subslot then gives its number, its ident, its kind, and for each data direction the
    // direction, the length and two one-bytes.
    e.BE32(0).BE16(1).BE32(0x200).BE16(0).BE16(3);
    e.BE16(1).BE32(16).BE16(1).BE16(1).BE16(4).U8(1).U8(1);
    e.BE16(2).BE32(17).BE16(2).BE16(2).BE16(2).U8(1).U8(1);
    e.BE16(3).BE32(18).BE16(3).BE16(1).BE16(3).U8(1).U8(1).BE16(2).BE16(5).U8(1).U8(1);
    EXPECT_EQ(Hex(e.Vec()), Hex(esmb[1].Data));
    // 62 = 14 + 14 + 14 + 20. S_IO takes 6 bytes more because it carries a group for each
    // direction.
    EXPECT_EQ(esmb[1].Len, 62);
    EXPECT_EQ(esmb[1].NumerofApi, 1);

    const auto& crs = c.tables.IOCR_Tables[0].Device_IOCR;
    ASSERT_EQ(crs.size(), 2u);
    Bytes in;
    in.BE32(0).BE16(3).BE16(0).BE16(1).BE16(0).BE16(1).BE16(1).BE16(1).BE16(1).BE16(3).BE16(7);
    in.BE16(2).BE16(1).BE16(2).BE16(6).BE16(1).BE16(3).BE16(11);
    EXPECT_EQ(Hex(in.Vec()), Hex(crs[0].Data));
    // The input CR's Len is its byte count: a 4-byte API plus 17 big-endian words, 4 + 34 = 38.
    EXPECT_EQ(crs[0].Len, 38);
    Bytes out;
    out.BE32(0).BE16(2).BE16(1).BE16(2).BE16(2).BE16(1).BE16(3).BE16(6);
    out.BE16(3).BE16(0).BE16(1).BE16(0).BE16(1).BE16(1).BE16(1).BE16(1).BE16(3).BE16(5);
    EXPECT_EQ(Hex(out.Vec()), Hex(crs[1].Data));
}

TEST_F(NetworkCompile, DeviceWithoutCountedSubslotGetsEmptyListsNoCRAndEmptySlotEntries)
{
    // Slot 1 has a module but no subslots, slot 2 has an empty Module_ID, and the access point's
    // only subslot has ParameterizationDisallowed true. So the device carries no positions and no
    // CR.
    const QString slots = QStringLiteral(
        "<Slot Module_ID=\"DAP\" SlotNumber=\"0\" ModuleIdentNumber=\"256\"><Subslots>"
        "<Subslot SubslotNumber=\"1\" Submodule_ID=\"SM1\" Submodule_IdentNumber=\"1\" Submodule_LenIN=\"2\" Submodule_LenOUT=\"0\" API=\"0\" ParameterizationDisallowed=\"true\"/>"
        "</Subslots></Slot>"
        "<Slot Module_ID=\"M1\" SlotNumber=\"1\" ModuleIdentNumber=\"0x200\"/>"
        "<Slot Module_ID=\"\" SlotNumber=\"2\" ModuleIdentNumber=\"0\"/>");
    const Compiled c = Compile(Network_Xml(Device_Xml(QStringLiteral("io1"), 1, slots)));
    const TPROFINET_Master_Rule& rule = c.tables.PROFINET_Rules[0];
    EXPECT_TRUE(rule.Pos_In_Arr.empty());
    EXPECT_TRUE(rule.Pos_Out_Arr.empty());
    EXPECT_EQ(rule.PROFINET_Len_In, 0);
    EXPECT_TRUE(c.tables.IOCR_Tables[0].Device_IOCR.empty());
    const auto& esmb = c.tables.ESMB_Tables[0].Device_ESMB;
    ASSERT_EQ(esmb.size(), 2u);
    // Slot 0 takes ident 0x100 from the description, and slot 1 takes the file's "0x200" read as
    // hex. Both frames have zero subslots, and slot 2 gets no frame.
    EXPECT_EQ(Hex(esmb[0].Data), Hex(Bytes().BE32(0).BE16(0).BE32(0x100).BE16(0).BE16(0).Vec()));
    // a module the description does not know is still described, under API 0
    EXPECT_EQ(Hex(esmb[1].Data), Hex(Bytes().BE32(0).BE16(1).BE32(0x200).BE16(0).BE16(0).Vec()));
}

TEST_F(NetworkCompile, SeveralAPIsRepeatTheSlotUnderEachAndSplitTheCRs)
{
    Fake_Description& d = descriptions[QStringLiteral("GSDML-A.xml")];
    // The duplicate API 0 is listed once, which gives NumerofApi 2 for slot 0.
    d.daps[0].point.Virtual_Submodule_APIs = {0, 0x3A00, 0};
    d.daps[0].point.Has_System_Defined_Submodules = true;
    d.modules[QStringLiteral("M2")] = {};
    d.submoduleList = true;
    // With a submodule list, S_P's API comes from the description (20000), while M2's own API list
    // is empty.
    d.submodules[QStringLiteral("S_P")] = 20000;
    const QString slots = QStringLiteral(
        "<Slot Module_ID=\"DAP\" SlotNumber=\"0\" ModuleIdentNumber=\"256\"><Subslots>"
        "<Subslot SubslotNumber=\"1\" Submodule_ID=\"SM1\" Submodule_IdentNumber=\"1\" Submodule_LenIN=\"0\" Submodule_LenOUT=\"0\" API=\"0\"/>"
        "<Subslot SubslotNumber=\"32768\" Submodule_ID=\"SM2\" Submodule_IdentNumber=\"2\" Submodule_LenIN=\"2\" Submodule_LenOUT=\"0\" API=\"14848\"/>"
        "</Subslots></Slot>"
        "<Slot Module_ID=\"M2\" SlotNumber=\"1\" ModuleIdentNumber=\"3\"><Subslots>"
        "<Subslot SubslotNumber=\"1\" Submodule_ID=\"S_P\" Submodule_IdentNumber=\"4\" Submodule_LenIN=\"0\" Submodule_LenOUT=\"1\" API=\"20000\"/>"
        "</Subslots></Slot>");
    const Compiled c = Compile(Network_Xml(Device_Xml(QStringLiteral("io1"), 1, slots)));

    const auto& esmb = c.tables.ESMB_Tables[0].Device_ESMB;
    ASSERT_EQ(esmb.size(), 2u);
    Bytes head0, subs0;
    subs0.BE16(1).BE32(1).BE16(0).BE16(1).BE16(0).U8(1).U8(1);
    subs0.BE16(0x8000).BE32(2).BE16(1).BE16(1).BE16(2).U8(1).U8(1);
    Bytes e0;
    // Slot 0 is repeated under each of its APIs with both subslots every time. 32768 is written
    // 0x8000, and each repeat is 14 + 14 + 14 = 42 bytes, which gives Len 84.
    for (const uint32_t api : {0u, 0x3A00u}) {
        e0.BE32(api).BE16(0).BE32(0x100).BE16(0).BE16(2);
        for (const uint8_t x : subs0.Vec()) e0.U8(x);
    }
    EXPECT_EQ(Hex(e0.Vec()), Hex(esmb[0].Data));
    EXPECT_EQ(esmb[0].NumerofApi, 2);
    EXPECT_EQ(esmb[0].Len, 84);
    Bytes e1;
    e1.BE32(20000).BE16(1).BE32(3).BE16(0).BE16(1).BE16(1).BE32(4).BE16(2).BE16(2).BE16(1).U8(1).U8(1);
    EXPECT_EQ(Hex(e1.Vec()), Hex(esmb[1].Data));

    const auto& crs = c.tables.IOCR_Tables[0].Device_IOCR;
    ASSERT_EQ(crs.size(), 2u);
    // Each CR is split by API: 0 carries subslot 1, 0x3A00 carries subslot 0x8000, and 20000
    // carries slot 1's subslot, so Num_Api is 3.
    EXPECT_EQ(crs[0].Num_Api, 3);
    Bytes in;
    in.BE32(0).BE16(1).BE16(0).BE16(1).BE16(0).BE16(0);
    in.BE32(0x3A00).BE16(1).BE16(0).BE16(0x8000).BE16(1).BE16(0);
    in.BE32(20000).BE16(0).BE16(1).BE16(1).BE16(1).BE16(4);
    EXPECT_EQ(Hex(in.Vec()), Hex(crs[0].Data));
    Bytes out;
    out.BE32(0).BE16(0).BE16(1).BE16(0).BE16(1).BE16(0);
    out.BE32(0x3A00).BE16(0).BE16(1).BE16(0).BE16(0x8000).BE16(1);
    out.BE32(20000).BE16(1).BE16(1).BE16(1).BE16(2).BE16(0);
    EXPECT_EQ(Hex(out.Vec()), Hex(crs[1].Data));
}

TEST_F(NetworkCompile, DeviceRecordFields)
{
    // The station name is stored trimmed. The IP address with spaces around and inside its parts
    // still reads as 192.168.1.254.
    QString dev = Device_Xml(QStringLiteral(" io-device.1 "), 1, Golden_Slot_Xml());
    dev.replace(QStringLiteral("NewSessionSPI=\"0\" ResetDataOnFail=\"0\""), QStringLiteral("NewSessionSPI=\"1\" ResetDataOnFail=\"1\""));
    dev.replace(QStringLiteral("IPAddress=\"10.0.0.1\""), QStringLiteral("IPAddress=\" 192.168. 1 .254 \""));
    dev.replace(QStringLiteral("ObjectUUID_LocalIndex=\"1\""), QStringLiteral("ObjectUUID_LocalIndex=\"$10\""));
    dev.replace(QStringLiteral("SendClock=\"32\""), QStringLiteral("SendClock=\"8\""));
    dev.replace(QStringLiteral("ReductionRadio=\"2\""), QStringLiteral("ReductionRadio=\"4\""));
    const Compiled c = Compile(Network_Xml(dev));
    const TPROFINET_Master_Rule& rule = c.tables.PROFINET_Rules[0];
    EXPECT_EQ(Hex(rule.IP_Address.data(), 4), "C0 A8 01 FE");
    EXPECT_EQ(Hex(rule.PROFINET_Device_Name.data(), 32), Hex(Bytes().Text("io-device.1", 32).Vec()));
    // ReductionRadio 4 in the high half and SendClock 8 in the low half.
    EXPECT_EQ(rule.Time_Poll, 4u * 65536u + 8u);
    // NewSessionSPI and ResetDataOnFail both set to 1 give Options 5.
    EXPECT_EQ(rule.Options, 5u);
    // "$10" is read as hexadecimal, giving 16.
    EXPECT_EQ(rule.LocalIndex, 16);
    EXPECT_EQ(c.tables.IOCR_Tables[0].Device_IOCR[0].SendClockFactor, 8);
    EXPECT_EQ(c.tables.IOCR_Tables[0].Device_IOCR[1].ReductionRate, 4);

    // An empty or non-numeric ObjectUUID_LocalIndex gives LocalIndex 1.
    for (const char* local : {"", "x"}) {
        QString d2 = Device_Xml(QStringLiteral("io1"), 1, Golden_Slot_Xml());
        d2.replace(QStringLiteral("ObjectUUID_LocalIndex=\"1\""), QStringLiteral("ObjectUUID_LocalIndex=\"%1\"").arg(QString::fromLatin1(local)));
        EXPECT_EQ(Compile(Network_Xml(d2)).tables.PROFINET_Rules[0].LocalIndex, 1) << local;
    }
}

TEST_F(NetworkCompile, UnsignedIdentifiersAreReadWhole)
{
    Fake_Description& d = descriptions[QStringLiteral("GSDML-A.xml")];
    // Every identifier here is above the signed 32-bit range, so any signed read would change it.
    d.daps[0].point.ModuleIdentNumber = 0xFFFFFFFF;
    d.modules[QStringLiteral("M1")] = {};
    const QString slots = Golden_Slot_Xml() + QStringLiteral(
        "<Slot Module_ID=\"M1\" SlotNumber=\"1\" ModuleIdentNumber=\"4294967295\"><Subslots>"
        "<Subslot SubslotNumber=\"1\" Submodule_ID=\"S\" Submodule_IdentNumber=\"4294967294\" Submodule_LenIN=\"0\" Submodule_LenOUT=\"0\" API=\"4294967293\"/>"
        "</Subslots></Slot>");
    const Compiled c = Compile(Network_Xml(Device_Xml(QStringLiteral("io1"), 1, slots)));
    const auto& esmb = c.tables.ESMB_Tables[0].Device_ESMB;
    ASSERT_EQ(esmb.size(), 2u);
    // Slot 0's ident comes from the description's access point, not from the file's 256, so bytes
    // 6 to 9 read FF FF FF FF.
    EXPECT_EQ(Hex(esmb[0].Data.data(), 10), "00 00 00 00 00 00 FF FF FF FF");
    EXPECT_EQ(Hex(esmb[1].Data.data(), 20),
              Hex(Bytes().BE32(0).BE16(1).BE32(0xFFFFFFFF).BE16(0).BE16(1).BE16(1).BE32(0xFFFFFFFE).Vec()));
    const auto& crs = c.tables.IOCR_Tables[0].Device_IOCR;
    EXPECT_EQ(crs[0].Num_Api, 2);
    // Bytes 14 to 17 of the input CR carry the second API, 4294967293.
    EXPECT_EQ(Hex(crs[0].Data.data() + 14, 4), "FF FF FF FD");
}

TEST_F(NetworkCompile, OffsetsRunOnAcrossDevices)
{
    descriptions[QStringLiteral("GSDML-A.xml")].modules[QStringLiteral("M1")] = {0};
    const Compiled c = Compile(Network_Xml(Device_Xml(QStringLiteral("a"), 1, Golden_Slot_Xml() + Kinds_Slot_Xml()) +
                                           Device_Xml(QStringLiteral("b"), 2, Golden_Slot_Xml())));
    // Device b's entries start at 12, the end of device a's bytes, and the totals are 12 + 1 = 13
    // each way.
    EXPECT_EQ(Show(c.tables.PROFINET_Rules[1].Pos_In_Arr), Show(Entries({{1, 12, 0}})));
    EXPECT_EQ(Show(c.tables.PROFINET_Rules[1].Pos_Out_Arr), Show(Entries({{1, 12, 0}})));
    EXPECT_EQ(c.block.Get_U32(116), 13u);
    EXPECT_EQ(c.block.Get_U32(120), 13u);
    // the CR frame offsets start again for each device
    EXPECT_EQ(Hex(c.tables.IOCR_Tables[1].Device_IOCR[0].Data), "00 00 00 00 00 01 00 00 00 01 00 00 00 00");
}

TEST_F(NetworkCompile, RecordsOfEveryDataType)
{
    const QString groups = QStringLiteral(
        "<Parameters>"
        "<ParamGroup Index=\"1\" Length=\"40\" DataConst=\"0xAA, 0xBB\" DataByteOffset=\"38\">"
        "<Param DataType=\"Unsigned8\" Value=\"\" DefaultValue=\" 7 \" ByteOffset=\"0\"/>"
        "<Param DataType=\"Integer16\" Value=\"-2\" ByteOffset=\"1\"/>"
        "<Param DataType=\"Unsigned32\" Value=\"0xDEADBEEF\" ByteOffset=\"3\"/>"
        "<Param DataType=\"Integer64\" Value=\"-1\" ByteOffset=\"7\"/>"
        "<Param DataType=\"Float32\" Value=\"1,5\" ByteOffset=\"15\"/>"
        "<Param DataType=\"Float64\" Value=\"-1.25\" ByteOffset=\"19\"/>"
        "<Param DataType=\"VisibleString\" Value=\"Hi\" ByteOffset=\"27\"/>"
        "<Param DataType=\"OctetString\" Value=\"1, 2 ,3\" ByteOffset=\"29\"/>"
        "<Param DataType=\"Bit\" Value=\"1\" ByteOffset=\"32\" BitOffset=\"7\"/>"
        "<Param DataType=\"BitArea\" Value=\"5\" ByteOffset=\"33\" BitOffset=\"1\" BitLength=\"3\"/>"
        "<Param DataType=\"Date\" Value=\"1\" ByteOffset=\"34\"/>"
        "<Param DataType=\"Unsigned8\" Value=\"\" DefaultValue=\"\" ByteOffset=\"nonsense\"/>"
        "<Param DataType=\"Boolean\" Value=\"1\" ByteOffset=\"39\"/>"
        "</ParamGroup>"
        "<ParamGroup Index=\"0x8000\" Length=\"0\"><Param DataType=\"Unsigned8\" Value=\"1\" ByteOffset=\"0\"/>"
        "<Param DataType=\"Unsigned32\" Value=\"\" DefaultValue=\"7\" ByteOffset=\"2\"/>"
        // nothing of it is sent, so nothing of it is placed: no offset is needed
        "<Param DataType=\"Bit\" Value=\"\" DefaultValue=\"1\"/></ParamGroup>"
        "</Parameters>");
    const QString slots = QStringLiteral(
        "<Slot Module_ID=\"DAP\" SlotNumber=\"0\" ModuleIdentNumber=\"256\"><Subslots>"
        "<Subslot SubslotNumber=\"1\" Submodule_ID=\"SM1\" Submodule_IdentNumber=\"1\" Submodule_LenIN=\"0\" Submodule_LenOUT=\"0\" API=\" 5 \" ParameterizationDisallowed=\"true\">%1</Subslot>"
        "</Subslots></Slot>"
        "<Slot Module_ID=\"\" SlotNumber=\"3\"><Subslots>"
        "<Subslot SubslotNumber=\"2\" Submodule_ID=\"\" API=\"x\"><Parameters><ParamGroup Index=\"2\" Length=\"1\"/></Parameters></Subslot>"
        "</Subslots></Slot>").arg(groups);
    const Compiled c = Compile(Network_Xml(Device_Xml(QStringLiteral("io1"), 1, slots)));
    const auto& records = c.tables.Wr_Data_Tables[0].Device_Data;
    ASSERT_EQ(records.size(), 3u);

    Bytes d;
    // U8 7 is the default " 7 " trimmed. -2 fills two bytes, and Integer64 -1 fills eight 0xFF.
    // "1,5" is read as 1.5, giving Float32 0x3FC00000. Float64 -1.25 is 0xBFF4000000000000.
    d.U8(7).BE16(0xFFFE).BE32(0xDEADBEEF).Fill(8, 0xFF).BE32(0x3FC00000).BE32(0xBFF40000).BE32(0);
    // "Hi" at 27 and 1,2,3 at 29. The Bit at bit 7 of byte 32 gives 0x80, and BitArea 5 shifted by
    // one bit gives 0x0A. The Date leaves 34 to 37 at zero. DataConst puts AA BB at 38, and the
    // Boolean then overwrites 39, so parameters are written after the constants.
    d.Raw({'H', 'i', 1, 2, 3, 0x80, 0x0A}).Fill(4, 0).Raw({0xAA, 0x01});
    ASSERT_EQ(d.Size(), 40u);
    EXPECT_EQ(Hex(d.Vec()), Hex(records[0].Data));
    EXPECT_EQ(records[0].Len, 40u);
    EXPECT_EQ(records[0].API, 5u);  // the record's API is read leniently after trimming
    EXPECT_EQ(records[0].Slot, 0);
    EXPECT_EQ(records[0].Subslot, 1);
    EXPECT_EQ(records[0].Index, 1);

    // A Length of 0 sends no data, even though parameters with offsets are listed under it.
    EXPECT_EQ(records[1].Len, 0u);
    EXPECT_TRUE(records[1].Data.empty());
    EXPECT_EQ(records[1].Index, 0x8000);

    // A slot with an empty Module_ID still sends its record. API "x" gives 0, and Length 1 with no
    // parameters sends one zero byte.
    EXPECT_EQ(records[2].API, 0u);
    EXPECT_EQ(records[2].Slot, 3);
    EXPECT_EQ(records[2].Subslot, 2);
    EXPECT_EQ(Hex(records[2].Data), "00");

    // a record of length 0 takes exactly 14 bytes
    EXPECT_EQ(records[2].Address - records[1].Address, 14u);
}

// from is replaced by to in Full_Device, and attribute must then appear in the failure message.
struct FailCase {
    const char* what;
    const char* from;
    const char* to;
    const char* attribute;
};

// Lets gtest name each instantiated case by its what text.
std::ostream& operator<<(std::ostream& os, const FailCase& c) { return os << c.what; }

class NetworkCompileFails : public NetworkCompile, public ::testing::WithParamInterface<FailCase> {};

// A device whose every required attribute is present; each case breaks one.
QString Full_Device()
{
    // Carries every attribute that the cases spoil, including Bit and BitArea parameters, whose
    // BitOffset and BitLength are required.
    const QString groups = QStringLiteral(
        "<Parameters><ParamGroup Index=\"1\" Length=\"4\" DataConst=\"1\" DataByteOffset=\"0\">"
        "<Param DataType=\"Unsigned8\" Value=\"1\" ByteOffset=\"1\"/>"
        "<Param DataType=\"Bit\" Value=\"1\" ByteOffset=\"2\" BitOffset=\"1\"/>"
        "<Param DataType=\"BitArea\" Value=\"1\" ByteOffset=\"3\" BitOffset=\"1\" BitLength=\"2\"/>"
        "</ParamGroup></Parameters>");
    QString slot = Golden_Slot_Xml();
    // Turns the golden slot's self-closing subslot into an open one, so the record can sit inside
    // it.
    slot.replace(QStringLiteral("/></Subslots>"), QStringLiteral(">") + groups + QStringLiteral("</Subslot></Subslots>"));
    return Device_Xml(QStringLiteral("io1"), 1, slot);
}

TEST_P(NetworkCompileFails, NamesTheDeviceAndTheAttribute)
{
    const FailCase& c = GetParam();
    QString dev = Full_Device();
    // A case whose search text is missing would otherwise compile the unchanged device.
    ASSERT_TRUE(dev.contains(QString::fromUtf8(c.from))) << c.from;
    dev.replace(QString::fromUtf8(c.from), QString::fromUtf8(c.to));
    const QString message = Failure(Network_Xml(dev));
    EXPECT_TRUE(message.contains(QStringLiteral("Device 0 (io1)"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.attribute))) << message.toStdString();
}

// A trailing space in SlotNumber is refused. Replacing "ParamGroup Index=\"1\"" with "ParamGroup"
// removes the Index. The address cases expect the bad text itself in the message, except the empty
// one, which expects "IPv4".
INSTANTIATE_TEST_SUITE_P(
    Required, NetworkCompileFails,
    ::testing::Values(
        FailCase{"SendClock absent", "SendClock=\"32\"", "", "SendClock"},
        FailCase{"ReductionRadio no number", "ReductionRadio=\"2\"", "ReductionRadio=\"two\"", "ReductionRadio"},
        FailCase{"API of a counted subslot", "API=\"0\"", "API=\"\"", "API"},
        FailCase{"SlotNumber", "SlotNumber=\"0\"", "SlotNumber=\"0 \"", "SlotNumber"},
        FailCase{"SubslotNumber", "SubslotNumber=\"1\"", "", "SubslotNumber"},
        FailCase{"group Length", "Length=\"4\"", "Length=\"four\"", "Length"},
        FailCase{"group Index", "ParamGroup Index=\"1\"", "ParamGroup", "Index"},
        FailCase{"DataByteOffset with constant bytes", "DataByteOffset=\"0\"", "", "DataByteOffset"},
        FailCase{"ByteOffset of a parameter with a value", "ByteOffset=\"1\"", "ByteOffset=\"1x\"", "ByteOffset"},
        FailCase{"BitOffset of a Bit", "ByteOffset=\"2\" BitOffset=\"1\"", "ByteOffset=\"2\"", "BitOffset"},
        FailCase{"BitLength of a BitArea", "BitLength=\"2\"", "BitLength=\"\"", "BitLength"},
        FailCase{"length no number", "Submodule_LenIN=\"0\"", "Submodule_LenIN=\"abc\"", "Submodule_LenIN"},
        FailCase{"negative length", "Submodule_LenOUT=\"0\"", "Submodule_LenOUT=\"-1\"", "Submodule_LenOUT"},
        FailCase{"length beyond 16 bits", "Submodule_LenIN=\"0\"", "Submodule_LenIN=\"70000\"", "Submodule_LenIN"},
        FailCase{"negative record length", "Length=\"4\"", "Length=\"-4\"", "Length"},
        FailCase{"record length beyond the image", "Length=\"4\"", "Length=\"2000000000\"", "Length"},
        FailCase{"address of three parts", "IPAddress=\"10.0.0.1\"", "IPAddress=\"10.0.1\"", "10.0.1"},
        FailCase{"address part above 255", "IPAddress=\"10.0.0.1\"", "IPAddress=\"10.0.0.256\"", "10.0.0.256"},
        FailCase{"address of words", "IPAddress=\"10.0.0.1\"", "IPAddress=\"plc.local\"", "plc.local"},
        FailCase{"empty address", "IPAddress=\"10.0.0.1\"", "IPAddress=\"\"", "IPv4"},
        FailCase{"text value beyond 8 bits", "DataType=\"Unsigned8\" Value=\"1\"", "DataType=\"VisibleString\" Value=\"\xE2\x82\xAC\"", "\xE2\x82\xAC"}));

// A failure names the slot and subslot by the numbers the file gives them (those the module
// window shows), not by their position: the access point's slot 0 holds subslots 1 and 32768, the
// module's slot 1 holds subslot 32769 written in hex; a slot whose number is none is named by its
// position, said as such.
TEST_F(NetworkCompile, AFailureNamesTheSlotAndSubslotByTheirNumbers)
{
    const QString sub = QStringLiteral(
        "<Subslot SubslotNumber=\"%1\" Submodule_ID=\"SM1\" Submodule_IdentNumber=\"1\" Submodule_LenIN=\"%2\" "
        "Submodule_LenOUT=\"0\" API=\"0\" Status=\"N\" Word_Pos=\"N\">%3</Subslot>");
    const QString record = QStringLiteral(
        "<Parameters><ParamGroup Index=\"1\" Length=\"2\"><Param DataType=\"Unsigned8\" Value=\"1\" ByteOffset=\"0\"/>"
        "<Param DataType=\"VisibleString\" Value=\"%1\" ByteOffset=\"1\" Length=\"1\"/></ParamGroup></Parameters>");
    // Subslot 1 of the access point is always valid. dapSecond adds its second subslot, and
    // moduleNumber and moduleSub build the module slot.
    const auto slots = [&](const QString& dapSecond, const QString& moduleNumber, const QString& moduleSub) {
        return QStringLiteral("<Slot Module_ID=\"DAP\" SlotNumber=\"0\" ModuleIdentNumber=\"256\"><Subslots>") +
               sub.arg("1", "0", "") + dapSecond + QStringLiteral("</Subslots></Slot><Slot Module_ID=\"M\" SlotNumber=\"") +
               moduleNumber + QStringLiteral("\" ModuleIdentNumber=\"2\"><Subslots>") + moduleSub +
               QStringLiteral("</Subslots></Slot>");
    };
    // 0x8001 is subslot 32769, and the hex case's message names it in decimal.
    const QString fine = sub.arg("0x8001", "0", "");
    const struct {
        const char* what;
        QString slotsXml;
        int text;
        QString place;
        QString last;  // the attribute, or the value quoted
    } cases[] = {
        {"a length in the access point's interface subslot", slots(sub.arg("32768", "abc", ""), "1", fine), 960,
         "Slot 0 / Subslot 32768", "Submodule_LenIN"},
        {"a length in a subslot numbered in hex", slots(sub.arg("32768", "0", ""), "1", sub.arg("0x8001", "-1", "")), 960,
         "Slot 1 / Subslot 32769", "Submodule_LenIN"},
        {"a parameter of a subslot's record",
         slots(sub.arg("32768", "0", record.arg(QString::fromUtf8("\xE2\x82\xAC"))), "1", fine), 964,
         "Slot 0 / Subslot 32768 / ParamGroup 1 / Param 2", QString::fromUtf8("\xE2\x82\xAC")},
        {"a slot without a number", slots(sub.arg("32768", "0", ""), "one", fine), 960, "Slot at position 2",
         "SlotNumber"},
        // Records are counted from 1, as the parameters below them are.
        {"a record's length in the subslot's second record",
         slots(sub.arg("32768", "0",
                       "<Parameters><ParamGroup Index=\"1\" Length=\"1\"/><ParamGroup Index=\"2\" Length=\"two\"/></Parameters>"),
               "1", fine),
         960, "Slot 0 / Subslot 32768 / ParamGroup 2", "Length"},
        {"a record's index in the subslot's first record",
         slots(sub.arg("32768", "0", "<Parameters><ParamGroup Index=\"\" Length=\"1\"/></Parameters>"), "1", fine), 960,
         "Slot 0 / Subslot 32768 / ParamGroup 1", "Index"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString message = Failure(Network_Xml(Device_Xml(QStringLiteral("io1"), 1, c.slotsXml)));
        // The expected message is text c.text filled with the device label, the place and the
        // attribute or quoted value.
        EXPECT_EQ(message, Fill_Text(texts[c.text], {QStringLiteral("0 (io1)"), c.place, c.last}));
    }
}

// A Float32 chosen so small that its nearest single is 0 stops the build, saying that it is too
// small and would reach the device as 0; the largest single as it is usually printed is built as
// that single; a number beyond every single is no value of the type (as before).
TEST_F(NetworkCompile, AFloat32TooSmallStopsTheBuildSayingSo)
{
    // 1e-46 is below the smallest single, so it rounds to 0 and is refused. ±3.4028235e38 is the
    // largest single printed short: 7F7FFFFF, with the sign bit set for the negative. 1e39 exceeds
    // every single.
    const struct {
        const char* value;
        int text;           // 0: built
        const char* bytes;  // the record's bytes when built
    } cases[] = {
        {"1e-46", 3946, ""},
        {"3.4028235e38", 0, "7F 7F FF FF"},
        {"-3.4028235e38", 0, "FF 7F FF FF"},
        {"1e39", 909, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const QString slots = QStringLiteral(
                                  "<Slot Module_ID=\"DAP\" SlotNumber=\"0\" ModuleIdentNumber=\"256\"/>"
                                  "<Slot Module_ID=\"M\" SlotNumber=\"4\" ModuleIdentNumber=\"1\"><Subslots>"
                                  "<Subslot SubslotNumber=\"2\" Submodule_ID=\"S\" Submodule_IdentNumber=\"1\" API=\"0\">"
                                  "<Parameters><ParamGroup Index=\"1\" Length=\"4\"><Param Name=\"Gain\" DataType=\"Float32\" "
                                  "Value=\"%1\" ByteOffset=\"0\"/></ParamGroup></Parameters></Subslot></Subslots></Slot>")
                                  .arg(QString::fromLatin1(c.value));
        const auto network = Network_Xml(Device_Xml(QStringLiteral("io1"), 1, slots));
        if (c.text == 0) {
            const Compiled built = Compile(network);
            ASSERT_EQ(built.tables.Wr_Data_Tables[0].Device_Data.size(), 1u);
            EXPECT_EQ(Hex(built.tables.Wr_Data_Tables[0].Device_Data[0].Data), c.bytes);
            continue;
        }
        EXPECT_EQ(Failure(network),
                  Fill_Text(texts[c.text], {QStringLiteral("0 (io1)"), "4", "2", "Gain", QString::fromLatin1(c.value), "Float32"}));
    }
}

// A value its data type cannot carry is never cut down to another one: the build stops and says
// which device, slot, subslot and parameter hold it.
TEST_F(NetworkCompile, AValueItsTypeCannotCarryStopsTheBuildNamingIt)
{
    const struct {
        const char* type;
        const char* value;
        const char* defaultValue;
    } cases[] = {
        {"Bit", "4", "1"},          // "Latch at 0/1 edge" = 4 in a one-bit field
        {"BitArea", "9", ""},       // 9 in three bits
        {"Unsigned8", "300", ""},
        {"Integer8", "-129", ""},
        {"Unsigned16", "12a", ""},
        {"OctetString", "1,300", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type + std::string(" ") + c.value + "/" + c.defaultValue);
        const QString groups = QStringLiteral(
                                   "<Parameters><ParamGroup Index=\"1\" Length=\"2\">"
                                   "<Param Value=\"%1\" Name=\"Latch at 0/1 edge\" DataType=\"%2\" DefaultValue=\"%3\""
                                   " ByteOffset=\"0\" BitOffset=\"0\" BitLength=\"3\"/>"
                                   "</ParamGroup></Parameters>")
                                   .arg(QString::fromUtf8(c.value), QString::fromUtf8(c.type), QString::fromUtf8(c.defaultValue));
        const QString slots = QStringLiteral(
                                  "<Slot Module_ID=\"DAP\" SlotNumber=\"0\" ModuleIdentNumber=\"256\"/>"
                                  "<Slot Module_ID=\"M\" SlotNumber=\"4\" ModuleIdentNumber=\"1\"><Subslots>"
                                  "<Subslot SubslotNumber=\"2\" Submodule_ID=\"S\" Submodule_IdentNumber=\"1\" API=\"0\">%1</Subslot>"
                                  "</Subslots></Slot>")
                                  .arg(groups);
        const QString message = Failure(Network_Xml(Device_Xml(QStringLiteral("io1"), 1, slots)));
        EXPECT_TRUE(message.contains(QStringLiteral("Device 0 (io1)"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("slot 4, subslot 2"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("\"Latch at 0/1 edge\""))) << message.toStdString();
    }
}

// A value the user chose that would not reach the device whole (its bytes, or its bits, placed by
// the description outside the record) stops the build naming the attribute, instead of a value
// cut short or left out; a field that just fits is written as chosen.
TEST_F(NetworkCompile, AValueOutsideItsRecordStopsTheBuildNamingTheAttribute)
{
    // Record length 4: a field reaching past byte 3 does not fit.
    const auto Record = [](const char* param) {
        const QString groups = QStringLiteral("<Parameters><ParamGroup Index=\"1\" Length=\"4\">%1</ParamGroup></Parameters>")
                                   .arg(QString::fromUtf8(param));
        return Network_Xml(Device_Xml(
            QStringLiteral("io1"), 1,
            QStringLiteral("<Slot Module_ID=\"DAP\" SlotNumber=\"0\" ModuleIdentNumber=\"256\"/>"
                           "<Slot Module_ID=\"M\" SlotNumber=\"4\" ModuleIdentNumber=\"1\"><Subslots>"
                           "<Subslot SubslotNumber=\"2\" Submodule_ID=\"S\" Submodule_IdentNumber=\"1\" API=\"0\">%1</Subslot>"
                           "</Subslots></Slot>")
                .arg(groups)));
    };
    // 914: no value of the type fits where the field is placed (the user can only clear it);
    // 3433: a shorter text or list, or a smaller number, would fit.
    const struct {
        const char* param;
        const char* attribute;  // the attribute and its text, as told
        int text;
    } refused[] = {
        {R"(<Param DataType="Unsigned32" Value="0x11223344" ByteOffset="2"/>)", "ByteOffset 2", 914},
        {R"(<Param DataType="Unsigned16" Value="1" ByteOffset="4"/>)", "ByteOffset 4", 914},
        {R"(<Param DataType="Unsigned8" Value="1" ByteOffset="-1"/>)", "ByteOffset -1", 914},
        {R"(<Param DataType="Float64" Value="1.5" ByteOffset="0"/>)", "ByteOffset 0", 914},
        {R"(<Param DataType="VisibleString" Value="abcde" Length="5" ByteOffset="0"/>)", "ByteOffset 0", 3433},
        {R"(<Param DataType="VisibleString" Value="ab" Length="5" ByteOffset="4"/>)", "ByteOffset 4", 914},
        {R"(<Param DataType="OctetString" Value="1,2,3" Length="3" ByteOffset="2"/>)", "ByteOffset 2", 3433},
        {R"(<Param DataType="Bit" Value="1" ByteOffset="0" BitOffset="8"/>)", "BitOffset 8", 914},
        {R"(<Param DataType="BitArea" Value="15" ByteOffset="0" BitOffset="6" BitLength="4"/>)", "BitLength 4", 3433},
        {R"(<Param DataType="BitArea" Value="3000000000" ByteOffset="0" BitOffset="0" BitLength="32"/>)", "BitLength 32", 3433},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.param);
        const QString message = Failure(Record(c.param));
        // Cuts the Value attribute's text out of the Param XML to compare it with the quoted
        // value.
        const QString value = QString::fromUtf8(c.param).section(QStringLiteral("Value=\""), 1).section(QLatin1Char('"'), 0, 0);
        // Named by the slot and subslot numbers that the module dialog shows.
        EXPECT_EQ(message, Fill_Text(texts[c.text], {QStringLiteral("0 (io1)"), QStringLiteral("4"), QStringLiteral("2"),
                                                     QString(), value, QString::fromUtf8(c.attribute), QStringLiteral("4")}));
    }
    // More bytes than the parameter's length would land on the next parameter: the value is named.
    const QString message = Failure(Record(R"(<Param Name="Pattern" DataType="OctetString" Value="1,2,3" Length="2" ByteOffset="0"/>)"));
    EXPECT_TRUE(message.contains(QStringLiteral("\"Pattern\" has the value \"1,2,3\""))) << message.toStdString();

    // A value whose bits all lie inside the byte is written whole; where the description's field
    // reaches past the byte, the field's other bits are not written, and that is told.
    const struct {
        const char* param;
        const char* bytes;
        std::vector<QString> pastByte = {};  // BitOffset, BitLength, then width, bits inside, value, bits beyond
    } written[] = {
        {R"(<Param DataType="Unsigned32" Value="0x11223344" ByteOffset="0"/>)", "11 22 33 44"},
        {R"(<Param DataType="OctetString" Value="1,2" Length="2" ByteOffset="2"/>)", "00 00 01 02"},
        {R"(<Param DataType="BitArea" Value="3" ByteOffset="3" BitOffset="6" BitLength="4"/>)", "00 00 00 C0",
         {"6", "4", "4", "2", "3", "2"}},
        // 0x1 in three bits from bit 6: bits 6 and 7 get 01, the third is the record's
        {R"(<Param DataType="BitArea" Value=" 0x1 " ByteOffset="1" BitOffset="6" BitLength="3"/>)", "00 40 00 00",
         {"6", "3", "3", "2", "1", "1"}},
        {R"(<Param DataType="BitArea" Value="0" ByteOffset="0" BitOffset="7" BitLength="2"/>)", "00 00 00 00",
         {"7", "2", "2", "1", "0", "1"}},
        {R"(<Param DataType="BitArea" Value="3" ByteOffset="0" BitOffset="6" BitLength="2"/>)", "C0 00 00 00"},
        {R"(<Param DataType="Bit" Value="1" ByteOffset="3" BitOffset="7"/>)", "00 00 00 80"},
    };
    for (const auto& c : written) {
        SCOPED_TRACE(c.param);
        const Compiled compiled = Compile(Record(c.param));
        ASSERT_EQ(compiled.tables.Wr_Data_Tables[0].Device_Data.size(), 1u);
        EXPECT_EQ(Hex(compiled.tables.Wr_Data_Tables[0].Device_Data[0].Data), c.bytes);
        QStringList told;
        if (!c.pastByte.empty()) {
            const QString value = QString::fromUtf8(c.param).section(QStringLiteral("Value=\""), 1).section(QLatin1Char('"'), 0, 0);
            const QString inByte = Fill_Text(texts[3492], {c.pastByte[2], c.pastByte[3], c.pastByte[4], c.pastByte[5]});
            // The value is quoted trimmed, so " 0x1 " appears as "0x1".
            told << Fill_Text(texts[3494], {QStringLiteral("0 (io1)"), QStringLiteral("4"), QStringLiteral("2"), QString(),
                                            value.trimmed(), c.pastByte[0], c.pastByte[1], inByte});
        }
        // Warnings are compared whole, so a field that fits must produce none.
        EXPECT_EQ(compiled.result.Warnings, told);
    }
}

// The description's own default (no value in the network file) that its record or its type
// cannot carry is not the user's to correct: the build goes on, writes what lies inside the
// record and nothing beyond it, and tells which device, slot, subslot and parameter, and what
// the device receives: the value it reads, part of the value, or nothing.
TEST_F(NetworkCompile, ADescriptionDefaultThatDoesNotFitIsBuiltAndTold)
{
    // The enumerators double as indices into texts for the part of the warning that says what the
    // device receives.
    enum Sent { Nothing = 3431, Part = 3432, As = 3430, Inside_Byte = 3492 };
    const struct {
        const char* param;
        const char* bytes;    // the 4-byte record afterwards (00 before)
        int text;             // 917: placed outside, 918: not carried by its type
        const char* detail;   // the attribute and its text, or the data type
        Sent sent;
        const char* received = "";  // for As: the value the device reads from its bytes
        std::vector<QString> insideByte = {};  // for Inside_Byte: width, bits inside, what they give, bits beyond
    } cases[] = {
        {R"(DataType="Unsigned8" DefaultValue="7" ByteOffset="4")", "00 00 00 00", 917, "ByteOffset 4", Nothing},
        {R"(DataType="Unsigned8" DefaultValue="7" ByteOffset="-1")", "00 00 00 00", 917, "ByteOffset -1", Nothing},
        {R"(DataType="Unsigned32" DefaultValue="0x11223344" ByteOffset="2")", "00 00 11 22", 917, "ByteOffset 2", Part},
        {R"(DataType="Float64" DefaultValue="1.5" ByteOffset="0")", "3F F8 00 00", 917, "ByteOffset 0", Part},
        {R"(DataType="VisibleString" DefaultValue="abcde" Length="5" ByteOffset="1")", "00 61 62 63", 917, "ByteOffset 1", Part},
        {R"(DataType="OctetString" DefaultValue="1,2,3" Length="3" ByteOffset="2")", "00 00 01 02", 917, "ByteOffset 2", Part},
        {R"(DataType="Bit" DefaultValue="1" ByteOffset="0" BitOffset="8")", "00 00 00 00", 917, "BitOffset 8", Nothing},
        // 300 = 0x12C: the byte holds 0x2C
        {R"(DataType="Unsigned8" DefaultValue="300" ByteOffset="1")", "00 2C 00 00", 918, "Unsigned8", As, "44"},
        // 200 = 0xC8, which a signed byte reads as -56
        {R"(DataType="Integer8" DefaultValue="200" ByteOffset="0")", "C8 00 00 00", 918, "Integer8", As, "-56"},
        {R"(DataType="Unsigned16" DefaultValue="12a" ByteOffset="0")", "00 00 00 00", 918, "Unsigned16", Nothing},
        // the low bits go into the field, none into the bits beside it (9 = 1001b: 001 in three bits)
        {R"(DataType="Bit" DefaultValue="2" ByteOffset="0" BitOffset="0")", "00 00 00 00", 918, "Bit", As, "0"},
        {R"(DataType="Bit" DefaultValue="3" ByteOffset="0" BitOffset="0")", "01 00 00 00", 918, "Bit", As, "1"},
        {R"(DataType="BitArea" DefaultValue="9" ByteOffset="2" BitOffset="1" BitLength="3")", "00 00 02 00", 918, "BitArea", As, "1"},
        // a field past its byte: 001 in three bits, of which bits 6 and 7 get 01 (the byte 40) and
        // the third is not written; with one bit inside, that bit gets the 1 (the byte 80)
        {R"(DataType="BitArea" DefaultValue="9" ByteOffset="2" BitOffset="6" BitLength="3")", "00 00 40 00", 918, "BitArea",
         Inside_Byte, "1", {"3", "2", "1", "1"}},
        {R"(DataType="BitArea" DefaultValue="9" ByteOffset="2" BitOffset="7" BitLength="3")", "00 00 80 00", 918, "BitArea",
         Inside_Byte, "1", {"3", "1", "1", "2"}},
        {R"(DataType="VisibleString" DefaultValue="€" ByteOffset="0")", "AC 00 00 00", 918, "VisibleString", As, "\"\xC2\xAC\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        const QString slots =
            QStringLiteral("<Slot Module_ID=\"DAP\" SlotNumber=\"0\" ModuleIdentNumber=\"256\"/>"
                           "<Slot Module_ID=\"M\" SlotNumber=\"4\" ModuleIdentNumber=\"1\"><Subslots>"
                           "<Subslot SubslotNumber=\"2\" Submodule_ID=\"S\" Submodule_IdentNumber=\"1\" API=\"0\">"
                           "<Parameters><ParamGroup Index=\"1\" Length=\"4\">"
                           "<Param Name=\"Speed &amp; ramp\" Value=\"\" %1/></ParamGroup></Parameters>"
                           "</Subslot></Subslots></Slot>")
                .arg(QString::fromUtf8(c.param));
        const Compiled compiled = Compile(Network_Xml(Device_Xml(QStringLiteral("io1"), 1, slots)));
        ASSERT_EQ(compiled.tables.Wr_Data_Tables[0].Device_Data.size(), 1u);
        EXPECT_EQ(Hex(compiled.tables.Wr_Data_Tables[0].Device_Data[0].Data), c.bytes);
        const QString param = QString::fromUtf8(c.param);
        const QString value = param.section(QStringLiteral("DefaultValue=\""), 1).section(QLatin1Char('"'), 0, 0);
        const QString detail = QString::fromUtf8(c.detail);
        const QString sent = c.sent == As            ? Fill_Text(texts[As], {QString::fromUtf8(c.received)})
                             : c.sent == Inside_Byte ? Fill_Text(texts[Inside_Byte], {c.insideByte[0], c.insideByte[1],
                                                                                      c.insideByte[2], c.insideByte[3]})
                                                     : texts[c.sent];
        // Text 917 takes the record length, 4, before the received part; 918 does not.
        const QString expected =
            c.text == 917 ? Fill_Text(texts[917], {QStringLiteral("0 (io1)"), QStringLiteral("4"), QStringLiteral("2"),
                                                   QStringLiteral("Speed & ramp"), value, detail, QStringLiteral("4"), sent})
                          : Fill_Text(texts[918], {QStringLiteral("0 (io1)"), QStringLiteral("4"), QStringLiteral("2"),
                                                   QStringLiteral("Speed & ramp"), value, detail, sent});
        EXPECT_EQ(compiled.result.Warnings, QStringList{expected});
    }
}

// A bit field that the description places past the end of its byte sends only its bits inside
// the byte. The same value sends the same bytes whether the user chose it or it is the
// description's default, and is told in the same words: how many bits are written and what
// they give. A default with bits beyond the byte is built with those inside it (a chosen one
// stops the build: a smaller value fits).
TEST_F(NetworkCompile, ABitFieldPastItsByteIsToldAlikeChosenOrByDefault)
{
    // Record length 2, with the field in byte 1, so only 8 - BitOffset of its bits lie inside the
    // byte.
    const auto Record = [](const QString& attributes) {
        return Network_Xml(Device_Xml(
            QStringLiteral("io1"), 1,
            QStringLiteral("<Slot Module_ID=\"DAP\" SlotNumber=\"0\" ModuleIdentNumber=\"256\"/>"
                           "<Slot Module_ID=\"M\" SlotNumber=\"4\" ModuleIdentNumber=\"1\"><Subslots>"
                           "<Subslot SubslotNumber=\"2\" Submodule_ID=\"S\" Submodule_IdentNumber=\"1\" API=\"0\">"
                           "<Parameters><ParamGroup Index=\"1\" Length=\"2\">"
                           "<Param Name=\"Mode\" DataType=\"BitArea\" ByteOffset=\"1\" %1/></ParamGroup></Parameters>"
                           "</Subslot></Subslots></Slot>")
                .arg(attributes)));
    };
    const struct {
        const char* value;
        int bitOffset, bitLength;
        const char* bytes;  // the record afterwards: the field's bits inside byte 1
        const char* gives;  // the value those bits give
        bool chosenFits;    // a chosen value is built (its bits all inside the byte)
    } cases[] = {
        {"1", 6, 3, "00 40", "1", true},   // 001: bits 6 and 7 get 01
        {"0", 6, 3, "00 00", "0", true},
        {"3", 6, 3, "00 C0", "3", true},
        {"5", 6, 3, "00 40", "1", false},  // 101: bits 6 and 7 get 01, the third 1 is not sent
        {"3", 7, 2, "00 80", "1", false},  // 11 from bit 7: one bit inside
        {"15", 6, 4, "00 C0", "3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const QString value = QString::fromLatin1(c.value);
        const QString place = QStringLiteral("BitOffset=\"%1\" BitLength=\"%2\"").arg(c.bitOffset).arg(c.bitLength);
        // For example, BitOffset 6 leaves 2 bits inside, and with BitLength 3 one bit lies beyond.
        const int inside = 8 - c.bitOffset;
        const QString told = Fill_Text(
            texts[3494], {QStringLiteral("0 (io1)"), QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("Mode"), value,
                          QString::number(c.bitOffset), QString::number(c.bitLength),
                          Fill_Text(texts[3492], {QString::number(c.bitLength), QString::number(inside),
                                                  QString::fromLatin1(c.gives), QString::number(c.bitLength - inside)})});
        const Compiled byDefault = Compile(Record(QStringLiteral("Value=\"\" DefaultValue=\"%1\" ").arg(value) + place));
        ASSERT_EQ(byDefault.tables.Wr_Data_Tables[0].Device_Data.size(), 1u);
        EXPECT_EQ(Hex(byDefault.tables.Wr_Data_Tables[0].Device_Data[0].Data), c.bytes);
        EXPECT_EQ(byDefault.result.Warnings, QStringList{told});
        // The chosen value with a default of 0, so any warning comes from the chosen value alone.
        const QByteArray chosenXml = Record(QStringLiteral("Value=\"%1\" DefaultValue=\"0\" ").arg(value) + place);
        if (!c.chosenFits) {
            // 3433 takes the record length, 2, as its last argument.
            EXPECT_EQ(Failure(chosenXml),
                      Fill_Text(texts[3433], {QStringLiteral("0 (io1)"), QStringLiteral("4"), QStringLiteral("2"),
                                              QStringLiteral("Mode"), value,
                                              QStringLiteral("BitLength %1").arg(c.bitLength), QStringLiteral("2")}));
            continue;
        }
        const Compiled chosen = Compile(chosenXml);
        ASSERT_EQ(chosen.tables.Wr_Data_Tables[0].Device_Data.size(), 1u);
        EXPECT_EQ(Hex(chosen.tables.Wr_Data_Tables[0].Device_Data[0].Data), c.bytes);
        EXPECT_EQ(chosen.result.Warnings, QStringList{told});
    }
}

TEST_F(NetworkCompile, ANameOfStationTheFieldCannotHoldStopsTheBuild)
{
    // 40 characters exceed the 32-byte field, and the name is quoted in the refusal.
    const QString forty = QStringLiteral("a").repeated(40);
    EXPECT_TRUE(Failure(Network_Xml(Device_Xml(forty, 1, Golden_Slot_Xml()))).contains(forty));
    // A character beyond 8 bits cannot be stored in the name field.
    EXPECT_FALSE(Failure(Network_Xml(Device_Xml(QStringLiteral("st\u0100"), 1, Golden_Slot_Xml()))).isEmpty());
    // A name of any length is quoted cut, saying so, in the device's label too.
    const QString endless = QStringLiteral("c").repeated(100000);
    const QString refused = Failure(Network_Xml(Device_Xml(endless, 1, Golden_Slot_Xml())));
    const QString cut = QStringLiteral("c").repeated(80) + QString::fromUtf8("\u2026 [cut here: the text has 100000 characters]");
    // The name is cut to 80 characters plus the note, both in the device label and in the quoted
    // value.
    EXPECT_EQ(refused, Fill_Text(texts[962], {QStringLiteral("0 (") + cut + QLatin1Char(')'), cut}));
    // 32 characters fill the field without a terminator
    const QString full = QStringLiteral("b").repeated(32);
    const Compiled c = Compile(Network_Xml(Device_Xml(full, 1, Golden_Slot_Xml())));
    EXPECT_EQ(Hex(c.tables.PROFINET_Rules[0].PROFINET_Device_Name.data(), 32), Hex(Bytes().Fill(32, 'b').Vec()));
}

TEST_F(NetworkCompile, MoreThanTenDevicesAreRefused)
{
    QString ten;
    for (int i = 0; i < 10; ++i) ten += Device_Xml(QStringLiteral("d%1").arg(i), i + 1, Golden_Slot_Xml());
    const Compiled c = Compile(Network_Xml(ten));
    EXPECT_EQ(c.result.Devices_Compiled, 10);
    // The tenth device takes slot 9, with host byte 10.
    EXPECT_EQ(c.tables.PROFINET_Rules[9].IP_Address[3], 10);
    const QString eleven = ten + Device_Xml(QStringLiteral("d10"), 11, Golden_Slot_Xml());
    // The eleventh device stops the build, and the message names the limit of 10.
    EXPECT_TRUE(Failure(Network_Xml(eleven)).contains(QStringLiteral("10")));
}

TEST_F(NetworkCompile, RecordsBeyondTheImageAreRefusedBeforeTheyAreBuilt)
{
    QString groups;
    for (int i = 0; i < 3; ++i) groups += QStringLiteral("<ParamGroup Index=\"%1\" Length=\"100000\"/>").arg(i);
    QString slot = Golden_Slot_Xml();
    slot.replace(QStringLiteral("/></Subslots>"),
                 QStringLiteral("><Parameters>") + groups + QStringLiteral("</Parameters></Subslot></Subslots>"));
    // Three records of 100000 bytes each, 300000 in total, exceed 262144, and the message names
    // that size.
    EXPECT_TRUE(Failure(Network_Xml(Device_Xml(QStringLiteral("io1"), 1, slot))).contains(QStringLiteral("262144")));
}

TEST_F(NetworkCompile, DescriptionNamesOutsideTheGSDMLFolderAreLeftOut)
{
    descriptions[QStringLiteral("../GSDML-A.xml")] = Simple_Description();
    // A name leading out of the folder is left out even though a fake is registered under it, and
    // an empty name is left out too.
    const Compiled c = Compile(Network_Xml(Device_Xml(QStringLiteral("a"), 1, Golden_Slot_Xml(), QStringLiteral("../GSDML-A.xml")) +
                                           Device_Xml(QStringLiteral("b"), 2, Golden_Slot_Xml(), QString()) +
                                           Device_Xml(QStringLiteral("c"), 3, Golden_Slot_Xml())));
    EXPECT_EQ(c.result.Devices_Compiled, 1);
    EXPECT_EQ(c.result.Left_Out, (QStringList{QStringLiteral("0 (a)"), QStringLiteral("1 (b)")}));
    // Device c keeps slot 2 even though slots 0 and 1 are empty.
    EXPECT_EQ(c.tables.PROFINET_Rules[2].IP_Address[3], 3);
}

TEST_F(NetworkCompile, AccessPointNotFoundLeavesOnlyItsSlotOut)
{
    descriptions[QStringLiteral("GSDML-A.xml")].modules[QStringLiteral("M1")] = {0};
    QString dev = Device_Xml(QStringLiteral("io1"), 1, Golden_Slot_Xml() + Kinds_Slot_Xml());
    // The fake's access point has an empty category, so "Other" matches no entry: slot 0 gets no
    // frame and only the module slot is described.
    dev.replace(QStringLiteral("DeviceCategoryRef=\"\""), QStringLiteral("DeviceCategoryRef=\"Other\""));
    const Compiled c = Compile(Network_Xml(dev));
    ASSERT_EQ(c.tables.ESMB_Tables[0].Device_ESMB.size(), 1u);
    // Bytes 0 to 5: API 0 and slot 1, so the remaining frame is the module slot's.
    EXPECT_EQ(Hex(c.tables.ESMB_Tables[0].Device_ESMB[0].Data.data(), 6), "00 00 00 00 00 01");
    EXPECT_EQ(c.tables.PROFINET_Rules[0].Pos_In_Arr.size(), 4u);  // positions do not depend on it
}

TEST_F(NetworkCompile, EachDescriptionIsOpenedOncePerBuild)
{
    // B opens; C is a file that does not decode: neither is opened twice in one build.
    descriptions[QStringLiteral("GSDML-B.xml")] = Simple_Description();
    Touch(QStringLiteral("GSDML-B.xml"));
    // C exists as a file but has no fake, so the opener returns null and devices d and f are left
    // out.
    Touch(QStringLiteral("GSDML-C.xml"));
    const auto dev = [](const char* station, int host, const char* file) {
        return Device_Xml(QString::fromLatin1(station), host, Golden_Slot_Xml(), QString::fromLatin1(file));
    };
    const QByteArray xml = Network_Xml(dev("a", 1, "GSDML-A.xml") + dev("b", 2, "GSDML-B.xml") + dev("c", 3, "GSDML-A.xml") +
                                       dev("d", 4, "GSDML-C.xml") + dev("e", 5, "GSDML-A.xml") + dev("f", 6, "GSDML-C.xml"));
    const Compiled c = Compile(xml);
    EXPECT_EQ(c.result.Devices_Compiled, 4);
    EXPECT_EQ(c.result.Left_Out, (QStringList{QStringLiteral("3 (d)"), QStringLiteral("5 (f)")}));
    // The compiled devices keep their own slots, 0, 1, 2 and 4, each holding host byte slot + 1.
    for (int slot : {0, 1, 2, 4}) EXPECT_EQ(c.tables.PROFINET_Rules[size_t(slot)].IP_Address[3], slot + 1) << slot;
    const std::map<QString, int> once{
        {QStringLiteral("GSDML-A.xml"), 1}, {QStringLiteral("GSDML-B.xml"), 1}, {QStringLiteral("GSDML-C.xml"), 1}};
    // Each file is opened once, even C, whose failure is remembered for device f.
    EXPECT_EQ(opens, once);
    // The next build reads the files again: a description changed in between is not missed.
    Compile(xml);
    EXPECT_EQ(opens[QStringLiteral("GSDML-A.xml")], 2);
    EXPECT_EQ(opens[QStringLiteral("GSDML-C.xml")], 2);
}

}  // namespace
