#pragma once
#include "common/DialogFrame.h"
#include "profinet/PROFINET_Modules_Grid.h"

class GridView;
class QSplitter;

// The module-assignment dialog: fits one device of the network (modules, submodules, subslot
// options and mnemonics, parameter values and mnemonics) on a working copy. The network editor
// sets Device, calls Prepare_Temp_Data, shows it modally and after OK copies SlotList back.
class TFPROFINET_Modules_Def : public DialogFrame {
    Q_OBJECT
public:
    explicit TFPROFINET_Modules_Def(AppContext& ctx, QWidget* parent = nullptr);
    ~TFPROFINET_Modules_Def() override;

    TPROFINET_Device* Device = nullptr;  // not owned
    TModules_Grid Grid;
    std::vector<TPROFINET_Slot>& SlotList = Grid.SlotList;

    // The working copy of Device's slots (none without a device).
    void Prepare_Temp_Data();
    // Each showing starts at the first slot, with both grids at their beginnings: where the last
    // device was left means nothing for this one.
    void FormShow() override;
    // OK hands the slots back only when the network file can store what they hold.
    void Btn_OKClick() override;

    GridView* ASG_SlotModule = nullptr;
    GridView* ASG_ModProp = nullptr;
    QSplitter* Splitter = nullptr;

};
