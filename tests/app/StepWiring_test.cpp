/*
 * Drives the main window's step buttons end to end. Each test builds a fresh Shell, opens a
 * project in its temporary folder, queues how the next modal dialog is closed, clicks a step, and
 * then checks the files written, the prompts recorded and the dialogs closed. ModalCloser's Closed
 * count shows whether the step opened a dialog at all. Read turns an unreadable file into a
 * marker, so a missing image cannot compare equal to empty content.
 */
#include "app/MarvaneFirmWare.h"
#include "app/WindowSet.h"
#include "common/SettingsFile.h"
#include "platform/ProcessRunner.h"
#include "support/ModalCloser.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "text/Language.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Members are built in declaration order: main needs t.ctx and t.dir, and windows needs main, so
// reordering these fields hands them unbuilt objects. The steps are wired only after every window
// exists.
struct Shell {
    TestContext t;
    TFMarvaneFirmWare main{t.ctx, t.dir.path()};
    WindowSet windows{t.ctx, main};
    Shell()
    {
        windows.Create_All();
        Wire_Steps(t.ctx, main, windows);
    }
};

QByteArray Read(const QString& path)
{
    QFile f(path);
    // The "<missing>" marker is what the update test checks bank2.bin against, since its exact
    // size is not asserted.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}  // namespace

TEST(UpdateStep, FailedBuildShowsTheErrorWritesNothingAndOpensNoDialog)
{
    Shell s;
    const QString project = s.t.Open_Project("P");
    QDir(project).mkpath("bin");
    {
        QFile f(s.t.ctx.state.Files.File_ParGen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The tag is left open, so reading ParGen.xml fails before any image is built.
        f.write("<Par_Gen><IP_Address>");  // not well-formed
    }
    ModalCloser dialogs;
    dialogs.Close_Next(ModalCloser::Answer::Reject, 0);
    s.main.Btn_Click(StepButton::CreateBin);
    // Any deferred dialog gets a chance to show here, so a Closed count of 0 proves the failed
    // build opened none.
    QApplication::processEvents();
    EXPECT_EQ(dialogs.Closed(), 0);
    ASSERT_EQ(s.t.prompt.Count(Prompt::Kind::Error), 1);
    // Only the start of the error is fixed by Text(907); the parser's own detail may follow it.
    EXPECT_TRUE(s.t.prompt.Texts(Prompt::Kind::Error).front().startsWith(s.t.ctx.Text(907)));
    EXPECT_FALSE(QFile::exists(project + "/bin/bank1.bin"));
    EXPECT_FALSE(QFile::exists(project + "/bin/bank2.bin"));
}

TEST(UpdateStep, BuildsBothImagesThenShowsTheUpdateDialogEachTime)
{
    Shell s;
    const QString project = s.t.Open_Project("P");
    ModalCloser dialogs;
    const auto closeDialogSoon = [&] { dialogs.Close_Next(ModalCloser::Answer::Reject); };
    // A close is queued anew before each click, because each successful build opens one dialog and
    // the count rises by one per click.
    closeDialogSoon();
    s.main.Btn_Click(StepButton::CreateBin);
    EXPECT_EQ(dialogs.Closed(), 1);
    const QByteArray bank1 = Read(project + "/bin/bank1.bin");
    EXPECT_EQ(bank1.size(), 2048);
    const QByteArray bank2 = Read(project + "/bin/bank2.bin");
    EXPECT_NE(bank2, QByteArray("<missing>"));
    closeDialogSoon();
    s.main.Btn_Click(StepButton::CreateBin);
    EXPECT_EQ(dialogs.Closed(), 2);
    // A second build from unchanged inputs must reproduce both images byte for byte.
    EXPECT_EQ(Read(project + "/bin/bank1.bin"), bank1);
    EXPECT_EQ(Read(project + "/bin/bank2.bin"), bank2);
    EXPECT_EQ(s.t.prompt.Count(Prompt::Kind::Error), 0);
}

// More warnings than the box shows: the box names the first ones, and its details hold every
// line, so that none is left unreadable.
TEST(UpdateStep, EveryWarningOfTheBuildIsReadableInTheBoxDetails)
{
    Shell s;
    const QString project = s.t.Open_Project("P");
    // Ten devices of one address, built from a description of the network tests' fixtures.
    const QString fixtures = QStringLiteral(MARVANE_FIXTURES "/network/");
    const QString description = QStringLiteral("GSDML-V2.4-Marvane-NetA-20240101.xml");
    ASSERT_TRUE(QDir(project).mkpath(QStringLiteral("GSDML")));
    ASSERT_TRUE(Copy_Writable(fixtures + description, project + "/GSDML/" + description));
    const QString one = QString::fromUtf8(Read_All(fixtures + "NetA.network.xml"));
    const qsizetype from = one.indexOf(QStringLiteral("<Device "));
    // Adding 9, the length of "</Device>", takes the closing tag into the slice.
    const qsizetype to = one.indexOf(QStringLiteral("</Device>")) + 9;
    ASSERT_TRUE(from > 0 && to > from);
    QString devices;
    // Each copy gets its own station name, io-0 to io-9, but all share 10.0.0.9. Ten devices on
    // one address give 10 × 9 / 2 = 45 clashing pairs.
    for (int i = 0; i < 10; ++i)
        devices += one.mid(from, to - from)
                       .replace(QStringLiteral("NameOfStation=\"io-a\""), QStringLiteral("NameOfStation=\"io-%1\"").arg(i))
                       .replace(QStringLiteral("IPAddress=\"192.168.1.10\""), QStringLiteral("IPAddress=\"10.0.0.9\""));
    {
        QFile f(s.t.ctx.state.Files.File_PROFINET_Master_Network);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("<PROFINET_Master_Network><Network>" + devices + "</Network></PROFINET_Master_Network>").toUtf8());
    }
    ModalCloser dialogs;
    dialogs.Close_Next(ModalCloser::Answer::Reject);
    s.main.Btn_Click(StepButton::CreateBin);
    // The project has no ParGen.xml: the build first says it used the built-in settings.
    ASSERT_EQ(s.t.prompt.Count(Prompt::Kind::Warning), 2);
    EXPECT_TRUE(s.t.prompt.Texts(Prompt::Kind::Warning).front().contains("ParGen.xml"));
    // The last message is the address warning, which follows the ParGen.xml one.
    const ScriptedPrompt::Message& told = s.t.prompt.Messages().back();
    const QStringList shown = told.text.split('\n');
    const QStringList all = told.details.split('\n');
    // the 45 pairs of one address
    ASSERT_EQ(all.size(), 45) << told.details.toStdString();
    // The box shows 8 pair lines plus one summary line, which is filled with 45 − 8 = 37.
    ASSERT_EQ(shown.size(), 9) << told.text.toStdString();
    EXPECT_EQ(shown.mid(0, 8), all.mid(0, 8));
    EXPECT_EQ(shown[8], Fill_Text(s.t.ctx.Text(3439), {37LL}));
    // The pairs run in device order, so the last detail line names device 9.
    EXPECT_TRUE(all[44].contains("9 (io-9)")) << all[44].toStdString();
}

// A network file holding many parts that may hold what is built: the build stops, and every part
// can be read under the box's details.
TEST(UpdateStep, EveryPartThatStopsTheBuildIsReadableInTheBoxDetails)
{
    Shell s;
    s.t.Open_Project("P");
    // Each part holds a slot, deep in a device: its path is longer than a message quotes whole.
    QByteArray parts;
    // Twelve sibling parts Spare0 to Spare11 are made, each holding a Slot, to be nested below
    // Param.
    for (int i = 0; i < 12; ++i) parts += "<Spare" + QByteArray::number(i) + "><Slot Module_ID=\"M\"/></Spare" + QByteArray::number(i) + ">";
    {
        QFile f(s.t.ctx.state.Files.File_PROFINET_Master_Network);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<PROFINET_Master_Network><Network><Device><Slots><Slot><Subslots><Subslot><Parameters><ParamGroup><Param>" +
                parts + "</Param></ParamGroup></Parameters></Subslot></Subslots></Slot></Slots></Device></Network></PROFINET_Master_Network>");
    }
    s.main.Btn_Click(StepButton::CreateBin);
    ASSERT_EQ(s.t.prompt.Count(Prompt::Kind::Error), 1);
    const ScriptedPrompt::Message& told = s.t.prompt.Messages().back();
    // This is the position as messages name it, with an index on each repeatable element.
    const QString path = "PROFINET_Master_Network/Network/Device[0]/Slots/Slot[0]/Subslots/Subslot[0]/Parameters/ParamGroup[0]/Param[0]";
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(told.details.contains(Fill_Text(s.t.ctx.Text(3535), {path, "Spare" + QString::number(i)}))) << told.details.toStdString();
    // However many parts stop the build, the box itself stays at nine lines or fewer.
    EXPECT_LE(told.text.split('\n').size(), 9) << told.text.toStdString();
}

