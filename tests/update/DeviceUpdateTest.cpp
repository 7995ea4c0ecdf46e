#include "FastEcho.h"
#include "FirmwareImage.h"
#include "platform/ProcessRunner.h"
#include "support/EventLoop.h"
#include "support/FakeIcmp.h"
#include "support/NetworkNamespace.h"
#include "support/TestContext.h"
#include "text/Language.h"
#include "update/DeviceUpdate.h"
#include "update/UpdateJob.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

using Kind = Prompt::Kind;

// Returns an empty array when the file cannot be opened, so a missing file reads like an empty
// one.
QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the stand-in updater wrote about its run.
struct UpdaterRecord {
    bool present = false;
    qint64 pid = 0;
    // -1 until a record is read, so it cannot be confused with a record that shows no arguments.
    int arguments = -1;
    QString workingDir;
    QByteArray job;
};

// present stays false when the file is missing, empty or has fewer than four pieces.
// "pid\nargs\ndir\n" followed by the job splits into at least four pieces, the last of which may
// be empty.
UpdaterRecord Read_Record(const QString& programDir)
{
    UpdaterRecord r;
    const QByteArray bytes = Read(QDir(programDir).filePath(QStringLiteral("fake_updater_record.txt")));
    if (bytes.isEmpty()) return r;
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 4) return r;
    r.present = true;
    r.pid = lines[0].toLongLong();
    r.arguments = lines[1].toInt();
    r.workingDir = QString::fromLocal8Bit(lines[2]);
    // The job is taken whole from just after the third newline, so any newlines inside it are
    // kept. For example, "123\n0\n/tmp/x\n<job>" gives an offset of 3+1+6+3 = 13, which is where
    // "<job>" starts.
    r.job = bytes.mid(lines[0].size() + lines[1].size() + lines[2].size() + 3);
    return r;
}

// A temporary program folder with a project, a device on the fake network that answers every
// request, and the stand-in updater installed under the model's updater name.
class DeviceUpdateTest : public ::testing::Test {
protected:
    DeviceUpdateTest()
    {
        // The project path is kept so the expected job file can be built from it.
        project = t.Open_Project(QStringLiteral("Line 3"));
        net->on_send = [this](FakeIcmpNetwork& n, const FakeIcmpNetwork::Request& r) {
            if (answering) n.Reply(r, 1);
        };
        // The baseline that every failing case expects to find unchanged.
        t.ctx.state.Last_IP_Address = QStringLiteral("192.168.2.205");
        Put_Firmware_Image(t);
        Put_Configuration_Images(t);
    }

