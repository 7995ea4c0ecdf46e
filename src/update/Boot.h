#pragma once
#include "common/DialogFrame.h"
#include "update/DeviceUpdate.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The device-update dialog. The main window builds the images, then shows it with Show_Modal()
// (Ethernet mode). The user checks the device address, picks what to update and presses
// "Execute Update Firmware": the device is checked by ICMP echo, the job file is written and the
// updater runs. The dialog stays open for another run; Cancel closes it, or stops the check or
// the wait for the updater while one is under way.
class TFBoot : public DialogFrame {
    Q_OBJECT
public:
    enum { Form_Type_Serial = 0, Form_Type_Ethernet = 1 };

    explicit TFBoot(AppContext& ctx, QWidget* parent = nullptr, UpdateServices services = {});
    ~TFBoot() override;

    // Sets the mode and shows the dialog modally; the result needs no looking at.
    int Show_Modal(int formType = Form_Type_Ethernet);

    void Set_Lang() override;
    // What a show does: texts, layout, the remembered address and options, the focus.
    void FormShow() override;
    void Btn_UpdateClick();

    DeviceUpdate& Update() { return update_; }

    int Form_Type = Form_Type_Ethernet;  // 1 Ethernet, the only mode this program uses

    QWidget* P_IP_Address = nullptr;
    QLabel* L_IP_Address = nullptr;
    QLineEdit* E_IP1 = nullptr;
    QLineEdit* E_IP2 = nullptr;
    QLineEdit* E_IP3 = nullptr;
    QLineEdit* E_IP4 = nullptr;
    QWidget* P_Options = nullptr;
    QLabel* L_Update_Option = nullptr;
    QComboBox* CB_Update_Options = nullptr;
    QCheckBox* CB_Update_Option_Read_Back = nullptr;
    QPushButton* Btn_Update = nullptr;  // the frame's OK place; it does not close the dialog
    QLabel* L_Status = nullptr;         // "Checking the device..." while the check runs

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Btn_OKClick() override;
    void Btn_CancelClick() override;

private:
    void Stage_Changed(DeviceUpdate::Stage stage);

    DeviceUpdate update_;
};
