#include "update/DeviceUpdate.h"

#include "common/AppContext.h"
#include "image/SaveBincc.h"
#include "platform/Prompt.h"
#include "update/UpdateJob.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Texts of this step.
constexpr int kText_Device_Not_Found = 1036;
constexpr int kText_Check_Address = 1037;
constexpr int kText_Echo_Unavailable = 1038;  // %s: why no ICMP socket could be opened
constexpr int kText_Job_Not_Written = 1039;   // %s: the file, %s: why
constexpr int kText_Updater_Not_Started = 1040;  // %s: why
constexpr int kText_Updater_Still_Running = 1041;  // %s: its process id
constexpr int kText_Echo_Remedy = 1042;            // %s: this program's file
constexpr int kText_Send_Failed_Reason = 3667;     // %s: the system's reason why a request was not sent
constexpr int kText_No_Firmware = 1043;  // %s: the image, %s: the chosen option, %s: the configuration option
constexpr int kText_First_Option = 1015;  // the option list's entries, in their order
constexpr int kText_No_Configuration_Image = 1061;  // %s: the image, %s: the chosen option

// A request that could not be sent (no network at all, no route) is no fault of the address or
// the device alone: the system's reason follows the message.
QString With_Send_Reason(const AppContext& ctx, int text, const QString& reason)
{
    const QString message = ctx.Text(text);
    return reason.isEmpty() ? message : message + QLatin1Char('\n') + Fill_Text(ctx.Text(kText_Send_Failed_Reason), {reason});
}

// A file the updater is to send: there, not empty and readable.
bool Image_Readable(const QString& path)
{
    const QFileInfo info(path);
    QFile file(path);
    return info.isFile() && info.size() > 0 && file.open(QIODevice::ReadOnly);
}
}  // namespace

DeviceUpdate::DeviceUpdate(AppContext& ctx, UpdateServices services, QObject* parent)
    : QObject(parent), ctx_(ctx), services_(std::move(services)),
      check_(services_.echo, services_.timing)
{
    runner_ = services_.runner ? services_.runner : ctx_.Process_Runner;
    if (!runner_) {
        ownRunner_ = std::make_unique<DetachedProcessRunner>();
        runner_ = ownRunner_.get();
    }
}

DeviceUpdate::~DeviceUpdate() = default;

QString DeviceUpdate::Job_Path() const { return QDir(ctx_.state.Exe_Dir).filePath(QLatin1String(kUpdate_Job_File)); }

QString DeviceUpdate::Updater_Path() const
{
    return QDir(ctx_.state.Exe_Dir).filePath(ctx_.model.Updater.Program);
}

bool Updater_Still_Running(AppContext& ctx)
{
    if (!Process_Running(ProcessIdentity{ctx.state.Updater_Pid, ctx.state.Updater_Start})) return false;
    ctx.prompt.Warning(Fill_Text(ctx.Text(kText_Updater_Still_Running), {QString::number(ctx.state.Updater_Pid)}));
    return true;
}

bool DeviceUpdate::Start(const QString& addressText, int option, bool readBack)
{
    if (Busy()) return false;
    // Two updaters writing the same device at once would spoil both transfers; the first one
    // goes on after a Cancel or a timed-out wait, also while this dialog is closed.
    if (Updater_Still_Running(ctx_)) return false;
    // The updater would stop at the gateway with half an update: say it before anything is sent.
    if (Sends_Firmware(option) && !Firmware_Image_Ready(option)) return false;
    if (option != Update_Firmware && !Configuration_Images_Ready(option)) return false;
    ctx_.state.Updater_Pid = 0;
    ctx_.state.Updater_Start = 0;
    option_ = option;
    readBack_ = readBack;
    check_.Start(addressText, [this](ReachabilityCheck::Result r, const QString& detail) { Checked(r, detail); });
    Set_Stage(Stage::Checking);
    return true;
}

bool DeviceUpdate::Firmware_Image_Ready(int option)
{
    const QString image = Firmware_Image_Path(ctx_.model.Updater, ctx_.state.Master_Dir);
    if (Image_Readable(image)) return true;
    const int chosen = option == Update_Firmware ? Update_Firmware : Update_Firmware_And_Configuration;
    ctx_.prompt.Error(Fill_Text(ctx_.Text(kText_No_Firmware),
                                {QDir::toNativeSeparators(image), ctx_.Text(kText_First_Option + chosen),
                                 ctx_.Text(kText_First_Option + Update_Configuration)}));
    return false;
}

