#pragma once
#include "common/DialogFrame.h"

#include <QStringList>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

// `TFSoftOptions`: the options dialog. Language (chosen from the language files, applied at once
// after a question, saved only on OK), internet access with the version check, and the two table
// options. OK commits the language in use and the four flags to the application state; the main
// window then writes the settings file and switches its version-check timer.
class TFSoftOptions : public DialogFrame {
    Q_OBJECT
public:
    explicit TFSoftOptions(AppContext& ctx, QWidget* parent = nullptr);
    ~TFSoftOptions() override;

    // `Change_Language` of the main window: relabels every window (this one included) after the
    // text table was reloaded. Without it only this dialog is relabelled.
    std::function<void()> Change_Language;

    void Set_Lang() override;

    // `FormShow`: runs on every showing (also when a test calls it directly).
    void FormShow() override;
    void Create_Lang_List();
    void Update_Lang_Page(int page);
    void Update_CheckBox();
    // Paging: Sender is Btn_Prev or Btn_Next.
    void Btn_NextClick(QObject* Sender);
    // `LangClick`: place 1..6 of the page shown (image or name).
    void LangClick(int place);
    void CB_En_ConClick();
    // Runs the version check in the background; the tabs stay disabled until it answers.
    void Btn_Check_UpdateClick();
    // Opens the download page; the target is the fixed address, whatever the label holds.
    void LL_Check_UpdateLinkClick();

    // True while a check started by Btn_Check_Update is out.
    bool Checking() const { return checking_; }
    // How long the button's check may take before it counts as "no update".
    int Check_Timeout_Ms;

    QTabWidget* PC_Options = nullptr;
    QWidget* TS_Language = nullptr;
    QWidget* TS_Con_Options = nullptr;
    QWidget* TS_Soft_Settings = nullptr;

    QLabel* L_Sel_Lang = nullptr;
    QLabel* L_Page_Lang = nullptr;
    QPushButton* Btn_Prev = nullptr;
    QPushButton* Btn_Next = nullptr;
    std::array<QLabel*, 6> I_L{};  // I_L1..I_L6: the flags
    std::array<QLabel*, 6> L_L{};  // L_L1..L_L6: the names

    QCheckBox* CB_En_Con = nullptr;
    QCheckBox* CB_Update = nullptr;
    QPushButton* Btn_Check_Update = nullptr;
    QLabel* LL_Check_Update = nullptr;

    QCheckBox* CB_Soft_Set_Jump_Table = nullptr;
    QCheckBox* CB_DoubleClick_Auto_Size = nullptr;

    int Show_Page = 1;
    QStringList SL_Languages;  // language file names, sorted
    QString Language_In_Use;

protected:
    void Btn_OKClick() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show_Check_Result(bool newer);
    int Pages() const;

    bool checking_ = false;
    int showing_ = 0;  // counts the showings, so a check of an earlier one is not shown
};
