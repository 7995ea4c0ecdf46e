#include "profinet/PROFINET_Network.h"

#include "profinet/GSDML_Values.h"
#include "profinet/PROFINET_GSDML_Decode.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace {

QString Qs(const std::string& s) { return QString::fromStdString(s); }

// Numbers in description texts follow the description's own integer rule.
int32_t Gsdml_Int_Or(std::string_view text, int32_t fallback) { return GSDML_Int(text).value_or(fallback); }
std::string_view Trim(std::string_view s) { return GSDML_Trim(s); }
int32_t Number_Or_Minus_One(std::string_view part) { return Gsdml_Int_Or(part, -1); }

}  // namespace

// ------------------------------------------------------------------------------------------
// Lookups

QString TParam::GetDiscreteByValue(int32_t value) const
{
    for (const TDiscreteItem& item : DiscreteList)
        if (item.FValue == value) return item.FText;
    return {};
}

int32_t TParam::GetValueByDiscrete(const QString& text) const
{
    for (const TDiscreteItem& item : DiscreteList)
        if (item.FText == text) return item.FValue;
    return -1;
}

void TParam::Clear_DiscreteList()
{
    DiscreteList.clear();
    DiscreteSL.clear();
}

int TPROFINET_Subslot::GetIndexSubmodule(const QString& name) const
{
    for (size_t i = 0; i < SubmodulesList.size(); ++i)
        if (SubmodulesList[i] && SubmodulesList[i]->FName == name) return int(i);
    return -1;
}

int TPROFINET_Subslot::Selected_Index() const
{
    if (!Selected_SubModule) return -1;
    const auto it = std::find(SubmodulesList.begin(), SubmodulesList.end(), Selected_SubModule);
    return it == SubmodulesList.end() ? -1 : int(it - SubmodulesList.begin());
}

QString TPROFINET_Module::Pick_Text() const
{
    return FName + QStringLiteral(" (") + FOrderNumber + QStringLiteral(")");
}

int TPROFINET_Slot::GetIndexModule(const QString& pickText) const
{
    for (size_t i = 0; i < ModulesList.size(); ++i)
        if (ModulesList[i] && ModulesList[i]->Pick_Text() == pickText) return int(i);
    return -1;
}

int TPROFINET_Slot::Selected_Index() const
{
    if (!Selected_Module) return -1;
    const auto it = std::find(ModulesList.begin(), ModulesList.end(), Selected_Module);
    return it == ModulesList.end() ? -1 : int(it - ModulesList.begin());
}

// ------------------------------------------------------------------------------------------
// Timing: everything in whole units of 31.25 us, so that no comparison depends on rounding.

QString Update_Time_Text(int64_t units)
{
    return QString::number(double(units) / 32.0, 'g', 12);
}

int64_t TPROFINET_Device::Update_Time_Units(int i) const
{
    const size_t ratios = Values_ReductionRadio.size();
    const size_t entries = std::min(size_t(UpdateTimeVal.size()), Values_SendClock.size() * ratios);
    if (i < 0 || ratios == 0 || size_t(i) >= entries) return -1;
    return int64_t(Values_SendClock[size_t(i) / ratios]) * int64_t(Values_ReductionRadio[size_t(i) % ratios]);
}

bool TPROFINET_Device::CheckUpdateTime(int i)
{
    const int64_t units = Update_Time_Units(i);
    if (units < 0 || units < int64_t(FMinDevInterval)) return false;
    const size_t ratios = Values_ReductionRadio.size();
    FSendClock = Values_SendClock[size_t(i) / ratios];
    FReductionRadio = Values_ReductionRadio[size_t(i) % ratios];
    return true;
}

