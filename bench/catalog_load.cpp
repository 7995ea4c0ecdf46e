// Loading a catalog folder of 200 generated descriptions (most small, some of several MB):
// decoding them one after another on one thread against the catalog loader on 1, 2, 4 and all
// cores, and the memory the loaded catalog holds.
//
// FreshLoad/...: the load as the program does it at start, in a new process of this program
// each time (a new heap, nothing touched yet), with 1, 2, 4, 8 threads and the default (0); the
// child's peak memory is reported beside it. Goal: the default within 1.5x of the one-thread
// time divided by the threads used; at most 1.0 MB of catalog per MB of description.
//
//   bench_catalog_load --benchmark_counters_tabular=true

#include "BenchData.h"
#include "profinet/PROFINETCatLoad.h"
#include "profinet/PROFINET_GSDML_Decode.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <algorithm>
#include <malloc.h>
#include <sys/resource.h>

namespace {

// A description with `modules` modules (each with a virtual submodule and IO data), as many
// pluggable submodules with a parameter record, and their texts.
QByteArray Generated_Description(int n, int modules)
{
    QByteArray x;
    x.reserve(modules * 900 + 4000);
    x += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ISO15745Profile><ProfileHeader>"
         "<ProfileIdentification>PROFINET Device Profile</ProfileIdentification></ProfileHeader><ProfileBody>";
    x += "<DeviceIdentity VendorID=\"0x" + QByteArray::number(n % 50 + 1, 16) + "\" DeviceID=\"0x" +
         QByteArray::number(n, 16) + "\"><InfoText TextId=\"T_INFO\"/><VendorName Value=\"Vendor " +
         QByteArray::number(n % 12) + "\"/></DeviceIdentity>";
    x += "<DeviceFunction><Family MainFamily=\"" + QByteArray(n % 3 ? "I/O" : "Drives") + "\" ProductFamily=\"Family " +
         QByteArray::number(n % 7) + "\"/></DeviceFunction><ApplicationProcess>";
    x += "<DeviceAccessPointList><DeviceAccessPointItem ID=\"DAP\" PhysicalSlots=\"0..64\" ModuleIdentNumber=\"1\" "
         "MinDeviceInterval=\"32\" DNS_CompatibleName=\"dev\" FixedInSlots=\"0\" ObjectUUID_LocalIndex=\"1\">"
         "<ModuleInfo><Name TextId=\"T_DAP\"/><InfoText TextId=\"T_INFO\"/></ModuleInfo>"
         "<IOConfigData MaxInputLength=\"1440\" MaxOutputLength=\"1440\"/><UseableModules>";
    for (int m = 0; m < modules; ++m)
        x += "<ModuleItemRef ModuleItemTarget=\"M" + QByteArray::number(m) + "\" AllowedInSlots=\"1..64\"/>";
    x += "</UseableModules><VirtualSubmoduleList><VirtualSubmoduleItem ID=\"DAP_VS\" SubmoduleIdentNumber=\"1\">"
         "<IOData/><ModuleInfo><Name TextId=\"T_DAP\"/><InfoText TextId=\"T_INFO\"/></ModuleInfo>"
         "</VirtualSubmoduleItem></VirtualSubmoduleList></DeviceAccessPointItem></DeviceAccessPointList><ModuleList>";
    for (int m = 0; m < modules; ++m) {
        const QByteArray id = QByteArray::number(m);
        x += "<ModuleItem ID=\"M" + id + "\" ModuleIdentNumber=\"0x" + QByteArray::number(m + 0x100, 16) +
             "\" PhysicalSubslots=\"1\"><ModuleInfo><Name TextId=\"T_M" + id +
             "\"/><InfoText TextId=\"T_INFO\"/><OrderNumber Value=\"ORD-" + id +
             "\"/></ModuleInfo><UseableSubmodules><SubmoduleItemRef SubmoduleItemTarget=\"S" + id +
             "\" AllowedInSubslots=\"1\" UsedInSubslots=\"1\"/></UseableSubmodules></ModuleItem>";
    }
    x += "</ModuleList><SubmoduleList>";
    for (int m = 0; m < modules; ++m) {
        const QByteArray id = QByteArray::number(m);
        x += "<SubmoduleItem ID=\"S" + id + "\" SubmoduleIdentNumber=\"0x" + QByteArray::number(m + 0x1000, 16) +
             "\" API=\"0\"><IOData><Input><DataItem DataType=\"Unsigned16\" TextId=\"T_IN\"/></Input>"
             "<Output><DataItem DataType=\"Unsigned8\" TextId=\"T_OUT\"/></Output></IOData>"
             "<RecordDataList><ParameterRecordDataItem Index=\"1\" Length=\"4\"><Name TextId=\"T_REC\"/>"
             "<Const Data=\"0x01,0x02,0x03,0x04\"/><Ref ValueItemTarget=\"V\" ByteOffset=\"0\" DataType=\"Unsigned8\" "
             "DefaultValue=\"1\" TextId=\"T_P\"/></ParameterRecordDataItem></RecordDataList>"
             "<ModuleInfo><Name TextId=\"T_S" + id + "\"/><InfoText TextId=\"T_INFO\"/></ModuleInfo></SubmoduleItem>";
    }
    x += "</SubmoduleList><ValueList><ValueItem ID=\"V\"><Assignments><Assign Content=\"0\" TextId=\"T_OFF\"/>"
         "<Assign Content=\"1\" TextId=\"T_ON\"/></Assignments></ValueItem></ValueList>"
         "<ExternalTextList><PrimaryLanguage>";
    for (const char* id : {"T_INFO", "T_DAP", "T_IN", "T_OUT", "T_REC", "T_P", "T_OFF", "T_ON"})
        x += QByteArray("<Text TextId=\"") + id + "\" Value=\"Text of " + id + "\"/>";
    for (int m = 0; m < modules; ++m) {
        const QByteArray id = QByteArray::number(m);
        x += "<Text TextId=\"T_M" + id + "\" Value=\"Module number " + id + " with a name of some length\"/>";
        x += "<Text TextId=\"T_S" + id + "\" Value=\"Submodule number " + id + " with a name of some length\"/>";
    }
    x += "</PrimaryLanguage><Language xml:lang=\"de\">";
    for (int m = 0; m < modules; ++m)
        x += "<Text TextId=\"T_M" + QByteArray::number(m) + "\" Value=\"Modul Nummer " + QByteArray::number(m) + "\"/>";
    x += "</Language></ExternalTextList></ApplicationProcess></ProfileBody></ISO15745Profile>\n";
    return x;
}

struct Catalog_Folder {
    Catalog_Folder()
    {
        for (int n = 0; n < 200; ++n) {
            // Every tenth file is a large one of several MB; the others are small.
            const int modules = n % 10 == 0 ? 2500 + (n % 3) * 500 : 15 + n % 40;
            const QByteArray bytes = Generated_Description(n, modules);
            bytes_ += bytes.size();
            QFile f(dir.filePath(QStringLiteral("GSDML-V2.4-Bench-%1-20240101.xml").arg(n, 3, 10, QLatin1Char('0'))));
            if (f.open(QIODevice::WriteOnly)) f.write(bytes);
        }
    }
    QTemporaryDir dir;
    qint64 bytes_ = 0;
};

Catalog_Folder& Folder()
{
    static Catalog_Folder folder;
    return folder;
}

// 200 descriptions made from the real samples (bench::Derived_Catalog): Latin-1, CR LF, UTF-8
// under each declaration, some with an encoding note, as makers' files come.
struct Derived_Folder {
    Derived_Folder()
    {
        const std::vector<QByteArray> files = bench::Derived_Catalog(200);
        for (size_t n = 0; n < files.size(); ++n) {
            bytes_ += files[n].size();
            QFile f(dir.filePath(QStringLiteral("GSDML-V2.4-Derived-%1-20240101.xml").arg(int(n), 3, 10, QLatin1Char('0'))));
            if (f.open(QIODevice::WriteOnly)) f.write(files[n]);
        }
    }
    QTemporaryDir dir;
    qint64 bytes_ = 0;
};

Derived_Folder& Derived()
{
    static Derived_Folder folder;
    return folder;
}

// The catalog of the derived descriptions, loaded on one thread. Goal: within 1.1x of the
// instructions of the program before its reading checks (callgrind on --fresh-child of a folder
// written by --write-derived-folder, against an older build). Collect with the whole name,
// --toggle-collect='Load_Catalog(QString const&, int, std::atomic<bool> const*, TCatalog_Load_Stats*, long long)':
// a pattern such as '*Load_Catalog*' also matches its worker and toggles the count off inside it.
void BM_LoadDerivedCatalog(benchmark::State& state)
{
    Derived_Folder& folder = Derived();
    TCatalog_Load_Stats stats;
    for (auto _ : state) {
        TPROFINET_Catalog catalog = Load_Catalog(folder.dir.path(), 1, nullptr, &stats);
        benchmark::DoNotOptimize(catalog.Entry_Count());
        state.PauseTiming();
        catalog = TPROFINET_Catalog();
        state.ResumeTiming();
    }
    state.counters["filed"] = stats.filed;
    state.counters["folder_MB"] = double(folder.bytes_) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LoadDerivedCatalog)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodeOneAfterAnother(benchmark::State& state)
{
    Catalog_Folder& folder = Folder();
    const QStringList files = Catalog_Files(folder.dir.path());
    for (auto _ : state) {
        int ok = 0;
        for (const QString& name : files) {
            TGSDML gsdml;
            ok += gsdml.Decode_GSDML(folder.dir.path(), name);
        }
        benchmark::DoNotOptimize(ok);
    }
    state.counters["files"] = double(files.size());
    state.counters["folder_MB"] = double(folder.bytes_) / (1024.0 * 1024.0);
}
BENCHMARK(BM_DecodeOneAfterAnother)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadCatalog(benchmark::State& state)
{
    Catalog_Folder& folder = Folder();
    TCatalog_Load_Stats stats;
    for (auto _ : state) {
        TPROFINET_Catalog catalog = Load_Catalog(folder.dir.path(), int(state.range(0)), nullptr, &stats);
        benchmark::DoNotOptimize(catalog.Entry_Count());
        state.PauseTiming();  // the catalog lives until the program ends: its release is not loading
        catalog = TPROFINET_Catalog();
        state.ResumeTiming();
    }
    state.counters["workers"] = stats.workers;
    state.counters["filed"] = stats.filed;
}
BENCHMARK(BM_LoadCatalog)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The heap that the loaded catalog holds (one loading thread, so that every block is counted in
// the main allocation arena).
void BM_CatalogMemory(benchmark::State& state)
{
    Catalog_Folder& folder = Folder();
    double heapMB = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        TPROFINET_Catalog catalog = Load_Catalog(folder.dir.path(), 1);
        heapMB = double(mallinfo2().uordblks - before) / (1024.0 * 1024.0);
        state.PauseTiming();
        catalog = TPROFINET_Catalog();
        state.ResumeTiming();
    }
    state.counters["catalog_heap_MB"] = heapMB;
    state.counters["folder_MB"] = double(folder.bytes_) / (1024.0 * 1024.0);
}
BENCHMARK(BM_CatalogMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first load in a new process: the child's own time for Load_Catalog (ns) and its peak memory.
void BM_FreshLoad(benchmark::State& state)
{
    Catalog_Folder& folder = Folder();
    double peakMB = 0, workers = 0;
    for (auto _ : state) {
        const QList<QByteArray> out =
            bench::Run_Child({QStringLiteral("--fresh-child"), folder.dir.path(), QString::number(state.range(0))});
        if (out.size() != 3) {
            state.SkipWithError("the child process failed");
            break;
        }
        state.SetIterationTime(out[0].toDouble() * 1e-9);
        workers = out[1].toDouble();
        peakMB = std::max(peakMB, out[2].toDouble() / 1024.0);
    }
    state.counters["workers"] = workers;
    state.counters["peak_MB"] = peakMB;
    state.counters["folder_MB"] = double(folder.bytes_) / (1024.0 * 1024.0);
}
BENCHMARK(BM_FreshLoad)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(0)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The child of BM_FreshLoad: loads the folder once with the given threads.
    if (argc == 4 && std::strcmp(argv[1], "--fresh-child") == 0) {
        TCatalog_Load_Stats stats;
        const auto t0 = std::chrono::steady_clock::now();
        const TPROFINET_Catalog catalog = Load_Catalog(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), nullptr, &stats);
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%lld %d %ld\n", static_cast<long long>(ns), stats.workers, usage.ru_maxrss);
        std::fflush(stdout);
        std::_Exit(catalog.Entry_Count() > 0 ? 0 : 1);  // the catalog lives until the program ends
    }
    // Writes the generated folder to the folder given, for a load measured elsewhere (callgrind on
    // --fresh-child, against another build of the program).
    if (argc == 3 && std::strcmp(argv[1], "--write-folder") == 0) {
        Catalog_Folder& folder = Folder();
        const QDir to(QString::fromLocal8Bit(argv[2]));
        for (const QString& name : QDir(folder.dir.path()).entryList(QDir::Files))
            if (!QFile::copy(folder.dir.filePath(name), to.filePath(name))) return 1;
        return 0;
    }
    // The same for the catalog made from the real samples.
    if (argc == 3 && std::strcmp(argv[1], "--write-derived-folder") == 0) {
        const QDir to(QString::fromLocal8Bit(argv[2]));
        const std::vector<QByteArray> files = bench::Derived_Catalog(200);
        for (size_t n = 0; n < files.size(); ++n) {
            QFile f(to.filePath(QStringLiteral("GSDML-V2.4-Derived-%1-20240101.xml").arg(int(n), 3, 10, QLatin1Char('0'))));
            if (!f.open(QIODevice::WriteOnly) || f.write(files[n]) != files[n].size()) return 1;
        }
        return files.empty() ? 1 : 0;
    }
    QCoreApplication app(argc, argv);  // for the program's own path
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
