// Decoding whole descriptions: real samples, our realistic description against its golden dump,
// the failure paths of Decode_GSDML, text encodings and the effect of missing or broken parts.

#include "GSDML_TestDoc.h"
#include "profinet/GSDML_Dump.h"
#include "profinet/PROFINET_Catalog.h"
#include "profinet/PROFINET_Device_Builder.h"
#include "support/Samples.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace gsdml_test;

namespace {

// Reads the whole file into memory. A file that cannot be opened gives an empty array, so callers
// detect a missing file with isEmpty, as the golden dump check and the catalog rows do.
QByteArray Read_All(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Each sample is decoded from its folder, passed with a trailing '/' and separate from the file
// name. A success must also leave status Ok and an empty message, and must store the file name
// exactly as it was given.
TEST(GSDMLDecode, EveryPublicSampleDecodes)
{
    const QDir dir(Samples_Gsdml_Folder());
    const QStringList files = Sample_Gsdml_Files();
    REQUIRE_SAMPLES(!files.isEmpty(), Samples_Gsdml_Folder().toStdString());
    for (const QString& name : files) {
        TGSDML g;
        ASSERT_TRUE(g.Decode_GSDML(dir.path() + QLatin1Char('/'), name)) << name.toStdString() << ": "
                                                                         << g.Decode_Message().toStdString();
        EXPECT_EQ(g.Decode_Status(), GSDMLDecodeStatus::Ok);
        EXPECT_TRUE(g.Decode_Message().isEmpty());
        EXPECT_EQ(g.FGSDML_FileName, name);
        const TApplicationProcess& ap = Process_Of(g);
        // The access point list and the text list must both exist before the loop below
        // dereferences them; a failed ASSERT ends this test at the first sample that lacks either.
        ASSERT_TRUE(ap.DeviceAccessPointList);
        ASSERT_FALSE(ap.DeviceAccessPointList->DevAccPointItemList.empty()) << name.toStdString();
        ASSERT_TRUE(ap.ExternalTextList);
        // Every access point is found again as the network model and the image look it up: the
        // one the user chose, by its ID, also where another access point has the same name.
        for (const TDeviceAccessPointItem& d : ap.DeviceAccessPointList->DevAccPointItemList) {
            const std::string nameText = g.GetString_ExternalTextList(d.ModuleInfo.FName);
            const std::string category = g.GetString_ExternalTextList(d.ModuleInfo.FCategoryRef);
            // Find_Access_Point gets the raw text ids and the resolved name and category texts.
            // The FID check then proves that the item returned is this one and not another with
            // the same name.
            const TDeviceAccessPointItem* found = Find_Access_Point(g, d.FID, d.ModuleInfo.FName, nameText, category);
            ASSERT_NE(found, nullptr) << d.FID;
            EXPECT_EQ(found->FID, d.FID);
        }
        EXPECT_FALSE(g.ProfileBody.DeviceIdentity.FVendorName.empty()) << name.toStdString();
    }
}

// The ISO-8859-1 sample holds a degree sign and umlauts: they must arrive as UTF-8.
TEST(GSDMLDecode, SampleInIso88591KeepsItsCharacters)
{
    const QString dir = Samples_Gsdml_Folder() + QLatin1Char('/');
    const QString name = QStringLiteral("GSDML-V2.43-SIEMENS-SIMOCODEproVPN-20220817.xml");
    // The ISO-8859-1 sample is an optional file; the check on its existence runs before anything
    // reads it.
    REQUIRE_SAMPLES(QFile::exists(dir + name), name.toStdString());
    const QByteArray raw = Read_All(dir + name);
    // Makes sure the raw file really holds high single-byte characters. Without them, the UTF-8
    // check below would pass even if no conversion had happened.
    ASSERT_TRUE(raw.contains('\xB0') || raw.contains('\xE4') || raw.contains('\xFC'));
    TGSDML g;
    ASSERT_TRUE(g.Decode_GSDML(dir, name));
    bool sawUmlaut = false;
    const TExternalTextList& texts = *Process_Of(g).ExternalTextList;
    // Collects the primary language and every further language as pointers, so that one loop
    // checks the text values of all of them.
    std::vector<const std::vector<TTextItem>*> lists{&texts.PrimaryLanguage.TextList};
    for (const TLanguage& l : texts.LanguageList) lists.push_back(&l.TextList);
    for (const auto* list : lists)
        for (const TTextItem& t : *list) {
            const QByteArray utf8 = QByteArray::fromStdString(t.FValue);
            // Decoding invalid UTF-8 into a QString replaces the bad sequences. Encoding the
            // result again then gives bytes that differ from the stored ones, so equality proves
            // the value was valid UTF-8.
            EXPECT_EQ(QString::fromUtf8(utf8).toUtf8(), utf8) << "not valid UTF-8: " << t.FTextId;
            // The searched bytes are the UTF-8 form of the umlaut word. Finding them anywhere
            // shows that at least one text came through converted rather than dropped.
            sawUmlaut |= t.FValue.find("Steuerger\xC3\xA4te") != std::string::npos;
        }
    EXPECT_TRUE(sawUmlaut);
}

TEST(GSDMLDecode, RealisticDescriptionMatchesItsGoldenDump)
{
    TGSDML g;
    ASSERT_TRUE(g.Decode_GSDML(QStringLiteral(MARVANE_FIXTURES "/gsdml/"),
                               QStringLiteral("GSDML-V2.4-Nordwerk-NW200-20240101.xml")))
        << g.Decode_Message().toStdString();
    // The dump renders the decoded tree as text; the whole tree is compared with the stored golden
    // file in one go.
    const std::string dump = Dump_GSDML(g);
    const QString goldenPath = Fixture("GSDML-V2.4-Nordwerk-NW200-20240101.dump");
    // With the variable set, the golden file is first rewritten from the current dump. The
    // comparison below then matches the dump with itself, so the new golden file must be checked
    // by hand.
    if (qEnvironmentVariableIsSet("MARVANE_UPDATE_GOLDEN")) {
        QFile out(goldenPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Opening the file WriteOnly truncates it, so the new dump replaces the old one completely
        // and leaves no stale tail.
        out.write(dump.data(), qint64(dump.size()));
    }
    const QByteArray golden = Read_All(goldenPath);
    // A missing golden file is reported here by name, instead of as a long mismatch against an
    // empty string.
    ASSERT_FALSE(golden.isEmpty()) << "golden file missing: " << goldenPath.toStdString();
    EXPECT_EQ(dump, golden.toStdString());
}

// Values of the realistic description checked one by one, apart from the golden dump.
TEST(GSDMLDecode, RealisticDescriptionKeyValues)
{
    TGSDML g;
    // The folder is given here without a trailing separator; the next check shows FGSDML_Path
    // keeps it exactly as passed.
    ASSERT_TRUE(g.Decode_GSDML(QStringLiteral(MARVANE_FIXTURES "/gsdml"), QStringLiteral("GSDML-V2.4-Nordwerk-NW200-20240101.xml")));
    EXPECT_EQ(g.FGSDML_Path, QStringLiteral(MARVANE_FIXTURES "/gsdml"));
    EXPECT_EQ(g.ProfileHeader.FProfileIdentification, "PROFINET Device Profile");
    EXPECT_EQ(g.ProfileHeader.ISO15745Reference.FISO15745Technology, "GSDML");
    const TDeviceIdentity& id = g.ProfileBody.DeviceIdentity;
    EXPECT_EQ(id.FVendorID, 0x0A5C);
    EXPECT_EQ(id.FDeviceID, 0x0102);
    // Vendor name and info text must arrive as UTF-8: the escaped bytes are the UTF-8 forms of the
    // umlaut and the degree sign.
    EXPECT_EQ(id.FVendorName, "Nordwerk Ger\xC3\xA4" "tebau");
    EXPECT_EQ(g.GetString_ExternalTextList(id.FInfoText), "Remote I/O station with up to 8 modules, 0..55 \xC2\xB0" "C");
    EXPECT_EQ(g.ProfileBody.DeviceFunction.Family.FProductFamily, "NW-Station 200");

    const TApplicationProcess& ap = Process_Of(g);
    // The fixture holds exactly two access points; index 0 and index 1 below depend on that count
    // and on document order.
    ASSERT_EQ(ap.DeviceAccessPointList->DevAccPointItemList.size(), 2u);
    const TDeviceAccessPointItem& dap = ap.DeviceAccessPointList->DevAccPointItemList[0];
    EXPECT_EQ(dap.FModuleIdentNumber, 0x100u);
    EXPECT_EQ(dap.FFixedInSlots, "0");
    EXPECT_TRUE(dap.FAssetManagement);
    EXPECT_TRUE(dap.FMultipleWriteSupported);
    ASSERT_TRUE(dap.SystemDefinedSubmoduleList);
    const TInterfaceSubmoduleItem& itf = dap.SystemDefinedSubmoduleList->InterfaceSubmoduleItem;
    EXPECT_EQ(itf.FSubslotNumber, 32768);
    EXPECT_TRUE(itf.FIsochroneModeSupported);  // " True "
    ASSERT_TRUE(itf.ApplicationRelationsIntSubItem && itf.ApplicationRelationsIntSubItem->TimingProperties);
    EXPECT_EQ(itf.ApplicationRelationsIntSubItem->TimingProperties->FSendClock, "8 16 32 64 128");
    ASSERT_EQ(dap.SystemDefinedSubmoduleList->PortSubmoduleItemList.size(), 1u);
    const TPortSubmoduleItem& port = dap.SystemDefinedSubmoduleList->PortSubmoduleItemList[0];
    EXPECT_EQ(port.FMaxPortTxDelay, 32);
    EXPECT_EQ(port.FMaxPortRxDelay, 350);
    ASSERT_EQ(port.MAUTypeList.MAUTypeItemList.size(), 2u);
    EXPECT_EQ(port.MAUTypeList.MAUTypeItemList[1].FExtension, 0x100);
    ASSERT_TRUE(dap.SystemRedundancy);
    EXPECT_EQ(dap.SystemRedundancy->FNumberOfAR_Sets, 44);  // 300 keeps its low 8 bits
    EXPECT_EQ(dap.SystemRedundancy->FMinRDHT, 1);

    const TDeviceAccessPointItem& dap2 = ap.DeviceAccessPointList->DevAccPointItemList[1];
    EXPECT_EQ(dap2.FModuleIdentNumber, 0x101u);
    EXPECT_EQ(dap2.VirtualSubmoduleList->VirtualSubmoduleItelList[0].FAPI, 0x3A00u);

    const TModuleItem* safe = g.Get_ModuleItem("MOD_SAFE");
    ASSERT_TRUE(safe);
    const TVirtualSubmoduleItem& fsm = safe->VirtualSubmoduleList->VirtualSubmoduleItelList[0];
    EXPECT_EQ(fsm.IOData.FF_IO_StructureDescCRC, 0xC35A1E27u);
    // Get_Input and Get_Output report the IO data sizes computed from the submodule's data items;
    // both are 5 for this safety submodule.
    EXPECT_EQ(fsm.IOData.Get_Input(), 5u);
    EXPECT_EQ(fsm.IOData.Get_Output(), 5u);
    EXPECT_EQ(fsm.SlotCluster->FCount, 4464);
    const TF_ParameterRecordDataItem& f = *fsm.RecordDataList->F_ParameterRecordDataItem;
    EXPECT_EQ(f.FF_ParamDescCRC, 0xBEEF);
    EXPECT_EQ(f.F_Dest_Add.FDefaultValue, 16);
    ASSERT_TRUE(f.F_iPar_CRC);
    // 0xFFFFFFFF is the largest unsigned 32-bit value. It must come through without being clipped
    // or read as signed.
    EXPECT_EQ(f.F_iPar_CRC->FDefaultValue, 0xFFFFFFFFu);
    EXPECT_FALSE(f.F_SIL.FChangeable);
    EXPECT_EQ(f.F_Par_CRC.FDefaultValue, 53764);
    // This record carries no seed element, so the optional member stays empty.
    EXPECT_FALSE(f.F_CRC_Seed);

    const TVirtualSubmoduleItem& di = g.Get_ModuleItem("MOD_DI8")->VirtualSubmoduleList->VirtualSubmoduleItelList[0];
    std::string image;
    // GetConstData builds the record's constant image as comma-separated hex bytes and reports
    // success; here four bytes result.
    ASSERT_TRUE(di.RecordDataList->ParameterRecordDataItemList[0].GetConstData(image));
    EXPECT_EQ(image, "0x00,0x05,0x1F,0x00");
    const TEnergySavingModeList& modes = *di.PROFIenergy->EnergySavingModeList;
    ASSERT_EQ(modes.EnergySavingModeItemList.size(), 2u);
    EXPECT_FLOAT_EQ(modes.EnergySavingModeItemList[0].FPowerConsumption, 1.5f);
    EXPECT_FLOAT_EQ(modes.EnergySavingModeItemList[0].FEnergyConsumptionToOperation, 0.2f);
    EXPECT_FLOAT_EQ(modes.EnergySavingModeItemList[1].FPowerConsumption, 0.0f);  // "0,5": not a number here

    const TSubmoduleListItem* port2 = g.Get_SubmoduleItem("PORT_EXT");
    // The submodule lookup gives a list item that can hold several kinds. Is and As tell the kinds
    // apart, so a port submodule is found by the same lookup as a plain one.
    ASSERT_TRUE(port2 && port2->Is<TPortSubmoduleItem>());
    EXPECT_EQ(g.Get_SubmoduleItem("SM_AI_Current")->As<TSubmoduleItem>()->IOData.Get_Input(), 6u);
    EXPECT_EQ(g.GetString_ExternalTextList("T_DAP1_Name"), "NW-Station 200 Standard");
    EXPECT_EQ(g.GetString_ExternalTextList("T_Quote"), "a \"quoted\" <text> & more");
    // A text id that the primary language does not hold comes back unchanged as the id, not as an
    // empty string.
    EXPECT_EQ(g.GetString_ExternalTextList("T_OnlyGerman"), "T_OnlyGerman");
    EXPECT_EQ(ap.ExternalTextList->LanguageList[0].FLang, "de");
    // The German language list keeps its own values in document order; its second entry is the
    // UTF-8 umlaut text.
    EXPECT_EQ(ap.ExternalTextList->LanguageList[0].TextList[1].FValue, "Digitale Eing\xC3\xA4nge");
}

// ----- failure paths of Decode_GSDML ----------------------------------------------------------------

TEST(GSDMLDecode, MissingFileLeavesNamesEmpty)
{
    // A file name that does not exist gives status Missing and a message. Neither the folder nor
    // the file name is stored, and the tree gets no access point list.
    TGSDML g;
    EXPECT_FALSE(g.Decode_GSDML(QStringLiteral(MARVANE_FIXTURES "/gsdml/"), QStringLiteral("GSDML-none.xml")));
    EXPECT_EQ(g.Decode_Status(), GSDMLDecodeStatus::Missing);
    EXPECT_FALSE(g.Decode_Message().isEmpty());
    EXPECT_TRUE(g.FGSDML_FileName.isEmpty());
    EXPECT_TRUE(g.FGSDML_Path.isEmpty());
    EXPECT_FALSE(Process_Of(g).DeviceAccessPointList);
}

// Names that step out of the given folder fail as Unreadable: '..' with either separator, bare
// '..', and an empty name. No file name is stored for them.
TEST(GSDMLDecode, FileNameMustNotLeaveItsFolder)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("catalog")));
    const std::string doc = Doc();
    // The valid description is written into the parent of the catalog folder. The escaping names
    // would therefore reach a real, readable file, so their rejection comes from the name alone.
    QFile outside(tmp.path() + QStringLiteral("/GSDML-outside.xml"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write(doc.data(), qint64(doc.size()));
    outside.close();
    const QString catalog = tmp.path() + QStringLiteral("/catalog/");
    for (const QString& name : {QStringLiteral("../GSDML-outside.xml"), QStringLiteral("..\\GSDML-outside.xml"),
                                QStringLiteral(".."), QString()}) {
        TGSDML g;
        EXPECT_FALSE(g.Decode_GSDML(catalog, name)) << name.toStdString();
        EXPECT_EQ(g.Decode_Status(), GSDMLDecodeStatus::Unreadable);
        EXPECT_TRUE(g.FGSDML_FileName.isEmpty());
    }
    // The same file from its own folder, with or without the separator at the end of the folder.
    for (const QString& folder : {tmp.path(), tmp.path() + QLatin1Char('/'), tmp.path() + QLatin1Char('\\')}) {
        TGSDML g;
        EXPECT_TRUE(g.Decode_GSDML(folder, QStringLiteral("GSDML-outside.xml"))) << folder.toStdString();
        EXPECT_EQ(g.FGSDML_Path, folder);
    }
}

// Failures when decoding a buffer without a file. Each row names the status it expects and, where
// given, a phrase the message must contain.
TEST(GSDMLDecode, FailuresReportStatusAndMessage)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        GSDMLDecodeStatus status;
        // With the empty default, contains is true for every message. Such rows only check that
        // some message exists.
        const char* said = "";  // a part of the message
    };
    const std::string good = Doc();
    const Case cases[] = {
        {"empty file", QByteArray(), GSDMLDecodeStatus::Malformed},
        {"truncated", QByteArray::fromStdString(good.substr(0, good.size() / 2)), GSDMLDecodeStatus::Malformed},
        {"unclosed root", QByteArray::fromStdString(good.substr(0, good.size() - 18)), GSDMLDecodeStatus::Malformed,
         "the text ends before all its elements are closed"},
        {"text only", "just some words", GSDMLDecodeStatus::Malformed},
        {"other document element", "<?xml version=\"1.0\"?><EtherCATInfo><Vendor/></EtherCATInfo>", GSDMLDecodeStatus::NotGSDML},
        {"profile nested deeper", "<Root><ISO15745Profile/></Root>", GSDMLDecodeStatus::NotGSDML},
        {"empty profile", "<ISO15745Profile/>", GSDMLDecodeStatus::Invalid},
        {"mismatched tags", "<ISO15745Profile><ProfileHeader></ProfileBody></ISO15745Profile>", GSDMLDecodeStatus::Malformed,
         "Start-end tags mismatch (line 1, column"},
    };
    for (const Case& c : cases) {
        TGSDML g;
        // Decode_GSDML_Buffer decodes bytes held in memory, so these cases need no files on disk.
        EXPECT_FALSE(g.Decode_GSDML_Buffer(c.bytes)) << c.what;
        EXPECT_EQ(g.Decode_Status(), c.status) << c.what;
        EXPECT_FALSE(g.Decode_Message().isEmpty()) << c.what;
        EXPECT_TRUE(g.Decode_Message().contains(QString::fromLatin1(c.said))) << c.what << ": " << g.Decode_Message().toStdString();
    }
}