int64_t TPROFINET_Device::Answer_Time_Units(int f) const
{
    if (f < 0 || f > NetLimits::kMaxAnswerFactor - NetLimits::kMinAnswerFactor) return -1;
    int64_t update = Update_Time_Units(FUpdateTime);
    // A stored index that the rebuilt device no longer offers: the timing the device really uses.
    if (update < 0) update = int64_t(FSendClock) * int64_t(FReductionRadio);
    if (update < 0) return -1;
    return update * (f + NetLimits::kMinAnswerFactor);
}

bool TPROFINET_Device::CheckAnswerTime(int f, double& answerMs) const
{
    const int64_t units = Answer_Time_Units(f);
    answerMs = units < 0 ? 0.0 : double(units) / 32.0;
    return units >= 0 && units <= NetLimits::kMaxAnswerTimeUnits;
}

// ------------------------------------------------------------------------------------------
// Slot and subslot texts

namespace {

std::vector<int32_t> List_Numbers(std::string_view list, int32_t maxNumber, bool skipLastEntry, bool* truncated)
{
    std::vector<std::string_view> entries;
    std::string_view rest = Trim(list);
    while (!rest.empty()) {
        const size_t blank = rest.find(' ');
        if (blank == std::string_view::npos) {
            entries.push_back(rest);
            rest = {};
        } else {
            entries.push_back(Trim(rest.substr(0, blank)));
            rest = Trim(rest.substr(blank + 1));
        }
    }
    // Module layouts are read this way (the last entry of a longer list is not a subslot of its
    // own); files written from such layouts depend on it.
    if (skipLastEntry && entries.size() >= 2) entries.pop_back();

    std::vector<int32_t> numbers;
    for (std::string_view entry : entries) {
        int32_t low, high;
        const size_t dots = entry.find("..");
        if (dots != std::string_view::npos) {
            low = Number_Or_Minus_One(entry.substr(0, dots));
            high = Number_Or_Minus_One(entry.substr(dots + 2));
        } else {
            low = high = Number_Or_Minus_One(entry);
        }
        if (low < 0 || high < 0 || high < low) continue;
        if (high > maxNumber) {
            if (truncated) *truncated = true;
            if (low > maxNumber) continue;
            high = maxNumber;
        }
        for (int64_t n = low; n <= high; ++n) {
            if (numbers.size() >= size_t(NetLimits::kMaxNumbersPerList)) {
                if (truncated) *truncated = true;
                return numbers;
            }
            numbers.push_back(int32_t(n));
        }
    }
    return numbers;
}

}  // namespace

std::vector<int32_t> Slot_List_Numbers(std::string_view list, int32_t maxNumber, bool skipLastEntry)
{
    return List_Numbers(list, maxNumber, skipLastEntry, nullptr);
}

// ------------------------------------------------------------------------------------------
// Building a device from its description

namespace {

using Text_Index = std::unordered_map<std::string, size_t>;

// One module (or the access point's module) while it is being built: the module and where each
// subslot number first stands in its list.
struct Module_Build {
    TPROFINET_Module module;
    std::unordered_map<int32_t, int> first;

    int Find(int32_t number) const
    {
        const auto it = first.find(number);
        return it == first.end() ? -1 : it->second;
    }
};

class Device_Builder {
public:
    Device_Builder(TPROFINET_Device& device, const TGSDML& gsdml) : dev_(device), gsdml_(gsdml) {}

    void Run();

private:
    QString Text(const std::string& id) const { return gsdml_.Text(id); }
    QString Subslot_Name(const TSubslotList* names, int32_t number) const;
    QString Access_Point_Subslot_Name(int32_t number) const;
    bool Take_Placement();

    TParamGroupList Param_Groups(const TRecordDataList& records);
    TParametersGroup Param_Group(const TParameterRecordDataItem& record);
    SubmoduleRef Read_SubmoduleItem(const TSubmoduleItemBase& item);
    SubmoduleRef Fixed_Submodule(const std::string& id, const std::string& textId, uint32_t identNumber,
                                 uint32_t api, bool parameterizationDisallowed, const TRecordDataList* records);

