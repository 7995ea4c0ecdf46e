// Reading the program's own XML files as the user opens them: a list editor's Show (the list file
// read, its layout checked, its cells read) for the largest lists the editors take and for hostile
// files up to the reader's limit; the settings file, ParGen.xml and the network file, also nested
// 200,000 levels deep; a network of ten devices from the real sample descriptions (the file alone,
// and the project load that rebuilds each device from its description).
// Goal: no reader grows faster than the file (a 32 MiB list within a few seconds).
//
//   bench_xml_read --benchmark_counters_tabular=true

#include "BenchData.h"
#include "SilentPrompt.h"
#include "WidgetBench.h"
#include "common/AppContext.h"
#include "common/ModelConstants.h"
#include "common/ParGenFile.h"
#include "common/SettingsFile.h"
#include "common/UnreadParts.h"
#include "lists/BACnetSlaveSetAccess_List.h"
#include "lists/ListEditor.h"
#include "lists/SNMP_Trap_List.h"
#include "profinet/PROFINET_GSDML_Decode.h"
#include "profinet/PROFINET_Network_File.h"
#include "profinet/PROFINET_Network_Project.h"
#include "settings/PanelDecl.h"
#include "settings/ParGenChecks.h"
#include "settings/ParGenPanels.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

namespace {
using namespace bench;

// A row of an SNMP trap list, as the editor writes it.
QByteArray Snmp_Row(const char* element, qsizetype i)
{
    return "<" + QByteArray(element) + " Enable=\"Y\" OID=\"1.3.6.1.4.1.9999." + Num(i) +
           "\" Position=\"" + Num(i % 1400) + "\" Bit=\"\" Length=\"4\" Data_Type=\"Integer32\" Description=\"trap " +
           Num(i) + "\"/>";
}

QByteArray Snmp_List(int rows)
{
    QByteArray x = "<SNMP_Trap>";
    for (const char* section : {"SNMP_Trap_Read", "SNMP_Trap_Write"}) {
        x += "<" + QByteArray(section) + ">";
        for (int i = 0; i < rows; ++i) x += Snmp_Row("row", i);
        x += "</" + QByteArray(section) + ">";
    }
    return x + "</SNMP_Trap><!--SW_VERSION = 1.001-->";
}

QByteArray Bacnet_List(int rows)
{
    QByteArray x = "<BACnet_to_Modbus>";
    for (const char* section : {"BACnet_in_Read", "BACnet_in_Write"}) {
        x += "<" + QByteArray(section) + ">";
        for (int i = 0; i < rows; ++i)
            x += "<row Data_Type=\"Analog Value\" Eng_Unit=\"62\" Position=\"" + Num(i % 1500) +
                 "\" Bit=\"\" Length=\"4\" Swap=\"N\" Mnemonic=\"object " + Num(i) + " &amp; more\"/>";
        x += "</" + QByteArray(section) + ">";
    }
    return x + "</BACnet_to_Modbus><!--SW_VERSION = 1.004-->";
}

// Fills x up to the reader's limit with pieces made by piece(i).
QByteArray Up_To_Limit(QByteArray head, const std::function<QByteArray(qsizetype)>& piece, const QByteArray& tail)
{
    const qsizetype limit = 32LL * 1024 * 1024 - tail.size() - 4096;
    head.reserve(limit + tail.size());
    for (qsizetype i = 0; head.size() < limit; ++i) head += piece(i);
    return head + tail;
}

// The hostile lists, 32 MiB each (SNMP trap list).
QByteArray Hostile(int kind)
{
    const QByteArray tail = "</SNMP_Trap>";
    switch (kind) {
    case 0:  // sections of other spellings, each with a few rows of other element names
        return Up_To_Limit("<SNMP_Trap>", [](qsizetype i) {
            const QByteArray name = i % 2 ? "snmp_trap_read" : "SNMP_TRAP_WRITE" + Num(i % 7);
            return "<" + name + ">" + Snmp_Row("Row", i) + Snmp_Row("item", i) + "<x:row>text " + Num(i) + "</x:row></" +
                   name + ">";
        }, tail);
    case 1:  // one read section of rows of other names, texts between them
        return Up_To_Limit("<SNMP_Trap><SNMP_Trap_Read>", [](qsizetype i) {
            return Snmp_Row(i % 3 ? "item" : "row", i) + "text " + Num(i);
        }, "</SNMP_Trap_Read>" + tail);
    case 2:  // processing instructions and comments between the rows
        return Up_To_Limit("<SNMP_Trap><SNMP_Trap_Read>", [](qsizetype i) {
            return Snmp_Row("row", i) + "<?pi " + Num(i) + "?><!-- " + Num(i) + " -->";
        }, "</SNMP_Trap_Read>" + tail);
    case 3:  // texts and rows straight under the root, beside the sections
        return Up_To_Limit("<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write/>", [](qsizetype i) {
            return Snmp_Row("row", i) + "text " + Num(i);
        }, tail);
    default:  // second sections of a read name, each with a row
        return Up_To_Limit("<SNMP_Trap>", [](qsizetype i) {
            return "<SNMP_Trap_Read>" + Snmp_Row("row", i) + "</SNMP_Trap_Read>";
        }, tail);
    }
}

// levels elements named name, nested, inside open and close.
QByteArray Nested(const QByteArray& open, const QByteArray& name, int levels, const QByteArray& close, bool closed = true)
{
    QByteArray x = open;
    x.reserve(open.size() + close.size() + levels * (2 * name.size() + 5));
    for (int i = 0; i < levels; ++i) x += "<" + name + ">";
    if (closed)
        for (int i = 0; i < levels; ++i) x += "</" + name + ">";
    return x + close;
}

constexpr int kDeep = 200000;

struct Program {
    QTemporaryDir dir;
    Silent_Prompt prompt;
    AppContext ctx{prompt, Build_Model()};
    Program()
    {
        ctx.Lang_List.Load_Default_Lang();
        const QString project = bench::Open_Project_P(ctx.state, dir.path());
        QDir().mkpath(project + "/GSDML");
    }
};

Program& The_Program()
{
    static Program p;
    return p;
}

void Bench_List(benchmark::State& state, const std::function<ListEditorDecl()>& decl, QString ProjectFiles::*file,
                const QByteArray& bytes)
{
    Program& p = The_Program();
    Write(p.ctx.state.Files.*file, bytes);
    ListEditor editor(p.ctx, decl());
    for (auto _ : state) editor.Show();
    state.counters["MB"] = double(bytes.size()) / 1e6;
    state.counters["rows"] = editor.Grid(0).Row_Count();
    QFile::remove(p.ctx.state.Files.*file);
}

void BM_List_Snmp_Full(benchmark::State& s) { Bench_List(s, SNMP_Trap_Decl, &ProjectFiles::File_SNMP_Trap, Snmp_List(255)); }
void BM_List_Bacnet_Full(benchmark::State& s)
{
    Bench_List(s, [] { return BACnetSlaveSetAccess_Decl(); }, &ProjectFiles::File_BACnet_Slave, Bacnet_List(kBACnet_Max_Objects - 1));
}
void BM_List_Hostile(benchmark::State& s)
{
    Bench_List(s, SNMP_Trap_Decl, &ProjectFiles::File_SNMP_Trap, Hostile(int(s.range(0))));
}
void BM_List_Nested(benchmark::State& s)
{
    // 0: inside a row; 1: a part beside the sections.
    const QByteArray bytes = s.range(0) == 0 ? Nested("<SNMP_Trap><SNMP_Trap_Read><row a=\"1\">", "x", kDeep, "</row></SNMP_Trap_Read></SNMP_Trap>")
                                             : Nested("<SNMP_Trap>", "x", kDeep, "<SNMP_Trap_Read/></SNMP_Trap>");
    Bench_List(s, SNMP_Trap_Decl, &ProjectFiles::File_SNMP_Trap, bytes);
}

// The settings file and ParGen.xml, 200,000 levels deep: well-formed (past the size these readers
// take) and left open (not well-formed, within it).
void BM_Settings_Nested(benchmark::State& s)
{
    Program& p = The_Program();
    const bool closed = s.range(0) != 0;
    Write(QDir(p.ctx.state.Exe_Dir).filePath("Marvane.xml"), Nested("<Marvane><lastproj>", "a", kDeep, "</lastproj></Marvane>", closed));
    for (auto _ : s) benchmark::DoNotOptimize(Read_Settings(p.ctx.state));
}
void BM_ParGen_Nested(benchmark::State& s)
{
    Program& p = The_Program();
    const bool closed = s.range(0) != 0;
    Write(p.ctx.state.Files.File_ParGen, Nested("<Par_Gen><Key>", "a", kDeep, "</Key></Par_Gen>", closed));
    for (auto _ : s) benchmark::DoNotOptimize(Read_ParGen(p.ctx.state.Files.File_ParGen));
}
// A settings file and ParGen.xml as the program writes them.
void BM_Settings_Plain(benchmark::State& s)
{
    Program& p = The_Program();
    Write(QDir(p.ctx.state.Exe_Dir).filePath("Marvane.xml"),
          "<Marvane><lastproj><projectname>P</projectname></lastproj><lastipadd><ipaddress>192.168.0.10</ipaddress>"
          "</lastipadd><lastlang><language>English</language></lastlang><lastinternet><enable_internet>1</enable_internet>"
          "<enable_update>1</enable_update><enable_jump_field_tables>0</enable_jump_field_tables>"
          "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet></Marvane>");
    for (auto _ : s) benchmark::DoNotOptimize(Read_Settings(p.ctx.state));
}

// ParGen.xml holding every key of every panel, as a step reads it: 0 the read alone, 1 the read
// and the check of the keys a step uses against what Set Communication reads (what a description
// writer and the image build add to their read).
void BM_ParGen_Step(benchmark::State& s)
{
    Program& p = The_Program();
    std::vector<const PanelDecl*> panels;
    for (const PanelDecl& panel : All_Panels()) panels.push_back(&panel);
    Write(p.ctx.state.Files.File_ParGen, ParGen_Bytes(ParGen_Entries(panels, Default_Values(panels)), "1.108"));
    const QStringList used{"PROFINET_Master_IP1", "PROFINET_Master_IP4", "PROFINET_NB_IN", "EtherCAT_Slave_Name"};
    for (auto _ : s) {
        const ParGenValues file = Read_ParGen(p.ctx.state.Files.File_ParGen);
        if (s.range(0) == 1) benchmark::DoNotOptimize(Check_ParGen_Step(p.ctx, file, used));
        benchmark::DoNotOptimize(file);
    }
    s.counters["panels"] = double(panels.size());
}

// The network file 200,000 levels deep: below a parameter the reader reads, and in an element
// beside the devices.
void BM_Network_Nested(benchmark::State& s)
{
    const QByteArray bytes =
        s.range(0) == 0
            ? Nested("<PROFINET_Master_Network><Network><Device><Slots><Slot><Subslots><Subslot><Parameters><Group><Param>", "x",
                     kDeep, "</Param></Group></Parameters></Subslot></Subslots></Slot></Slots></Device></Network></PROFINET_Master_Network>")
            : Nested("<PROFINET_Master_Network><Network/><Other>", "x", kDeep, "</Other></PROFINET_Master_Network>");
    for (auto _ : s) benchmark::DoNotOptimize(Parse_Network_File(bytes));
}

// A network file of 32 MiB: many devices past the limit, or a `Network` repeated after other
// elements.
void BM_Network_Hostile(benchmark::State& s)
{
    const QByteArray tail = "</PROFINET_Master_Network>";
    QByteArray bytes;
    if (s.range(0) == 0) {
        bytes = Up_To_Limit("<PROFINET_Master_Network><Network>", [](qsizetype i) {
            return "<Device DeviceName=\"d" + Num(i) + "\" Other=\"1\"><Slots/></Device>";
        }, "</Network>" + tail);
    } else {
        QByteArray head = "<PROFINET_Master_Network>";
        for (int i = 0; i < 200000; ++i) head += "<a/>";
        bytes = Up_To_Limit(head, [](qsizetype) { return QByteArray("<Network/>"); }, tail);
    }
    for (auto _ : s) benchmark::DoNotOptimize(Parse_Network_File(bytes));
    s.counters["MB"] = double(bytes.size()) / 1e6;
}

// The network file of about `mib` MiB in a shape that a hand may give it: comments between the
// devices, devices holding attributes the reader does not read (one respelled), plain devices.
QByteArray Network_Of(int shape, qsizetype mib)
{
    const QByteArray head = "<PROFINET_Master_Network><Network>", tail = "</Network></PROFINET_Master_Network>";
    const qsizetype limit = mib * 1024 * 1024 - head.size() - tail.size() - 4096;
    QByteArray x = head;
    x.reserve(limit + tail.size());
    for (qsizetype i = 0; x.size() < limit; ++i) {
        switch (shape) {
        case 0: x += "<!--" + Num(i) + "-->"; break;
        case 1: x += "<Device DeviceName=\"d" + Num(i) + "\" note=\"" + Num(i) + "\" devicename=\"d\"/>"; break;
        default: x += "<Device DeviceName=\"d" + Num(i) + "\" IPAddress=\"10.0.0.1\"><Slots/></Device>"; break;
        }
    }
    return x + tail;
}
const char* const kNetworkShapes[] = {"comments", "unknown attributes", "devices"};

// The file alone (read and parsed, as every reader does first) beside it read as the network
// editor and the image build read it, its parts not read told in the lines of their message.
void BM_Network_Shape_Parse(benchmark::State& s)
{
    const QByteArray bytes = Network_Of(int(s.range(0)), s.range(1));
    for (auto _ : s) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(Parse_Xml(bytes, doc));
    }
    s.SetLabel(kNetworkShapes[s.range(0)]);
    s.counters["MB"] = double(bytes.size()) / 1e6;
}
void BM_Network_Shape_Read(benchmark::State& s)
{
    const Program& p = The_Program();
    const QByteArray bytes = Network_Of(int(s.range(0)), s.range(1));
    qsizetype lines = 0;
    for (auto _ : s) {
        const TNetFile_Read read = Parse_Network_File(bytes);
        lines = Unread_Part_Lines(p.ctx.Lang_List, "PROFINET_Master_Network.xml", read.unread).size();
    }
    s.SetLabel(kNetworkShapes[s.range(0)]);
    s.counters["MB"] = double(bytes.size()) / 1e6;
    s.counters["lines"] = double(lines);
}
void Network_Shapes(benchmark::internal::Benchmark* b)
{
    for (int shape = 0; shape < int(std::size(kNetworkShapes)); ++shape)
        for (int mib : {1, 4, 32}) b->Args({shape, mib});
}

