#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// How long a caller waits for a started program by default (the updater's limit).
inline constexpr int kProgram_Wait_Ms = 150000;

// One program to start: never through a shell, so no text of ours is ever interpreted.
struct ProcessLaunch {
    QString program;       // full path of the executable
    QStringList arguments; // handed over one by one
    QString workingDir;    // empty: our own current folder
    int timeoutMs = kProgram_Wait_Ms;
};

// What Start reports at once.
struct ProcessStart {
    bool started = false;
    qint64 pid = 0;     // of the started program
    QString error;      // why it could not be started
};

// Starts external programs and waits for their end without blocking the event loop. A started
// program is detached from us: it keeps running when a wait ends, is stopped, or this program
// closes. The caller disables its own inputs while it waits.
class ProcessRunner {
public:
    enum class Outcome {
        Ended,      // the program has ended
        Timed_Out,  // still running when the time was up; it goes on running
        Stopped,    // the caller stopped waiting; it goes on running
    };
    using Done = std::function<void(Outcome)>;

    virtual ~ProcessRunner() = default;

    // Starts the program. When it could not be started, started is false with the reason and
    // done never runs. Otherwise done runs exactly once, later, on the calling thread (never
    // from within Start), unless context is destroyed first.
    virtual ProcessStart Start(const ProcessLaunch& launch, QObject* context, Done done) = 0;

    // Ends every wait that context is in at once; their done runs with Stopped.
    virtual void Stop_Waiting(QObject* context) = 0;
};

// The real runner: the program is started detached (its own session, not our child), and its
// end is watched through a process file descriptor, or by polling where the kernel has none.
class DetachedProcessRunner : public ProcessRunner {
public:
    ProcessStart Start(const ProcessLaunch& launch, QObject* context, Done done) override;
    void Stop_Waiting(QObject* context) override;
};

// True while the process exists and has not ended (a zombie has ended).
bool Process_Running(qint64 pid);

// One process, told apart from a later one that gets the same number.
struct ProcessIdentity {
    qint64 pid = 0;
    quint64 start = 0;  // when it started, as the kernel counts; 0: none
};
// The identity of a running process; empty when it has already ended.
ProcessIdentity Process_Identity(qint64 pid);
// True while that very process runs.
bool Process_Running(const ProcessIdentity& process);

// Starts the program and waits for it in a local event loop (timers, repaints and other events
// keep being served; the caller disables its inputs first). Returns what Start returned; the
// outcome goes to *outcome when the program started.
ProcessStart Run_And_Wait(ProcessRunner& runner, const ProcessLaunch& launch,
                          ProcessRunner::Outcome* outcome = nullptr);