TEST(GSDMLDecode, InvalidDescriptionNamesTheFailingElement)
{
    TGSDML g;
    // The second access point has a module info whose Name is kept but whose InfoText is dropped.
    // The decode must fail on that one element.
    ASSERT_FALSE(Decode(g, Doc("", Dap_List(Dap() + Dap(R"(ID="DAP2")", "",
                                                     R"(<ModuleInfo><Name TextId="T_DAP"/></ModuleInfo>)")))));
    EXPECT_EQ(g.Decode_Status(), GSDMLDecodeStatus::Invalid);
    const std::string msg = g.Decode_Message().toStdString();
    EXPECT_NE(msg.find("InfoText"), std::string::npos) << msg;
    // The message gives the missing element and a path with a 1-based index, so the second access
    // point appears as item 2.
    EXPECT_NE(msg.find("DeviceAccessPointItem[2]/ModuleInfo"), std::string::npos) << msg;
}

TEST(GSDMLDecode, DirectoryNamedLikeADescriptionIsUnreadable)
{
    QTemporaryDir tmp;
    // A directory carries the description's name. Opening it fails even though the path exists,
    // which gives Unreadable rather than Missing.
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("GSDML-dir.xml")));
    TGSDML g;
    EXPECT_FALSE(g.Decode_GSDML(tmp.path() + QLatin1Char('/'), QStringLiteral("GSDML-dir.xml")));
    EXPECT_EQ(g.Decode_Status(), GSDMLDecodeStatus::Unreadable);
}

