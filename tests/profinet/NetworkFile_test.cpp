#include "profinet/PROFINET_Network_File.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A network written by hand the way the file lays it out: one device with the access point's
// slot (one subslot with one record of two parameters) and one empty slot. The access point's
// ID comes last, after every attribute that files of earlier versions carry.
const char kOneDevice[] =
    "<PROFINET_Master_Network><Network>"
    "<Device GSDML_FileName=\"GSDML-V2.4-Test-Dev-20240101.xml\" NameOfStation=\"io-dev\" DeviceName=\"Dev A\""
    " DeviceNameID=\"IDT_DAP\" DeviceCategoryRef=\"\" IPAddress=\"192.168.0.7\" NewSessionSPI=\"1\""
    " ResetDataOnFail=\"0\" UpdateTime=\"3\" SendClock=\"32\" ReductionRadio=\"8\" AnswerTime=\"0\""
    " ObjectUUID_LocalIndex=\"1\" DeviceAccessPointID=\"DAP1\">"
    "<Slots>"
    "<Slot Module_ID=\"DAP1\" ModuleIdentNumber=\"0\" SlotNumber=\"0\"><Subslots>"
    "<Subslot SubslotNumber=\"1\" Submodule_ID=\"VS1\" Submodule_IdentNumber=\"4294967295\" Submodule_LenIN=\"2\""
    " Submodule_LenOUT=\"0\" API=\"4294967294\" ParameterizationDisallowed=\"false\" StartAddIn=\"0\" QuantityIn=\"0\""
    " StartAddOut=\"0\" QuantityOut=\"0\" Status=\"Y\" Word_Pos=\"N\" Mnemonic=\"a&amp;b &lt;c> &quot;q&quot;\">"
    "<Parameters><ParamGroup GroupName=\"Rec\" Index=\"100\" DataConst=\"0x01,0x00\" DataByteOffset=\"0\" Length=\"2\">"
    "<Param Value=\"\" Mnemonic=\"m1\" ByteOffset=\"0\" BitOffset=\"0\" BitLength=\"0\" Name=\"P1\" Length=\"0\""
    " DataType=\"Unsigned8\" DefaultValue=\"1\"/>"
    "<Param Value=\"5\" Mnemonic=\"\" ByteOffset=\"1\" BitOffset=\"3\" BitLength=\"2\" Name=\"P2\" Length=\"0\""
    " DataType=\"BitArea\" DefaultValue=\"0\"/>"
    "</ParamGroup></Parameters></Subslot>"
    "</Subslots></Slot>"
    "<Slot Module_ID=\"\" ModuleIdentNumber=\"0\" SlotNumber=\"1\"/>"
    "</Slots></Device>"
    "</Network></PROFINET_Master_Network><!--SW_VERSION = 1.108-->";

TNetFile Expected_One_Device()
{
    TNetFile_Param p1{"", "m1", "0", "0", "0", "P1", "0", "Unsigned8", "1"};
    TNetFile_Param p2{"5", "", "1", "3", "2", "P2", "0", "BitArea", "0"};
    TNetFile_ParamGroup group{"Rec", "100", "0x01,0x00", "0", "2", {p1, p2}};
    TNetFile_Subslot subslot{"1", "VS1", "4294967295", "2", "0", "4294967294", "false", "0", "0", "0", "0",
                             "Y", "N", "a&b <c> \"q\"", std::vector<TNetFile_ParamGroup>{group}};
    TNetFile_Slot dap{"DAP1", "0", "0", std::vector<TNetFile_Subslot>{subslot}};
    TNetFile_Slot empty{"", "0", "1", std::nullopt};
    TNetFile_Device device{"GSDML-V2.4-Test-Dev-20240101.xml", "io-dev", "Dev A", "IDT_DAP", "", "192.168.0.7",
                           "1", "0", "3", "32", "8", "0", "1", "DAP1", std::vector<TNetFile_Slot>{dap, empty}};
    return TNetFile{{device}};
}

}  // namespace

TEST(NetworkFile, ReadsEveryLevelAndAttribute)
{
    const TNetFile_Read read = Parse_Network_File(QByteArray(kOneDevice));
    ASSERT_EQ(read.status, NetFileStatus::Ok);
    EXPECT_EQ(read.file, Expected_One_Device());
}

TEST(NetworkFile, WritesTheLayoutByteForByte)
{
    EXPECT_EQ(Network_File_Bytes(Expected_One_Device(), "1.108").toStdString(), std::string(kOneDevice));
}

TEST(NetworkFile, EmptyNetworkIsRootCommentAndEmptyNetwork)
{
    EXPECT_EQ(Network_File_Bytes(TNetFile{}, "1.108").toStdString(),
              "<PROFINET_Master_Network><Network/></PROFINET_Master_Network><!--SW_VERSION = 1.108-->");
}