// Ten devices from the real sample descriptions, in a project whose GSDML folder holds copies of
// them (in a temporary folder).
struct Sample_Network {
    QTemporaryDir dir;
    QString file;
    QByteArray bytes;
    Sample_Network()
    {
        const QString gsdmlDir = dir.filePath("GSDML");
        QDir().mkpath(gsdmlDir);
        const QDir samples(Samples_Dir() + "/gsdml");
        std::vector<TPROFINET_Device> devices;
        const QStringList names = samples.entryList({"*.xml"}, QDir::Files, QDir::Name);
        for (int i = 0; devices.size() < 10 && !names.isEmpty(); ++i) {
            const QString name = names[i % names.size()];
            QFile::copy(samples.filePath(name), QDir(gsdmlDir).filePath(name));
            auto gsdml = std::make_shared<TGSDML>();
            if (!gsdml->Decode_GSDML(gsdmlDir, name)) continue;
            const auto& list = gsdml->ProfileBody.ApplicationProcess.DeviceAccessPointList;
            if (!list || list->DevAccPointItemList.empty()) continue;
            const TDeviceAccessPointItem& dap = list->DevAccPointItemList.front();
            TPROFINET_Device d = Build_Device(gsdml, QString::fromStdString(dap.ModuleInfo.FName), {}, {},
                                              QString::fromStdString(dap.FID));
            d.FNameOfStation = "dev-" + QString::number(i);
            d.FIPAddress = "192.168.0." + QString::number(10 + i);
            devices.push_back(std::move(d));
        }
        bytes = Network_File_Bytes(Network_File_From_Devices(devices), "1.108");
        file = dir.filePath("PROFINET_Master_Network.xml");
        Write(file, bytes);
    }
};

Sample_Network& The_Network()
{
    static Sample_Network n;
    return n;
}

void BM_Network_Samples_File(benchmark::State& s)
{
    const Sample_Network& n = The_Network();
    size_t devices = 0;
    for (auto _ : s) devices = Parse_Network_File(n.bytes).file.Devices.size();
    s.counters["devices"] = double(devices);
    s.counters["MB"] = double(n.bytes.size()) / 1e6;
}
void BM_Network_Samples_Project(benchmark::State& s)
{
    const Sample_Network& n = The_Network();
    size_t devices = 0;
    for (auto _ : s) devices = Load_PROFINET_Network_Project(n.file, n.dir.filePath("GSDML")).devices.size();
    s.counters["devices"] = double(devices);
}
}  // namespace

BENCHMARK(BM_List_Snmp_Full)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_List_Bacnet_Full)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_List_Hostile)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_List_Nested)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Settings_Plain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParGen_Step)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Settings_Nested)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParGen_Nested)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Network_Nested)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Network_Hostile)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Network_Shape_Parse)->Apply(Network_Shapes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Network_Shape_Read)->Apply(Network_Shapes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Network_Samples_File)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Network_Samples_Project)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::Run_With_Widgets(argc, argv); }
