#pragma once
// What the benchmarks share: the real sample descriptions and a generated large description.
//
// The samples are read where they lie (never copied into the project): the folder named by the
// environment variable MARVANE_SAMPLES, else the shared samples folder beside the repository
// (../shared/samples from its root), which every clone of the work area has.

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

inline QString Samples_Dir()
{
    if (const char* env = std::getenv("MARVANE_SAMPLES"); env && *env) return QString::fromLocal8Bit(env);
    return QStringLiteral(MARVANE_SAMPLES);
}

// Runs this program again with args (a measurement in a fresh process) and returns the words it
// printed; empty when it failed. Needs a QCoreApplication (for the program's path).
inline QList<QByteArray> Run_Child(const QStringList& args, int timeoutMs = 120000)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForFinished(timeoutMs) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) return {};
    return child.readAllStandardOutput().simplified().split(' ');
}

inline QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the file whole, or stops the benchmark: a run on a half-written input measures nothing.
inline void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
}

inline QByteArray Num(qsizetype n) { return QByteArray::number(n); }

// The real GSDML samples, largest first.
inline QFileInfoList Sample_Files()
{
    const QDir dir(Samples_Dir() + QStringLiteral("/gsdml"));
    return dir.entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Size);
}

// The XML declaration at the start of a description, naming `encoding`.
inline QByteArray Declaration(const QByteArray& encoding)
{
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>";
}

// Every line end turned into the other kind: CR LF into LF, LF into CR LF.
inline QByteArray Swapped_Line_Ends(const QByteArray& bytes)
{
    if (bytes.contains("\r\n")) return QByteArray(bytes).replace("\r\n", "\n");
    return QByteArray(bytes).replace("\n", "\r\n");
}

// The real samples in seven forms that makers' files take, each read by another path of the
// encoding rule: as it is; with the other line ends; as UTF-8 under a UTF-8 declaration; as
// UTF-8 under the sample's own declaration (ISO-8859-1 over UTF-8 bytes: an encoding note where
// a text holds a letter beyond ASCII); as UTF-8 behind a byte-order mark; as Windows-1252
// declared so; and without its declaration (Latin-1 letters then are not UTF-8: a note).
inline std::vector<QByteArray> Derived_Samples()
{
    std::vector<QByteArray> out;
    for (const QFileInfo& f : Sample_Files()) {
        const QByteArray bytes = Read(f.absoluteFilePath());
        const qsizetype end = bytes.startsWith("<?xml") ? bytes.indexOf("?>") + 2 : 0;
        const QByteArray declaration = bytes.left(end), body = bytes.mid(end);
        const qsizetype at = declaration.indexOf("encoding=\"") + 10;
        const QByteArray encoding = at >= 10 ? declaration.mid(at, declaration.indexOf('"', at) - at) : QByteArray("UTF-8");
        const bool singleByte = encoding.toLower() != "utf-8";
        const QString text = singleByte ? QString::fromLatin1(body) : QString::fromUtf8(body);
        const QByteArray utf8 = text.toUtf8();
        out.push_back(bytes);
        out.push_back(Swapped_Line_Ends(bytes));
        out.push_back(Declaration("UTF-8") + utf8);
        out.push_back(Declaration(encoding) + utf8);
        out.push_back("\xEF\xBB\xBF" + Declaration("UTF-8") + utf8);
        out.push_back(Declaration("windows-1252") + text.toLatin1());
        out.push_back(body);
    }
    return out;
}

// n descriptions for a catalog folder, made from the derived samples in turn, each with a device
// ID of its own (so that each is an entry of its own).
inline std::vector<QByteArray> Derived_Catalog(int n)
{
    const std::vector<QByteArray> derived = Derived_Samples();
    std::vector<QByteArray> out;
    if (derived.empty()) return out;
    for (int i = 0; i < n; ++i) {
        QByteArray bytes = derived[size_t(i) % derived.size()];
        const qsizetype identity = bytes.indexOf("<DeviceIdentity");
        const qsizetype at = bytes.indexOf("DeviceID=\"", identity) + 10;
        if (identity >= 0 && at >= 10) bytes.replace(at, bytes.indexOf('"', at) - at, "0x" + QByteArray::number(0x8000 + i, 16));
        out.push_back(std::move(bytes));
    }
    return out;
}

