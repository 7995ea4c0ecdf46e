#pragma once
#include "app/StepDispatch.h"
#include "common/LangWindow.h"

#include <QWidget>
#include <functional>
#include <map>
#include <memory>

class QLabel;
class QPushButton;
class QTimer;
class QFrame;
class TPROFINET_Catalog;
class TPROFINETCatLoad;
struct AppContext;

// The main window: the model's numbered steps, the project labels, the picture buttons, the
// maker's link, the new-version link and the catalog-loading indicator. It owns start-up and
// shut-down of the shared state.
class TFMarvaneFirmWare : public QWidget, public LangWindow {
    Q_OBJECT
public:
    // Runs the start-up of the shared state for the program folder exeDir and builds the window.
    TFMarvaneFirmWare(AppContext& ctx, const QString& exeDir, QWidget* parent = nullptr);
    ~TFMarvaneFirmWare() override;

    void Set_Lang() override;

    // What each step does; steps without an entry do nothing.
    StepActions& Actions() { return actions_; }
    // Runs the shared click handler for one button, as a click on it does.
    void Btn_Click(StepButton button);

    // The project labels follow the open project.
    void Show_Project();

    // The catalog-loading indicator; the PROFINET step is refused while it shows.
    void Set_Catalog_Loading(bool loading);
    bool Is_Catalog_Loading() const;

    // The version-check timer (on only with both internet options set).
    void Update_Timer();
    QTimer* Timer_Update() const { return timer_; }
    // The timer's tick: one check, then the next one in two hours.
    void Timer_UpdateTimer();
    // The check itself, run by the timer: it calls back with true when a newer version exists.
    // Unset, the context's web client asks the maker's server.
    std::function<void(std::function<void(bool)>)> Check_Version;

    QPushButton* Button(StepButton b) const;
    QLabel* Label(const char* name) const;

    // Writes the settings file; a failure is told to the user. Where the file holds parts the
    // program does not read, the user is asked first, in words that fit the moment: No at close
    // loses this session's settings, No at the Options window's OK only puts the save off.
    enum class SettingsSaveMoment { Close, Options_OK };
    void Save_Setting(SettingsSaveMoment moment);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

Q_SIGNALS:
    // Emitted once the catalog loader has filed the catalog folder into the device catalog.
    void Catalog_Loaded();

private:
    void Build_Controls();
    void Apply_Layout();

    AppContext& ctx_;
    // The device catalog lives as long as the window; its loader goes first (it fills it).
    std::unique_ptr<TPROFINET_Catalog> catalog_;
    std::unique_ptr<TPROFINETCatLoad> loader_;
    StepActions actions_;
    std::map<StepButton, QPushButton*> buttons_;
    std::map<QString, QLabel*> labels_;
    QTimer* timer_ = nullptr;
    QLabel* LL_Update = nullptr;
    QLabel* ILoadCat = nullptr;
    QLabel* LLoadCat = nullptr;
    QFrame* Shape1 = nullptr;
    QFrame* Shape2 = nullptr;
    bool shown_once_ = false;
};