TEST(GSDMLDecode, CommentAndDeclarationBeforeTheProfile)
{
    TGSDML g;
    std::string doc = Doc();
    // A comment and a processing instruction are inserted directly before the root start tag. Both
    // must be skipped without failing the decode.
    doc.insert(doc.find("<ISO15745Profile>"), "<!-- made by hand --><?some-pi data?>");
    EXPECT_TRUE(Decode(g, doc)) << g.Decode_Message().toStdString();
}

// ----- text encodings -------------------------------------------------------------------------------

namespace {
// A description whose device name holds "Gerät – 5 €" as the bytes of its encoding.
QByteArray Device_Name_Doc(const char* declaration, const QByteArray& name)
{
    // The caller's declaration, possibly empty, comes first, followed by a test description that
    // puts the placeholder '@' into the T_DAP text.
    QByteArray doc = declaration;
    doc += QByteArray::fromStdString(Doc("", Dap_List(), Texts(R"(<Text TextId="T_DAP" Value="@"/>)")));
    // The first UTF-8 declaration found is removed, so that only the declaration passed in (or
    // none) governs the encoding. When the caller passes this same text, the removed one is the
    // caller's and an identical one stays.
    const qsizetype decl = doc.indexOf("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    doc.remove(decl, qsizetype(strlen("<?xml version=\"1.0\" encoding=\"utf-8\"?>")));
    // The placeholder is replaced with the name bytes as they are, so the name reaches the decoder
    // in whatever encoding the caller wrote it.
    doc.replace("Value=\"@\"", "Value=\"" + name + "\"");
    return doc;
}

