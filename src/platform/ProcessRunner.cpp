#include "platform/ProcessRunner.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

// A zombie counts as ended: with the detached start its parent is not us, and whoever reaps it
// may take a while.
bool Process_Running(qint64 pid)
{
    if (pid <= 0) return false;
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM) return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray line = stat.readAll();
    // "pid (name) S ...": the name may hold anything, so take the state after the last ')'.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size()) return true;
    const char state = line.at(close + 2);
    return state != 'Z' && state != 'X';
}

namespace {
// The start time of a process (clock ticks since boot, field 22 of /proc/<pid>/stat); 0 when
// it cannot be read.
quint64 Start_Ticks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0) return 0;
    // After the name: state is field 3, the start time field 22.
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    return fields.size() > 19 ? fields.at(19).toULongLong() : 0;
}
}  // namespace

ProcessIdentity Process_Identity(qint64 pid)
{
    const quint64 start = Start_Ticks(pid);
    return start ? ProcessIdentity{pid, start} : ProcessIdentity{};
}

bool Process_Running(const ProcessIdentity& process)
{
    // The same number may have been given to another process since: the start time tells.
    return process.pid > 0 && Process_Running(process.pid) && Start_Ticks(process.pid) == process.start;
}

namespace {

int Open_Pid_Fd(qint64 pid)
{
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
#else
    (void)pid;
    errno = ENOSYS;
    return -1;
#endif
}

// One wait for one started program. A child of the caller's context, so that it goes when the
// context goes; done then never runs.
class ProcessWatch : public QObject {
    Q_OBJECT
public:
    ProcessWatch(qint64 pid, int timeoutMs, QObject* context, ProcessRunner::Done done)
        : QObject(context), pid_(pid), done_(std::move(done))
    {
        timeout_.setSingleShot(true);
        // The wait is a promise of a duration: a coarse timer may end it up to 5 % early.
        timeout_.setTimerType(Qt::PreciseTimer);
        connect(&timeout_, &QTimer::timeout, this, [this] { Finish(ProcessRunner::Outcome::Timed_Out); });
        timeout_.start(std::max(0, timeoutMs));

        pidFd_ = Open_Pid_Fd(pid);
        if (pidFd_ >= 0) {
            // The descriptor becomes readable when the process has ended.
            notifier_ = new QSocketNotifier(qintptr(pidFd_), QSocketNotifier::Read, this);
            connect(notifier_, &QSocketNotifier::activated, this, [this] { Finish(ProcessRunner::Outcome::Ended); });
        } else {
            connect(&poll_, &QTimer::timeout, this, [this] {
                if (!Process_Running(pid_)) Finish(ProcessRunner::Outcome::Ended);
            });
            poll_.start(20);
        }
        // A program that has already ended (pidfd_open then fails) is reported on the next turn.
        if (!Process_Running(pid_)) QTimer::singleShot(0, this, [this] { Finish(ProcessRunner::Outcome::Ended); });
    }

    ~ProcessWatch() override { Close_Fd(); }

    void Finish(ProcessRunner::Outcome outcome)
    {
        if (finished_) return;
        finished_ = true;
        timeout_.stop();
        poll_.stop();
        if (notifier_) notifier_->setEnabled(false);
        Close_Fd();
        // Run done from its own turn of the event loop, guarded by the context: done may well
        // destroy the context (and with it this watch).
        QTimer::singleShot(0, parent(), [done = std::move(done_), outcome] { done(outcome); });
        deleteLater();
    }

private:
    void Close_Fd()
    {
        if (pidFd_ >= 0) {
            delete notifier_;
            notifier_ = nullptr;
            ::close(pidFd_);
            pidFd_ = -1;
        }
    }

    qint64 pid_;
    ProcessRunner::Done done_;
    QTimer timeout_;
    QTimer poll_;
    int pidFd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    bool finished_ = false;
};

}  // namespace

ProcessStart DetachedProcessRunner::Start(const ProcessLaunch& launch, QObject* context, Done done)
{
    ProcessStart result;
    const QFileInfo info(launch.program);
    // Only a path names the program: a bare name would be looked up on PATH.
    if (launch.program.isEmpty() || !info.exists()) {
        result.error = QStringLiteral("%1: file not found").arg(launch.program);
        return result;
    }
    if (!info.isFile() || !info.isExecutable()) {
        result.error = QStringLiteral("%1: not an executable file").arg(launch.program);
        return result;
    }
    QProcess process;
    process.setProgram(info.absoluteFilePath());
    process.setArguments(launch.arguments);
    if (!launch.workingDir.isEmpty()) process.setWorkingDirectory(launch.workingDir);
    qint64 pid = 0;
    if (!process.startDetached(&pid)) {
        result.error = QStringLiteral("%1: %2").arg(launch.program, process.errorString());
        return result;
    }
    result.started = true;
    result.pid = pid;
    if (context) new ProcessWatch(pid, launch.timeoutMs, context, std::move(done));
    return result;
}

void DetachedProcessRunner::Stop_Waiting(QObject* context)
{
    if (!context) return;
    const auto watches = context->findChildren<ProcessWatch*>(Qt::FindDirectChildrenOnly);
    for (ProcessWatch* watch : watches) watch->Finish(Outcome::Stopped);
}

ProcessStart Run_And_Wait(ProcessRunner& runner, const ProcessLaunch& launch, ProcessRunner::Outcome* outcome)
{
    QEventLoop loop;
    QObject guard;
    // Should the application quit while we wait, the loop ends without an outcome: count it as
    // stopped; the program goes on running.
    ProcessRunner::Outcome result = ProcessRunner::Outcome::Stopped;
    const ProcessStart start = runner.Start(launch, &guard, [&](ProcessRunner::Outcome o) {
        result = o;
        loop.quit();
    });
    if (start.started) loop.exec();
    if (outcome) *outcome = result;
    return start;
}

#include "ProcessRunner.moc"
