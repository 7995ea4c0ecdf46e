#pragma once
// What the benchmarks of windows share: the wall-clock time of one call (a window's open is
// timed once, beside a read of its file), and a main that runs the benchmarks with an application
// for widgets on the offscreen platform.

#include "common/AppState.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

namespace bench {

// A program folder in programDir with the default texts' project "P" open, as the windows find it
// after "Open Configuration"; the project's folder.
inline QString Open_Project_P(AppState& state, const QString& programDir)
{
    Set_Program_Folders(state, programDir);
    const QString project = QDir(state.Projects_Dir).filePath(QStringLiteral("P"));
    QDir().mkpath(project);
    state.Project_Name = QStringLiteral("P");
    state.Project_Path = project;
    Set_Files(state);
    return project;
}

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
