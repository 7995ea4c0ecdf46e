#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// The PROFINET network model: per device what the user chooses and what the configuration image
// needs from its description.
//
// Shape: the choices a description offers (its modules and submodules) are built once per device
// and then shared read-only (`ModuleRef`, `SubmoduleRef`); everything the user can change
// (slots, subslots, parameter groups, parameters) is a plain value. Copying a device, a slot
// list or a parameter list therefore gives an independent working copy whose references stay
// valid as long as the copy lives: the module dialog edits a copy and hands it back by
// assignment. Lists of values are QLists, so copies share their storage until one is changed.

class TGSDML;
struct TDeviceAccessPointItem;

struct TPROFINET_Submodule;
struct TPROFINET_Module;
using SubmoduleRef = std::shared_ptr<const TPROFINET_Submodule>;
using ModuleRef = std::shared_ptr<const TPROFINET_Module>;

// Bounds on what a description can make us build. Slot and subslot texts come from outside:
// "0..2147483647" must not become billions of slots.
namespace NetLimits {
constexpr int32_t kMaxSlotNumber = 0x7FFF;       // highest PROFINET slot number
constexpr int32_t kMaxSubslotNumber = 0xFFFF;    // subslot numbers are 16-bit
constexpr int kMaxNumbersPerList = 1024;         // numbers one slot or subslot text may yield
constexpr int kMaxSlots = 1024;                  // slots of one device
constexpr int kMaxSubslots = 1024;               // subslots of one module or slot
constexpr int kMaxTimingValues = 256;            // entries of each timing list
constexpr int kMaxPlacements = 1 << 20;          // slot/subslot numbers handled per device build
constexpr int kMaxDevices = 10;                  // devices of one network
constexpr int32_t kMaxAnswerTimeUnits = 1920 * 32;  // 1920 ms in units of 31.25 us
constexpr int kMinAnswerFactor = 3;
constexpr int kMaxAnswerFactor = 255;
}  // namespace NetLimits

// One named value of a parameter.
struct TDiscreteItem {
    int32_t FValue = -1;
    QString FText;
    bool operator==(const TDiscreteItem&) const = default;
};

// One parameter of a record (from one `Ref`).
struct TParam {
    int32_t FByteOffset = 0;
    int32_t FBitOffset = 0;
    int32_t FBitLength = 0;
    QString FName;
    int32_t FLength = 0;
    QString FDataType;
    QString FDefaultValue;
    QString FAllowedValues;
    QString FValue;              // set by the user; empty until then
    QString FMomentaryValue;
    QString FMnemonic;
    QString FMomentaryMnemonic;
    bool FChangeable = true;     // the description's `Changeable` (not kept in the network file)
    bool FVisible = true;        // the description's `Visible` (not kept in the network file)
    QList<TDiscreteItem> DiscreteList;
    QStringList DiscreteSL;      // the texts of DiscreteList, same order

    QString GetDiscreteByValue(int32_t value) const;    // empty when no item has it
    int32_t GetValueByDiscrete(const QString& text) const;  // -1 when no item has it
    void Clear_DiscreteList();
    bool operator==(const TParam&) const = default;
};

// One parameter record (from one ParameterRecordDataItem).
struct TParametersGroup {
    QString FGroupName;
    int32_t FInd = 0;
    QString FDataConst;          // default image, "0x.." bytes separated by commas
    int32_t FDataByteOffset = 0;
    int32_t FLength = 0;
    QList<TParam> Parameters_List;

    void Clear_Parameters_List() { Parameters_List.clear(); }
    bool operator==(const TParametersGroup&) const = default;
};

using TParamGroupList = QList<TParametersGroup>;

// One submodule of the description (shared, read-only once built).
struct TPROFINET_Submodule {
    QString FID;
    QString FName;
    QString FInfo;
    uint32_t FIdentNumber = 0;
    uint32_t FAPI = 0;
    bool FParameterizationDisallowed = false;
    int32_t FDataLenIn = 0;
    int32_t FDataLenOut = 0;
    TParamGroupList ParametersList;

    void CopySubmoduleParamGroupList(const TParamGroupList& groups) { ParametersList = groups; }
    void Clear_SubmoduleParamGroup_List() { ParametersList.clear(); }
};

// One subslot: a template of a module, or a working subslot of a slot.
struct TPROFINET_Subslot {
    bool FFixed = false;
    int32_t FSubslotNum = 1;
    QString FSubSlotName;
    int32_t FStartAddIn = 0;
    int32_t FQuantityIn = 0;
    int32_t FStartAddOut = 0;
    int32_t FQuantityOut = 0;
    bool FStatus = false;
    bool FWord_Pos = false;
    QString FMnemonic;
    bool FFixedSubmodule = false;             // the description fixes the submodule here: it cannot be emptied
    SubmoduleRef Selected_SubModule;          // none: the subslot is left empty
    std::vector<SubmoduleRef> SubmodulesList;  // candidates
    QStringList SubModNameList;               // pick-list texts (see the note on ModNameList)
    TParamGroupList ParametersList;           // working copy of the chosen submodule's records

