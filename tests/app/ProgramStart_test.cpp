// What only the program's own start does, tried on the built program: a write beyond the
// file-size limit of a shell (ulimit -f) makes the kernel send SIGXFSZ, whose default action
// ends the program without a word; the program ignores it from its start, so that such a save
// fails with EFBIG and is told like a full disk.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The signals the process ignores or catches, from /proc/<pid>/status; nothing when it is gone.
std::optional<unsigned long long> Signals_Not_Default(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return std::nullopt;
    unsigned long long mask = 0;
    bool found = false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("SigIgn:") && !line.startsWith("SigCgt:")) continue;
        bool ok = false;
        mask |= line.mid(7).trimmed().toULongLong(&ok, 16);
        found = found || ok;
    }
    return found ? std::optional(mask) : std::nullopt;
}

}  // namespace

TEST(ProgramStart, TheBuiltProgramIsNotEndedByTheFileSizeSignal)
{
    // A program folder of its own, so that the start changes nothing in the build: the program
    // takes the folder it was started from (a hard link where it can be, else a copy).
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString program = folder.filePath(QStringLiteral("Marvane"));
    if (::link(MARVANE_PROGRAM, QFile::encodeName(program).constData()) != 0) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(MARVANE_PROGRAM), program));
    }

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), folder.path());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), folder.filePath(QStringLiteral("cache")));
    run.setProcessEnvironment(env);
    // Started as a shell with "ulimit -f" starts it: the signal at its default action (whatever
    // this test program does with it), and a file-size limit it cannot write beyond.
    run.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1 << 20;
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    run.setProgram(program);
    run.start();
    ASSERT_TRUE(run.waitForStarted(30000)) << run.errorString().toStdString();
    const qint64 pid = run.processId();

    // The start is past main()'s first lines once the program has made its folders (the
    // catalog folder last); a program that does not start fails here, not at the check.
    const QString catalog = folder.filePath(QStringLiteral("PROFINET_Catalog"));
    QElapsedTimer waited;
    waited.start();
    while (!QDir(catalog).exists() && run.state() == QProcess::Running && waited.elapsed() < 30000)
        QThread::msleep(20);
    ASSERT_TRUE(QDir(catalog).exists()) << "the program did not start: " << run.readAllStandardError().toStdString();
    ASSERT_EQ(run.state(), QProcess::Running) << run.readAllStandardError().toStdString();

    const std::optional<unsigned long long> handled = Signals_Not_Default(pid);
    ASSERT_TRUE(handled.has_value());
    EXPECT_TRUE(*handled & (1ULL << (SIGXFSZ - 1))) << "SIGXFSZ is left at its default action, which ends the program";

    // What the kernel sends at a write beyond the limit leaves the program running.
    ::kill(pid_t(pid), SIGXFSZ);
    EXPECT_FALSE(run.waitForFinished(1000)) << "ended by SIGXFSZ: " << run.readAllStandardError().toStdString();

    run.kill();
    run.waitForFinished(10000);
}
