#pragma once
#include "common/GridModel.h"
#include "profinet/PROFINET_Network.h"
#include "profinet/PROFINET_Param_Value.h"

#include <QStringList>
#include <vector>

struct AppContext;

// The module-assignment dialog apart from its widgets: the working copy of one device's slots,
// the slot grid `ASG_SlotModule` (one row per subslot) and the parameter grid `ASG_ModProp` (the
// parameters of one subslot), and what each edit does to the working copy. Nothing here changes
// the device: the network editor takes SlotList back after OK.
//
// Choices in the drop-downs are taken by their position in the pick list that was offered (the
// entries are made distinct where two candidates read alike), never by looking a text up.

// Slot grid columns.
enum SlotCol : int {
    SC_Slot = 0, SC_Subslot, SC_Module, SC_Module_Desc, SC_Submodule, SC_Submodule_Desc,
    SC_Address_In, SC_Quantity_In, SC_Address_Out, SC_Quantity_Out,
    SC_Map_Only_Data, SC_Different_Word, SC_Input, SC_Output, SC_Mnemonic,
    SC_Count
};
// Parameter grid columns.
enum ParamCol : int { PC_Name = 0, PC_Value, PC_Allow_Values, PC_Default_Value, PC_Mnemonic, PC_Count };

// Texts made distinct for a pick list: a text seen before gets " (2)", " (3)", ... in order.
QStringList Distinct_Texts(const QStringList& texts);


class TModules_Grid {
public:
    explicit TModules_Grid(AppContext& ctx);
    TModules_Grid(const TModules_Grid&) = delete;
    TModules_Grid& operator=(const TModules_Grid&) = delete;

    GridModel ASG_SlotModule;
    GridModel ASG_ModProp;
    std::vector<TPROFINET_Slot> SlotList;

    // `Init_Table`: column counts, headers (from the text table, once), widths, colours, hidden
    // IO-area columns; both grids with one empty row.
    void Init_Table();
    // `Prepare_Temp_Data`: the working copy of the device's slots.
    void Prepare_Temp_Data(const TPROFINET_Device& device);
    // `FormShow`: fills the slot grid and empties the parameter grid.
    void Form_Show();
    // `Compile_Def_Val_Table`.
    void Compile_Def_Val_Table();
    // `Show_Submodule_Parameters` for the subslot of a slot-grid row (none: the empty grid).
    void Show_Submodule_Parameters(int slotRow);

    // The user changed a cell (picked, ticked, typed) or clicked one.
    void Slot_Cell_Edited(int row, int col);
    void Slot_Cell_Clicked(int row, int col);
    void Param_Cell_Edited(int row, int col);

    // OK: every text of the working copy that the network file would store can be stored. The
    // first one holding a character XML cannot hold (typed or pasted) is told, naming the slot,
    // subslot, parameter, column and character, and its cell is made current; false then.
    bool Check_Storable();

    // What a row of the grids stands for (-1: nothing).
    struct SlotRow {
        int slot = -1;
        int subslot = -1;
    };
    SlotRow Slot_Row(int row) const;
    struct ParamRow {
        int group = -1;
        int param = -1;  // -1 on a group's header row
    };
    ParamRow Param_Row(int row) const;
    // The slot-grid row whose parameters the parameter grid shows (0: none).
    int Param_Owner() const { return paramOwner_; }

private:
    TPROFINET_Subslot* Subslot(int row);
    TParam* Param(int row);
    // Pick lists of the drop-downs: an empty entry, then the candidates (made distinct).
    QStringList Module_Picks(const TPROFINET_Slot& slot) const;
    QStringList Submodule_Picks(const TPROFINET_Subslot& subslot) const;
    void Module_Chosen(int row);
    void Submodule_Chosen(int row);
    void Fill_Param_Value(int row, const TParam& param);

    AppContext& ctx_;
    std::vector<SlotRow> slotRows_;    // index: grid row - 1
    std::vector<ParamRow> paramRows_;  // index: grid row - 1
    int paramOwner_ = 0;
    bool filling_ = false;
};
