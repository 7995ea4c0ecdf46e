// The IODD package writer: the description file against a golden written from the format's
// table, its stamp recomputed with zlib, the package opened again with libzip, and the failures.
#include "descriptions/EditorRefusal.h"
#include "descriptions/IOLinkSlaveIODD.h"
#include "lists/IOLinkSlave_List.h"
#include "support/TestContext.h"
#include "descriptions/LineWriter.h"
#include "support/TestFiles.h"
#include "support/WriterOutputs.h"

#include <QCoreApplication>
#include <csignal>
#include <sys/resource.h>
#include <QDir>
#include <QImage>
#include <pugixml.hpp>
#include <zip.h>
#include <zlib.h>
#include <gtest/gtest.h>

namespace {
using Kind = Prompt::Kind;

// One fixed moment handed to the writer in most tests, so the file names, the release date and
// therefore the stamp come out the same on every run.
const QDateTime kNow(QDate(2024, 3, 7), QTime(9, 5, 0));
// The base name the writer derives from kNow. The description and the package both carry it, each
// with its own extension.
const QString kBase = "Velanto-GWQ409-20240307-IODD1.1";

// Lines written as "<tabs>|<text>", joined with CR LF after every line.
QByteArray Lines(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines) {
        const qsizetype bar = line.indexOf('|');
        out += QString(line.left(bar).toInt(), '\t').toUtf8() + line.mid(bar + 1).toUtf8() + "\r\n";
    }
    return out;
}

// Seeding with crc32(0, Z_NULL, 0) gives zlib's initial value, so this is the plain CRC-32 of the
// bytes, worked out apart from the writer's own IODD_CRC32.
uint32_t Zlib_Crc(const QByteArray& b)
{
    return uint32_t(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(b.constData()), uInt(b.size())));
}

// The stamp as a checker finds it: the crc attribute, and the CRC-32 of the file with it emptied.
struct Stamp {
    QString written;
    uint32_t computed = 0;
};
// Parses the file with pugixml and takes the written crc. It then puts back an empty attribute and
// recomputes the CRC over those bytes, as a checker does.
Stamp Check_Stamp(const QByteArray& file)
{
    Stamp s;
    pugi::xml_document doc;
    const pugi::xml_parse_result ok = doc.load_buffer(file.constData(), size_t(file.size()));
    EXPECT_TRUE(ok) << ok.description();
    s.written = QString::fromUtf8(doc.child("IODevice").child("Stamp").attribute("crc").value());
    QByteArray emptied = file;
    const QByteArray tag = "<Stamp crc=\"" + s.written.toUtf8() + "\">";
    // The tag must occur exactly once. Otherwise replace would empty other text too, and the
    // computed CRC would not be the one a checker computes.
    EXPECT_EQ(emptied.count(tag), 1);
    emptied.replace(tag, "<Stamp crc=\"\">");
    s.computed = Zlib_Crc(emptied);
    return s;
}

// One archive entry: its name, its unpacked bytes and its libzip compression method.
struct Member {
    QString name;
    QByteArray data;
    int method;
};
// Lists the archive's entries in index order, so callers can check the order the writer packed
// them in.
std::vector<Member> Unzip(const QString& path)
{
    std::vector<Member> members;
    int err = 0;
    // ZIP_CHECKCONS makes libzip check the archive's consistency when opening it. On failure the
    // empty list makes the callers' size checks fail rather than crash.
    zip_t* za = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    EXPECT_NE(za, nullptr) << "libzip error " << err;
    if (!za) return members;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        // The buffer is sized from the entry's stated size, and the read must fill it exactly.
        QByteArray data(qsizetype(st.size), '\0');
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        EXPECT_NE(f, nullptr);
        if (f) {
            EXPECT_EQ(zip_fread(f, data.data(), st.size), zip_int64_t(st.size));
            zip_fclose(f);
        }
        // An entry that could not be opened is still listed, with its bytes all zero.
        members.push_back({QString::fromUtf8(st.name), data, int(st.comp_method)});
    }
    zip_close(za);
    return members;
}

// Where an enabled variable lies in the data areas (after the 2 input and 1 output bytes of the
// process data): the editor checks it, the description does not carry it.
#define IODD_PLACE " PositionRead=\"2\" StartBitRead=\"0\" PositionWrite=\"1\" StartBitWrite=\"0\""
// The variables cover the Enable spellings. "Y" and " y" are taken, while "N", "n" and "read" are
// not, since the golden holds only indices 60, 256 and 64. The name's entities are escaped again
// in the output, and "0,25" is read as 0.25. The input items sit one after another at bit offsets
// 0, 1 and 9, whatever their Position attribute says.
const QByteArray kList =
    "<IOLinkSlave><Variables>"
    "<row Enable=\"Y\" Index=\"60\" Name=\"flag\" Access=\"Read Only\" Length=\"1\" Gradient=\"1\" Offset=\"0\" "
    "UnitCode=\"1000\" DefaultValue=\"0\"" IODD_PLACE " Description=\"on/off\"/>"
    "<row Enable=\"N\" Index=\"61\" Name=\"off\" Access=\"Read Only\" Length=\"8\"/>"
    "<row Enable=\"read\" Index=\"62\" Name=\"odd\" Access=\"Read Only\" Length=\"8\"/>"
    "<row Enable=\" y\" Index=\"256\" Name=\"a&lt;b &amp; &quot;c&quot;\" Access=\"Read Write\" Length=\"16\" "
    "Gradient=\"0.1\" Offset=\"-5\" UnitCode=\"1001\" DefaultValue=\"7\"" IODD_PLACE " Description=\"\" Mnemonic=\"m\"/>"
    "<row Enable=\"n\" Index=\"63\" Name=\"lower\" Access=\"read only\" Length=\"8\"/>"
    "<row Enable=\"Y\" Index=\"64\" Name=\"last\" Access=\"Write Only\" Length=\"32\" Gradient=\"1\" Offset=\"0\" "
    "UnitCode=\"1000\" DefaultValue=\"0\"" IODD_PLACE "/>"
    "</Variables><Process_Data><Process_Data_Input>"
    "<row Enable=\"Y\" Name=\"i0\" Length=\"1\" Gradient=\"1\" Offset=\"0\" UnitCode=\"1000\" Description=\"d0\"/>"
    "<row Enable=\"Y\" Name=\"i1\" Length=\"8\" Gradient=\"0,25\" Offset=\"3\" UnitCode=\"1000\" Position=\"9\"/>"
    "<row Enable=\"N\" Name=\"gone\" Length=\"8\"/>"
    "<row Enable=\"Y\" Name=\"i2\" Length=\"3\" Gradient=\"0.5\" Offset=\"0\" UnitCode=\"1000\"/>"
    "</Process_Data_Input><Process_Data_Output>"
    "<row Enable=\"Y\" Name=\"o0\" Length=\"2\" Gradient=\"2\" Offset=\"-1\" UnitCode=\"1000\" Description=\"out\"/>"
    "</Process_Data_Output></Process_Data></IOLinkSlave>";

