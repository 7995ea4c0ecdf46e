// The two network steps over ten devices of one generated description of more than 2 MB, with a
// module in every slot and a submodule in every subslot, every parameter at its default: the
// image build's compile of the network (which compares the file with the description) and the
// network editor's OK (which writes the file). Instruction counts against an earlier commit come
// from callgrind on a Release build, e.g.
//   valgrind --tool=callgrind --toggle-collect='Compile_PROFINET_Network*' bench_network_steps --benchmark_filter=Compile
//   valgrind --tool=callgrind --toggle-collect='TNetwork_Editor::OK*' bench_network_steps --benchmark_filter=EditorOK
//
//   bench_network_steps

#include "BenchData.h"
#include "NetworkBench.h"
#include "common/AppContext.h"
#include "common/ModelConstants.h"
#include "image/GsdmlDescription.h"
#include "image/NetworkCompiler.h"
#include "profinet/PROFINET_Device_Builder.h"
#include "profinet/PROFINET_GSDML_Decode.h"
#include "profinet/PROFINET_Network_Editor.h"
#include "profinet/PROFINET_Network_File.h"
#include "profinet/PROFINET_Network_Project.h"
#include "text/Language.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
using namespace bench;

const QString kFile = QStringLiteral("GSDML-V2.4-Bench-Large-20240101.xml");

struct Full_Network : Network_Project {
    qsizetype fileBytes = 0;
    std::vector<TPROFINET_Device> devices;
    TNetFile file;
    size_t slots = 0;

    Full_Network()
    {
        int scale = 1;
        QByteArray bytes = Generated(scale, true);
        while (bytes.size() < 2 * 1024 * 1024) bytes = Generated(++scale, true);
        fileBytes = bytes.size();
        QFile f(QDir(gsdmlDir).filePath(kFile));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return;
        f.close();

        auto g = std::make_shared<TGSDML>();
        if (!g->Decode_GSDML(gsdmlDir, kFile)) return;
        for (int d = 0; d < 10; ++d) {
            const QString ap = QStringLiteral("DAP%1").arg(d % 4);
            TPROFINET_Device device = Build_Device(g, QStringLiteral("T_") + ap, g->Text("T_" + ap.toStdString()), {}, ap);
            device.FNameOfStation = QStringLiteral("dev%1").arg(d);
            device.FIPAddress = QStringLiteral("192.168.0.%1").arg(10 + d);
            // Each device its own modules, so that the slots do not all name the first one.
            slots += Fill_Every_Slot(device, size_t(d) * 7, 1);
            devices.push_back(std::move(device));
        }
        file = Network_File_From_Devices(devices);
    }
};

Full_Network& Data()
{
    static Full_Network n;
    return n;
}

void BM_Compile_EverySlot(benchmark::State& state)
{
    Full_Network& n = Data();
    if (n.devices.size() != 10) state.SkipWithError("the description does not decode");
    Network_Compile_Result result;
    for (auto _ : state) result = Compile_Network(n.file, n.gsdmlDir, n.ctx.Lang_List);
    if (result.Devices_Compiled != 10) state.SkipWithError("not every device compiled");
    state.counters["slots"] = double(n.slots);
    state.counters["file_kB"] = double(n.fileBytes) / 1024.0;
}
BENCHMARK(BM_Compile_EverySlot)->Unit(benchmark::kMillisecond);

void BM_EditorOK_EverySlot(benchmark::State& state)
{
    Full_Network& n = Data();
    if (n.devices.size() != 10) state.SkipWithError("the description does not decode");
    TNetwork_Editor editor(n.ctx);
    editor.List_PROFINET_Device = n.devices;
    bool saved = false;
    for (auto _ : state) saved = editor.OK();
    if (!saved) state.SkipWithError("the network was not saved");
    state.counters["file_kB"] = double(QFileInfo(n.ctx.state.Files.File_PROFINET_Master_Network).size()) / 1024.0;
}
BENCHMARK(BM_EditorOK_EverySlot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