    void Install_Updater(int sleepMs = 0)
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(MARVANE_FAKE_UPDATER), updater()));
        QFile::setPermissions(updater(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (sleepMs) {
            QFile f(t.Path(QStringLiteral("fake_updater_sleep_ms")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::number(sleepMs));
        }
    }

    // The default wait of 20000 ms is also the upper bound checked in the test where the updater
    // outlives the wait.
    UpdateServices Services(int updaterWaitMs = 20000)
    {
        UpdateServices s;
        s.runner = &runner;
        s.echo = net->Factory();
        s.timing = Fast_Echo();
        s.updaterWaitMs = updaterWaitMs;
        return s;
    }

    // Starts an update and serves the event loop until it is over.
    void Run_Update(DeviceUpdate& update, const QString& address, int option, bool readBack)
    {
        ASSERT_TRUE(update.Start(address, option, readBack));
        EXPECT_TRUE(update.Busy());
        Serve_Events_Until([&] { return !update.Busy(); }, 20000);
        EXPECT_FALSE(update.Busy());
    }

    // Between the rows of a table: no messages, no job file, no record of the updater, nothing sent.
    void Next_Case()
    {
        // Rows that run store their address, so the baseline address is restored along with the
        // files and the request list.
        t.prompt.Clear_Messages();
        QFile::remove(job());
        QFile::remove(t.Path(QStringLiteral("fake_updater_record.txt")));
        net->sent.clear();
        t.ctx.state.Last_IP_Address = QStringLiteral("192.168.2.205");
    }

    QString updater() const { return t.Path(Build_Model().Updater.Program); }
    QString job() const { return t.Path(QLatin1String(kUpdate_Job_File)); }

    TestContext t;
    QString project;
    // Starts real processes, unlike the recording runner of the dialog tests.
    DetachedProcessRunner runner;
    std::shared_ptr<FakeIcmpNetwork> net = std::make_shared<FakeIcmpNetwork>();
    bool answering = true;
};

TEST_F(DeviceUpdateTest, AnsweringDeviceGetsTheJobFileAndTheUpdaterRuns)
{
    Install_Updater();
    DeviceUpdate update(t.ctx, Services());
    Run_Update(update, QStringLiteral("10.1.2.3"), Update_Configuration, false);

    EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join(QLatin1Char('|')).toStdString();
    // With an answering device, exactly two requests reach the fake network.
    EXPECT_EQ(net->sent.size(), 2u);
    EXPECT_EQ(t.ctx.state.Last_IP_Address, QStringLiteral("10.1.2.3"));
    EXPECT_EQ(t.ctx.state.Update_Option, Update_Configuration);
    EXPECT_FALSE(t.ctx.state.Read_Back);

    // Built by the same Build_Update_Job from address, option, read-back flag, MASTER folder and
    // project, so the file must match byte for byte.
    const UpdateJob expected{QStringLiteral("10.1.2.3"), Update_Configuration, false, t.ctx.state.Master_Dir, project};
    const QByteArray jobBytes = Build_Update_Job(Build_Model().Updater, expected);
    EXPECT_EQ(Read(job()), jobBytes);
    const UpdaterRecord record = Read_Record(t.dir.path());
    ASSERT_TRUE(record.present);
    EXPECT_EQ(record.job, jobBytes) << "the updater finds the job file in place when it starts";
    EXPECT_EQ(record.arguments, 0);
    // Canonical paths make the comparison independent of symlinks in the temporary folder.
    EXPECT_EQ(QDir(record.workingDir).canonicalPath(), QDir(t.dir.path()).canonicalPath());
}

TEST_F(DeviceUpdateTest, AddressIsCapturedOnceAndWrittenInPlainDecimal)
{
    Install_Updater();
    DeviceUpdate update(t.ctx, Services());
    // Spaces and leading zeros are accepted, and "010" is read as decimal 10. 0x0A010203 is
    // (10<<24)|(1<<16)|(2<<8)|3, the address with its first byte highest.
    Run_Update(update, QStringLiteral("010. 1.2 .003"), Update_Firmware, true);
    ASSERT_FALSE(net->sent.empty());
    EXPECT_EQ(net->sent[0].target, 0x0A010203u);
    EXPECT_EQ(t.ctx.state.Last_IP_Address, QStringLiteral("10.1.2.3"));
    EXPECT_TRUE(Read(job()).contains("<IP_Address_Dev>10.1.2.3</IP_Address_Dev>"));
}

TEST_F(DeviceUpdateTest, FailedChecksStoreNothingAndRunNothing)
{
    Install_Updater();
    struct Case {
        const char* name;
        QString address;
        bool answering;
        QString openError;
        Kind kind;
        QString message;
        // Applies from the first request unless sendFailsLater is set.
        QString sendError = {};     // the system's reason why a request could not be sent
        bool sendFailsLater = false;  // only after a first request that went unanswered
    };
    const QString unreachable = QStringLiteral("Network is unreachable");
    // Wraps the system's reason in text 3667; the two rows that simulate a missing network append
    // this to their message.
    const QString reason = Fill_Text(t.ctx.Text(3667), {unreachable});
    const Case cases[] = {
        {"silent device", QStringLiteral("10.1.2.3"), false, {}, Kind::Warning, t.ctx.Text(1036)},
        {"no address", QStringLiteral("10.1..3"), true, {}, Kind::Error, t.ctx.Text(1037)},
        {"octet too large", QStringLiteral("10.1.2.300"), true, {}, Kind::Error, t.ctx.Text(1037)},
        {"no ICMP socket", QStringLiteral("10.1.2.3"), true, QStringLiteral("raw ICMP socket: Operation not permitted"),
         Kind::Error, Fill_Text(t.ctx.Text(1038), {QStringLiteral("raw ICMP socket: Operation not permitted")}) + "\n" +
                          Fill_Text(t.ctx.Text(1042), {QCoreApplication::applicationFilePath()})},
        // A right address on a computer without a usable network: not the address's fault alone.
        {"no network", QStringLiteral("10.1.2.3"), true, {}, Kind::Error, t.ctx.Text(1037) + "\n" + reason, unreachable},
        {"network gone after a request", QStringLiteral("10.1.2.3"), false, {}, Kind::Warning,
         t.ctx.Text(1036) + "\n" + reason, unreachable, true},
    };
    // The answering handler is saved so that each row can restore it after a row that replaced it.
    const auto answer = net->on_send;
    for (const Case& c : cases) {
        answering = c.answering;
        net->open_error = c.openError;
        // For rows that fail later, the first request goes out unanswered and the handler then
        // sets send_error, so the requests after it fail.
        net->send_error = c.sendFailsLater ? QString() : c.sendError;
        net->on_send = answer;
        if (c.sendFailsLater)
            net->on_send = [error = c.sendError](FakeIcmpNetwork& n, const FakeIcmpNetwork::Request&) { n.send_error = error; };
        t.prompt.Clear_Messages();
        // Each row uses a fresh update object. The stored option and read-back flag must stay at 0
        // and true, the values no row changes.
        DeviceUpdate update(t.ctx, Services());
        Run_Update(update, c.address, Update_Firmware, false);
        ASSERT_EQ(t.prompt.Messages().size(), 1u) << c.name;
        EXPECT_EQ(t.prompt.Messages()[0].kind, c.kind) << c.name;
        EXPECT_EQ(t.prompt.Messages()[0].text, c.message) << c.name;
        EXPECT_EQ(t.ctx.state.Last_IP_Address, QStringLiteral("192.168.2.205")) << c.name;
        EXPECT_EQ(t.ctx.state.Update_Option, 0) << c.name;
        EXPECT_TRUE(t.ctx.state.Read_Back) << c.name;
        EXPECT_FALSE(QFile::exists(job())) << c.name;
        EXPECT_FALSE(Read_Record(t.dir.path()).present) << c.name;
    }
    // The message of the ICMP socket must not be the one of a silent device, and it names both
    // ways to allow the echo.
    EXPECT_NE(t.ctx.Text(1038), t.ctx.Text(1036));
    EXPECT_TRUE(t.ctx.Text(1042).contains(QLatin1String("net.ipv4.ping_group_range")));
    EXPECT_TRUE(t.ctx.Text(1042).contains(QLatin1String("setcap cap_net_raw+ep")));
}

// For real, in a network namespace of the test's own, whose loopback is down: the right address
// 127.0.0.1 cannot be reached, and the message gives the system's reason (not only "check the
// address").
TEST_F(DeviceUpdateTest, WithoutAUsableNetworkTheCheckGivesTheSystemsReason)
{
    // Skips where no private namespace can be entered or no ICMP socket opened, because then the
    // system reason cannot be produced.
    const Private_Network_Namespace offline;
    if (!offline.Entered()) GTEST_SKIP() << offline.Why_Not();
    QString error;
    if (!Open_Icmp_Transport(&error)) GTEST_SKIP() << "no ICMP socket can be opened here: " << error.toStdString();
    Install_Updater();
    UpdateServices services = Services();
    // Real ICMP transport instead of the fake network.
    services.echo = Open_Icmp_Transport;
    DeviceUpdate update(t.ctx, services);
    Run_Update(update, QStringLiteral("127.0.0.1"), Update_Firmware, false);
    ASSERT_EQ(t.prompt.Messages().size(), 1u) << t.prompt.Texts().join('|').toStdString();
    EXPECT_EQ(t.prompt.Messages()[0].text,
              t.ctx.Text(1037) + "\n" + Fill_Text(t.ctx.Text(3667), {QString::fromLocal8Bit(std::strerror(ENETUNREACH))}));
    EXPECT_FALSE(QFile::exists(job()));
    EXPECT_FALSE(Read_Record(t.dir.path()).present);
}

// An option that sends firmware needs the firmware image in the MASTER folder: without it the
// user is told before anything is checked, stored, written or started.
TEST_F(DeviceUpdateTest, AFirmwareImageThatIsNotThereStopsTheUpdateBeforeTheJobFile)
{
    Install_Updater();
    // Under the MASTER folder, as the next assertion checks.
    const QString image = Firmware_Image_Path(t.ctx.model.Updater, t.ctx.state.Master_Dir);
    ASSERT_TRUE(image.endsWith(QStringLiteral("/MASTER/") + t.ctx.model.Updater.Firmware_Image));
    enum class Image { Present, Missing, Empty };
    const struct Case {
        int option;
        Image image;
        bool runs;
    } cases[] = {
        {Update_Firmware_And_Configuration, Image::Present, true},
        {Update_Firmware_And_Configuration, Image::Missing, false},
        {Update_Firmware_And_Configuration, Image::Empty, false},
        {Update_Firmware, Image::Present, true},
        {Update_Firmware, Image::Missing, false},
        {Update_Configuration, Image::Missing, true},  // the image is not sent
    };
    for (const Case& c : cases) {
        // Labels each failure with the row's option and image state.
        SCOPED_TRACE(testing::Message() << "option " << c.option << ", image " << int(c.image));
        Next_Case();
        // The image is removed for each row and put back only as the row asks; an empty image
        // stops the update just as a missing one does.
        QFile::remove(image);
        if (c.image == Image::Present) Put_Firmware_Image(t);
        if (c.image == Image::Empty) Put_Firmware_Image(t, QByteArray());

        DeviceUpdate update(t.ctx, Services());
        if (c.runs) {
            Run_Update(update, QStringLiteral("10.1.2.3"), c.option, true);
            EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(Read_Record(t.dir.path()).present);
            // The job names the image, with native separators, only for options that send
            // firmware.
            EXPECT_EQ(Read(job()).contains(QDir::toNativeSeparators(image).toUtf8()), c.option != Update_Configuration);
            continue;
        }
        // The refusal is synchronous, so there is nothing to serve; no request, job, updater or
        // stored address may follow.
        EXPECT_FALSE(update.Start(QStringLiteral("10.1.2.3"), c.option, true));
        EXPECT_FALSE(update.Busy());
        const QString option = t.ctx.Text(c.option == Update_Firmware ? 1016 : 1015);
        EXPECT_EQ(t.prompt.Texts(Kind::Error),
                  QStringList{Fill_Text(t.ctx.Text(1043), {QDir::toNativeSeparators(image), option, t.ctx.Text(1017)})});
        EXPECT_EQ(t.prompt.Messages().size(), 1u);
        EXPECT_TRUE(net->sent.empty());
        EXPECT_FALSE(QFile::exists(job()));
        EXPECT_FALSE(Read_Record(t.dir.path()).present);
        EXPECT_EQ(t.ctx.state.Last_IP_Address, QStringLiteral("192.168.2.205"));
    }
}

TEST_F(DeviceUpdateTest, AConfigurationImageThatIsNotThereStopsTheUpdateBeforeTheJobFile)
{
    Install_Updater();
    // Put_Configuration_Images places bank1.bin and bank2.bin in the project's bin folder.
    const QString bin = QDir(project).filePath(QStringLiteral("bin"));
    const QString bank1 = bin + QStringLiteral("/bank1.bin"), bank2 = bin + QStringLiteral("/bank2.bin");
    enum class Gone { Nothing, Bin_Folder, Bank2_Emptied };
    const struct Case {
        int option;
        Gone gone;
        QString named;  // the image the message names; empty: the update runs
    } cases[] = {
        {Update_Configuration, Gone::Nothing, {}},
        {Update_Configuration, Gone::Bin_Folder, bank1},
        {Update_Configuration, Gone::Bank2_Emptied, bank2},
        {Update_Firmware_And_Configuration, Gone::Bin_Folder, bank1},
        {Update_Firmware_And_Configuration, Gone::Bank2_Emptied, bank2},
        {Update_Firmware, Gone::Bin_Folder, {}},  // the images are not sent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option << ", gone " << int(c.gone));
        Next_Case();
        Put_Configuration_Images(t);
        // When the whole folder is gone, the message names bank1.bin, the first image missing.
        if (c.gone == Gone::Bin_Folder) {
            ASSERT_TRUE(QDir(bin).removeRecursively());
        }
        if (c.gone == Gone::Bank2_Emptied) {
            // bank1.bin is still present and bank2.bin has zero size, so the message names
            // bank2.bin.
            ASSERT_TRUE(QFile::resize(bank2, 0));
        }

        DeviceUpdate update(t.ctx, Services());
        if (c.named.isEmpty()) {
            Run_Update(update, QStringLiteral("10.1.2.3"), c.option, true);
            EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(Read_Record(t.dir.path()).present);
            continue;
        }
        EXPECT_FALSE(update.Start(QStringLiteral("10.1.2.3"), c.option, true));
        EXPECT_FALSE(update.Busy());
        // The option's name in the message depends on the option chosen.
        const QString option = t.ctx.Text(c.option == Update_Configuration ? 1017 : 1015);
        EXPECT_EQ(t.prompt.Texts(Kind::Error),
                  QStringList{Fill_Text(t.ctx.Text(1061), {QDir::toNativeSeparators(c.named), option})});
        EXPECT_EQ(t.prompt.Messages().size(), 1u);
        EXPECT_TRUE(net->sent.empty());
        EXPECT_FALSE(QFile::exists(job()));
        EXPECT_FALSE(Read_Record(t.dir.path()).present);
        EXPECT_EQ(t.ctx.state.Last_IP_Address, QStringLiteral("192.168.2.205"));
    }
}

TEST_F(DeviceUpdateTest, MissingUpdaterIsReportedAfterTheJobFile)
{
    // No updater is installed: the check passes, the address is stored and the job is written, and
    // only the launch fails.
    DeviceUpdate update(t.ctx, Services());
    Run_Update(update, QStringLiteral("10.1.2.3"), Update_Firmware_And_Configuration, true);
    ASSERT_EQ(t.prompt.Count(Kind::Error), 1);
    const QString text = t.prompt.Texts(Kind::Error).front();
    // Compares only the part of text 1040 before its first '%' placeholder, because the filled
    // part holds the updater path.
    EXPECT_TRUE(text.startsWith(t.ctx.Text(1040).left(t.ctx.Text(1040).indexOf(QLatin1Char('%'))))) << text.toStdString();
    EXPECT_TRUE(text.contains(updater())) << text.toStdString();
    EXPECT_TRUE(QFile::exists(job()));
    EXPECT_EQ(t.ctx.state.Last_IP_Address, QStringLiteral("10.1.2.3"));
}

TEST_F(DeviceUpdateTest, JobFileThatCannotBeWrittenStopsBeforeTheUpdater)
{
    Install_Updater();
    // A folder at the job path makes writing the file fail. The error names that path and the
    // updater is not started.
    ASSERT_TRUE(QDir().mkpath(job()));  // a folder where the file should go
    DeviceUpdate update(t.ctx, Services());
    Run_Update(update, QStringLiteral("10.1.2.3"), Update_Firmware, true);
    ASSERT_EQ(t.prompt.Count(Kind::Error), 1);
    EXPECT_TRUE(t.prompt.Texts(Kind::Error).front().contains(QDir::toNativeSeparators(job())));
    EXPECT_FALSE(Read_Record(t.dir.path()).present);
}

TEST_F(DeviceUpdateTest, UpdaterThatOutlivesTheWaitKeepsRunning)
{
    Install_Updater(30000);
    // The wait is timed from the updater's start, not from the echo check before it: the clock
    // starts just before the real runner starts the updater and its wait.
    struct ClockedRunner : ProcessRunner {
        ProcessRunner& real;
        QElapsedTimer clock;
        explicit ClockedRunner(ProcessRunner& r) : real(r) {}
        ProcessStart Start(const ProcessLaunch& launch, QObject* context, Done done) override
        {
            // Restarted on each Start, so the clock measures time from the launch and not from the
            // echo check.
            clock.start();
            return real.Start(launch, context, std::move(done));
        }
        void Stop_Waiting(QObject* context) override { real.Stop_Waiting(context); }
    } clocked(runner);
    UpdateServices services = Services(400);
    services.runner = &clocked;
    DeviceUpdate update(t.ctx, services);
    Run_Update(update, QStringLiteral("10.1.2.3"), Update_Firmware, true);
    ASSERT_TRUE(clocked.clock.isValid());
    // A precise timer never ends the wait before its time; a wait that ended at the updater's
    // start, or one counted from the echo check, would end earlier.
    EXPECT_GE(clocked.clock.elapsed(), 400);
    // 20000 is the default wait, so a run that took this long would show that the 400 ms wait was
    // not applied.
    EXPECT_LT(clocked.clock.elapsed(), 20000);
    EXPECT_TRUE(t.prompt.Empty());
    Serve_Events_Until([&] { return Read_Record(t.dir.path()).present; }, 5000);
    const UpdaterRecord record = Read_Record(t.dir.path());
    ASSERT_TRUE(record.present);
    EXPECT_TRUE(Process_Running(record.pid)) << "the updater must not be ended with the wait";
    ::kill(pid_t(record.pid), SIGKILL);
}

// After Cancel the updater goes on; a second one must not write the same device meanwhile,
// neither from this dialog nor from one opened again (a new update object on the same state).
TEST_F(DeviceUpdateTest, SecondUpdateIsRefusedWhileTheFirstUpdaterRuns)
{
    Install_Updater(30000);
    DeviceUpdate update(t.ctx, Services());
    ASSERT_TRUE(update.Start(QStringLiteral("10.1.2.3"), Update_Firmware, true));
    Serve_Events_Until([&] { return update.Current() == DeviceUpdate::Stage::Waiting_For_Updater; }, 5000);
    ASSERT_EQ(update.Current(), DeviceUpdate::Stage::Waiting_For_Updater);
    // Cancelled during the wait; the updater process must go on.
    update.Cancel();
    Serve_Events_Until([&] { return !update.Busy(); }, 2000);
    Serve_Events_Until([&] { return Read_Record(t.dir.path()).present; }, 5000);
    const UpdaterRecord first = Read_Record(t.dir.path());
    ASSERT_TRUE(first.present);
    const QByteArray jobBefore = Read(job());
    // Baselines for showing that the refused starts do nothing.
    const size_t echoesBefore = net->sent.size();

    DeviceUpdate reopened(t.ctx, Services());
    // The refusal rests on state shared through t.ctx, so a new update object is refused too. The
    // warning names the first updater's pid.
    for (DeviceUpdate* u : {&update, &reopened}) {
        t.prompt.Clear_Messages();
        EXPECT_FALSE(u->Start(QStringLiteral("10.9.9.9"), Update_Configuration, false));
        EXPECT_FALSE(u->Busy());
        const QString expected = Fill_Text(t.ctx.Text(1041), {QString::number(first.pid)});
        EXPECT_EQ(t.prompt.Texts(Kind::Warning), QStringList{expected});
    }
    Serve_Events(200);
    EXPECT_EQ(net->sent.size(), echoesBefore) << "no check, no job file, no second updater";
    EXPECT_EQ(Read(job()), jobBefore);
    EXPECT_EQ(Read_Record(t.dir.path()).pid, first.pid);
    EXPECT_EQ(t.ctx.state.Last_IP_Address, QStringLiteral("10.1.2.3"));

    // Once it has ended, the next update runs.
    ::kill(pid_t(first.pid), SIGKILL);
    Serve_Events_Until([&] { return !Process_Running(first.pid); }, 5000);
    QFile::remove(t.Path(QStringLiteral("fake_updater_sleep_ms")));
    t.prompt.Clear_Messages();
    Run_Update(reopened, QStringLiteral("10.1.2.4"), Update_Firmware, true);
    EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.ctx.state.Last_IP_Address, QStringLiteral("10.1.2.4"));
}

