/*
 * Tests the update dialog TFBoot as a user drives it, with a recording runner in place of the
 * updater and a fake ICMP network whose device answers only while `answering` is true. The fixture
 * opens a project, places the firmware and configuration images, and builds the dialog on these
 * services. The tests cover how show() fills the dialog, the dot key in the address boxes, the
 * greyed dialog while an update runs, the two steps of Cancel, the status line, and the warning
 * for a silent device.
 */
#include "FastEcho.h"
#include "FirmwareImage.h"
#include "support/EventLoop.h"
#include "support/FakeIcmp.h"
#include "support/LayoutCheck.h"
#include "support/TestContext.h"
#include "update/Boot.h"
#include "update/UpdateJob.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Records that the updater was asked for, without starting anything.
class RecordingRunner : public ProcessRunner {
public:
    // Records the launch and reports a started process with pid 4242. Without hold, Ended is
    // queued through a zero-delay timer, so the caller sees the end only after Start has returned
    // and the event loop runs. With hold, the test ends the run itself through held.
    ProcessStart Start(const ProcessLaunch& launch, QObject* context, Done done) override
    {
        launches.push_back(launch);
        if (hold) held = done;  // the test ends it
        else QTimer::singleShot(0, context, [done] { done(Outcome::Ended); });
        return ProcessStart{true, 4242, {}};
    }
    // Nothing was started, so there is nothing to stop waiting for.
    void Stop_Waiting(QObject*) override {}
    std::vector<ProcessLaunch> launches;
    bool hold = false;
    Done held;
};

// Sends key presses only, with no releases. A '.' carries Key_Period so the dialog can tell it by
// its key code; every other character carries Key_unknown and only its text.
void Type(QWidget* w, const QString& text)
{
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, ch == QLatin1Char('.') ? Qt::Key_Period : Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
    }
}

class BootTest : public ::testing::Test {
protected:
    BootTest()
    {
        t.Open_Project(QStringLiteral("Line 3"));
        Put_Firmware_Image(t);
        Put_Configuration_Images(t);
        // A silent device is simulated by setting answering to false before Update is clicked.
        net->on_send = [this](FakeIcmpNetwork& n, const FakeIcmpNetwork::Request& r) {
            if (answering) n.Reply(r, 1);
        };
        UpdateServices s;
        s.runner = &runner;
        s.echo = net->Factory();
        s.timing = Fast_Echo();
        boot = std::make_unique<TFBoot>(t.ctx, nullptr, s);
    }

    // These controls are greyed while an update runs. Btn_Cancel is left out because it stays
    // enabled so the run can be stopped.
    QList<QWidget*> Inputs() const
    {
        return {boot->E_IP1, boot->E_IP2, boot->E_IP3, boot->E_IP4, boot->CB_Update_Options,
                boot->CB_Update_Option_Read_Back, boot->Btn_Update};
    }

    TestContext t;
    RecordingRunner runner;
    std::shared_ptr<FakeIcmpNetwork> net = std::make_shared<FakeIcmpNetwork>();
    bool answering = true;
    // Declared last, so it is destroyed first, before the runner and network its services point
    // to.
    std::unique_ptr<TFBoot> boot;
};

