// Start-up of the program with the real sample descriptions in its catalog folder, each time in a
// new process of this program (offscreen): from main() to the first idle of the main window's
// event loop (steps wired, the main window shown), to every other window made (they are made in
// the background from that idle on), and to the catalog handed over by its loader thread.
// Goal: the first idle under 100 ms.
//
//   bench_startup --benchmark_counters_tabular=true

#include "BenchData.h"
#include "app/MarvaneFirmWare.h"
#include "app/WindowSet.h"
#include "common/AppContext.h"
#include "platform/Prompt.h"
#include "profinet/PROFINET_Catalog.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {
using namespace bench;
using Clock = std::chrono::steady_clock;

double Ms_Since(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The child: one start-up in the program folder argv[2]; prints the two times in ms.
int Child(int argc, char** argv)
{
    const Clock::time_point t0 = Clock::now();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QtPrompt prompt;
    AppContext ctx(prompt, Build_Model());
    TFMarvaneFirmWare main(ctx, QString::fromLocal8Bit(argv[2]));
    WindowSet windows(ctx, main);
    Wire_Steps(ctx, main, windows);
    main.show();
    windows.Create_Later();
    double idle = -1, loaded = -1, made = -1;
    const auto done = [&] {
        if (loaded >= 0 && made >= 0) QTimer::singleShot(0, &app, [] { QApplication::exit(0); });
    };
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &app, [&] {
        if (idle < 0) idle = Ms_Since(t0);
        if (made < 0 && windows.All_Created()) {
            made = Ms_Since(t0);
            done();
        }
    });
    QObject::connect(&main, &TFMarvaneFirmWare::Catalog_Loaded, &app, [&] {
        loaded = Ms_Since(t0);
        done();
    });
    QTimer::singleShot(30000, &app, [] { QApplication::exit(1); });
    const int rc = QApplication::exec();
    std::printf("%.3f %.3f %d %.3f\n", idle, loaded, ctx.Device_Catalog ? ctx.Device_Catalog->Entry_Count() : -1, made);
    (void)argc;
    return rc;
}

void BM_StartUp(benchmark::State& state)
{
    QTemporaryDir program;
    QDir().mkpath(program.filePath(QStringLiteral("PROFINET_Catalog")));
    // The samples are copied into the temporary program folder of the run only, writable: a copy
    // of a read-only sample may keep its mode, and the loader leaves read-only files out.
    for (const QFileInfo& f : Sample_Files()) {
        const QString copy = program.filePath(QStringLiteral("PROFINET_Catalog/") + f.fileName());
        if (QFile::copy(f.absoluteFilePath(), copy))
            QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ReadOwner | QFile::WriteOwner);
    }
    double idle = 0, loaded = 0, entries = 0, made = 0;
    for (auto _ : state) {
        const QList<QByteArray> out = Run_Child({QStringLiteral("--fresh-child"), program.path()});
        if (out.size() != 4) {
            state.SkipWithError("the child process failed");
            break;
        }
        state.SetIterationTime(out[0].toDouble() * 1e-3);
        idle += out[0].toDouble();
        loaded += out[1].toDouble();
        entries = out[2].toDouble();
        made += out[3].toDouble();
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["first_idle_ms"] = idle / n;
    state.counters["catalog_loaded_ms"] = loaded / n;
    state.counters["catalog_entries"] = entries;
    state.counters["all_windows_ms"] = made / n;
}
BENCHMARK(BM_StartUp)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--fresh-child") == 0) return Child(argc, argv);
    QCoreApplication app(argc, argv);  // for the program's own path
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