TEST_F(DeviceUpdateTest, CancelStopsTheCheckOrTheWait)
{
    Install_Updater(30000);
    answering = false;
    DeviceUpdate update(t.ctx, Services());
    ASSERT_TRUE(update.Start(QStringLiteral("10.1.2.3"), Update_Firmware, true));
    // With no answers the check stays in progress, so a second Start is refused and Cancel returns
    // to Idle at once.
    EXPECT_EQ(update.Current(), DeviceUpdate::Stage::Checking);
    EXPECT_FALSE(update.Start(QStringLiteral("10.1.2.4"), Update_Firmware, true)) << "one update at a time";
    update.Cancel();
    EXPECT_EQ(update.Current(), DeviceUpdate::Stage::Idle);
    // Late timers must raise no prompt and write no job.
    Serve_Events(300);
    EXPECT_TRUE(t.prompt.Empty());
    EXPECT_FALSE(QFile::exists(job()));

    answering = true;
    // The same object can start again after a Cancel.
    ASSERT_TRUE(update.Start(QStringLiteral("10.1.2.3"), Update_Firmware, true));
    Serve_Events_Until([&] { return update.Current() == DeviceUpdate::Stage::Waiting_For_Updater; }, 5000);
    ASSERT_EQ(update.Current(), DeviceUpdate::Stage::Waiting_For_Updater);
    update.Cancel();
    Serve_Events_Until([&] { return !update.Busy(); }, 2000);
    EXPECT_FALSE(update.Busy());
    // Cancelling the wait leaves the updater running; its record then shows a live pid, which is
    // killed at the end.
    Serve_Events_Until([&] { return Read_Record(t.dir.path()).present; }, 5000);
    const UpdaterRecord record = Read_Record(t.dir.path());
    ASSERT_TRUE(record.present);
    EXPECT_TRUE(Process_Running(record.pid));
    ::kill(pid_t(record.pid), SIGKILL);
}

}  // namespace
