// The PROFINET part of the image build: ten devices that use access points of one large (about
// 2 MB) description, each with a few module slots, compiled with the real description reader;
// beside it one decode of that description and pugixml's parse of its bytes. Goal: ten devices
// within 40 ms (the description is decoded once per build, not once per device).
//
// Beside them the same ten devices as the network editor saves them (every slot in the file), and
// a project of ten devices from the real sample descriptions, as the program saves
// it: the whole build (Create_Bin: settings, network file, descriptions, images), the network
// editor's opening of it and the network file's read alone. Instruction counts of these against an
// earlier commit come from callgrind, e.g.
//   valgrind --tool=callgrind --toggle-collect='Create_Bin*' bench_image_build --benchmark_filter=Sample
//   valgrind --tool=callgrind --toggle-collect='Compile_PROFINET_Network*' bench_image_build --benchmark_filter=OneDescription
//
// Ten devices with a module in every slot, compiled and saved by the network editor's OK, are in
// bench_network_steps.
//
//   bench_image_build --benchmark_counters_tabular=true

#include "BenchData.h"
#include "NetworkBench.h"
#include "common/AppContext.h"
#include "common/ModelConstants.h"
#include "image/SaveBincc.h"
#include "image/GsdmlDescription.h"
#include "image/NetworkCompiler.h"
#include "profinet/PROFINET_GSDML_Decode.h"
#include "profinet/PROFINET_Network_File.h"
#include "profinet/PROFINET_Network_Project.h"
#include "text/Language.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace {
using namespace bench;

const QString kFile = QStringLiteral("GSDML-V2.4-Bench-Large-20240101.xml");

QByteArray Large_Description()
{
    int scale = 1;
    QByteArray bytes = Generated(scale, true);
    while (bytes.size() < 2 * 1024 * 1024) bytes = Generated(++scale, true);
    return bytes;
}

QByteArray Network_Of_Ten()
{
    QString devices;
    for (int d = 0; d < 10; ++d) {
        QString slots = QStringLiteral("<Slot Module_ID=\"DAP%1\" SlotNumber=\"0\" ModuleIdentNumber=\"256\"><Subslots>"
                                       "<Subslot SubslotNumber=\"1\" Submodule_ID=\"VSM%1\" Submodule_IdentNumber=\"1\" "
                                       "Submodule_LenIN=\"0\" Submodule_LenOUT=\"0\" API=\"0\" Status=\"N\" Word_Pos=\"N\"/>"
                                       "</Subslots></Slot>")
                            .arg(d % 4);
        for (int s = 1; s <= 4; ++s)
            slots += QStringLiteral("<Slot Module_ID=\"MOD%1\" SlotNumber=\"%2\" ModuleIdentNumber=\"%3\"><Subslots>"
                                    "<Subslot SubslotNumber=\"1\" Submodule_ID=\"VSM_MOD%1\" Submodule_IdentNumber=\"%1\" "
                                    "Submodule_LenIN=\"6\" Submodule_LenOUT=\"1\" API=\"0\" Status=\"Y\" Word_Pos=\"N\"/>"
                                    "</Subslots></Slot>")
                         .arg(d * 10 + s)
                         .arg(s)
                         .arg(0x100 + d * 10 + s);
        devices += QStringLiteral("<Device GSDML_FileName=\"%1\" NameOfStation=\"dev%2\" DeviceName=\"T_DAP%3\" "
                                  "DeviceNameID=\"T_DAP%3\" DeviceCategoryRef=\"\" IPAddress=\"192.168.0.%4\" "
                                  "NewSessionSPI=\"0\" ResetDataOnFail=\"0\" SendClock=\"32\" ReductionRadio=\"2\" "
                                  "ObjectUUID_LocalIndex=\"1\"><Slots>%5</Slots></Device>")
                       .arg(kFile)
                       .arg(d)
                       .arg(d % 4)
                       .arg(10 + d)
                       .arg(slots);
    }
    return (QStringLiteral("<PROFINET_Master_Network><Network>") + devices + QStringLiteral("</Network></PROFINET_Master_Network>"))
        .toUtf8();
}

struct Setup {
    Setup()
    {
        bytes = Large_Description();
        QFile f(dir.filePath(kFile));
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
        texts.Load_Default_Lang();
        network = Parse_Network_File(Network_Of_Ten());
    }
    QTemporaryDir dir;
    QByteArray bytes;
    TLangList texts;
    TNetFile_Read network;
};

Setup& Data()
{
    static Setup s;
    return s;
}

void BM_TenDevicesOfOneDescription(benchmark::State& state)
{
    Setup& s = Data();
    if (s.network.status != NetFileStatus::Ok) state.SkipWithError("network file does not read");
    Network_Compile_Result result;
    for (auto _ : state) result = Compile_Network(s.network.file, s.dir.path(), s.texts);
    if (result.Devices_Compiled != 10) state.SkipWithError("not every device compiled");
    state.counters["devices"] = result.Devices_Compiled;
    state.counters["file_kB"] = double(s.bytes.size()) / 1024.0;
}
BENCHMARK(BM_TenDevicesOfOneDescription)->Unit(benchmark::kMillisecond);