    TPROFINET_Subslot* Append_Subslot(Module_Build& mb, TPROFINET_Subslot subslot);
    TPROFINET_Subslot* Place_Subslot(Module_Build& mb, int32_t number, const TSubslotList* names);
    void Add_Virtual_Subslots(Module_Build& mb, const TVirtualSubmoduleList& list, uint32_t* lastApi);
    void Add_Fixed_Subslot(Module_Build& mb, int32_t number, const SubmoduleRef& submodule);
    ModuleRef Read_ModuleItem(const TModuleItem& item);
    void Create_Subslots(Module_Build& mb, const std::string& list, const TSubslotList* names);
    void Import_Submodule(Module_Build& mb, const TSubmoduleItemRef& ref, const TSubslotList* names);
    void Import_FixedinSubslot(Module_Build& mb, const SubmoduleRef& s, const std::string& list,
                               const TSubslotList* names);
    void Import_AllowinSubslot(Module_Build& mb, const SubmoduleRef& s, const std::string& list,
                               const TSubslotList* names);
    void Import_UsedinSubslot(Module_Build& mb, const SubmoduleRef& s, const std::string& list);

    int Find_Slot(int32_t number) const;
    TPROFINET_Slot* Append_Slot(TPROFINET_Slot slot);
    TPROFINET_Slot* Place_Slot(int32_t number, bool* made);
    void Create_Slots(const std::string& list);
    void Import_Module(const TModulesItemRef& ref);
    void Import_Module_FixedinSlot(const ModuleRef& m, const std::string& list);
    void Import_Module_AllowinSlot(const ModuleRef& m, const std::string& list);
    void Import_Module_UsedinSlot(const ModuleRef& m, const std::string& list);

    std::vector<int32_t> Numbers(const std::string& list, int32_t maxNumber, bool skipLastEntry = false);
    std::vector<int32_t> Timing_Values(const std::string& text, int32_t fallback);