// The file for kList on COM2 on 7 March 2024, written from the format's line table. Input bytes
// 2 and output bytes 1: (2 x 12 + 1 x 14 + 61) x 26040 ns = 2577960 ns, 26 steps of 100 us.
QByteArray Golden(const QString& crc)
{
    // The crc argument fills the Stamp attribute. Golden("") is the text the stamp is computed
    // over, and Golden(crc) is the file expected.
    return Lines({
        "0|<?xml version=\"1.0\" encoding=\"utf-8\"?>",
        "0|<IODevice xmlns=\"http://www.io-link.com/IODD/2010/10\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"http://www.io-link.com/IODD/2010/10 IODD1.1.xsd\">",
        "1|<DocumentInfo version=\"V1.0.1\" releaseDate=\"2024-03-07\" copyright=\"Copyright (C) Velanto\"/>",
        "1|<ProfileHeader>",
        "2|<ProfileIdentification>IO Device Profile</ProfileIdentification>",
        "2|<ProfileRevision>1.1</ProfileRevision>",
        "2|<ProfileName>Device Profile for IO Devices</ProfileName>",
        "2|<ProfileSource>IO-Link Consortium</ProfileSource>",
        "2|<ProfileClassID>Device</ProfileClassID>",
        "2|<ISO15745Reference>",
        "3|<ISO15745Part>1</ISO15745Part>",
        "3|<ISO15745Edition>1</ISO15745Edition>",
        "3|<ProfileTechnology>IODD</ProfileTechnology>",
        "2|</ISO15745Reference>",
        "1|</ProfileHeader>",
        "1|<ProfileBody>",
        "2|<DeviceIdentity vendorId=\"1482\" vendorName=\"Velanto\" deviceId=\"409\">",
        "3|<VendorText textId=\"TI_VendorText\"/>",
        "3|<VendorUrl textId=\"TI_VendorUrl\"/>",
        "3|<VendorLogo name=\"Velanto-logo.png\"/>",
        "3|<DeviceName textId=\"TI_DeviceName\"/>",
        "3|<DeviceFamily textId=\"TI_DeviceFamily\"/>",
        "3|<DeviceVariantCollection>",
        "4|<DeviceVariant productId=\"GWQ409\" deviceSymbol=\"Velanto-pic.png\" deviceIcon=\"Velanto-icon.png\">",
        "5|<Name textId=\"TN_Product\"/>",
        "5|<Description textId=\"TD_Product\"/>",
        "4|</DeviceVariant>",
        "3|</DeviceVariantCollection>",
        "2|</DeviceIdentity>",
        "2|<DeviceFunction>",
        "3|<Features blockParameter=\"true\" dataStorage=\"true\"/>",
        "3|<VariableCollection>",
        "4|<StdVariableRef id=\"V_DirectParameters_1\"/>",
        "4|<StdVariableRef id=\"V_SystemCommand\" >",
        "5|<StdSingleValueRef value=\"129\"/>",
        "5|<StdSingleValueRef value=\"130\"/>",
        "5|<StdSingleValueRef value=\"131\"/>",
        "4|</StdVariableRef>",
        "4|<StdVariableRef id=\"V_VendorName\" fixedLengthRestriction=\"32\" defaultValue=\"Velanto\" />",
        "4|<StdVariableRef id=\"V_VendorText\" fixedLengthRestriction=\"32\" defaultValue=\"www.velanto.com\" />",
        "4|<StdVariableRef id=\"V_ProductName\" fixedLengthRestriction=\"32\" defaultValue=\"\" />",
        "4|<StdVariableRef id=\"V_ProductID\" fixedLengthRestriction=\"32\" defaultValue=\"\" />",
        "4|<StdVariableRef id=\"V_ProductText\" fixedLengthRestriction=\"32\" defaultValue=\"\" />",
        "4|<StdVariableRef id=\"V_HardwareRevision\" fixedLengthRestriction=\"32\" defaultValue=\"\" />",
        "4|<StdVariableRef id=\"V_FirmwareRevision\" fixedLengthRestriction=\"16\" defaultValue=\"\" />",
        "4|<StdVariableRef id=\"V_ApplicationSpecificTag\" fixedLengthRestriction=\"16\" defaultValue=\"***\" />",
        "4|<StdVariableRef id=\"V_ProcessDataInput\" />",
        "4|<StdVariableRef id=\"V_ProcessDataOutput\" />",
        "0|",
        "4|<Variable id=\"PAR_0\" accessRights=\"ro\"  index=\"60\" defaultValue=\"0\">",
        "5|<Datatype xsi:type=\"BooleanT\">",
        "5|</Datatype>",
        "5|<Name textId=\"TN_par_0\"/>",
        "5|<Description textId=\"TD_par_0\"/>",
        "4|</Variable>",
        "4|<Variable id=\"PAR_1\" accessRights=\"rw\"  index=\"256\" defaultValue=\"7\">",
        "5|<Datatype xsi:type=\"UIntegerT\" bitLength=\"16\">",
        "5|</Datatype>",
        "5|<Name textId=\"TN_par_1\"/>",
        "5|<Description textId=\"TD_par_1\"/>",
        "4|</Variable>",
        "4|<Variable id=\"PAR_2\" accessRights=\"wo\"  index=\"64\" defaultValue=\"0\">",
        "5|<Datatype xsi:type=\"UIntegerT\" bitLength=\"32\">",
        "5|</Datatype>",
        "5|<Name textId=\"TN_par_2\"/>",
        "5|<Description textId=\"TD_par_2\"/>",
        "4|</Variable>",
        "3|</VariableCollection>",
        "3|<ProcessDataCollection>",
        "4|<ProcessData id=\"PD\">",
        "5|<ProcessDataIn id=\"PD_IN\" bitLength=\"12\">",
        "6|<Datatype xsi:type=\"RecordT\" bitLength=\"12\" subindexAccessSupported=\"false\">",
        "7|<RecordItem subindex=\"1\" bitOffset=\"0\">",
        "8|<SimpleDatatype xsi:type=\"BooleanT\">",
        "8|</SimpleDatatype>",
        "8|<Name textId=\"TN_PDIn_0\"></Name>",
        "8|<Description textId=\"TD_PDIn_0\"/>",
        "7|</RecordItem>",
        "7|<RecordItem subindex=\"2\" bitOffset=\"1\">",
        "8|<SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\">",
        "8|</SimpleDatatype>",
        "8|<Name textId=\"TN_PDIn_1\"></Name>",
        "8|<Description textId=\"TD_PDIn_1\"/>",
        "7|</RecordItem>",
        "7|<RecordItem subindex=\"3\" bitOffset=\"9\">",
        "8|<SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"3\">",
        "8|</SimpleDatatype>",
        "8|<Name textId=\"TN_PDIn_2\"></Name>",
        "8|<Description textId=\"TD_PDIn_2\"/>",
        "7|</RecordItem>",
        "6|</Datatype>",
        "6|<Name textId=\"TN_PD_In\"/>",
        "5|</ProcessDataIn>",
        "5|<ProcessDataOut id=\"PD_OUT\" bitLength=\"2\">",
        "6|<Datatype xsi:type=\"RecordT\" bitLength=\"2\" subindexAccessSupported=\"false\">",
        "7|<RecordItem subindex=\"1\" bitOffset=\"0\">",
        "8|<SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"2\">",
        "8|</SimpleDatatype>",
        "8|<Name textId=\"TN_PDOut_0\"></Name>",
        "8|<Description textId=\"TD_PDOut_0\"/>",
        "7|</RecordItem>",
        "6|</Datatype>",
        "6|<Name textId=\"TN_PD_Out\"/>",
        "5|</ProcessDataOut>",
        "4|</ProcessData>",
        "3|</ProcessDataCollection>",
        "3|<ErrorTypeCollection>",
        "4|<StdErrorTypeRef code=\"128\" additionalCode=\"0\"/><!-- no detail -->",
        "4|<StdErrorTypeRef code=\"128\" additionalCode=\"17\"/><!-- Idx not avail. -->",
        "4|<StdErrorTypeRef code=\"128\" additionalCode=\"18\"/><!-- Subidx not avail. -->",
        "4|<StdErrorTypeRef code=\"128\" additionalCode=\"32\"/><!-- Service not avail. -->",
        "4|<StdErrorTypeRef code=\"128\" additionalCode=\"35\"/><!-- Access denied -->",
        "4|<StdErrorTypeRef code=\"128\" additionalCode=\"48\"/><!-- Para value out of range -->",
        "4|<StdErrorTypeRef code=\"128\" additionalCode=\"51\"/><!-- Para len overrun -->",
        "4|<StdErrorTypeRef code=\"128\" additionalCode=\"52\"/><!-- Para len underrun -->",
        "4|<StdErrorTypeRef code=\"128\" additionalCode=\"53\"/><!-- Function not avail.-->",
        "4|<StdErrorTypeRef code=\"128\" additionalCode=\"54\"/><!-- Function temporarily not avail -->",
        "4|<StdErrorTypeRef code=\"128\" additionalCode=\"64\"/><!-- Para set invalid -->",
        "4|<StdErrorTypeRef code=\"128\" additionalCode=\"65\"/><!-- Para set inconsistent -->",
        "4|<StdErrorTypeRef code=\"128\" additionalCode=\"130\"/><!-- Application not ready -->",
        "3|</ErrorTypeCollection>",
        "3|<UserInterface>",
        "4|<MenuCollection>",
        "5|<Menu id=\"M_Ident\">",
        "6|<VariableRef variableId=\"V_VendorName\"/>",
        "6|<VariableRef variableId=\"V_VendorText\"/>",
        "6|<VariableRef variableId=\"V_ProductName\"/>",
        "6|<VariableRef variableId=\"V_ProductID\"/>",
        "6|<VariableRef variableId=\"V_ProductText\"/>",
        "6|<VariableRef variableId=\"V_HardwareRevision\"/>",
        "6|<VariableRef variableId=\"V_FirmwareRevision\"/>",
        "6|<VariableRef variableId=\"V_ApplicationSpecificTag\"/>",
        "5|</Menu>",
        "5|<Menu id=\"M_Par\">",
        "6|<VariableRef variableId=\"PAR_0\" displayFormat=\"Dec\" />",
        "6|<VariableRef variableId=\"PAR_1\" displayFormat=\"Dec\" gradient=\"0.100000001490116\" offset=\"-5\" unitCode=\"1001\" />",
        "6|<VariableRef variableId=\"PAR_2\" displayFormat=\"Dec\" gradient=\"1\" offset=\"0\" unitCode=\"1000\" />",
        "5|</Menu>",
        "5|<Menu id=\"M_Observe\">",
        "6|<RecordItemRef variableId=\"V_ProcessDataInput\" subindex=\"1\" displayFormat=\"Dec\"/>",
        "6|<RecordItemRef variableId=\"V_ProcessDataInput\" subindex=\"2\" displayFormat=\"Dec\" gradient=\"0.25\" offset=\"3\"/>",
        "6|<RecordItemRef variableId=\"V_ProcessDataInput\" subindex=\"3\" displayFormat=\"Dec\" gradient=\"0.5\" offset=\"0\"/>",
        "6|<RecordItemRef variableId=\"V_ProcessDataOutput\" subindex=\"1\" displayFormat=\"Dec\" gradient=\"2\" offset=\"-1\"/>",
        "5|</Menu>",
        "4|</MenuCollection>",
        "4|<ObserverRoleMenuSet>",
        "5|<IdentificationMenu menuId=\"M_Ident\"/>",
        "5|<ParameterMenu menuId=\"M_Par\"/>",
        "4|</ObserverRoleMenuSet>",
        "4|<MaintenanceRoleMenuSet>",
        "5|<IdentificationMenu menuId=\"M_Ident\"/>",
        "5|<ParameterMenu menuId=\"M_Par\"/>",
        "5|<ObservationMenu menuId=\"M_Observe\"/>",
        "4|</MaintenanceRoleMenuSet>",
        "4|<SpecialistRoleMenuSet>",
        "5|<IdentificationMenu menuId=\"M_Ident\"/>",
        "5|<ParameterMenu menuId=\"M_Par\"/>",
        "5|<ObservationMenu menuId=\"M_Observe\"/>",
        "4|</SpecialistRoleMenuSet>",
        "3|</UserInterface>",
        "2|</DeviceFunction>",
        "1|</ProfileBody>",
        "1|<CommNetworkProfile xsi:type=\"IOLinkCommNetworkProfileT\" iolinkRevision=\"V1.1\">",
        "2|<TransportLayers>",
        "3|<PhysicalLayer minCycleTime=\"2600\" sioSupported=\"true\" bitrate=\"COM2\" mSequenceCapability=\"41\">",
        "4|<Connection xsi:type=\"M12-4ConnectionT\">",
        "5|<ProductRef productId=\"GWQ409\"/>",
        "5|<Wire1 function=\"L+\"/>",
        "5|<Wire2 function=\"NC\"/>",
        "5|<Wire3 function=\"L-\"/>",
        "5|<Wire4 function=\"C/Q\"/>",
        "4|</Connection>",
        "3|</PhysicalLayer>",
        "2|</TransportLayers>",
        "2|<Test>",
        "3|<Config1 index=\"241\" testValue=\"0xFE\" />",
        "3|<Config3 index=\"24\" testValue=\"0x31,0x32,0x33,0x34,0x35,0x36,0x37,0x38,0x39,0x41,0x42,0x43,0x44,0x45,0x46\" />",
        "2|</Test>",
        "1|</CommNetworkProfile>",
        "1|<ExternalTextCollection>",
        "2|<PrimaryLanguage xml:lang=\"en\">",
        "3|<Text id=\"TI_VendorText\" value=\"www.velanto.com\"/>",
        "3|<Text id=\"TI_VendorUrl\" value=\"www.velanto.com\"/>",
        "3|<Text id=\"TI_DeviceName\" value=\"GWQ409\"/>",
        "3|<Text id=\"TI_DeviceFamily\" value=\"Velanto Gateways\"/>",
        "3|<Text id=\"TN_Product\" value=\"GWQ409\"/>",
        "3|<Text id=\"TD_Product\" value=\"Velanto Gateways\"/>",
        "3|<Text id=\"TN_par_0\" value=\"flag\"/>",
        "3|<Text id=\"TD_par_0\" value=\"on/off\"/>",
        "3|<Text id=\"TN_par_1\" value=\"a&lt;b &amp; &quot;c&quot;\"/>",
        "3|<Text id=\"TD_par_1\" value=\"\"/>",
        "3|<Text id=\"TN_par_2\" value=\"last\"/>",
        "3|<Text id=\"TD_par_2\" value=\"\"/>",
        "3|<Text id=\"TN_PDIn_0\" value=\"i0\"/>",
        "3|<Text id=\"TD_PDIn_0\" value=\"d0\"/>",
        "3|<Text id=\"TN_PDIn_1\" value=\"i1\"/>",
        "3|<Text id=\"TD_PDIn_1\" value=\"\"/>",
        "3|<Text id=\"TN_PDIn_2\" value=\"i2\"/>",
        "3|<Text id=\"TD_PDIn_2\" value=\"\"/>",
        "3|<Text id=\"TN_PDOut_0\" value=\"o0\"/>",
        "3|<Text id=\"TD_PDOut_0\" value=\"out\"/>",
        "3|<Text id=\"TN_PD_In\" value=\"Process data input\"/>",
        "3|<Text id=\"TN_PD_Out\" value=\"Process data output\"/>",
        "2|</PrimaryLanguage>",
        "1|</ExternalTextCollection>",
        "1|<Stamp crc=\"" + crc + "\"><Checker name=\"IODD-Checker V1.1.6\" version=\"V1.1.6.0\"/></Stamp>",
        "0|</IODevice>",
    });
}