    void Clear_SubmoduleParamGroup_List() { ParametersList.clear(); }
    void CopySubmoduleParamGroupList(const TParamGroupList& groups) { ParametersList = groups; }
    int GetIndexSubmodule(const QString& name) const;  // first candidate with that FName, or -1
    // Index of the chosen submodule among the candidates, or -1.
    int Selected_Index() const;
};

using TSubslotVector = QList<TPROFINET_Subslot>;

// One module of the description, or the access point itself (shared, read-only once built).
struct TPROFINET_Module {
    QString FID;
    QString FName;
    QString FInfo;
    uint32_t FModuleIdentNumber = 0;
    QString FOrderNumber;
    TSubslotVector SubslotsList;  // template subslots with their default choices

    // Name, " (", order number and ")": how a slot's pick list shows the module; the name alone
    // when the description gives no order number (no empty brackets).
    QString Pick_Text() const;
};

// One slot of a device.
//
// Note on pick lists: ModNameList and SubModNameList are kept as the description's placement
// rules leave them and may be shorter than the candidate lists (a fixed module placed in a slot
// that already exists keeps its old list). Build a pick list from ModulesList / SubmodulesList
// (`Pick_Text`, `FName`) and choose by index.
struct TPROFINET_Slot {
    bool FFixed = false;
    int32_t FSlotNum = 0;
    QString FMnemonic;                    // in memory only, not in the network file
    bool FFixedModule = false;            // the description fixes the module here: it cannot be emptied
    ModuleRef Selected_Module;            // none: the slot is left empty
    std::vector<ModuleRef> ModulesList;   // candidates
    QStringList ModNameList;              // pick-list texts
    TSubslotVector SubSlotList;           // working copy of the chosen module's subslots

    void Clear_SubSlot_List() { SubSlotList.clear(); }
    void Copy_SubSlot_List(const TSubslotVector& subslots) { SubSlotList = subslots; }
    int GetIndexModule(const QString& pickText) const;  // first candidate with that pick text, or -1
    int Selected_Index() const;                          // the chosen module among the candidates, or -1
};

// One device of the network. A plain value: copying it copies the user's choices and shares
// the description data.
struct TPROFINET_Device {
    std::shared_ptr<const TGSDML> FGSDML;
    QString FNameOfStation;
    QString FIPAddress;
    bool FNewSessionSPI = false;
    bool FResetDataOnFail = false;
    int32_t FUpdateTime = 0;       // index into UpdateTimeVal
    int32_t FAnswerTime = 0;       // answer factor minus 3
    int32_t FFixedInSlots = 0;
    QString FDeviceNameID;
    QString FDeviceName;
    QString FDeviceCategoryRef;
    // The `ID` of the access point the device is built from. The catalog gives it; several access
    // points of one description may share a name, so the name alone does not say which one. A
    // device of a file written without it is found by name and then keeps the ID it was built from.
    QString FDeviceAccessPointID;
    int32_t FMinDevInterval = 0;   // units of 31.25 us
    int32_t FSendClock = 32;       // units of 31.25 us
    int32_t FReductionRadio = 2;
    std::vector<int32_t> Values_SendClock;
    std::vector<int32_t> Values_ReductionRadio;
    std::vector<TPROFINET_Slot> SlotList;
    std::vector<ModuleRef> ModulesList;
    std::vector<SubmoduleRef> SubmoduleList;
    QStringList UpdateTimeVal;

    // Timing, in whole units of 31.25 us.
    // The update time of entry i of UpdateTimeVal; -1 when i names no entry.
    int64_t Update_Time_Units(int i) const;
    // True when entry i is at least FMinDevInterval; then FSendClock and FReductionRadio take it.
    bool CheckUpdateTime(int i);
    // The answer time for factor index f (factor f + 3): the update time of entry FUpdateTime
    // (or, when that index names no entry, of FSendClock x FReductionRadio) times the factor.
    // True when it is at most 1920 ms. answerMs receives it in milliseconds.
    bool CheckAnswerTime(int f, double& answerMs) const;
    int64_t Answer_Time_Units(int f) const;  // -1 for a factor index outside 0..252

    // Builds the device from FGSDML and its access point (set FDeviceAccessPointID or the name
    // id, name and category, and call Set_Device_GSDML first): slots, subslots, candidates,
    // defaults, timing lists, and the first offered update time the device supports.
    // Whatever the device held before is replaced.
    void ReadInfoFromGSDML();

    // The description's access point this device is built from: the one of FDeviceAccessPointID,
    // else (no ID, or the description no longer has it) the one of its name id or name and
    // category; nullptr when none.
    const TDeviceAccessPointItem* Access_Point() const;

    // What a build had to bound or replace (Build_Flag bits); 0 for every sound description.
    uint32_t Build_Flags = 0;
};

// The update time text of a time in units of 31.25 us: milliseconds, up to 12 significant
// digits, no trailing zeros ("1", "0.25").
QString Update_Time_Text(int64_t units);