TEST(NetworkFile, ChildrenTakenByPositionWhateverTheirNames)
{
    // A comment, a declaration and a foreign element before the root change nothing; children of
    // Network and Slots are taken by position; comments are not children.
    const QByteArray xml =
        "<?xml version=\"1.0\"?><!--x--><Other/><PROFINET_Master_Network><Network>"
        "<Device DeviceName=\"A\"/><!--note--><Thing DeviceName=\"B\"><Slots><Slot SlotNumber=\"0\"/>"
        "<Foo SlotNumber=\"7\"/></Slots></Thing>"
        "</Network></PROFINET_Master_Network>";
    const TNetFile_Read read = Parse_Network_File(xml);
    ASSERT_EQ(read.status, NetFileStatus::Ok);
    ASSERT_EQ(read.file.Devices.size(), 2u);
    EXPECT_EQ(read.file.Devices[0].DeviceName, "A");
    EXPECT_FALSE(read.file.Devices[0].Slots.has_value());
    EXPECT_EQ(read.file.Devices[0].GSDML_FileName, "");  // absent reads as empty
    EXPECT_EQ(read.file.Devices[1].DeviceName, "B");
    ASSERT_TRUE(read.file.Devices[1].Slots.has_value());
    ASSERT_EQ(read.file.Devices[1].Slots->size(), 2u);
    EXPECT_EQ((*read.file.Devices[1].Slots)[1].SlotNumber, "7");
}

TEST(NetworkFile, EmptyContainerIsPresentButEmpty)
{
    const TNetFile_Read read = Parse_Network_File(
        "<PROFINET_Master_Network><Network><Device><Slots/></Device></Network></PROFINET_Master_Network>");
    ASSERT_EQ(read.status, NetFileStatus::Ok);
    ASSERT_TRUE(read.file.Devices[0].Slots.has_value());
    EXPECT_TRUE(read.file.Devices[0].Slots->empty());
}

TEST(NetworkFile, StatusTellsMissingMalformedAndNoNetwork)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(Read_Network_File(dir.filePath("none.xml")).status, NetFileStatus::Missing);

    const struct {
        const char* bytes;
        NetFileStatus status;
        QString firstWindows1252 = {};  // the text read as Windows-1252 and told
    } cases[] = {
        {"<PROFINET_Master_Network><Network>", NetFileStatus::Malformed},
        {"", NetFileStatus::Malformed},
        {"<Other><Network/></Other>", NetFileStatus::No_Network},
        {"<PROFINET_Master_Network><Net/></PROFINET_Master_Network>", NetFileStatus::No_Network},
        {"<PROFINET_Master_Network><Network/></PROFINET_Master_Network>", NetFileStatus::Ok},
        // Saved in Latin-1 by another tool: read as Windows-1252 (as UTF-8 its texts would turn
        // into U+FFFD), and named for the warning.
        {"<PROFINET_Master_Network><Network Note=\"K\xfc" "che\"/></PROFINET_Master_Network>", NetFileStatus::Ok,
         QStringLiteral("K\u00fcche")},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<PROFINET_Master_Network><Network Note=\"K\xfc"
         "che\"/></PROFINET_Master_Network>",
         NetFileStatus::Ok},
        // Windows-1252 (ANSI) named is read; an encoding the program does not read is refused.
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><PROFINET_Master_Network><Network Note=\"\x80\"/>"
         "</PROFINET_Master_Network>",
         NetFileStatus::Ok},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><PROFINET_Master_Network><Network Note=\"\xa4\"/>"
         "</PROFINET_Master_Network>",
         NetFileStatus::Malformed},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath("net.xml");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        const TNetFile_Read read = Read_Network_File(path);
        EXPECT_EQ(read.status, c.status) << c.bytes;
        EXPECT_EQ(read.firstWindows1252, c.firstWindows1252) << c.bytes;
        EXPECT_TRUE(read.file.Devices.empty());
        if (c.status == NetFileStatus::Malformed) {
            EXPECT_FALSE(read.message.isEmpty());
        }
    }
}

TEST(NetworkFile, TextsSurviveWriteAndRead)
{
    // Markup characters, line breaks, tabs and non-Latin text in a user's mnemonic and names.
    TNetFile file = Expected_One_Device();
    TNetFile_Device& d = file.Devices[0];
    d.NameOfStation = QString::fromUtf8("st\xC3\xA4tion-1");
    d.DeviceName = QString::fromUtf8("Ger\xC3\xA4t \xE2\x82\xAC <x> & 'y'");
    (*(*d.Slots)[0].Subslots)[0].Mnemonic = "line1\nline2\tend\r";
    QTemporaryDir dir;
    const QString path = dir.filePath("PROFINET_Master_Network.xml");
    QString error;
    ASSERT_TRUE(Write_Network_File(path, file, "1.108", &error)) << error.toStdString();
    const TNetFile_Read read = Read_Network_File(path);
    ASSERT_EQ(read.status, NetFileStatus::Ok);
    EXPECT_EQ(read.file, file);
}