// Rows as the IO-Link editor saves them; the variable of index 60 and the first item are taken
// as they are below, the others where a case changes one attribute.
QByteArray Var_Row(const QByteArray& index, const QByteArray& access = "Read Only", const QByteArray& length = "8")
{
    // Builds an enabled variable row named "v" followed by the index, with a Default Value of 0
    // and the editor's data-area places. Cases change one attribute of it by replace.
    return "<row Enable=\"Y\" Index=\"" + index + "\" Name=\"v" + index + "\" Access=\"" + access +
           "\" Length=\"" + length + "\" Gradient=\"1\" Offset=\"0\" UnitCode=\"1000\" DefaultValue=\"0\"" IODD_PLACE "/>";
}
// Builds an enabled process data row; only its Name and Length vary.
QByteArray PD_Row(const QByteArray& name, const QByteArray& length)
{
    return "<row Enable=\"Y\" Name=\"" + name + "\" Length=\"" + length + "\" Gradient=\"1\" Offset=\"0\" UnitCode=\"1000\"/>";
}

// A test context with a project open, plus the output folder and the two paths the writer should
// produce there. Members initialise in declaration order, so t exists before project, and the
// paths are built from folder.
struct Fixture {
    TestContext t;
    QString project = t.Open_Project("P");
    QString folder = t.Path("picked");
    QString zip = folder + "/" + kBase + ".zip";
    QString xml = folder + "/" + kBase + ".xml";
    // A null list leaves the list file unwritten, and a null baud leaves the setting absent. An
    // empty but non-null value is written, empty.
    Fixture(const QByteArray& list = kList, const QByteArray& baud = "COM2")
    {
        QDir().mkpath(folder);
        if (!list.isNull()) Write_All(t.ctx.state.Files.File_IOLink_Slave, list);
        if (!baud.isNull())
            Write_All(t.ctx.state.Files.File_ParGen, "<Par_Gen><IOLink_Slave_Baudrate>" + baud + "</IOLink_Slave_Baudrate></Par_Gen>");
    }
};
}  // namespace