std::string Device_Name(const QByteArray& bytes)
{
    TGSDML g;
    // Joined as QString, not "literal" + std::string: GCC 12 warns falsely (-Wrestrict) on that
    // operator when it optimises.
    if (!g.Decode_GSDML_Buffer(bytes)) return (QLatin1Char('<') + g.Decode_Message() + QLatin1Char('>')).toStdString();
    return g.GetString_ExternalTextList("T_DAP");
}

// Writes the text as UTF-16 in either byte order, optionally preceded by the matching byte order
// mark. Each QChar is one UTF-16 code unit and is split into a high and a low byte. For example,
// '€' (U+20AC) becomes 0x20 0xAC big-endian or 0xAC 0x20 little-endian.
QByteArray Utf16(const QByteArray& utf8, bool bigEndian, bool bom)
{
    const QString s = QString::fromUtf8(utf8);
    QByteArray out;
    // The mark itself follows the chosen order: FE FF for big-endian, FF FE for little-endian.
    if (bom) out += bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
    for (const QChar c : s) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out += bigEndian ? QByteArray{&hi, 1} + QByteArray{&lo, 1} : QByteArray{&lo, 1} + QByteArray{&hi, 1};
    }
    return out;
}
}  // namespace

TEST(GSDMLDecode, TextEncodingsDecodeToTheSameText)
{
    const std::string expected = "Ger\xC3\xA4t \xE2\x80\x93 5 \xE2\x82\xAC";  // Gerät – 5 €
    const QByteArray utf8Name = QByteArray::fromStdString(expected);
    // One byte per character, as Windows-1252 writes this text. The dash and the euro sign are
    // single bytes in the 0x80..0x9F range.
    const QByteArray cp1252Name("Ger\xE4t \x96 5 \x80");

    EXPECT_EQ(Device_Name(Device_Name_Doc("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", utf8Name)), expected);
    // A UTF-8 byte order mark in front of a declaration that names no encoding must be read as
    // UTF-8.
    EXPECT_EQ(Device_Name("\xEF\xBB\xBF" + Device_Name_Doc("<?xml version=\"1.0\"?>", utf8Name)), expected);
    EXPECT_EQ(Device_Name(Device_Name_Doc("", utf8Name)), expected);
    // A Windows-1252 declaration decodes the single-byte name to the same UTF-8 text as the UTF-8
    // source.
    EXPECT_EQ(Device_Name(Device_Name_Doc("<?xml version=\"1.0\" encoding=\"windows-1252\"?>", cp1252Name)), expected);
    // The same bytes under an ISO-8859-1 declaration give the same text, so that declaration is
    // read with the Windows-1252 table. Single quotes and spaces around '=' are accepted.
    EXPECT_EQ(Device_Name(Device_Name_Doc("<?xml version='1.0' encoding = 'ISO-8859-1' ?>", cp1252Name)), expected);
    // Declared (or taken) as UTF-8 but written in the ANSI code page: read as Windows-1252.
    EXPECT_EQ(Device_Name(Device_Name_Doc("<?xml version=\"1.0\" encoding=\"utf-8\"?>", cp1252Name)), expected);
    EXPECT_EQ(Device_Name(Device_Name_Doc("", cp1252Name)), expected);

    // The source declares UTF-16 and is then converted as a whole. The four calls cover both byte
    // orders, with and without a mark; without one, the decoder must tell the byte order by
    // itself.
    const QByteArray utf16Source = Device_Name_Doc("<?xml version=\"1.0\" encoding=\"UTF-16\"?>", utf8Name);
    EXPECT_EQ(Device_Name(Utf16(utf16Source, false, true)), expected);
    EXPECT_EQ(Device_Name(Utf16(utf16Source, true, true)), expected);
    EXPECT_EQ(Device_Name(Utf16(utf16Source, false, false)), expected);
    EXPECT_EQ(Device_Name(Utf16(utf16Source, true, false)), expected);
}