    TPROFINET_Device& dev_;
    const TGSDML& gsdml_;
    const TDeviceAccessPointItem* ap_ = nullptr;
    Text_Index submodule_first_;
    Text_Index module_first_;
    std::unordered_map<int32_t, int> slot_first_;
    int placements_left_ = NetLimits::kMaxPlacements;
    // Named values are shared by every parameter that refers to the same value item.
    std::unordered_map<const TValueItem*, std::pair<QList<TDiscreteItem>, QStringList>> discrete_;
};

bool Device_Builder::Take_Placement()
{
    if (placements_left_ <= 0) {
        dev_.Build_Flags |= Build_Placements_Truncated;
        return false;
    }
    --placements_left_;
    return true;
}

std::vector<int32_t> Device_Builder::Numbers(const std::string& list, int32_t maxNumber, bool skipLastEntry)
{
    bool truncated = false;
    std::vector<int32_t> numbers = List_Numbers(list, maxNumber, skipLastEntry, &truncated);
    if (truncated) dev_.Build_Flags |= Build_List_Truncated;
    return numbers;
}

QString Device_Builder::Subslot_Name(const TSubslotList* names, int32_t number) const
{
    if (!names || number < 0) return {};
    const TSubslotItem* item = names->Find(uint32_t(number));
    return item ? Text(item->FTextId) : QString();
}

QString Device_Builder::Access_Point_Subslot_Name(int32_t number) const
{
    if (number < 0) return {};
    const std::string id = ap_->Get_SubslotName(uint32_t(number));
    return id.empty() ? QString() : Text(id);
}

TParametersGroup Device_Builder::Param_Group(const TParameterRecordDataItem& record)
{
    TParametersGroup group;
    group.FGroupName = Text(record.FName);
    group.FInd = record.FIndex_;
    std::string image;
    record.GetConstData(image);
    group.FDataConst = Qs(image);
    group.FDataByteOffset = 0;
    group.FLength = record.FLen;
    const TValueList* values = gsdml_.ProfileBody.ApplicationProcess.ValueList.get();
    for (const TRecordDataReference& ref : record.RecordDataReferenceList) {
        TParam p;
        p.FByteOffset = int32_t(ref.FByteOffset);
        p.FBitOffset = ref.FBitOffset;
        p.FBitLength = ref.FBitLength;
        p.FLength = ref.FLength;
        p.FDataType = Qs(ref.FDataType);
        p.FDefaultValue = Qs(ref.FDefaultValue);
        p.FAllowedValues = Qs(ref.FAllowedValues);
        p.FName = Text(ref.FTextId);
        p.FChangeable = ref.FChangeable;
        p.FVisible = ref.FVisible;
        if (!ref.FValueItemTarget.empty() && values) {
            if (const TValueItem* item = values->Get_ValueItem(ref.FValueItemTarget)) {
                auto [it, made] = discrete_.try_emplace(item);
                if (made) {
                    for (const TAssign& a : item->AssignmentsList) {
                        TDiscreteItem d;
                        d.FValue = Gsdml_Int_Or(a.FContent, 0);
                        d.FText = Text(a.FTextId);
                        it->second.first.push_back(d);
                        it->second.second.push_back(d.FText);
                    }
                }
                p.DiscreteList = it->second.first;
                p.DiscreteSL = it->second.second;
            }
        }
        group.Parameters_List.push_back(std::move(p));
    }
    return group;
}

TParamGroupList Device_Builder::Param_Groups(const TRecordDataList& records)
{
    TParamGroupList groups;
    for (const TParameterRecordDataItem& record : records.ParameterRecordDataItemList)
        groups.push_back(Param_Group(record));
    return groups;
}

SubmoduleRef Device_Builder::Read_SubmoduleItem(const TSubmoduleItemBase& item)
{
    auto s = std::make_shared<TPROFINET_Submodule>();
    s->FID = Qs(item.FID);
    if (item.ModuleInfo) {
        s->FName = Text(item.ModuleInfo->FName);
        s->FInfo = Text(item.ModuleInfo->FInfoText);
    }
    s->FIdentNumber = item.FSubmoduleIdentNumber;
    s->FAPI = item.FAPI;
    s->FDataLenIn = int32_t(item.IOData.Get_Input());
    s->FDataLenOut = int32_t(item.IOData.Get_Output());
    if (item.RecordDataList) s->ParametersList = Param_Groups(*item.RecordDataList);
    return s;
}

SubmoduleRef Device_Builder::Fixed_Submodule(const std::string& id, const std::string& textId, uint32_t identNumber,
                                             uint32_t api, bool parameterizationDisallowed,
                                             const TRecordDataList* records)
{
    auto s = std::make_shared<TPROFINET_Submodule>();
    s->FID = Qs(id);
    s->FName = Text(textId);
    s->FIdentNumber = identNumber;
    s->FAPI = api;
    s->FParameterizationDisallowed = parameterizationDisallowed;
    if (records) s->ParametersList = Param_Groups(*records);
    return s;
}

TPROFINET_Subslot* Device_Builder::Append_Subslot(Module_Build& mb, TPROFINET_Subslot subslot)
{
    if (mb.module.SubslotsList.size() >= NetLimits::kMaxSubslots) {
        dev_.Build_Flags |= Build_Slots_Truncated;
        return nullptr;
    }
    mb.first.try_emplace(subslot.FSubslotNum, int(mb.module.SubslotsList.size()));
    mb.module.SubslotsList.push_back(std::move(subslot));
    return &mb.module.SubslotsList.back();
}

TPROFINET_Subslot* Device_Builder::Place_Subslot(Module_Build& mb, int32_t number, const TSubslotList* names)
{
    const int pos = mb.Find(number);
    if (pos >= 0) return &mb.module.SubslotsList[pos];
    TPROFINET_Subslot subslot;
    subslot.FSubslotNum = number;
    subslot.FSubSlotName = Subslot_Name(names, number);
    return Append_Subslot(mb, std::move(subslot));
}

void Device_Builder::Add_Fixed_Subslot(Module_Build& mb, int32_t number, const SubmoduleRef& submodule)
{
    TPROFINET_Subslot subslot;
    subslot.FFixed = true;
    subslot.FSubslotNum = number;
    subslot.FSubSlotName = Access_Point_Subslot_Name(number);
    subslot.SubmodulesList = {submodule};
    subslot.Selected_SubModule = submodule;
    subslot.ParametersList = submodule->ParametersList;
    Append_Subslot(mb, std::move(subslot));
}

void Device_Builder::Add_Virtual_Subslots(Module_Build& mb, const TVirtualSubmoduleList& list, uint32_t* lastApi)
{
    for (const TVirtualSubmoduleItem& item : list.VirtualSubmoduleItelList) {
        const SubmoduleRef s = Read_SubmoduleItem(item);
        if (lastApi) *lastApi = item.FAPI;
        Add_Fixed_Subslot(mb, Gsdml_Int_Or(item.FFixedInSubslots, 1), s);
    }
}

void Device_Builder::Create_Subslots(Module_Build& mb, const std::string& list, const TSubslotList* names)
{
    for (int32_t n : Numbers(list, NetLimits::kMaxSubslotNumber, true)) {
        if (!Take_Placement()) return;
        Place_Subslot(mb, n, names);
    }
}

void Device_Builder::Import_FixedinSubslot(Module_Build& mb, const SubmoduleRef& s, const std::string& list,
                                           const TSubslotList* names)
{
    for (int32_t n : Numbers(list, NetLimits::kMaxSubslotNumber)) {
        if (!Take_Placement()) return;
        TPROFINET_Subslot* subslot = Place_Subslot(mb, n, names);
        if (!subslot) continue;
        subslot->SubmodulesList = {s};
        subslot->Selected_SubModule = s;
        subslot->SubModNameList = QStringList{s->FName};
        // Also in a subslot that the layout made already: the fixed submodule brings its records,
        // or the device would be saved and compiled without them until its file is read back.
        subslot->ParametersList = s->ParametersList;
    }
}

void Device_Builder::Import_AllowinSubslot(Module_Build& mb, const SubmoduleRef& s, const std::string& list,
                                           const TSubslotList* names)
{
    for (int32_t n : Numbers(list, NetLimits::kMaxSubslotNumber)) {
        if (!Take_Placement()) return;
        TPROFINET_Subslot* subslot = Place_Subslot(mb, n, names);
        if (!subslot) continue;
        subslot->SubmodulesList.push_back(s);
        subslot->SubModNameList.push_back(s->FName);
    }
}

void Device_Builder::Import_UsedinSubslot(Module_Build& mb, const SubmoduleRef& s, const std::string& list)
{
    for (int32_t n : Numbers(list, NetLimits::kMaxSubslotNumber)) {
        if (!Take_Placement()) return;
        const int pos = mb.Find(n);
        if (pos < 0) continue;
        TPROFINET_Subslot& subslot = mb.module.SubslotsList[pos];
        subslot.Selected_SubModule = s;
        subslot.ParametersList = s->ParametersList;
    }
}

void Device_Builder::Import_Submodule(Module_Build& mb, const TSubmoduleItemRef& ref, const TSubslotList* names)
{
    const auto it = submodule_first_.find(ref.FSubmoduleItemTarget);
    if (it == submodule_first_.end()) return;
    const SubmoduleRef& s = dev_.SubmoduleList[it->second];
    if (!ref.FFixedInSubslots.empty()) {
        Import_FixedinSubslot(mb, s, ref.FFixedInSubslots, names);
    } else if (!ref.FAllowedInSubslots.empty()) {
        Import_AllowinSubslot(mb, s, ref.FAllowedInSubslots, names);
        if (!ref.FUsedInSubslots.empty()) Import_UsedinSubslot(mb, s, ref.FUsedInSubslots);
    }
}

ModuleRef Device_Builder::Read_ModuleItem(const TModuleItem& item)
{
    Module_Build mb;
    mb.module.FID = Qs(item.FID);
    mb.module.FName = Text(item.ModuleInfo.FName);
    mb.module.FInfo = Text(item.ModuleInfo.FInfoText);
    mb.module.FModuleIdentNumber = item.FModuleIdentNumber;
    mb.module.FOrderNumber = Qs(item.ModuleInfo.FOrderNumber);
    // A module's virtual subslots are named by the access point's subslot list.
    if (item.VirtualSubmoduleList) Add_Virtual_Subslots(mb, *item.VirtualSubmoduleList, nullptr);
    if (!item.FPhysicalSubslots.empty()) Create_Subslots(mb, item.FPhysicalSubslots, item.SubslotList.get());
    if (item.UseableSubmodules)
        for (const TSubmoduleItemRef& ref : item.UseableSubmodules->SubmoduleItemRefList)
            Import_Submodule(mb, ref, item.SubslotList.get());
    return std::make_shared<const TPROFINET_Module>(std::move(mb.module));
}

int Device_Builder::Find_Slot(int32_t number) const
{
    const auto it = slot_first_.find(number);
    return it == slot_first_.end() ? -1 : it->second;
}

TPROFINET_Slot* Device_Builder::Append_Slot(TPROFINET_Slot slot)
{
    if (dev_.SlotList.size() >= size_t(NetLimits::kMaxSlots)) {
        dev_.Build_Flags |= Build_Slots_Truncated;
        return nullptr;
    }
    slot_first_.try_emplace(slot.FSlotNum, int(dev_.SlotList.size()));
    dev_.SlotList.push_back(std::move(slot));
    return &dev_.SlotList.back();
}

TPROFINET_Slot* Device_Builder::Place_Slot(int32_t number, bool* made)
{
    const int pos = Find_Slot(number);
    if (made) *made = pos < 0;
    if (pos >= 0) return &dev_.SlotList[size_t(pos)];
    TPROFINET_Slot slot;
    slot.FSlotNum = number;
    return Append_Slot(std::move(slot));
}

void Device_Builder::Create_Slots(const std::string& list)
{
    for (int32_t n : Numbers(list, NetLimits::kMaxSlotNumber)) {
        if (!Take_Placement()) return;
        Place_Slot(n, nullptr);
    }
}

void Device_Builder::Import_Module_FixedinSlot(const ModuleRef& m, const std::string& list)
{
    for (int32_t n : Numbers(list, NetLimits::kMaxSlotNumber)) {
        if (!Take_Placement()) return;
        bool made = false;
        TPROFINET_Slot* slot = Place_Slot(n, &made);
        if (!slot) continue;
        slot->ModulesList = {m};
        slot->Selected_Module = m;
        slot->SubSlotList = m->SubslotsList;
        if (made) slot->ModNameList = QStringList{m->Pick_Text()};  // a slot that exists keeps its list
    }
}

void Device_Builder::Import_Module_AllowinSlot(const ModuleRef& m, const std::string& list)
{
    for (int32_t n : Numbers(list, NetLimits::kMaxSlotNumber)) {
        if (!Take_Placement()) return;
        TPROFINET_Slot* slot = Place_Slot(n, nullptr);
        if (!slot) continue;
        slot->ModulesList.push_back(m);
        slot->ModNameList.push_back(m->Pick_Text());
    }
}

void Device_Builder::Import_Module_UsedinSlot(const ModuleRef& m, const std::string& list)
{
    for (int32_t n : Numbers(list, NetLimits::kMaxSlotNumber)) {
        if (!Take_Placement()) return;
        const int pos = Find_Slot(n);
        if (pos < 0) continue;
        TPROFINET_Slot& slot = dev_.SlotList[size_t(pos)];
        slot.Selected_Module = m;
        slot.SubSlotList = m->SubslotsList;
    }
}

void Device_Builder::Import_Module(const TModulesItemRef& ref)
{
    const auto it = module_first_.find(ref.FModuleItemTarget);
    if (it == module_first_.end()) return;
    const ModuleRef& m = dev_.ModulesList[it->second];
    if (!ref.FFixedInSlots.empty()) {
        Import_Module_FixedinSlot(m, ref.FFixedInSlots);
    } else if (!ref.FAllowedInSlots.empty()) {
        Import_Module_AllowinSlot(m, ref.FAllowedInSlots);
        if (!ref.FUsedInSlots.empty()) Import_Module_UsedinSlot(m, ref.FUsedInSlots);
    }
}

std::vector<int32_t> Device_Builder::Timing_Values(const std::string& text, int32_t fallback)
{
    if (text.empty()) return {fallback};
    std::vector<int32_t> values = Values_From_List(text);
    // A list without any number would leave nothing to offer and nothing to divide by.
    if (values.empty()) {
        dev_.Build_Flags |= Build_Timing_Fallback;
        return {fallback};
    }
    if (values.size() > size_t(NetLimits::kMaxTimingValues)) {
        dev_.Build_Flags |= Build_Timing_Truncated;
        values.resize(size_t(NetLimits::kMaxTimingValues));
    }
    return values;
}

void Device_Builder::Run()
{
    ap_ = dev_.Access_Point();
    if (!ap_) {
        dev_.Build_Flags |= Build_No_Access_Point;
        return;
    }
    const TApplicationProcess& process = gsdml_.ProfileBody.ApplicationProcess;

    std::string sendClockText, ratioText;
    if (ap_->SystemDefinedSubmoduleList) {
        const TApplicationRelationsIntSubItem* ar =
            ap_->SystemDefinedSubmoduleList->InterfaceSubmoduleItem.ApplicationRelationsIntSubItem.get();
        if (ar && ar->TimingProperties) {
            sendClockText = ar->TimingProperties->FSendClock;
            ratioText = ar->TimingProperties->FReductionRatio;
        }
    }

    if (process.SubmoduleList) {
        for (const TSubmoduleListItem& item : process.SubmoduleList->SubmoduleList) {
            const TSubmoduleItem* s = item.As<TSubmoduleItem>();
            if (!s) continue;  // port submodules are placed with their access point only
            submodule_first_.try_emplace(s->FID, dev_.SubmoduleList.size());
            dev_.SubmoduleList.push_back(Read_SubmoduleItem(*s));
        }
    }
    if (process.ModuleList) {
        for (const TModuleItem& item : process.ModuleList->ModuleItemList) {
            module_first_.try_emplace(item.FID, dev_.ModulesList.size());
            dev_.ModulesList.push_back(Read_ModuleItem(item));
        }
    }

    dev_.FMinDevInterval = ap_->FMinDeviceInterval;
    dev_.FFixedInSlots = Gsdml_Int_Or(ap_->FFixedInSlots, 0);

    // The access point's own slot and module.
    Module_Build apm;
    apm.module.FID = Qs(ap_->FID);
    apm.module.FName = Text(ap_->ModuleInfo.FName);
    apm.module.FInfo = Text(ap_->ModuleInfo.FInfoText);
    apm.module.FOrderNumber = Qs(ap_->ModuleInfo.FOrderNumber);
    uint32_t apApi = 0;
    if (ap_->VirtualSubmoduleList) Add_Virtual_Subslots(apm, *ap_->VirtualSubmoduleList, &apApi);
    if (const TSystemDefinedSubmoduleList* sys = ap_->SystemDefinedSubmoduleList.get()) {
        const TInterfaceSubmoduleItem& itf = sys->InterfaceSubmoduleItem;
        Add_Fixed_Subslot(apm, itf.FSubslotNumber,
                          Fixed_Submodule(itf.FID, itf.FTextId, itf.FSubmoduleIdentNumber, apApi,
                                          itf.FParameterizationDisallowed, itf.RecordDataList.get()));
        for (const TPortSubmoduleItem& port : sys->PortSubmoduleItemList)
            Add_Fixed_Subslot(apm, port.FSubslotNumber,
                              Fixed_Submodule(port.FID, port.FTextId, port.FSubmoduleIdentNumber, apApi,
                                              port.FParameterizationDisallowed, &port.RecordDataList));
    }
    Create_Subslots(apm, ap_->FPhysicalSubslots, ap_->SubslotList.get());
    if (ap_->UseableSubmodules)
        for (const TSubmoduleItemRef& ref : ap_->UseableSubmodules->SubmoduleItemRefList)
            Import_Submodule(apm, ref, ap_->SubslotList.get());
    const ModuleRef apModule = std::make_shared<const TPROFINET_Module>(std::move(apm.module));

    TPROFINET_Slot apSlot;
    apSlot.FFixed = true;
    apSlot.FSlotNum = dev_.FFixedInSlots;
    apSlot.ModulesList = {apModule};
    apSlot.Selected_Module = apModule;
    apSlot.SubSlotList = apModule->SubslotsList;
    Append_Slot(std::move(apSlot));

    Create_Slots(ap_->FPhysicalSlots);
    if (ap_->UseableModules)
        for (const TModulesItemRef& ref : ap_->UseableModules->ModuleItemRefList) Import_Module(ref);

    dev_.Values_SendClock = Timing_Values(sendClockText, 32);
    dev_.Values_ReductionRadio = Timing_Values(ratioText, 2);
    for (int32_t clock : dev_.Values_SendClock)
        for (int32_t ratio : dev_.Values_ReductionRadio)
            dev_.UpdateTimeVal.push_back(Update_Time_Text(int64_t(clock) * int64_t(ratio)));
}

}  // namespace