// Writes the package once and compares what a device tool would read: the exact bytes, the stamp,
// the archive's entries and the picture sizes.
TEST(IOLinkSlaveIODD, GoldenFileStampAndPackage)
{
    Fixture f;
    ASSERT_TRUE(Write_IODD_Package(f.t.ctx, f.folder, kNow));
    EXPECT_TRUE(f.t.prompt.Empty()) << f.t.prompt.Texts().join('|').toStdString();
    const QByteArray file = Read_All(f.xml);
    // The expected stamp is the CRC-32 of the golden text with an empty crc attribute, the same
    // rule Check_Stamp applies to the written file.
    const QString crc = QString::number(Zlib_Crc(Golden("")));
    EXPECT_EQ(file, Golden(crc));
    // The file starts straight with the XML declaration, without a UTF-8 byte order mark.
    EXPECT_FALSE(file.startsWith("\xEF\xBB\xBF"));

    const Stamp stamp = Check_Stamp(file);
    // Rechecks the stamp from the written file alone, as a checker without the golden text would.
    EXPECT_EQ(stamp.written, QString::number(stamp.computed));

    const std::vector<Member> members = Unzip(f.zip);
    // Exactly four entries: the description first, then the three pictures the description names.
    ASSERT_EQ(members.size(), 4u);
    const char* names[] = {"Velanto-GWQ409-20240307-IODD1.1.xml", "Velanto-pic.png", "Velanto-icon.png", "Velanto-logo.png"};
    // The first size is unused, because only the pictures are decoded.
    const QSize sizes[] = {{}, {80, 80}, {16, 16}, {160, 90}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(members[i].name, names[i]);
        // Every entry is deflated, the description included.
        EXPECT_EQ(members[i].method, ZIP_CM_DEFLATE) << names[i];
        if (i > 0) { EXPECT_EQ(QImage::fromData(members[i].data, "PNG").size(), sizes[i]) << names[i]; }
    }
    // The description in the archive is byte for byte the loose one.
    EXPECT_EQ(members[0].data, file);
    Keep_Output("iodd", kBase + ".zip", Read_All(f.zip));
    Keep_Output("iodd", kBase + ".xml", file);

    // The same lists on the same day give the same file and stamp.
    f.t.prompt.Yes(f.t.ctx.Text(905));
    // Both files now exist, so this write asks whether to replace them, and the queued Yes
    // answers. It runs an hour later on the same day, so the time of day must not reach the bytes.
    ASSERT_TRUE(Write_IODD_Package(f.t.ctx, f.folder, kNow.addSecs(3600)));
    EXPECT_EQ(Read_All(f.xml), file);
}

// With no list file and no baud setting the writer still succeeds: COM1, no variables, empty
// process data, and every menu empty except the identification menu.
TEST(IOLinkSlaveIODD, WithoutListsAnEmptyDeviceOfTwelveMillisecondsEightHundred)
{
    Fixture f{QByteArray(), QByteArray()};
    ASSERT_TRUE(Write_IODD_Package(f.t.ctx, f.folder, kNow));
    EXPECT_TRUE(f.t.prompt.Empty());
    const QByteArray file = Read_All(f.xml);
    const Stamp stamp = Check_Stamp(file);
    EXPECT_EQ(stamp.written, QString::number(stamp.computed));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(file.constData(), size_t(file.size())));
    const pugi::xml_node dev = doc.child("IODevice");
    const pugi::xml_node layer = dev.child("CommNetworkProfile").child("TransportLayers").child("PhysicalLayer");
    EXPECT_STREQ(layer.attribute("minCycleTime").value(), "12800");  // 61 bit times of 208330 ns, rounded up
    EXPECT_STREQ(layer.attribute("bitrate").value(), "COM1");
    const pugi::xml_node function = dev.child("ProfileBody").child("DeviceFunction");
    // No Variable element is written when there are no variables.
    EXPECT_FALSE(function.child("VariableCollection").child("Variable"));
    // The ProcessData element has no children when no items are enabled.
    EXPECT_FALSE(function.child("ProcessDataCollection").child("ProcessData").first_child());
    // Only M_Ident keeps entries; every other menu is empty.
    for (const pugi::xml_node menu : function.child("UserInterface").child("MenuCollection").children("Menu"))
        if (std::string(menu.attribute("id").value()) != "M_Ident") { EXPECT_FALSE(menu.first_child()) << menu.attribute("id").value(); }
    // The three pictures are packed even when there are no lists.
    EXPECT_EQ(Unzip(f.zip).size(), 4u);
}

TEST(IOLinkSlaveIODD, ExistingPackageAskedAndNoLeavesBothFiles)
{
    Fixture f;
    // Both names are taken before the write, so the writer must ask first.
    Write_All(f.zip, "OLD PACKAGE");
    Write_All(f.xml, "OLD XML");
    // Answering No must fail the write and leave both old files untouched.
    f.t.prompt.No(f.t.ctx.Text(905));
    EXPECT_FALSE(Write_IODD_Package(f.t.ctx, f.folder, kNow));
    EXPECT_EQ(Read_All(f.zip), "OLD PACKAGE");
    EXPECT_EQ(Read_All(f.xml), "OLD XML");
    // The same question answered Yes lets the write replace both files.
    f.t.prompt.Yes(f.t.ctx.Text(905));
    EXPECT_TRUE(Write_IODD_Package(f.t.ctx, f.folder, kNow));
    EXPECT_EQ(Unzip(f.zip).size(), 4u);

    // A description of that name without its package is asked about as well.
    QFile::remove(f.zip);
    Write_All(f.xml, "OLD XML");
    // With only the description present the question still comes, and No stops the write.
    f.t.prompt.No(f.t.ctx.Text(905));
    EXPECT_FALSE(Write_IODD_Package(f.t.ctx, f.folder, kNow));
    EXPECT_EQ(Read_All(f.xml), "OLD XML");
    // Refusing also leaves no package created.
    EXPECT_FALSE(QFile::exists(f.zip));
}