TEST(NetworkFile, WriteFailureIsReportedAndLeavesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("no-such-folder/PROFINET_Master_Network.xml");
    QString error;
    EXPECT_FALSE(Write_Network_File(path, TNetFile{}, "1.108", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

// A file with many elements beside those read, the read names coming last: every one is told
// (each element of another name, each second of a read name). That finding them takes one pass,
// not one look back over the element's children for each of them, bench_network_wide shows.
TEST(NetworkFile, WideFilesAreToldWholeInOnePass)
{
    constexpr int kEach = 2000;
    const QByteArray subslot = "<Network><Device><Slots><Slot><Subslots><Subslot>";
    const QByteArray subslotEnd = "</Subslot></Subslots></Slot></Slots></Device></Network>";
    const struct {
        const char* name;
        QByteArray head, other, read, tail;
    } cases[] = {
        {"beside the network", {}, "<Backup/>", "<Network/>", {}},
        {"inside a subslot", subslot, "<Note/>", "<Parameters/>", subslotEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = "<PROFINET_Master_Network>" + c.head + c.other.repeated(kEach) + c.read.repeated(kEach) +
                                c.tail + "</PROFINET_Master_Network>";
        const TNetFile_Read read = Parse_Network_File(file);
        ASSERT_EQ(read.status, NetFileStatus::Ok);
        // Every other element, and every read one but its first.
        EXPECT_EQ(read.unread.count, 2 * kEach - 1);
        ASSERT_FALSE(read.unread.parts.empty());
        EXPECT_EQ(read.unread.parts.front().kind, XmlUnreadPart::Kind::Element);
    }
}

// The writer checks each value as it writes it: the first one XML cannot hold, in the order the
// file is written, is named by its device and its place below it; a file it can hold all of is
// written as before, letters beyond ASCII as UTF-8.
TEST(NetworkFile, TheFirstValueXmlCannotHoldIsNamedByItsPlace)
{
    struct Row {
        const char* name;
        void (*damage)(TNetFile&);
        int device;
        const char* place;
        const char* attribute;
        char32_t character;
    };
    static const auto subslot = [](TNetFile& f, size_t d) -> TNetFile_Subslot& {
        return f.Devices[d].Slots->at(0).Subslots->at(0);
    };
    const Row rows[] = {
        {"the name of station", [](TNetFile& f) { f.Devices[0].NameOfStation = QStringLiteral("io\x01" "dev"); }, 0,
         "NameOfStation", "NameOfStation", 0x1},
        {"the last attribute of the device, before a fault in its slot",
         [](TNetFile& f) {
             f.Devices[1].DeviceAccessPointID += QChar(0xFFFF);
             f.Devices[1].Slots->at(1).Module_ID = QStringLiteral("M\x02");
         },
         1, "DeviceAccessPointID", "DeviceAccessPointID", 0xFFFF},
        {"an empty slot's module", [](TNetFile& f) { f.Devices[1].Slots->at(1).Module_ID = QString(QChar(0xFFFE)); }, 1,
         "Slot 1/Module_ID", "Module_ID", 0xFFFE},
        {"a subslot's mnemonic", [](TNetFile& f) { subslot(f, 0).Mnemonic += QChar(0x1F); }, 0,
         "Slot 0/Subslot 1/Mnemonic", "Mnemonic", 0x1F},
        {"a record's default image", [](TNetFile& f) { subslot(f, 1).Parameters->at(0).DataConst = QString(QChar(0x0)); }, 1,
         "Slot 0/Subslot 1/ParamGroup 100/DataConst", "DataConst", 0x0},
        {"the second parameter's mnemonic, half of a pair",
         [](TNetFile& f) { subslot(f, 0).Parameters->at(0).Params[1].Mnemonic = QStringLiteral("a") + QChar(0xD83D); }, 0,
         "Slot 0/Subslot 1/ParamGroup 100/Param P2/Mnemonic", "Mnemonic", 0xD83D},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TNetFile file = Expected_One_Device();
        file.Devices.push_back(file.Devices[0]);
        r.damage(file);
        std::optional<TNetFile_Unstorable> unstorable;
        Network_File_Bytes(file, "1.108", &unstorable);
        ASSERT_TRUE(unstorable.has_value());
        EXPECT_EQ(unstorable->device, r.device);
        EXPECT_EQ(unstorable->place, QString::fromLatin1(r.place));
        EXPECT_EQ(unstorable->attribute, QString::fromLatin1(r.attribute));
        EXPECT_EQ(unstorable->character, r.character);
    }

    // Held whole: nothing named, and the bytes are the layout's, the letters in UTF-8.
    TNetFile file = Expected_One_Device();
    file.Devices[0].Slots->at(0).Subslots->at(0).Mnemonic = QStringLiteral("K\u00fchler \u20ac") + QChar(0xD83D) + QChar(0xDE00);
    std::optional<TNetFile_Unstorable> unstorable = TNetFile_Unstorable{};
    const QByteArray bytes = Network_File_Bytes(file, "1.108", &unstorable);
    EXPECT_FALSE(unstorable.has_value());
    std::string expected(kOneDevice);
    const std::string mnemonic = "Mnemonic=\"a&amp;b &lt;c> &quot;q&quot;\"";
    expected.replace(expected.find(mnemonic), mnemonic.size(), "Mnemonic=\"K\xC3\xBChler \xE2\x82\xAC\xF0\x9F\x98\x80\"");
    EXPECT_EQ(bytes.toStdString(), expected);
}