const TDeviceAccessPointItem* TPROFINET_Device::Access_Point() const
{
    if (!FGSDML) return nullptr;
    return FGSDML->Find_DeviceAccessPoint(FDeviceNameID.toStdString(), FDeviceName.toStdString(),
                                          FDeviceCategoryRef.toStdString());
}

void TPROFINET_Device::ReadInfoFromGSDML()
{
    Values_SendClock = {32};
    Values_ReductionRadio = {2};
    SlotList.clear();
    ModulesList.clear();
    SubmoduleList.clear();
    UpdateTimeVal.clear();
    Build_Flags = 0;
    if (!FGSDML) {
        Build_Flags |= Build_No_Access_Point;
        return;
    }
    Device_Builder(*this, *FGSDML).Run();
}

void Set_Device_GSDML(TPROFINET_Device& device, std::shared_ptr<const TGSDML> gsdml)
{
    device.FGSDML = std::move(gsdml);
    if (!device.FGSDML) return;
    const TDeviceAccessPointList* list = device.FGSDML->ProfileBody.ApplicationProcess.DeviceAccessPointList.get();
    if (!list) return;
    // Every access point is visited: the last one whose name matches decides.
    for (const TDeviceAccessPointItem& ap : list->DevAccPointItemList)
        if (device.FGSDML->Text(ap.ModuleInfo.FName) == device.FDeviceName)
            device.FNameOfStation = Qs(ap.FDNS_CompatibleName);
}

TPROFINET_Device Build_Device(std::shared_ptr<const TGSDML> gsdml, const QString& nameId, const QString& name,
                              const QString& categoryRef)
{
    TPROFINET_Device device;
    device.FDeviceNameID = nameId;
    device.FDeviceName = name;
    device.FDeviceCategoryRef = categoryRef;
    Set_Device_GSDML(device, std::move(gsdml));
    device.ReadInfoFromGSDML();
    return device;
}