// Each failure must end with exactly one error, the old package unchanged, and nothing else beside
// it.
TEST(IOLinkSlaveIODD, FailuresWriteNothingAndLeaveTheOldPackage)
{
    struct Case {
        QByteArray list;
        QString error;  // empty: the description file cannot be written
    };
    // A separate context used only to look up message texts, so each fixture's prompts record
    // nothing but the writer's own messages.
    TestContext texts;
    // Builds the refusal as the editor's OK shows it: text 972 naming the list file, then text
    // 3385 with the row and the check's text, then the line naming the cell.
    const auto refused = [&](int row, int text, const QString& cell) {
        return Fill_Text(texts.ctx.Text(972), {"IOLink_Slave.xml"}) + "\n" + texts.ctx.Text(3385) + QString::number(row) +
               texts.ctx.Text(text) + "\n" + cell;
    };
    // Row numbers count disabled rows, so in the second case the Length of 0 sits in row 2, after
    // a disabled row. The third list is cut short and cannot be read. The last is a valid list
    // whose description path is blocked.
    const Case cases[] = {
        {"<IOLinkSlave><Variables>" + Var_Row("60") + Var_Row("61").replace("Length=\"8\"", "Length=\"abc\"") +
             "</Variables></IOLinkSlave>",
         refused(2, 3397, "[Variables] Row 2, column \"Length\" holds \"abc\".")},
        {"<IOLinkSlave><Process_Data><Process_Data_Output><row Enable=\"N\" Length=\"x\"/>" +
             PD_Row("o", "0") + "</Process_Data_Output></Process_Data></IOLinkSlave>",
         refused(2, 3391, "[Process Data - Output] Row 2, column \"Length\" holds \"0\".")},
        {"<IOLinkSlave><Variables>", "The file %1 cannot be read ("},
        {kList, QString()},
    };
    for (const Case& k : cases) {
        Fixture f(k.list);
        Write_All(f.zip, "OLD PACKAGE");
        // A folder at the description's path makes writing the file itself fail.
        if (k.error.isEmpty()) QDir().mkpath(f.xml);  // a folder stands where the file would go
        // A list it cannot write from is refused before the question whether to replace the package.
        if (k.error.isEmpty()) f.t.prompt.Yes(f.t.ctx.Text(905));
        EXPECT_FALSE(Write_IODD_Package(f.t.ctx, f.folder, kNow));
        const QStringList errors = f.t.prompt.Texts(Kind::Error);
        ASSERT_EQ(errors.size(), 1) << k.list.toStdString();
        // The message for the unwritable file starts with its path; the system's reason follows
        // and is not compared.
        if (k.error.isEmpty()) EXPECT_TRUE(errors[0].startsWith("The file " + f.xml + " cannot be written: ")) << errors[0].toStdString();
        else if (k.error.contains("%1")) {
            EXPECT_TRUE(errors[0].startsWith(k.error.arg(f.t.ctx.state.Files.File_IOLink_Slave))) << errors[0].toStdString();
            EXPECT_EQ(errors[0].count(f.t.ctx.state.Files.File_IOLink_Slave), 1) << errors[0].toStdString();  // named once
        }
        else EXPECT_EQ(errors[0], k.error);
        // The old package stays. Hidden entries are listed too, so a leftover temporary file would
        // show up in the listing.
        EXPECT_EQ(Read_All(f.zip), "OLD PACKAGE");
        // Nothing half-written is left beside it.
        EXPECT_EQ(QDir(f.folder).entryList(QDir::Files | QDir::Hidden), QStringList{kBase + ".zip"});
    }
}

TEST(IOLinkSlaveIODD, SmallHelpers)
{
    // Gradients print short when the float is exact in binary. 0.1f prints its binary value to 15
    // significant digits, as the golden's PAR_1 gradient does.
    for (const auto& [f, text] : std::vector<std::pair<float, QString>>{
             {1.0f, "1"}, {0.5f, "0.5"}, {0.1f, "0.100000001490116"}, {0.25f, "0.25"}, {-3.0f, "-3"}})
        EXPECT_EQ(IODD_Gradient_Text(f), text);
    // Each editor access text maps to its short form.
    EXPECT_EQ(Access_To_IODD("Read Only"), "ro");
    EXPECT_EQ(Access_To_IODD("Write Only"), "wo");
    EXPECT_EQ(Access_To_IODD("Read Write"), "rw");
    // Access texts must match exactly, so a trailing blank maps to an empty text.
    EXPECT_EQ(Access_To_IODD("Read Write "), "");
    // The base name carries the date as yyyyMMdd, and Date_ISO gives the yyyy-MM-dd form used for
    // the release date.
    EXPECT_EQ(IODD_Base_Name(QDate(2025, 1, 2)), "Velanto-GWQ409-20250102-IODD1.1");
    EXPECT_EQ(Date_ISO(QDate(2025, 1, 2)), "2025-01-02");
    // The stamp is the standard CRC-32 (the check value of "123456789").
    EXPECT_EQ(IODD_CRC32("123456789"), 0xCBF43926u);
}

TEST(IOLinkSlaveIODD, TheStepPicksTheFolderFromTheProjectAndReadsTheClockOnce)
{
    Fixture f;
    f.t.dialogs.Cancel();
    Create_IODD_Package(f.t.ctx);
    ASSERT_EQ(f.t.dialogs.Requests().size(), 1u);
    // The dialog asks for a folder and starts at the open project's path.
    EXPECT_TRUE(f.t.dialogs.Requests()[0].folder);
    EXPECT_EQ(f.t.dialogs.Requests()[0].start, f.project);
    // A cancelled dialog writes nothing at all.
    EXPECT_EQ(QDir(f.folder).entryList(QDir::Files), QStringList());

    // The next request returns the chosen folder, so the second call writes.
    f.t.dialogs.Choose(f.folder);
    Create_IODD_Package(f.t.ctx);
    // The test clock's day names both files and dates the description.
    const QString base = "Velanto-GWQ409-" + f.t.ctx.Now().date().toString("yyyyMMdd") + "-IODD1.1";
    // Exactly the two files, both named from one day of the context's clock rather than from kNow.
    EXPECT_EQ(QDir(f.folder).entryList(QDir::Files), QStringList({base + ".xml", base + ".zip"}));
    // The release date inside must come from the same day as the names.
    EXPECT_TRUE(Read_All(f.folder + "/" + base + ".xml").contains("releaseDate=\"" + f.t.ctx.Now().date().toString("yyyy-MM-dd").toUtf8() + "\""));
}

