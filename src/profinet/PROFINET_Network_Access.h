#pragma once
#include "common/DialogFrame.h"
#include "profinet/PROFINET_Network_Editor.h"

#include <QPointer>

class GridView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSplitter;
class TFPROFINETCatalog;
class TFPROFINET_Modules_Def;

// The network editor of the "PROFINET Access" step: the devices of the project's network (at
// most 10), adding one from the catalog dialog, removing one, fitting its modules in the
// module-assignment dialog, and its name of station, address, options and timing. OK writes
// "PROFINET_Master_Network.xml"; Cancel writes nothing.
//
// The catalog and module dialogs are the window set's: found among the editor's sibling windows
// by their instance names when first needed, or set directly.
class TFPROFINET_Network_Access : public DialogFrame {
    Q_OBJECT
public:
    explicit TFPROFINET_Network_Access(AppContext& ctx, QWidget* parent = nullptr);
    ~TFPROFINET_Network_Access() override;

    void Set_Lang() override;

    TNetwork_Editor Editor;
    std::vector<TPROFINET_Device>& List_PROFINET_Device = Editor.List_PROFINET_Device;

    QPointer<TFPROFINETCatalog> FPROFINETCatalog;
    QPointer<TFPROFINET_Modules_Def> FPROFINET_Modules_Def;

    // `FormShow`, run whenever the dialog is shown.
    void FormShow() override;
    // Shows the device at a position in the properties (none: cleared).
    void Show_Device(int position);

    void Btn_Add_CatalogClick();
    void Btn_Delete_DeviceClick();
    void Btn_ModulesClick();
    void Btn_OKClick() override;
    // Leaving the two edits.
    void E_Dev_DevProp_NameStationExit();
    void E_Dev_DevProp_IPAddressExit();
    void CB_Dev_CycTime_UpdateChange(int index);
    void CB_Dev_CycTime_AnswerChange(int index);

    QWidget* P_ListDevice = nullptr;
    GridView* ACG_ListDevice = nullptr;
    QWidget* P_ListDev_Btn = nullptr;
    QPushButton* Btn_Add_Catalog = nullptr;
    QPushButton* Btn_Delete_Device = nullptr;
    QPushButton* Btn_Modules = nullptr;
    QSplitter* Splitter1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* P_Device_Properties = nullptr;
    QLabel* L_Dev_DevProp = nullptr;
    QLabel* L_Dev_DevProp_NameStation = nullptr;
    QLineEdit* E_Dev_DevProp_NameStation = nullptr;
    QLabel* L_Dev_DevProp_IPAddress = nullptr;
    QLineEdit* E_Dev_DevProp_IPAddress = nullptr;
    QCheckBox* CB_Dev_DevProp_New_Session_SPI = nullptr;
    QCheckBox* CB_Dev_DevProp_Reset_Data = nullptr;
    QLabel* L_Dev_CycTime = nullptr;
    QLabel* L_Dev_CycTime_Update = nullptr;
    QComboBox* CB_Dev_CycTime_Update = nullptr;
    QLabel* L_Dev_CycTime_Answer = nullptr;
    QComboBox* CB_Dev_CycTime_Answer = nullptr;
    QLabel* L_Dev_CycTime_Answer_Real = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build_Properties();
    // Places the device properties on their design rows, moved where the font needs more room.
    void Lay_Out_Properties();
    void Find_Dialogs();
    void Show_Selected();
    // The height of the device list (grid and its buttons) that shows `rows` rows without scrolling.
    int Device_List_Height(int rows) const;

    int shown_ = -2;       // the device the properties show (-1: none)
    int controlsLeft_ = 176;  // left edge of the property edits and lists
    bool splitterPlaced_ = false;
    bool leaving_ = false;  // an edit's exit check is running
};
