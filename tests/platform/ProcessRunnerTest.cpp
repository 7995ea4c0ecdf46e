/*
 * Checks DetachedProcessRunner, which starts a program directly, without a shell, and reports
 * through a callback tied to a context object. The callback reports Ended, Timed_Out or Stopped,
 * and it runs from the event loop. None of these outcomes ends the program, and neither does
 * destroying the runner and its context. A program that cannot be started returns started false
 * with an error and never calls the callback. Run_And_Wait, Serve_Events and Process_Running come
 * from the test support, and the last field of each launch is the wait bound in milliseconds.
 */
#include "platform/ProcessRunner.h"
#include "support/EventLoop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace {

// System programs that every Linux has; found by path, never through a shell.
QString Tool(const char* name)
{
    // findExecutable searches PATH and gives an empty string when the tool is absent, which Start
    // then refuses like the unnamed case below.
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Ends a program that a test left running.
void Kill(qint64 pid)
{
    // Without the pid > 0 guard, a pid of 0 or a negative one would make kill signal a whole
    // process group instead of one program.
    if (pid > 0) ::kill(pid_t(pid), SIGKILL);
}

TEST(ProcessRunner, WaitsForAProgramThatEnds)
{
    DetachedProcessRunner runner;
    // A 0.3 s sleep under a 10 s bound must end as Ended, no sooner than 250 ms.
    ProcessLaunch launch{Tool("sleep"), {QStringLiteral("0.3")}, {}, 10000};
    QElapsedTimer clock;
    clock.start();
    ProcessRunner::Outcome outcome{};
    const ProcessStart start = Run_And_Wait(runner, launch, &outcome);
    ASSERT_TRUE(start.started) << start.error.toStdString();
    EXPECT_GT(start.pid, 0);
    EXPECT_EQ(outcome, ProcessRunner::Outcome::Ended);
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_LT(clock.elapsed(), 8000);
}

TEST(ProcessRunner, GivesUpWaitingButLeavesTheProgramRunning)
{
    DetachedProcessRunner runner;
    // The 300 ms bound runs out long before the 30 s sleep, so the wait gives up while the program
    // keeps running until Kill.
    ProcessLaunch launch{Tool("sleep"), {QStringLiteral("30")}, {}, 300};
    QElapsedTimer clock;
    clock.start();
    ProcessRunner::Outcome outcome{};
    const ProcessStart start = Run_And_Wait(runner, launch, &outcome);
    ASSERT_TRUE(start.started) << start.error.toStdString();
    EXPECT_EQ(outcome, ProcessRunner::Outcome::Timed_Out);
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_TRUE(Process_Running(start.pid));
    Kill(start.pid);
}

TEST(ProcessRunner, ProgramOutlivesTheRunnerAndItsContext)
{
    qint64 pid = 0;
    {
        DetachedProcessRunner runner;
        QObject context;
        int calls = 0;
        // The runner and the context are destroyed at the end of this block. Before that, 50 ms of
        // events bring no report, and afterwards the program is still alive.
        const ProcessStart start = runner.Start({Tool("sleep"), {QStringLiteral("30")}, {}, 60000}, &context,
                                                [&](ProcessRunner::Outcome) { ++calls; });
        ASSERT_TRUE(start.started);
        pid = start.pid;
        Serve_Events(50);
        EXPECT_EQ(calls, 0);
    }
    Serve_Events(50);
    EXPECT_TRUE(Process_Running(pid));
    Kill(pid);
}

TEST(ProcessRunner, StopWaitingReportsStoppedLaterAndKeepsTheProgram)
{
    DetachedProcessRunner runner;
    QObject context;
    std::optional<ProcessRunner::Outcome> outcome;
    const ProcessStart start = runner.Start({Tool("sleep"), {QStringLiteral("30")}, {}, 60000}, &context,
                                            [&](ProcessRunner::Outcome o) { outcome = o; });
    ASSERT_TRUE(start.started);
    // Stop_Waiting is only asked to stop waiting: the outcome Stopped must arrive after it
    // returns, and the program must keep running.
    runner.Stop_Waiting(&context);
    EXPECT_FALSE(outcome.has_value()) << "done must run from the event loop";
    Serve_Events(50);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(*outcome, ProcessRunner::Outcome::Stopped);
    EXPECT_TRUE(Process_Running(start.pid));
    Kill(start.pid);
}

TEST(ProcessRunner, ReportsWhatCannotBeStarted)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("Ethernet_Update"));
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a program\n");
    }
    const QString script = dir.filePath(QStringLiteral("broken"));
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The literal is split because "\x7fELF" would otherwise run the hex escape into the
        // letters that follow.
        f.write("\x7f" "ELF garbage");
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Every case must fail inside Start itself, with an error, and no callback may arrive during
    // the 20 ms of events served after it.
    const QString cases[] = {
        dir.filePath(QStringLiteral("missing")),  // no such file
        plain,                                      // not executable
        dir.path(),                                 // a folder
        script,                                     // executable bit but no program the system runs
        QString(),                                  // nothing named
    };
    DetachedProcessRunner runner;
    for (const QString& program : cases) {
        QObject context;
        int calls = 0;
        const ProcessStart start = runner.Start({program, {}, {}, 1000}, &context,
                                                [&](ProcessRunner::Outcome) { ++calls; });
        EXPECT_FALSE(start.started) << program.toStdString();
        EXPECT_FALSE(start.error.isEmpty()) << program.toStdString();
        Serve_Events(20);
        EXPECT_EQ(calls, 0) << program.toStdString();
    }
}

TEST(ProcessRunner, ArgumentsReachTheProgramUnchangedInItsWorkingFolder)
{
    // "touch" creates exactly the names it gets: no shell splits or expands them.
    QTemporaryDir dir;
    // The space, semicolon, $(...) and * would each be split or expanded by a shell. The folder
    // must hold exactly this one name.
    const QString name = QStringLiteral("a b;$(echo x)*");
    ProcessRunner::Outcome outcome{};
    DetachedProcessRunner runner;
    const ProcessStart start = Run_And_Wait(runner, {Tool("touch"), {name}, dir.path(), 10000}, &outcome);
    ASSERT_TRUE(start.started) << start.error.toStdString();
    EXPECT_EQ(outcome, ProcessRunner::Outcome::Ended);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
}

}  // namespace