TEST(IOLinkSlaveIODD, ANameXmlCannotHoldStopsTheExportNamingItsRow)
{
    // A file holding a character XML cannot hold is not read: the export names the file, the row,
    // its attribute and the character, and writes nothing.
    Fixture f("<IOLinkSlave><Process_Data><Process_Data_Input><row Enable=\"N\" Length=\"1\"/>" + PD_Row("ok", "1") +
              PD_Row("bell&#7;", "1") + "</Process_Data_Input></Process_Data></IOLinkSlave>");
    // The failed read leaves the folder without any file.
    EXPECT_FALSE(Write_IODD_Package(f.t.ctx, f.folder, kNow));
    const QStringList errors = f.t.prompt.Texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    // Each piece must appear: the list file, the row counted together with the disabled one, the
    // attribute, and the character as U+0007.
    for (const char* told : {"IOLink_Slave.xml", "row 3 of \"Process_Data_Input\", attribute \"Name\"", "U+0007", "nothing was written"})
        EXPECT_TRUE(errors[0].contains(QLatin1String(told))) << errors[0].toStdString();
    EXPECT_EQ(QDir(f.folder).entryList(QDir::Files), QStringList());
}

TEST(IOLinkSlaveIODD, ANameThatIsNotUtf8IsReadAsTheEditorShowsIt)
{
    // The editor shows the byte E9 as "é" (Windows-1252): the description names it so too,
    // rather than leaving the name empty.
    Fixture f("<IOLinkSlave><Process_Data><Process_Data_Input>"
              "<row Enable=\"Y\" Name=\"Temp\xe9rature\" Length=\"8\" Gradient=\"1\" Offset=\"0\" UnitCode=\"1000\"/>"
              "</Process_Data_Input></Process_Data></IOLinkSlave>");
    // The byte E9 is not valid UTF-8, yet the write succeeds and names the item after all.
    ASSERT_TRUE(Write_IODD_Package(f.t.ctx, f.folder, kNow));
    // The expected text is the name with é encoded as UTF-8. On failure the start of the file is
    // printed.
    EXPECT_TRUE(Read_All(f.xml).contains(QString::fromUtf8("Temp\u00e9rature").toUtf8())) << Read_All(f.xml).left(400).toStdString();
}

// Rows that the IO-Link editor refuses at OK, edited into the list by hand: the export refuses
// them in the editor's own words, as its OK shows them, naming the cell's text where the check is
// about one cell, and writes nothing.
TEST(IOLinkSlaveIODD, RowsTheEditorRefusesAreRefusedInItsWords)
{
    // Wraps rows into a list that holds only Variables.
    const auto variables = [](const QByteArray& rows) { return "<IOLinkSlave><Variables>" + rows + "</Variables></IOLinkSlave>"; };
    // Wraps rows into a list that holds only Process_Data_Input.
    const auto inputs = [](const QByteArray& rows) {
        return "<IOLinkSlave><Process_Data><Process_Data_Input>" + rows + "</Process_Data_Input></Process_Data></IOLinkSlave>";
    };
    struct Case {
        const char* name;
        QByteArray list;
        int row, text;  // the row message "Error row " + row + text; row 0: the text alone
        QString cell;   // the line naming the cell's text; empty: none
    };
    // An index must be decimal and between 0 and 65535, and Access must match one of the choices
    // exactly. The last case has three 256-bit items, 768 bits or 96 bytes, over the editor's
    // 32-byte sum, and it has no cell line.
    const Case cases[] = {
        {"index -1", variables(Var_Row("60") + Var_Row("-1")), 2, 3394, "[Variables] Row 2, column \"Index\" holds \"-1\"."},
        {"index 70000", variables(Var_Row("70000")), 1, 3394, "[Variables] Row 1, column \"Index\" holds \"70000\"."},
        {"index in hexadecimal", variables(Var_Row("0x3C")), 1, 3394, "[Variables] Row 1, column \"Index\" holds \"0x3C\"."},
        // The cell is empty because the file's text is none of the choices: the file's text is named.
        {"access in other letters", variables(Var_Row("60", "read only")), 1, 3396,
         "[Variables] Row 1, column \"Access\": the list file holds \"read only\" there, which the list does not "
         "take: it is none of the column's choices (Read Only, Write Only, Read Write)."},
        {"access with a blank after it", variables(Var_Row("60") + Var_Row("61", "Read Write ")), 2, 3396,
         "[Variables] Row 2, column \"Access\": the list file holds \"Read Write \" there, which the list does not "
         "take: it is none of the column's choices (Read Only, Write Only, Read Write)."},
        {"768 bits of process data", inputs(PD_Row("a", "256") + PD_Row("b", "256") + PD_Row("c", "256")), 0, 990, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.list);
        EXPECT_FALSE(Write_IODD_Package(f.t.ctx, f.folder, kNow));
        // A row message is text 3385, then the row, then the check's text. The row-0 case fills
        // text 990 with the table name, then with 96, the 768 bits in bytes, and with 32.
        QString words = c.row ? f.t.ctx.Text(3385) + QString::number(c.row) + f.t.ctx.Text(c.text)
                              : Fill_Text(Fill_Text(f.t.ctx.Text(c.text), {QStringLiteral("Process Data - Input")}), {96, 32});
        // Every refusal starts with text 972 naming the list file, then the row message, then the
        // cell line for checks about one cell.
        QString expected = Fill_Text(f.t.ctx.Text(972), {"IOLink_Slave.xml"}) + "\n" + words;
        if (!c.cell.isEmpty()) expected += "\n" + c.cell;
        EXPECT_EQ(f.t.prompt.Texts(Kind::Error), QStringList{expected});
        // A refused export shows no warnings beside its error.
        EXPECT_TRUE(f.t.prompt.Texts(Kind::Warning).isEmpty()) << f.t.prompt.Texts(Kind::Warning).join('|').toStdString();
        EXPECT_EQ(QDir(f.folder).entryList(QDir::Files), QStringList());
        // The editor's own OK on the same list must produce the same row message, so the export
        // and the editor refuse in identical words.
        EXPECT_EQ(Editor_Refusal_At_OK(f.t, IOLink_Slave_Decl()), words);
    }
}