TEST(UpdateStep, ImagesStayUntouchedWhileTheUpdaterStartedEarlierStillRuns)
{
    Shell s;
    const QString project = s.t.Open_Project("P");
    ASSERT_TRUE(QDir().mkpath(project + "/bin"));
    // The images the running updater was given: it may read bank2.bin only after bank1.bin.
    const QByteArray given1("bank1 the updater was given"), given2("bank2 the updater was given");
    // These images already exist, so any rewrite by the step would change their bytes.
    for (const auto& [name, bytes] : {std::pair{"/bin/bank1.bin", given1}, std::pair{"/bin/bank2.bin", given2}}) {
        QFile f(project + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QProcess updater;
    updater.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(updater.waitForStarted());
    // The process's pid and start time are both recorded in state, and the step reads them to tell
    // whether the updater still runs.
    const ProcessIdentity running = Process_Identity(updater.processId());
    ASSERT_NE(running.pid, 0);
    s.t.ctx.state.Updater_Pid = running.pid;
    s.t.ctx.state.Updater_Start = running.start;

    ModalCloser dialogs;
    const auto closeDialogSoon = [&] { dialogs.Close_Next(ModalCloser::Answer::Reject); };
    closeDialogSoon();
    s.main.Btn_Click(StepButton::CreateBin);
    QApplication::processEvents();
    // While the updater runs, the step builds nothing and opens no dialog; it only warns with the
    // pid.
    EXPECT_EQ(dialogs.Closed(), 0);
    EXPECT_EQ(Read(project + "/bin/bank1.bin"), given1);
    EXPECT_EQ(Read(project + "/bin/bank2.bin"), given2);
    ASSERT_EQ(s.t.prompt.Count(Prompt::Kind::Warning), 1);
    EXPECT_TRUE(s.t.prompt.Texts(Prompt::Kind::Warning).front().contains(QString::number(running.pid)));

    // Once it has ended the step builds and offers the update again.
    updater.kill();
    // Waiting for the exit ensures the next click sees the process as ended.
    ASSERT_TRUE(updater.waitForFinished());
    closeDialogSoon();
    s.main.Btn_Click(StepButton::CreateBin);
    EXPECT_EQ(dialogs.Closed(), 1);
    // A fresh build replaces the given text with a 2048-byte image.
    EXPECT_EQ(Read(project + "/bin/bank1.bin").size(), 2048);
    // ...after saying that the project has no ParGen.xml and was built from the built-in settings.
    ASSERT_EQ(s.t.prompt.Count(Prompt::Kind::Warning), 2);
    EXPECT_TRUE(s.t.prompt.Texts(Prompt::Kind::Warning).back().contains("ParGen.xml"));
}

TEST(OptionsStep, CancelWritesNothingAndOkSavesAndSwitchesTheTimer)
{
    Shell s;
    const QString settings = s.t.Path("Marvane.xml");
    // Both flags are needed for the timer to start once the options are accepted.
    s.t.ctx.state.Enable_Internet = s.t.ctx.state.Enable_Update = true;  // as if ticked in the dialog
    ModalCloser dialogs;
    dialogs.Close_Next(ModalCloser::Answer::Reject);
    // A rejected dialog must neither create Marvane.xml nor start the timer.
    s.main.Btn_Click(StepButton::Opz);
    EXPECT_FALSE(QFile::exists(settings));
    EXPECT_FALSE(s.main.Timer_Update()->isActive());

    dialogs.Close_Next(ModalCloser::Answer::Accept);
    // Accepting saves the settings file and starts the update timer.
    s.main.Btn_Click(StepButton::Opz);
    EXPECT_TRUE(QFile::exists(settings));
    EXPECT_TRUE(s.main.Timer_Update()->isActive());
}

TEST(OptionsStep, TimerAsksTheCheckAndShowsTheLinkOnlyForANewerVersion)
{
    Shell s;
    s.t.ctx.state.Enable_Internet = s.t.ctx.state.Enable_Update = true;
    bool newer = true;
    int asked = 0;
    // The version check is replaced by one that counts calls and answers at once with the current
    // value of newer.
    s.main.Check_Version = [&](std::function<void(bool)> done) {
        ++asked;
        done(newer);
    };
    // The timer is started from the flags set above, before its tick is driven by hand.
    s.main.Update_Timer();
    QTimer* timer = s.main.Timer_Update();
    ASSERT_TRUE(timer->isActive());
    // Calling the slot directly runs one tick without waiting for the interval.
    s.main.Timer_UpdateTimer();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(s.main.Label("LL_Update")->isHidden());
    EXPECT_TRUE(s.main.Label("LL_Update")->text().contains(s.t.ctx.Text(19)));
    // After a tick the timer keeps running with an interval of 7200000 ms, that is two hours.
    EXPECT_EQ(timer->interval(), 7200000);
    EXPECT_TRUE(timer->isActive());
    newer = false;
    s.main.Timer_UpdateTimer();
    // When the check reports no newer version, the link is hidden again.
    EXPECT_TRUE(s.main.Label("LL_Update")->isHidden());
}

// A project folder whose name holds U+FFFE or U+FFFF (New Project took such names once) is
// listed by Open Configuration and opens; the user is told that its name is left out of the
// settings file, which stays well-formed, keeps the other settings and is read back without a
// word.
TEST(OpenStep, AProjectNamedWithACharacterTheSettingsCannotHoldOpensAndOnlyItsNameIsLeftOut)
{
    // Both code points are noncharacters that XML 1.0 does not allow in text, so the settings file
    // cannot store them.
    for (const char16_t odd : {u'\xFFFE', u'\xFFFF'}) {
        const QString name = QString("Pump") + QChar(odd) + " 2";
        const QString character = odd == 0xFFFE ? "U+FFFE" : "U+FFFF";
        SCOPED_TRACE(character.toStdString());
        Shell s;
        const QString folder = QDir(s.t.ctx.state.Projects_Dir).filePath(name);
        ASSERT_TRUE(QDir().mkpath(folder + "/bin"));
        // Setting a second value checks that leaving the name out keeps the rest of the file.
        s.t.ctx.state.Last_IP_Address = "10.1.2.3";
        ModalCloser closer;
        closer.Close_Next(ModalCloser::Answer::Accept);
        // The button is clicked itself, and the accepted dialog takes the listed folder.
        s.main.Button(StepButton::Open)->click();
        EXPECT_EQ(closer.Closed(), 1);
        EXPECT_EQ(s.t.ctx.state.Project_Path, folder);
        EXPECT_EQ(s.t.ctx.state.Project_Name, name);
        EXPECT_EQ(s.t.ctx.state.Files.File_ParGen, folder + "/ParGen.xml");
        EXPECT_EQ(s.t.prompt.Texts(Prompt::Kind::Error), QStringList{});
        EXPECT_EQ(s.t.prompt.Texts(Prompt::Kind::Information),
                  QStringList{Fill_Text(s.t.ctx.Text(3945), {name, character})});
        // Earlier messages are cleared, so only what closing says is checked.
        s.t.prompt.Clear_Messages();
        s.main.close();  // saves the settings
        EXPECT_TRUE(s.t.prompt.Empty()) << s.t.prompt.Texts().join('|').toStdString();
        const QByteArray saved = Read(Settings_Path(s.t.ctx.state));
        EXPECT_TRUE(saved.contains("<ipaddress>10.1.2.3</ipaddress>")) << saved.toStdString();
        // Not even the readable part of the name reaches the file.
        EXPECT_FALSE(saved.contains("Pump")) << saved.toStdString();
        AppState back;
        // Pointing Exe_Dir at the same folder makes Read_Settings load the file just saved.
        back.Exe_Dir = s.t.dir.path();
        const SettingsReadResult read = Read_Settings(back);
        EXPECT_TRUE(read.ok()) << read.message.toStdString();
        // A file read back without unread parts shows it stayed well-formed and complete.
        EXPECT_FALSE(read.unread.Any());
        EXPECT_EQ(back.Project_Name, "");
        EXPECT_EQ(back.Last_IP_Address, "10.1.2.3");
    }
}