// The same description, ten devices as the network editor saves them: every slot of the access
// point in the file, four of them with a module, so that the build's check of the file against
// the description goes down to every record and parameter.
struct Editor_Network {
    Editor_Network()
    {
        Setup& s = Data();
        auto g = std::make_shared<TGSDML>();
        if (!g->Decode_GSDML(s.dir.path(), kFile)) return;
        std::vector<TPROFINET_Device> devices;
        for (int d = 0; d < 10; ++d) {
            const QString ap = QStringLiteral("DAP%1").arg(d % 4);
            TPROFINET_Device device = Build_Device(g, QStringLiteral("T_") + ap, g->Text("T_" + ap.toStdString()), {}, ap);
            device.FNameOfStation = QStringLiteral("dev%1").arg(d);
            device.FIPAddress = QStringLiteral("192.168.0.%1").arg(10 + d);
            for (size_t k = 1; k <= 4 && k < device.SlotList.size(); ++k) {
                TPROFINET_Slot& slot = device.SlotList[k];
                if (slot.ModulesList.empty()) continue;
                slot.Selected_Module = slot.ModulesList[size_t(d * 10 + int(k)) % slot.ModulesList.size()];
                slot.Copy_SubSlot_List(slot.Selected_Module->SubslotsList);
            }
            devices.push_back(std::move(device));
        }
        file = Network_File_From_Devices(devices);
    }
    TNetFile file;
};

void BM_TenEditorDevicesOfOneDescription(benchmark::State& state)
{
    Setup& s = Data();
    static const Editor_Network network;
    if (network.file.Devices.size() != 10) state.SkipWithError("the description does not decode");
    Network_Compile_Result result;
    for (auto _ : state) result = Compile_Network(network.file, s.dir.path(), s.texts);
    if (result.Devices_Compiled != 10) state.SkipWithError("not every device compiled");
    state.counters["devices"] = result.Devices_Compiled;
}
BENCHMARK(BM_TenEditorDevicesOfOneDescription)->Unit(benchmark::kMillisecond);

void BM_DecodeOnce(benchmark::State& state)
{
    Setup& s = Data();
    for (auto _ : state) {
        TGSDML g;
        benchmark::DoNotOptimize(g.Decode_GSDML(s.dir.path(), kFile));
    }
}
BENCHMARK(BM_DecodeOnce)->Unit(benchmark::kMillisecond);

void BM_ParseOnce(benchmark::State& state)
{
    Setup& s = Data();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(s.bytes.constData(), size_t(s.bytes.size())));
    }
}
BENCHMARK(BM_ParseOnce)->Unit(benchmark::kMillisecond);

// Ten devices, each description's access points in turn, a module in every slot and a submodule
// in every subslot, every parameter at its default: saved by the network editor's writer.
struct Sample_Project : Network_Project {
    int devices = 0;
    Sample_Project()
    {
        std::vector<std::shared_ptr<TGSDML>> decoded;
        for (const QFileInfo& sample : Sample_Files()) {
            QFile::copy(sample.filePath(), QDir(gsdmlDir).filePath(sample.fileName()));
            auto g = std::make_shared<TGSDML>();
            if (g->Decode_GSDML(gsdmlDir, sample.fileName())) decoded.push_back(std::move(g));
        }
        std::vector<TPROFINET_Device> network;
        for (size_t k = 0; network.size() < 10 && !decoded.empty(); ++k) {
            const std::shared_ptr<TGSDML>& g = decoded[k % decoded.size()];
            const auto& aps = g->ProfileBody.ApplicationProcess.DeviceAccessPointList->DevAccPointItemList;
            const TDeviceAccessPointItem& ap = aps[(k / decoded.size()) % aps.size()];
            TPROFINET_Device device = Build_Device(g, QString::fromStdString(ap.ModuleInfo.FName),
                                                   g->Text(ap.ModuleInfo.FName), g->Text(ap.ModuleInfo.FCategoryRef),
                                                   QString::fromStdString(ap.FID));
            device.FNameOfStation = QStringLiteral("dev-%1").arg(network.size());
            device.FIPAddress = QStringLiteral("192.168.0.%1").arg(network.size() + 1);
            Fill_Every_Slot(device, 0, 0);
            network.push_back(std::move(device));
        }
        devices = int(network.size());
        Save_PROFINET_Netword_Project(network, ctx.state.Files.File_PROFINET_Master_Network, QStringLiteral("1.108"));
    }
};

Sample_Project& Samples()
{
    static Sample_Project p;
    return p;
}

void BM_SampleProject_Build(benchmark::State& state)
{
    Sample_Project& p = Samples();
    if (p.devices != 10) state.SkipWithError("the samples give no ten devices");
    int compiled = 0;
    for (auto _ : state) {
        TBin_Images images;
        const Bin_Result r = Create_Bin(p.ctx, images);
        if (!r.ok) state.SkipWithError("the build failed");
        compiled = images.Devices_Compiled;
    }
    state.counters["devices"] = compiled;
}
BENCHMARK(BM_SampleProject_Build)->Unit(benchmark::kMillisecond);

void BM_SampleProject_NetworkOpen(benchmark::State& state)
{
    Sample_Project& p = Samples();
    size_t devices = 0;
    for (auto _ : state) devices = Load_PROFINET_Network_Project(p.ctx.state.Files.File_PROFINET_Master_Network, p.gsdmlDir).devices.size();
    state.counters["devices"] = double(devices);
}
BENCHMARK(BM_SampleProject_NetworkOpen)->Unit(benchmark::kMillisecond);

void BM_SampleProject_NetworkFileRead(benchmark::State& state)
{
    Sample_Project& p = Samples();
    for (auto _ : state) benchmark::DoNotOptimize(Read_Network_File(p.ctx.state.Files.File_PROFINET_Master_Network));
    state.counters["file_kB"] = double(QFileInfo(p.ctx.state.Files.File_PROFINET_Master_Network).size()) / 1024.0;
}
BENCHMARK(BM_SampleProject_NetworkFileRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