// Variables the editor takes but a device tool would not: two enabled variables at one index, a
// Default Value outside its type (a BooleanT for one bit, otherwise an unsigned integer of Length
// bits). The export names the rows and the value, and writes nothing.
TEST(IOLinkSlaveIODD, VariablesADeviceCannotHaveAreRefusedNamingTheirRows)
{
    // Wraps rows into a list that holds only Variables.
    const auto variables = [](const QByteArray& rows) { return "<IOLinkSlave><Variables>" + rows + "</Variables></IOLinkSlave>"; };
    // Puts one Default Value into a Read Only row of the given Length.
    const auto with_default = [](const QByteArray& index, const QByteArray& length, const QByteArray& value) {
        return Var_Row(index, "Read Only", length).replace("DefaultValue=\"0\"", "DefaultValue=\"" + value + "\"");
    };
    // A disabled copy of the variable at index 60, which must not clash with an enabled one.
    const QByteArray disabled = Var_Row("60").replace("Enable=\"Y\"", "Enable=\"N\"");
    // Indices are compared as numbers, so "061" and "61" clash. A long cell text is cut after 80
    // characters and named with its full length: 203 for 200 zeros plus "100". One bit holds 0 or
    // 1 and n bits hold 0 to 2^n − 1, so 65535 fits 16 bits and 2147483647 fits 31.
    const struct {
        const char* name;
        QByteArray list;
        QString error;  // empty: written
    } cases[] = {
        {"index twice", variables(Var_Row("60") + Var_Row("61") + Var_Row("60")),
         "Error!! No IODD was written: in \"Variables\", row 1 holds the Index \"60\" and row 3 the Index \"60\", which are "
         "both the index 60. A device has one variable at each index."},
        {"index twice, once with a leading zero", variables(Var_Row("61") + Var_Row("061")),
         "Error!! No IODD was written: in \"Variables\", row 1 holds the Index \"61\" and row 2 the Index \"061\", which are "
         "both the index 61. A device has one variable at each index."},
        {"index twice, as \"0100\" and \"100\"", variables(Var_Row("0100") + Var_Row("61") + Var_Row("100")),
         "Error!! No IODD was written: in \"Variables\", row 1 holds the Index \"0100\" and row 3 the Index \"100\", which "
         "are both the index 100. A device has one variable at each index."},
        {"index twice, as \"100\" and with 200 leading zeros", variables(Var_Row("100") + Var_Row(QByteArray(200, '0') + "100")),
         "Error!! No IODD was written: in \"Variables\", row 1 holds the Index \"100\" and row 2 the Index \"" +
             QString(80, '0') + "… [cut here: the text has 203 characters]\", which are both the index 100. A device has one "
                                "variable at each index."},
        {"index twice, once disabled", variables(disabled + Var_Row("60")), {}},
        {"70000 in 16 bits", variables(with_default("60", "16", "70000")),
         "Error!! No IODD was written: row 1 of \"Variables\" has the Default Value \"70000\". Its Length of 16 bits makes it "
         "a UIntegerT, which holds only 0 to 65535."},
        {"65535 in 16 bits", variables(with_default("60", "16", "65535")), {}},
        {"5 in a BooleanT", variables(Var_Row("61") + with_default("60", "1", "5")),
         "Error!! No IODD was written: row 2 of \"Variables\" has the Default Value \"5\". Its Length of 1 bit makes it a "
         "BooleanT, which holds only 0 or 1."},
        {"1 in a BooleanT", variables(with_default("60", "1", "1")), {}},
        {"-1 in 8 bits", variables(with_default("60", "8", "-1")),
         "Error!! No IODD was written: row 1 of \"Variables\" has the Default Value \"-1\". Its Length of 8 bits makes it a "
         "UIntegerT, which holds only 0 to 255."},
        {"negative in 64 bits", variables(with_default("60", "64", "-2147483648")),
         "Error!! No IODD was written: row 1 of \"Variables\" has the Default Value \"-2147483648\". Its Length of 64 bits "
         "makes it a UIntegerT, which holds only 0 to 18446744073709551615."},
        {"the largest default in 31 bits", variables(with_default("60", "31", "2147483647")), {}},
        {"no number", variables(with_default("60", "8", "x1")),
         "Error! Nothing was written: the list IOLink_Slave.xml holds what its editor does not accept. Correct it in the "
         "list and confirm with OK.\nError row 1!! [Variables] Default Value must be a valid integer value\n"
         "[Variables] Row 1, column \"Default Value\" holds \"x1\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.list);
        // Each case either writes both files without error or is refused with exactly one error.
        const bool written = Write_IODD_Package(f.t.ctx, f.folder, kNow);
        EXPECT_EQ(written, c.error.isEmpty());
        EXPECT_EQ(f.t.prompt.Texts(Kind::Error), c.error.isEmpty() ? QStringList() : QStringList{c.error});
        // A successful write leaves the two files; a refused one leaves the folder empty.
        EXPECT_EQ(QDir(f.folder).entryList(QDir::Files).size(), c.error.isEmpty() ? 2 : 0);
    }
}

// The description and its package are written together: when the package cannot be written,
// no new description stays behind, an earlier one is kept as it was, and the message names both.
// The lists hold a variable that is left out: that warning is not shown for an export refused.
TEST(IOLinkSlaveIODD, APackageThatCannotBeWrittenLeavesNoNewDescription)
{
    struct Case {
        const char* name;
        bool oldDescription;
        bool linkOut;  // the package's name is a link out of the folder; otherwise a folder
    };
    // Two kinds of obstacle at the package's path, each tried with and without an earlier
    // description.
    const Case cases[] = {
        {"link out of the folder", false, true},
        {"link out of the folder, earlier description", true, true},
        {"folder of that name", false, false},
        {"folder of that name, earlier description", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // A file outside the output folder. In the link case the package path points at it, so
        // writing through the link would change it.
        const QString victim = f.t.Path("elsewhere.zip");
        Write_All(victim, "SOMEONE ELSE'S");
        // The folder case puts a directory where the package file would go.
        if (c.linkOut) ASSERT_TRUE(QFile::link(victim, f.zip));
        else ASSERT_TRUE(QDir().mkpath(f.zip));
        if (c.oldDescription) Write_All(f.xml, "OLD XML");
        // Every entry is listed, hidden and system ones included, so a leftover file or a replaced
        // link shows up in the final comparison.
        const QStringList before = QDir(f.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        f.t.prompt.Yes(f.t.ctx.Text(905));  // something of the package's name is there

        EXPECT_FALSE(Write_IODD_Package(f.t.ctx, f.folder, kNow));
        const QStringList errors = f.t.prompt.Texts(Kind::Error);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith("The file " + f.zip + " cannot be written: ")) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].endsWith("\nNeither " + f.xml + " nor " + f.zip +
                                       " was written: the description and its package are written together or not at all. "
                                       "Files of these names that were there before are kept as they were."))
            << errors[0].toStdString();
        EXPECT_EQ(f.t.prompt.Count(Kind::Warning), 0);
        // Read_All gives "<missing>" for an absent file, so a description written before the
        // package failed must not remain.
        EXPECT_EQ(Read_All(f.xml), c.oldDescription ? QByteArray("OLD XML") : QByteArray("<missing>"));
        // The link's target is unchanged.
        EXPECT_EQ(Read_All(victim), "SOMEONE ELSE'S");
        // The folder holds exactly what it held before, the link or directory included.
        EXPECT_EQ(QDir(f.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), before);
    }
}

