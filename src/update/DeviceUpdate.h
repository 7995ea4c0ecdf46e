#pragma once
#include "platform/ProcessRunner.h"
#include "update/ReachabilityCheck.h"

#include <QObject>
#include <memory>

struct AppContext;

// The services an update uses; tests put fakes or shorter times in.
struct UpdateServices {
    ProcessRunner* runner = nullptr;  // null: the context's runner, or one of our own
    IcmpTransportFactory echo = Open_Icmp_Transport;
    EchoTiming timing;
    int updaterWaitMs = kProgram_Wait_Ms;
};

// True, with a warning naming its process, while the updater started last (by any update of
// this program run) still runs: it may still be reading the images and the job file, so neither
// a new update nor new images may start under it.
bool Updater_Still_Running(AppContext& ctx);

// What "Execute Update Firmware" does, apart from any window: check that the device answers,
// remember the address and options, write the updater's job file, start the updater and wait
// for it. Messages go through the context's Prompt.
class DeviceUpdate : public QObject {
    Q_OBJECT
public:
    enum class Stage { Idle, Checking, Waiting_For_Updater };
    Q_ENUM(Stage)

    DeviceUpdate(AppContext& ctx, UpdateServices services = {}, QObject* parent = nullptr);
    ~DeviceUpdate() override;

    // Starts an update with the address text (the four boxes joined by "."), the option (0
    // firmware and configuration, 1 firmware, 2 configuration) and read-back. All three are
    // taken now; false, and nothing happens, while an update is under way, false with a
    // warning while the updater started earlier still runs, and false with an error when the
    // option sends firmware and the model's firmware image is missing, empty or unreadable, or
    // when it sends the configuration and an image in the project's bin/ is.
    bool Start(const QString& addressText, int option, bool readBack);
    // Stops the check at once (nothing is stored or written), or the wait for the updater (which
    // goes on running; Idle follows from the event loop).
    void Cancel();

    Stage Current() const { return stage_; }
    bool Busy() const { return stage_ != Stage::Idle; }

    // Where the job file goes and which program runs: both in the program folder.
    QString Job_Path() const;
    QString Updater_Path() const;

    const ReachabilityCheck& Check() const { return check_; }

Q_SIGNALS:
    void Stage_Changed(DeviceUpdate::Stage stage);

private:
    bool Firmware_Image_Ready(int option);
    bool Configuration_Images_Ready(int option);
    void Checked(ReachabilityCheck::Result result, const QString& detail);
    void Run_Updater();
    void Set_Stage(Stage stage);

    AppContext& ctx_;
    UpdateServices services_;
    std::unique_ptr<ProcessRunner> ownRunner_;
    ProcessRunner* runner_;
    ReachabilityCheck check_;
    Stage stage_ = Stage::Idle;
    int option_ = 0;
    bool readBack_ = true;
};