bool DeviceUpdate::Configuration_Images_Ready(int option)
{
    // The images of the project's last build: gone since (bin/ removed while this dialog was
    // open), the updater would stop after the firmware with half an update.
    const int chosen = option == Update_Configuration ? Update_Configuration : Update_Firmware_And_Configuration;
    for (const QString& image : {Bank1_Path(ctx_.state.Project_Path), Bank2_Path(ctx_.state.Project_Path)}) {
        if (Image_Readable(image)) continue;
        ctx_.prompt.Error(Fill_Text(ctx_.Text(kText_No_Configuration_Image),
                                    {QDir::toNativeSeparators(image), ctx_.Text(kText_First_Option + chosen)}));
        return false;
    }
    return true;
}

void DeviceUpdate::Cancel()
{
    switch (stage_) {
    case Stage::Idle: return;
    case Stage::Checking:
        check_.Cancel();
        Set_Stage(Stage::Idle);
        return;
    case Stage::Waiting_For_Updater:
        runner_->Stop_Waiting(this);  // Idle when the runner reports it
        return;
    }
}

void DeviceUpdate::Checked(ReachabilityCheck::Result result, const QString& detail)
{
    switch (result) {
    case ReachabilityCheck::Result::Reachable:
        break;
    case ReachabilityCheck::Result::Not_Found:
        Set_Stage(Stage::Idle);
        ctx_.prompt.Warning(With_Send_Reason(ctx_, kText_Device_Not_Found, detail));
        return;
    case ReachabilityCheck::Result::Check_Error:
        Set_Stage(Stage::Idle);
        ctx_.prompt.Error(With_Send_Reason(ctx_, kText_Check_Address, detail));
        return;
    case ReachabilityCheck::Result::Echo_Unavailable:
        Set_Stage(Stage::Idle);
        // Without an ICMP socket no update is possible at all: say what the administrator can do.
        ctx_.prompt.Error(Fill_Text(ctx_.Text(kText_Echo_Unavailable), {detail}) + QLatin1Char('\n') +
                          Fill_Text(ctx_.Text(kText_Echo_Remedy), {QCoreApplication::applicationFilePath()}));
        return;
    }

    // The address as it was when the check started, in plain dotted decimal.
    AppState& state = ctx_.state;
    state.Last_IP_Address = check_.Address().text;
    state.Update_Option = option_;
    state.Read_Back = readBack_;

    const UpdateJob job{check_.Address().text, option_, readBack_, state.Master_Dir, state.Project_Path};
    QString error;
    if (!Write_Update_Job(Job_Path(), ctx_.model.Updater, job, &error)) {
        Set_Stage(Stage::Idle);
        ctx_.prompt.Error(Fill_Text(ctx_.Text(kText_Job_Not_Written), {QDir::toNativeSeparators(Job_Path()), error}));
        return;
    }
    Run_Updater();
}

void DeviceUpdate::Run_Updater()
{
    ProcessLaunch launch;
    launch.program = Updater_Path();
    launch.workingDir = ctx_.state.Exe_Dir;
    launch.timeoutMs = services_.updaterWaitMs;
    // The exit code tells nothing we act on: the updater reports to the user itself.
    const ProcessStart start = runner_->Start(launch, this, [this](ProcessRunner::Outcome outcome) {
        if (outcome == ProcessRunner::Outcome::Ended) {
            ctx_.state.Updater_Pid = 0;
            ctx_.state.Updater_Start = 0;
        }
        Set_Stage(Stage::Idle);
    });
    if (!start.started) {
        Set_Stage(Stage::Idle);
        ctx_.prompt.Error(Fill_Text(ctx_.Text(kText_Updater_Not_Started), {start.error}));
        return;
    }
    const ProcessIdentity updater = Process_Identity(start.pid);
    ctx_.state.Updater_Pid = updater.pid;
    ctx_.state.Updater_Start = updater.start;
    Set_Stage(Stage::Waiting_For_Updater);
}

void DeviceUpdate::Set_Stage(Stage stage)
{
    if (stage_ == stage) return;
    stage_ = stage;
    Q_EMIT Stage_Changed(stage);
}