TEST(GSDMLDecode, Iso88591FileFromDisk)
{
    QTemporaryDir tmp;
    // Single-byte ISO-8859-1 text holding an umlaut and a degree sign. Written to disk, it tests
    // the file path of decoding rather than the buffer path.
    const QByteArray bytes = Device_Name_Doc("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>", QByteArray("Ger\xE4t \xB0" "C"));
    QFile f(tmp.path() + QStringLiteral("/GSDML-latin1.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    TGSDML g;
    ASSERT_TRUE(g.Decode_GSDML(tmp.path(), QStringLiteral("GSDML-latin1.xml")));
    // Text returns a QString, so the expected value is built from UTF-8 bytes and compared as
    // characters.
    EXPECT_EQ(g.Text("T_DAP"), QString::fromUtf8("Ger\xC3\xA4t \xC2\xB0" "C"));
}

// ----- the structure: one missing or broken part per row, its effect on the decode and the lists ----

namespace {
// One row of the table. result is the expected return of the decode; check, when set, inspects the
// partly filled tree afterwards, and a null check is skipped.
struct StructureCase {
    const char* what;
    std::string xml;
    bool result;
    std::function<void(const TGSDML&)> check;
};

// A module info with both Name and InfoText. Later rows show that a module info lacking InfoText
// fails its module.
const char* kModuleInfo = R"(<ModuleInfo><Name TextId="T_M"/><InfoText TextId="T_MI"/></ModuleInfo>)";

// Builds a module element with the given ID and body. The ID is inserted without escaping, so it
// must not contain quotes.
std::string Module(const std::string& id, const std::string& body) { return "<ModuleItem ID=\"" + id + "\">" + body + "</ModuleItem>"; }
}  // namespace

// Each row decodes a description with one part missing or broken. The status must be Ok when the
// decode succeeds and Invalid otherwise, so none of these failures counts as Malformed.
TEST(GSDMLDecode, StructureTable)
{
    const std::string identity = R"(<DeviceIdentity VendorID="42" DeviceID="7"><VendorName Value="Vendor"/></DeviceIdentity>)";
    const std::string function = R"(<DeviceFunction><Family MainFamily="I/O" ProductFamily="Test"/></DeviceFunction>)";
    // The process content shared by several rows: the default access point list followed by the
    // default texts.
    const std::string process = Dap_List() + Texts();
    const std::string goodModule = Module("M1", kModuleInfo);

    const std::vector<StructureCase> cases = {
        {"complete", Doc(), true,
         [](const TGSDML& g) {
             EXPECT_EQ(g.ProfileHeader.FProfileName, "Test");
             EXPECT_EQ(g.ProfileBody.DeviceIdentity.FVendorID, 42);
             EXPECT_EQ(g.ProfileBody.DeviceFunction.Family.FMainFamily, "I/O");
         }},
        {"no ProfileHeader: the body is not read",
         R"(<ISO15745Profile><ProfileBody>)" + identity + function + "<ApplicationProcess>" + process +
             "</ApplicationProcess></ProfileBody></ISO15745Profile>",
         false,
         [](const TGSDML& g) {
             EXPECT_EQ(g.ProfileBody.DeviceIdentity.FVendorID, 0);
             EXPECT_EQ(g.ProfileBody.DeviceIdentity.FDeviceID, 1);
             EXPECT_TRUE(g.ProfileBody.DeviceIdentity.FVendorName.empty());
             EXPECT_FALSE(Process_Of(g).DeviceAccessPointList);
         }},
        {"header element text holding markup",
         Doc_With_Process(process, "<ProfileHeader><ProfileName>A<b>B</b></ProfileName></ProfileHeader>"), false,
         [](const TGSDML& g) { EXPECT_FALSE(Process_Of(g).DeviceAccessPointList); }},
        {"no ProfileBody", R"(<ISO15745Profile><ProfileHeader/></ISO15745Profile>)", false, nullptr},
        {"no DeviceIdentity: neither function nor process is read", Doc_With_Process(process, "<ProfileHeader/>", ""),
         false,
         [](const TGSDML& g) {
             EXPECT_TRUE(g.ProfileBody.DeviceFunction.Family.FMainFamily.empty());
             EXPECT_FALSE(Process_Of(g).DeviceAccessPointList);
         }},
        {"no DeviceFunction", Doc_With_Process(process, "<ProfileHeader/>", identity, ""), false,
         [](const TGSDML& g) {
             EXPECT_EQ(g.ProfileBody.DeviceIdentity.FVendorName, "Vendor");
             EXPECT_FALSE(Process_Of(g).DeviceAccessPointList);
         }},
        {"no Family", Doc_With_Process(process, "<ProfileHeader/>", identity, "<DeviceFunction/>"), false,
         [](const TGSDML& g) { EXPECT_FALSE(Process_Of(g).DeviceAccessPointList); }},
        {"no ApplicationProcess",
         "<ISO15745Profile><ProfileHeader/><ProfileBody>" + identity + function + "</ProfileBody></ISO15745Profile>",
         false, nullptr},
        {"no DeviceAccessPointList: no list is created",
         Doc_With_Process("<ModuleList>" + goodModule + "</ModuleList>" + Texts()), false,
         [](const TGSDML& g) {
             EXPECT_FALSE(Process_Of(g).ModuleList);
             EXPECT_FALSE(Process_Of(g).ExternalTextList);
         }},
        {"no ExternalTextList: the lists before it stay",
         Doc_With_Process(Dap_List() + "<ModuleList>" + goodModule + "</ModuleList><ValueList/>"), false,
         [](const TGSDML& g) {
             ASSERT_TRUE(Process_Of(g).ModuleList);
             EXPECT_EQ(Process_Of(g).ModuleList->ModuleItemList.size(), 1u);
             EXPECT_TRUE(Process_Of(g).ValueList);
             // Without texts every lookup gives the id back.
             EXPECT_EQ(g.GetString_ExternalTextList("T_DAP"), "T_DAP");
         }},
        {"second access point without IOConfigData",
         Doc("<ModuleList>" + goodModule + "</ModuleList>",
             Dap_List(Dap() + R"(<DeviceAccessPointItem ID="DAP2"><ModuleInfo><Name TextId="A"/><InfoText TextId="B"/></ModuleInfo></DeviceAccessPointItem>)" + Dap(R"(ID="DAP3")"))),
         false,
         [](const TGSDML& g) {
             ASSERT_EQ(Process_Of(g).DeviceAccessPointList->DevAccPointItemList.size(), 1u);
             EXPECT_EQ(Process_Of(g).DeviceAccessPointList->DevAccPointItemList[0].FID, "DAP1");
             EXPECT_FALSE(Process_Of(g).ModuleList);
         }},
        {"access point whose module info has no Name",
         Doc("", Dap_List(Dap(R"(ID="D")", "", R"(<ModuleInfo CategoryRef="C"><InfoText TextId="I"/><OrderNumber Value="X"/></ModuleInfo>)"))),
         false,
         [](const TGSDML& g) { EXPECT_TRUE(Process_Of(g).DeviceAccessPointList->DevAccPointItemList.empty()); }},
        {"access point whose Name has no TextId",
         Doc("", Dap_List(Dap(R"(ID="D")", "", R"(<ModuleInfo><Name/><InfoText TextId="I"/></ModuleInfo>)"))), true,
         [](const TGSDML& g) {
             const auto& d = Process_Of(g).DeviceAccessPointList->DevAccPointItemList.at(0);
             EXPECT_TRUE(d.ModuleInfo.FName.empty());
             EXPECT_EQ(d.ModuleInfo.FInfoText, "I");
         }},
        {"failed optional children of an access point are ignored",
         Doc("", Dap_List(Dap(R"(ID="D")",
                              R"(<SystemDefinedSubmoduleList><PortSubmoduleItem ID="P"/></SystemDefinedSubmoduleList>)"
                              R"(<Graphics><GraphicItemRef Type="Icon"/></Graphics>)"
                              R"(<SlotList><SlotItem SlotNumber="1"/><Other/></SlotList>)"))),
         true,
         [](const TGSDML& g) {
             const auto& d = Process_Of(g).DeviceAccessPointList->DevAccPointItemList.at(0);
             ASSERT_TRUE(d.SystemDefinedSubmoduleList);  // stored although it failed (no interface)
             EXPECT_TRUE(d.SystemDefinedSubmoduleList->PortSubmoduleItemList.empty());
             ASSERT_TRUE(d.SlotList);
             EXPECT_EQ(d.SlotList->SlotItemList.size(), 1u);
         }},
        {"port with a delay that is no number, in an access point",
         Doc("", Dap_List(Dap(R"(ID="D")",
                              R"(<SystemDefinedSubmoduleList><InterfaceSubmoduleItem ID="IF" SubslotNumber="0x8000"/>)"
                              R"(<PortSubmoduleItem ID="P1" MaxPortTxDelay="12"/><PortSubmoduleItem ID="P2" MaxPortTxDelay="abc"/>)"
                              R"(</SystemDefinedSubmoduleList>)"))),
         true,
         [](const TGSDML& g) {
             const auto& sdl = *Process_Of(g).DeviceAccessPointList->DevAccPointItemList.at(0).SystemDefinedSubmoduleList;
             EXPECT_EQ(sdl.InterfaceSubmoduleItem.FSubslotNumber, 0x8000);
             ASSERT_EQ(sdl.PortSubmoduleItemList.size(), 1u);
             EXPECT_EQ(sdl.PortSubmoduleItemList[0].FID, "P1");
         }},
        {"port with a delay that is no number, in the submodule list",
         Doc(R"(<SubmoduleList><PortSubmoduleItem ID="P1"/><PortSubmoduleItem ID="P2" MaxPortRxDelay="1.5"/></SubmoduleList><ValueList/>)"),
         false,
         [](const TGSDML& g) {
             EXPECT_EQ(Process_Of(g).SubmoduleList->SubmoduleList.size(), 1u);
             EXPECT_FALSE(Process_Of(g).ValueList);
         }},
        {"module without ModuleInfo ends the module list",
         Doc("<ModuleList>" + goodModule + Module("M2", "") + Module("M3", kModuleInfo) + "</ModuleList><SubmoduleList/>"),
         false,
         [](const TGSDML& g) {
             ASSERT_EQ(Process_Of(g).ModuleList->ModuleItemList.size(), 1u);
             EXPECT_NE(g.Get_ModuleItem("M1"), nullptr);
             EXPECT_EQ(g.Get_ModuleItem("M3"), nullptr);
             EXPECT_FALSE(Process_Of(g).SubmoduleList);
         }},
        {"virtual submodule without IOData fails its module",
         Doc("<ModuleList>" + Module("M1", std::string(kModuleInfo) + R"(<VirtualSubmoduleList><VirtualSubmoduleItem ID="S"/></VirtualSubmoduleList>)") +
             "</ModuleList>"),
         false, [](const TGSDML& g) { EXPECT_TRUE(Process_Of(g).ModuleList->ModuleItemList.empty()); }},
        {"virtual submodule whose module info lacks InfoText",
         Doc_With_Submodule(R"(<IOData/><ModuleInfo><Name TextId="N"/></ModuleInfo>)"), false,
         [](const TGSDML& g) { EXPECT_TRUE(Process_Of(g).ModuleList->ModuleItemList.empty()); }},
        {"system-defined submodule list without interface fails a module",
         Doc("<ModuleList>" + Module("M1", std::string(kModuleInfo) + "<SystemDefinedSubmoduleList/>") + "</ModuleList>"),
         false, nullptr},
        {"channel without Data fails the IO data and the decode",
         Doc_With_Submodule(R"(<IOData><Input><DataItem DataType="Unsigned8"/><Channel Number="1"/><DataItem DataType="Unsigned16"/></Input></IOData>)"),
         false, nullptr},
        {"F-parameter record without F_Check_iPar does not fail the record list",
         Doc_With_Submodule(R"(<IOData/><RecordDataList><F_ParameterRecordDataItem F_ParamDescCRC="7" Index="100"><F_SIL DefaultValue="SIL2"/></F_ParameterRecordDataItem>)"
                            R"(<ParameterRecordDataItem Index="1" Length="2"/></RecordDataList>)"),
         true,
         [](const TGSDML& g) {
             const TRecordDataList& r = *The_Submodule(g)->RecordDataList;
             ASSERT_TRUE(r.F_ParameterRecordDataItem);
             EXPECT_EQ(r.F_ParameterRecordDataItem->FIndex, 100);
             EXPECT_TRUE(r.F_ParameterRecordDataItem->F_SIL.FDefaultValue.empty());  // not read after the stop
             EXPECT_FALSE(r.F_ParameterRecordDataItem->F_CRC_Seed);
             EXPECT_EQ(r.ParameterRecordDataItemList.size(), 1u);
         }},
        {"measurement with a number that is no integer leaves PROFIenergy true",
         Doc_With_Submodule(R"(<IOData/><PROFIenergy ProfileVersion="V1.1"><MeasurementList><MeasurementItem Number="1"/>)"
                            R"(<MeasurementItem Number="two"/><MeasurementItem Number="3"/></MeasurementList></PROFIenergy>)"),
         true,
         [](const TGSDML& g) {
             const TMeasurementList& m = *The_Submodule(g)->PROFIenergy->MeasurementList;
             ASSERT_EQ(m.MeasurementItemList.size(), 1u);
             EXPECT_EQ(m.MeasurementItemList[0].FNumber, 1);
         }},
        {"channel diagnosis item without Name stops the later lists",
         Doc(R"(<ChannelDiagList><ChannelDiagItem ErrorType="1"><Name TextId="N"/></ChannelDiagItem><ChannelDiagItem ErrorType="2"/></ChannelDiagList><ChannelProcessAlarmList/>)"),
         false,
         [](const TGSDML& g) {
             EXPECT_EQ(Process_Of(g).ChannelDiagList->ChannelDiagItemList.size(), 1u);
             EXPECT_FALSE(Process_Of(g).ChannelProcessAlarmList);
             EXPECT_FALSE(Process_Of(g).ExternalTextList);
         }},
        {"error code item without Name stops graphics, categories and texts",
         Doc(R"(<LogBookEntryList><LogBookEntryItem Status="1"><ErrorCode2List><ErrorCode2Item ErrorCode2="1"/></ErrorCode2List></LogBookEntryItem></LogBookEntryList><GraphicsList/><CategoryList/>)"),
         false,
         [](const TGSDML& g) {
             EXPECT_TRUE(Process_Of(g).LogBookEntryList->LogBookEntryList.empty());
             EXPECT_FALSE(Process_Of(g).GraphicsList);
             EXPECT_FALSE(Process_Of(g).CategoryList);
             EXPECT_FALSE(Process_Of(g).ExternalTextList);
         }},
        {"external text list without primary language", Doc("", Dap_List(), "<ExternalTextList><Language xml:lang=\"de\"><Text TextId=\"T_DAP\" Value=\"Gerät\"/></Language></ExternalTextList>"),
         true,
         [](const TGSDML& g) {
             EXPECT_EQ(g.GetString_ExternalTextList("T_DAP"), "T_DAP");
             EXPECT_EQ(Process_Of(g).ExternalTextList->LanguageList.size(), 1u);
         }},
        {"unknown elements and attributes are skipped",
         Doc(R"(<Unknown><ModuleList/></Unknown><ValueList Extra="1"><Noise/><ValueItem ID="V"/></ValueList>)"), true,
         [](const TGSDML& g) { EXPECT_EQ(Process_Of(g).ValueList->ValueItemList.size(), 1u); }},
    };
    for (const StructureCase& c : cases) {
        SCOPED_TRACE(c.what);
        TGSDML g;
        // The decode message is printed on a mismatch; the status check below ties every false
        // result to Invalid.
        EXPECT_EQ(Decode(g, c.xml), c.result) << g.Decode_Message().toStdString();
        EXPECT_EQ(g.Decode_Status(), c.result ? GSDMLDecodeStatus::Ok : GSDMLDecodeStatus::Invalid);
        if (c.check) c.check(g);
    }
}

// Lists that mix item kinds keep document order. Each entry answers Is and As for its own kind
// only, and the comment between entries is skipped.
TEST(GSDMLDecode, MixedListsKeepDocumentOrderAndKinds)
{
    TGSDML g;
    ASSERT_TRUE(Decode(g, Doc(R"(<SubmoduleList><SubmoduleItem ID="A"><IOData/></SubmoduleItem><!-- c -->)"
                              R"(<PortSubmoduleItem ID="P" SubslotNumber="32769"/><SubmoduleItem ID="B" API="7"><IOData/></SubmoduleItem></SubmoduleList>)"
                              R"(<ChannelDiagList><SystemDefinedChannelDiagItem ErrorType="70000"><ExtChannelDiagList>)"
                              R"(<ExtChannelDiagItem ErrorType="1"><Name TextId="a"/></ExtChannelDiagItem><Other/>)"
                              R"(<ProfileExtChannelDiagItem ErrorType="2" API="0x3A00"><ExtChannelDiagList><ExtChannelDiagItem ErrorType="9"><Name/></ExtChannelDiagItem></ExtChannelDiagList></ProfileExtChannelDiagItem>)"
                              R"(<ExtChannelDiagItem ErrorType="3"><Name TextId="c"/></ExtChannelDiagItem></ExtChannelDiagList></SystemDefinedChannelDiagItem></ChannelDiagList>)"
                              R"(<UnitDiagTypeList><ProfileUnitDiagTypeItem UserStructureIdentifier="5" API="0x3A00"><Ref ByteOffset="2"/></ProfileUnitDiagTypeItem>)"
                              R"(<UnitDiagTypeItem UserStructureIdentifier="6"/></UnitDiagTypeList>)")))
        << g.Decode_Message().toStdString();
    const auto& subs = Process_Of(g).SubmoduleList->SubmoduleList;
    ASSERT_EQ(subs.size(), 3u);
    EXPECT_EQ(subs[0].As<TSubmoduleItem>()->FID, "A");
    EXPECT_EQ(subs[1].As<TPortSubmoduleItem>()->FSubslotNumber, 32769);
    // As returns null when asked for a kind other than the stored one, so the port entry gives no
    // plain submodule.
    EXPECT_EQ(subs[1].As<TSubmoduleItem>(), nullptr);
    EXPECT_EQ(subs[2].As<TSubmoduleItem>()->FAPI, 7u);
    EXPECT_TRUE(g.Get_SubmoduleItem("P")->Is<TPortSubmoduleItem>());

    const TSystemDefinedChannelDiagItem& sys = Process_Of(g).ChannelDiagList->SystemDefinedChannelDiagItemList.at(0);
    EXPECT_EQ(sys.FErrorType, 4464);  // 70000 keeps its low 16 bits
    // Three entries: the unknown element in the list is skipped. The nested item whose Name has no
    // TextId is still kept inside the profile item.
    ASSERT_EQ(sys.ExtChannelDiagList.size(), 3u);
    EXPECT_EQ(sys.ExtChannelDiagList[0].As<TExtChannelDiagItem>()->FErrorType, 1);
    const TProfileExtChannelDiagItem* profile = sys.ExtChannelDiagList[1].As<TProfileExtChannelDiagItem>();
    ASSERT_TRUE(profile);
    // The hex API 0x3A00 is read as 3·4096 + 10·256 = 14848.
    EXPECT_EQ(profile->FAPI, 14848u);
    EXPECT_EQ(profile->ExtChannelDiagList.size(), 1u);
    EXPECT_EQ(sys.ExtChannelDiagList[2].As<TExtChannelDiagItem>()->FName, "c");

    const auto& units = Process_Of(g).UnitDiagTypeList->UnitDiagTypeList;
    ASSERT_EQ(units.size(), 2u);
    const TProfileUnitDiagTypeItem* pu = units[0].As<TProfileUnitDiagTypeItem>();
    ASSERT_TRUE(pu);
    EXPECT_EQ(pu->FAPI, 0x3A00u);
    EXPECT_EQ(pu->FUserStructureIdentifier, 5);
    // The profile unit type keeps its Ref as a value item reference with byte offset 2.
    EXPECT_EQ(pu->ValueItemReferenceList.at(0).FByteOffset, 2u);
    EXPECT_TRUE(units[1].Is<TUnitDiagTypeItem>());
    // A unit type without a Name is accepted, with an empty FName.
    EXPECT_TRUE(units[1].As<TUnitDiagTypeItem>()->FName.empty());
}

// A decode for the catalog gives what a whole decode followed by Keep_Catalog_Part gives: the
// same result, message and tree. The dropped parts are still checked: a broken one fails both.
TEST(GSDMLDecode, CatalogDecodeEqualsWholeDecodeThenCatalogPart)
{
    // decodes is the expected result of the whole decode. Rows that fail check that the catalog
    // decode fails in the same way.
    struct Row {
        const char* what;
        QByteArray bytes;
        bool decodes;
    };
    // Copies the string into a byte array with its explicit size, so the bytes are taken exactly
    // as the string holds them.
    const auto doc = [](const std::string& xml) { return QByteArray(xml.data(), qsizetype(xml.size())); };
    const std::string languages =
        R"(<Language xml:lang="de"><Text TextId="T_DAP" Value="Gerät"/></Language><Language xml:lang="fr"/>)";
    std::vector<Row> rows = {
        {"realistic description", Read_All(Fixture("GSDML-V2.4-Nordwerk-NW200-20240101.xml")), true},
        {"other languages", doc(Doc("", Dap_List(), Texts(R"(<Text TextId="T_DAP" Value="Device"/>)", languages))), true},
        {"diagnosis item without its name",
         doc(Doc(R"(<ChannelDiagList><ChannelDiagItem ErrorType="1"><Help TextId="H"/></ChannelDiagItem></ChannelDiagList>)")),
         false},
        {"module without its info text",
         doc(Doc(R"(<ModuleList><ModuleItem ID="M1"><ModuleInfo><Name TextId="T_M"/></ModuleInfo></ModuleItem></ModuleList>)")),
         false},
        {"graphics and value lists",
         doc(Doc(R"(<GraphicsList><GraphicItem ID="G" GraphicFile="g"/></GraphicsList><ValueList><ValueItem ID="V"><Assignments><Assign Content="1" TextId="T_DAP"/></Assignments></ValueItem></ValueList>)")),
         true},
        {"submodule whose measurement number is no number (an ignored part)",
         doc(Doc_With_Submodule(R"(<IOData/><ModuleInfo><Name TextId="T_S"/><InfoText TextId="T_S"/></ModuleInfo><PROFIenergy><MeasurementList><MeasurementItem Number="x"/></MeasurementList></PROFIenergy>)")),
         true},
    };
    const QStringList samples = Sample_Gsdml_Files();
    // Every available sample is added as a row that must decode. With no samples, only the rows
    // above are run.
    for (const QString& name : samples)
        rows.push_back({"sample", Read_All(Samples_Gsdml_Folder() + QLatin1Char('/') + name), true});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // An empty buffer would fail both decodes alike and let the row pass, so a fixture that
        // failed to load is caught here.
        ASSERT_FALSE(row.bytes.isEmpty());
        TGSDML whole;
        const bool wholeOk = whole.Decode_GSDML_Buffer(row.bytes);
        EXPECT_EQ(wholeOk, row.decodes) << whole.Decode_Message().toStdString();
        // The whole tree is cut down to its catalog part after decoding, and the catalog decode
        // below must match it in result, status, message and dump.
        Keep_Catalog_Part(whole);
        TGSDML catalog;
        EXPECT_EQ(catalog.Decode_GSDML_Buffer(row.bytes, GSDMLParts::Catalog), wholeOk);
        EXPECT_EQ(catalog.Decode_Status(), whole.Decode_Status());
        EXPECT_EQ(catalog.Decode_Message(), whole.Decode_Message());
        EXPECT_EQ(Dump_GSDML(catalog), Dump_GSDML(whole));
    }
}