// The description's integer types hold at most 64 bits: a longer variable or process-data item
// has no type there and stops the export, naming its row; 64 bits are still written.
TEST(IOLinkSlaveIODD, AValueLongerThanSixtyFourBitsIsRefusedNamingItsRow)
{
    // Lengths of 200 and 65 are refused. The third case writes a 64-bit variable and a 64-bit
    // output item, with the variable's places moved from the IODD_PLACE values.
    const struct {
        QByteArray list;
        QString error;  // empty: written
    } cases[] = {
        {"<IOLinkSlave><Variables>" + Var_Row("60") + Var_Row("62", "Read Only", "200") + "</Variables></IOLinkSlave>",
         "Error!! No IODD was written: row 2 of \"Variables\" has the Length 200."},
        {"<IOLinkSlave><Process_Data><Process_Data_Input>" + PD_Row("wide", "65") + "</Process_Data_Input></Process_Data></IOLinkSlave>",
         "Error!! No IODD was written: row 1 of \"Process Data - Input\" has the Length 65."},
        {"<IOLinkSlave><Variables>" +
             Var_Row("60", "Read Only", "64").replace("PositionRead=\"2\"", "PositionRead=\"16\"").replace("PositionWrite=\"1\"", "PositionWrite=\"8\"") +
             "</Variables><Process_Data><Process_Data_Output>" +
             PD_Row("o", "64") + "</Process_Data_Output></Process_Data></IOLinkSlave>",
         QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.toStdString());
        Fixture f(c.list);
        const bool written = Write_IODD_Package(f.t.ctx, f.folder, kNow);
        EXPECT_EQ(written, c.error.isEmpty()) << f.t.prompt.Texts().join('|').toStdString();
        if (c.error.isEmpty()) {
            // Both the variable and the output item are written as 64-bit UIntegerT.
            EXPECT_EQ(Read_All(f.xml).count("UIntegerT\" bitLength=\"64\""), 2);
            continue;
        }
        const QStringList errors = f.t.prompt.Texts(Kind::Error);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith(c.error)) << errors[0].toStdString();
        // The message also states the 64-bit limit.
        EXPECT_TRUE(errors[0].contains("64 bits")) << errors[0].toStdString();
        // Nothing is left in the folder, not even a hidden temporary file.
        EXPECT_EQ(QDir(f.folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// A disk that fills while the pair is written (a file-size limit stands in for it): the smaller
// of the two files fits, the larger not. Neither is put in place; the earlier ones stay.
TEST(IOLinkSlaveIODD, AFullDiskWritesNeitherFile)
{
    Fixture f;
    Write_All(f.xml, "OLD XML");
    Write_All(f.zip, "OLD PACKAGE");
    f.t.prompt.Yes(f.t.ctx.Text(905));
    // Builds the same two files the writer will produce, only to learn their sizes.
    const QByteArray xml = Write_IODD(Read_IOLink_Config(f.t.ctx).data, kNow.date(), f.t.ctx.model.Web_Address);
    const QByteArray zip = Zip_IODD_Package(kBase + ".xml", xml, kNow);
    // The sizes must differ, so that one file fits under the limit and the other does not.
    ASSERT_NE(xml.size(), zip.size());
    const QString larger = xml.size() > zip.size() ? f.xml : f.zip;
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // With SIGXFSZ ignored, a write over the limit fails with an error instead of ending the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    // The limit lies halfway between the two sizes. For example, 9000 and 3000 bytes give 6000, so
    // the smaller file fits and the larger one fails.
    limit.rlim_cur = rlim_t((xml.size() + zip.size()) / 2);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool written = Write_IODD_Package(f.t.ctx, f.folder, kNow);
    // The limit and the handler are restored right after the call, before any assertion can return
    // early.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(Read_All(f.xml), "OLD XML");
    EXPECT_EQ(Read_All(f.zip), "OLD PACKAGE");
    const QStringList errors = f.t.prompt.Texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    // The error names the larger file, the one that hit the limit.
    EXPECT_TRUE(errors[0].startsWith("The file " + larger + " cannot be written: ")) << errors[0].toStdString();
    // Only the earlier files are left, with no partial or hidden file beside them.
    EXPECT_EQ(QDir(f.folder).entryList(QDir::Files | QDir::Hidden), QStringList({kBase + ".xml", kBase + ".zip"}));
}

// A device announces its process data as 1 to 16 bits or 3 to 32 whole bytes (the editor keeps
// the sum within 32 bytes): the enabled items of one direction must add up to such a length, or a
// master reads another device than the list describes.
TEST(IOLinkSlaveIODD, ProcessDataOfALengthIOLinkCannotCarryIsRefused)
{
    // Wraps rows into a list that holds only input process data.
    const auto input = [](const QByteArray& rows) {
        return "<IOLinkSlave><Process_Data><Process_Data_Input>" + rows + "</Process_Data_Input></Process_Data></IOLinkSlave>";
    };
    // Wraps rows into a list that holds only output process data.
    const auto output = [](const QByteArray& rows) {
        return "<IOLinkSlave><Process_Data><Process_Data_Output>" + rows + "</Process_Data_Output></Process_Data></IOLinkSlave>";
    };
    // A disabled byte row, which must not count toward the length.
    const QByteArray off = PD_Row("off", "8").replace("Enable=\"Y\"", "Enable=\"N\"");
    // 24 and 256 bits are 3 and 32 whole bytes, so they pass. 12 and 16 bits pass as bit lengths.
    // 17, 20 and 100 bits are over 16 and not whole bytes, so they are refused.
    const struct {
        const char* name;
        QByteArray list;
        const char* table;  // empty: written
        int bits;
    } cases[] = {
        {"16 bits", input(PD_Row("a", "8") + PD_Row("b", "8")), "", 16},
        {"17 bits", input(PD_Row("a", "16") + PD_Row("b", "1")), "Process Data - Input", 17},
        {"24 bits", input(PD_Row("a", "16") + PD_Row("b", "8")), "", 24},
        {"20 bits out", output(PD_Row("a", "16") + PD_Row("b", "4")), "Process Data - Output", 20},
        {"20 bits and a disabled byte", output(PD_Row("a", "16") + off + PD_Row("b", "4")), "Process Data - Output", 20},
        {"256 bits", input(PD_Row("a", "64") + PD_Row("b", "64") + PD_Row("c", "64") + PD_Row("d", "64")), "", 256},
        {"12 bits", input(PD_Row("a", "1") + PD_Row("b", "8") + PD_Row("c", "3")), "", 12},
        {"100 bits", input(PD_Row("a", "64") + PD_Row("b", "36")), "Process Data - Input", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.list);
        // A non-empty table name marks a case the writer must refuse.
        const bool refused = *c.table != 0;
        EXPECT_EQ(Write_IODD_Package(f.t.ctx, f.folder, kNow), !refused);
        const QStringList errors = f.t.prompt.Texts(Kind::Error);
        if (!refused) {
            EXPECT_EQ(errors, QStringList());
            // The written process data record carries the summed bit length.
            EXPECT_TRUE(Read_All(f.xml).contains("bitLength=\"" + QByteArray::number(c.bits) + "\" subindexAccessSupported"));
            continue;
        }
        ASSERT_EQ(errors.size(), 1);
        // The message names the table and the sum of the enabled items.
        EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Error!! No IODD was written: the enabled items of \"%1\" hold %2 bits "
                                                        "together, and IO-Link carries process data of 1 to 16 bits or of 3 "
                                                        "to 32 whole bytes")
                                             .arg(QLatin1String(c.table))
                                             .arg(c.bits)))
            << errors[0].toStdString();
        // A refused export leaves no file, hidden or not.
        EXPECT_EQ(QDir(f.folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// The baud rate is one of the three texts Set Communication offers; any other text in the
// settings file (another case, a blank, another rate) is shown there as COM1, so the description
// would name a rate and a cycle time the settings do not hold.
TEST(IOLinkSlaveIODD, ABaudRateSetCommunicationDoesNotOfferIsRefused)
{
    // COM3 is written as given, and a missing setting is written as COM1. Another letter case, a
    // leading blank, an unknown rate and an empty text are refused.
    const struct {
        QByteArray baud;  // null: no such setting
        const char* bitrate;  // empty: refused
    } cases[] = {
        {"COM3", "COM3"}, {QByteArray(), "COM1"}, {"com2", ""}, {" COM2", ""}, {"COM4", ""}, {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baud.isNull() ? "none" : c.baud.constData());
        // The "" case is non-null, so the setting is written empty rather than left out.
        Fixture f(kList, c.baud);
        const bool refused = *c.bitrate == 0;
        EXPECT_EQ(Write_IODD_Package(f.t.ctx, f.folder, kNow), !refused);
        if (!refused) {
            EXPECT_TRUE(Read_All(f.xml).contains(QByteArray("bitrate=\"") + c.bitrate + "\""));
            continue;
        }
        // The refusal quotes the setting's text as it is held, blanks included.
        EXPECT_EQ(f.t.prompt.Texts(Kind::Error),
                  QStringList{"Error! Nothing was written: the communication settings hold what Set Communication does not "
                              "accept. Correct them there and confirm with OK.\n"
                              "!! [IO-Link Slave] Baudrate must be one of COM1, COM2, COM3, as Set Communication offers them "
                              "(letter case and blanks count).\n"
                              "The setting IOLink_Slave_Baudrate holds \"" + QString::fromLatin1(c.baud) + "\"."});
        // A refused export leaves the folder empty.
        EXPECT_EQ(QDir(f.folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}