TEST_F(BootTest, ShowTakesTextsAndTheRememberedValues)
{
    t.ctx.state.Last_IP_Address = QStringLiteral("10.20.30.40");
    t.ctx.state.Update_Option = Update_Configuration;
    t.ctx.state.Read_Back = false;
    boot->show();
    EXPECT_EQ(boot->windowTitle(), t.ctx.Text(1002));
    EXPECT_EQ(boot->L_SW_Desc->text(), t.ctx.Text(1003));
    EXPECT_EQ(boot->L_SW_Code->text(), QStringLiteral("CTQ417"));
    EXPECT_EQ(boot->Btn_Update->text(), QStringLiteral("Execute Update Firmware"));
    EXPECT_EQ(boot->Btn_Cancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(boot->E_IP3->toolTip(), QStringLiteral("Insert third byte of IP Address"));
    ASSERT_EQ(boot->CB_Update_Options->count(), 3);
    EXPECT_EQ(boot->CB_Update_Options->itemText(0), QStringLiteral("Firmware + Configuration"));
    EXPECT_EQ(boot->CB_Update_Options->itemText(2), QStringLiteral("Configuration"));
    // The combo index equals the remembered option value.
    EXPECT_EQ(boot->CB_Update_Options->currentIndex(), Update_Configuration);
    EXPECT_FALSE(boot->CB_Update_Option_Read_Back->isChecked());
    EXPECT_EQ(boot->E_IP1->text(), QStringLiteral("10"));
    EXPECT_EQ(boot->E_IP4->text(), QStringLiteral("40"));
    EXPECT_EQ(boot->width(), 449);
    boot->hide();

    // A remembered address that is no address leaves the boxes as they were.
    t.ctx.state.Last_IP_Address = QStringLiteral("10.20.30.256");
    boot->show();
    EXPECT_EQ(boot->E_IP4->text(), QStringLiteral("40"));
    boot->hide();

    // Texts are fetched at every show.
    t.ctx.Lang_List.Set(1002, QStringLiteral("Aggiorna dispositivo"));
    boot->show();
    EXPECT_EQ(boot->windowTitle(), QStringLiteral("Aggiorna dispositivo"));
}

TEST_F(BootTest, DotMovesToTheNextBoxAndIsNeverTyped)
{
    boot->show();
    boot->E_IP2->setText(QStringLiteral("168"));
    boot->E_IP3->setText(QStringLiteral("2"));
    boot->E_IP4->setText(QStringLiteral("205"));
    boot->E_IP2->setFocus();
    // The dot in the second box moves focus to the third box and leaves both texts as they were.
    Type(boot->E_IP2, QStringLiteral("."));
    EXPECT_EQ(boot->focusWidget(), boot->E_IP3);
    EXPECT_EQ(boot->E_IP2->text(), QStringLiteral("168"));
    EXPECT_EQ(boot->E_IP3->text(), QStringLiteral("2"));

    boot->E_IP4->setFocus();
    // The cursor is put at the end so that "7" is appended. In the last box the dot neither moves
    // focus nor is typed, so "205" becomes "2057".
    boot->E_IP4->end(false);
    Type(boot->E_IP4, QStringLiteral(".7"));
    EXPECT_EQ(boot->focusWidget(), boot->E_IP4);
    EXPECT_EQ(boot->E_IP4->text(), QStringLiteral("2057")) << "other keys are typed as usual";
}

TEST_F(BootTest, UpdateRunsWithTheBoxesAndOptionsAndTheDialogStaysOpen)
{
    t.ctx.state.Last_IP_Address = QStringLiteral("192.168.2.205");
    boot->show();
    // Only the fourth box changes, so the stored address becomes 192.168.2.77.
    boot->E_IP4->setText(QStringLiteral("77"));
    boot->CB_Update_Options->setCurrentIndex(Update_Firmware);
    boot->CB_Update_Option_Read_Back->setChecked(false);
    boot->Btn_Update->click();
    for (QWidget* w : Inputs()) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(boot->Btn_Cancel->isEnabled());
    // The recording runner ends the run on a later event loop turn, so the update stays busy until
    // events are served.
    Serve_Events_Until([&] { return !boot->Update().Busy(); }, 5000);

    for (QWidget* w : Inputs()) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(boot->isHidden());
    EXPECT_TRUE(t.prompt.Empty());
    EXPECT_EQ(t.ctx.state.Last_IP_Address, QStringLiteral("192.168.2.77"));
    EXPECT_EQ(t.ctx.state.Update_Option, Update_Firmware);
    EXPECT_FALSE(t.ctx.state.Read_Back);
    ASSERT_EQ(runner.launches.size(), 1u);
    // The updater is launched with no arguments; everything it needs is in the job file.
    EXPECT_EQ(runner.launches[0].program, t.Path(Build_Model().Updater.Program));
    EXPECT_TRUE(runner.launches[0].arguments.isEmpty());
    EXPECT_EQ(runner.launches[0].timeoutMs, 150000);
    QFile job(t.Path(QLatin1String(kUpdate_Job_File)));
    ASSERT_TRUE(job.open(QIODevice::ReadOnly));
    const QByteArray bytes = job.readAll();
    EXPECT_TRUE(bytes.contains("<IP_Address_Dev>192.168.2.77</IP_Address_Dev>"));
    // The job holds exactly one operation.
    EXPECT_EQ(bytes.count("<Operation>"), 1);
}

TEST_F(BootTest, CancelStopsARunningCheckThenClosesTheDialog)
{
    // Without answers the check stays in progress, so the first Cancel meets the Checking stage.
    answering = false;
    boot->show();
    EXPECT_TRUE(boot->L_Status->text().isEmpty());
    boot->Btn_Update->click();
    ASSERT_TRUE(boot->Update().Busy());
    // The greyed dialog says what it is doing.
    EXPECT_EQ(boot->L_Status->text(), QStringLiteral("Checking the device..."));
    EXPECT_FALSE(boot->L_Status->isHidden());
    boot->Btn_Cancel->click();
    EXPECT_FALSE(boot->Update().Busy());
    EXPECT_TRUE(boot->L_Status->text().isEmpty());
    EXPECT_FALSE(boot->isHidden()) << "the first Cancel only stops the check";
    for (QWidget* w : Inputs()) EXPECT_TRUE(w->isEnabled());
    // Gives pending timers time to fire; a stopped check must still raise no prompt, write no job
    // and launch nothing.
    Serve_Events(300);
    EXPECT_TRUE(t.prompt.Empty());
    EXPECT_FALSE(QFile::exists(t.Path(QLatin1String(kUpdate_Job_File))));
    EXPECT_TRUE(runner.launches.empty());

    // With nothing running, Cancel closes the dialog as rejected.
    boot->Btn_Cancel->click();
    EXPECT_TRUE(boot->isHidden());
    EXPECT_EQ(boot->result(), int(QDialog::Rejected));
}

// While the device is checked and while the updater runs, the greyed dialog says so in a line
// that has the room to be read whole.
TEST_F(BootTest, StatusTextsAreReadOnOneLine)
{
    // Keeps the updater running so that the Waiting_For_Updater stage lasts until held is called.
    runner.hold = true;
    boot->show();
    boot->Btn_Update->click();
    ASSERT_EQ(boot->Update().Current(), DeviceUpdate::Stage::Checking);
    // Brings the geometry up to date before the label is measured.
    boot->layout()->activate();
    EXPECT_EQ(boot->L_Status->text(), t.ctx.Text(931));
    EXPECT_EQ(Not_On_One_Line(boot->L_Status, boot.get()).toStdString(), "");
    Serve_Events_Until([&] { return boot->Update().Current() == DeviceUpdate::Stage::Waiting_For_Updater; }, 5000);
    boot->layout()->activate();
    EXPECT_EQ(boot->L_Status->text(), t.ctx.Text(932));
    EXPECT_EQ(Not_On_One_Line(boot->L_Status, boot.get()).toStdString(), "");
    EXPECT_EQ(Overlapping_Controls(boot->L_Status->parentWidget()), QStringList());
    ASSERT_TRUE(runner.held);
    // Ends the held run; the stage then leaves busy and the status text clears.
    runner.held(ProcessRunner::Outcome::Ended);
    Serve_Events_Until([&] { return !boot->Update().Busy(); }, 5000);
    EXPECT_TRUE(boot->L_Status->text().isEmpty());
}

TEST_F(BootTest, SilentDeviceGivesTheWarning)
{
    answering = false;
    boot->show();
    boot->Btn_Update->click();
    Serve_Events_Until([&] { return !boot->Update().Busy(); }, 5000);
    // Exactly one warning, and no updater launch.
    EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Warning), QStringList{QStringLiteral("Device Not Found!")});
    EXPECT_TRUE(runner.launches.empty());
}

}  // namespace
