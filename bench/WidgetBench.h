#pragma once
// What the benchmarks of windows share: the wall-clock time of one call (a window's open is
// timed once, beside a read of its file), and a main that runs the benchmarks with an application
// for widgets on the offscreen platform.

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

namespace bench {

inline double Seconds_Of(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline int Run_With_Widgets(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