// A description of `scale` x (2000 texts, 200 modules with a virtual submodule each, 200 pluggable
// submodules with records, 100 value items). Latin-1 with a few umlauts, like most real files.
inline QByteArray Generated(int scale, bool latin1)
{
    const int modules = 200 * scale, submodules = 200 * scale, values = 100 * scale, texts = 2000 * scale;
    std::string s;
    s.reserve(size_t(scale) * 1200000);
    s += latin1 ? "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n" : "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    s += "<ISO15745Profile xmlns=\"http://www.profibus.com/GSDML/2003/11/DeviceProfile\">\n"
         "<ProfileHeader><ProfileIdentification>PROFINET Device Profile</ProfileIdentification><ProfileRevision>1.00</ProfileRevision>"
         "<ProfileName>Device Profile for PROFINET Devices</ProfileName><ProfileSource>PNO</ProfileSource><ProfileClassID>Device</ProfileClassID>"
         "<ISO15745Reference><ISO15745Part>4</ISO15745Part><ISO15745Edition>1</ISO15745Edition><ProfileTechnology>GSDML</ProfileTechnology></ISO15745Reference></ProfileHeader>\n"
         "<ProfileBody><DeviceIdentity VendorID=\"0x0042\" DeviceID=\"0x0001\"><InfoText TextId=\"T_Info\"/><VendorName Value=\"Bench\"/></DeviceIdentity>"
         "<DeviceFunction><Family MainFamily=\"I/O\" ProductFamily=\"Bench\"/></DeviceFunction><ApplicationProcess>\n<DeviceAccessPointList>";
    for (int d = 0; d < 4; ++d) {
        const std::string n = std::to_string(d);
        s += "<DeviceAccessPointItem ID=\"DAP" + n + "\" PNIO_Version=\"V2.4\" PhysicalSlots=\"0..64\" ModuleIdentNumber=\"0x0000010" + n +
             "\" MinDeviceInterval=\"32\" DNS_CompatibleName=\"bench\" FixedInSlots=\"0\" ObjectUUID_LocalIndex=\"1\" MultipleWriteSupported=\"true\">"
             "<ModuleInfo CategoryRef=\"CAT\"><Name TextId=\"T_DAP" + n + "\"/><InfoText TextId=\"T_Info\"/><VendorName Value=\"Bench\"/><OrderNumber Value=\"B-" + n + "\"/></ModuleInfo>"
             "<CertificationInfo ConformanceClass=\"B\"/><IOConfigData MaxInputLength=\"1440\" MaxOutputLength=\"1440\"/><UseableModules>";
        for (int m = 0; m < modules; ++m)
            s += "<ModuleItemRef ModuleItemTarget=\"MOD" + std::to_string(m) + "\" AllowedInSlots=\"1..64\"/>";
        s += "</UseableModules><VirtualSubmoduleList><VirtualSubmoduleItem ID=\"VSM" + n + "\" SubmoduleIdentNumber=\"1\"><IOData/>"
             "<ModuleInfo><Name TextId=\"T_DAP" + n + "\"/><InfoText TextId=\"T_Info\"/></ModuleInfo></VirtualSubmoduleItem></VirtualSubmoduleList>"
             "<SystemDefinedSubmoduleList><InterfaceSubmoduleItem ID=\"IF\" SubmoduleIdentNumber=\"0x8000\" SubslotNumber=\"32768\" TextId=\"T_IF\" SupportedRT_Classes=\"RT_CLASS_1\">"
             "<ApplicationRelations><TimingProperties SendClock=\"32\" ReductionRatio=\"1 2 4 8 16 32 64 128 256 512\"/></ApplicationRelations></InterfaceSubmoduleItem>"
             "<PortSubmoduleItem ID=\"P1\" SubmoduleIdentNumber=\"0x8001\" SubslotNumber=\"32769\" TextId=\"T_P1\" MaxPortRxDelay=\"350\" MaxPortTxDelay=\"160\">"
             "<MAUTypeList><MAUTypeItem Value=\"16\"/></MAUTypeList></PortSubmoduleItem></SystemDefinedSubmoduleList></DeviceAccessPointItem>\n";
    }
    s += "</DeviceAccessPointList>\n<ModuleList>";
    for (int m = 0; m < modules; ++m) {
        const std::string n = std::to_string(m);
        s += "<ModuleItem ID=\"MOD" + n + "\" ModuleIdentNumber=\"" + std::to_string(0x100 + m) + "\"><ModuleInfo CategoryRef=\"CAT\"><Name TextId=\"T_MOD" + n +
             "\"/><InfoText TextId=\"T_Info\"/><OrderNumber Value=\"M-" + n + "\"/></ModuleInfo><VirtualSubmoduleList>"
             "<VirtualSubmoduleItem ID=\"VSM_MOD" + n + "\" SubmoduleIdentNumber=\"" + n + "\" API=\"0\"><IOData><Input Consistency=\"Item consistency\">"
             "<DataItem DataType=\"Unsigned16\" TextId=\"T_In\"/><DataItem DataType=\"Float32+Status8\" TextId=\"T_In\"/></Input>"
             "<Output><DataItem DataType=\"Unsigned8\" TextId=\"T_Out\" UseAsBits=\"true\"><BitDataItem BitOffset=\"0\" TextId=\"T_Bit\"/></DataItem></Output></IOData>"
             "<RecordDataList><ParameterRecordDataItem Index=\"1\" Length=\"8\"><Name TextId=\"T_Rec\"/><Const Data=\"0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07\"/>"
             "<Ref ValueItemTarget=\"VI" + std::to_string(m % values) + "\" ByteOffset=\"0\" BitOffset=\"0\" BitLength=\"2\" DataType=\"BitArea\" DefaultValue=\"1\" AllowedValues=\"0..3\" TextId=\"T_P\"/>"
             "<Ref ByteOffset=\"2\" DataType=\"Unsigned16\" DefaultValue=\"100\" AllowedValues=\"0..1000\" TextId=\"T_P\"/>"
             "</ParameterRecordDataItem></RecordDataList></VirtualSubmoduleItem></VirtualSubmoduleList></ModuleItem>\n";
    }
    s += "</ModuleList>\n<SubmoduleList>";
    for (int m = 0; m < submodules; ++m) {
        const std::string n = std::to_string(m);
        s += "<SubmoduleItem ID=\"SM" + n + "\" SubmoduleIdentNumber=\"" + n + "\" API=\"0\"><IOData><Input><DataItem DataType=\"Integer32\" TextId=\"T_In\"/>"
             "</Input></IOData><RecordDataList><ParameterRecordDataItem Index=\"2\" Length=\"4\"><Name TextId=\"T_Rec\"/><Const Data=\"1,2,3,4\"/>"
             "<Ref ByteOffset=\"0\" DataType=\"Unsigned32\" DefaultValue=\"0\" TextId=\"T_P\"/></ParameterRecordDataItem></RecordDataList>"
             "<ModuleInfo><Name TextId=\"T_SM" + n + "\"/><InfoText TextId=\"T_Info\"/></ModuleInfo></SubmoduleItem>\n";
    }
    s += "</SubmoduleList>\n<ValueList>";
    for (int v = 0; v < values; ++v) {
        s += "<ValueItem ID=\"VI" + std::to_string(v) + "\"><Help TextId=\"T_Help\"/><Assignments>";
        for (int a = 0; a < 4; ++a) s += "<Assign Content=\"" + std::to_string(a) + "\" TextId=\"T_A" + std::to_string(a) + "\"/>";
        s += "</Assignments></ValueItem>\n";
    }
    s += "</ValueList>\n<CategoryList><CategoryItem ID=\"CAT\" TextId=\"T_Cat\"/></CategoryList>\n<ExternalTextList><PrimaryLanguage>\n";
    const std::string umlaut = latin1 ? "\xE4" : "\xC3\xA4";
    for (int t = 0; t < texts; ++t)
        s += "<Text TextId=\"T_" + std::to_string(t) + "\" Value=\"Text number " + std::to_string(t) + " of the description, Ger" + umlaut + "t\"/>\n";
    for (int m = 0; m < modules; ++m) s += "<Text TextId=\"T_MOD" + std::to_string(m) + "\" Value=\"Module " + std::to_string(m) + "\"/>\n";
    s += "</PrimaryLanguage><Language xml:lang=\"de\">\n";
    for (int t = 0; t < texts / 2; ++t) s += "<Text TextId=\"T_" + std::to_string(t) + "\" Value=\"Text Nummer " + std::to_string(t) + "\"/>\n";
    s += "</Language></ExternalTextList></ApplicationProcess></ProfileBody></ISO15745Profile>\n";
    return QByteArray(s.data(), qsizetype(s.size()));
}

}  // namespace bench
