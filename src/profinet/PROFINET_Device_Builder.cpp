#include "profinet/PROFINET_Device_Builder.h"

#include "common/Parsers.h"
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
// Returns -1 for text that GSDML_Int cannot read, so List_Numbers drops that entry with the other
// negative bounds.
int32_t Number_Or_Minus_One(std::string_view part) { return Gsdml_Int_Or(part, -1); }

}  // namespace

// ------------------------------------------------------------------------------------------
// Slot and subslot texts

namespace {

// Splits the list at spaces and trims each entry with GSDML_Trim. Each entry is a single number or
// a "low..high" range. The ranges are expanded in list order, and duplicates are kept. Example
// with maxNumber 10: "1..3 5" gives 1,2,3,5. "8..12" is clamped to 8,9,10 and marks truncated.
// "11..12" is dropped entirely and also marks truncated. Unreadable bounds, negative bounds and
// ranges with high < low are skipped without marking anything.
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
        // Counting in 64 bits keeps ++n from overflowing when high is the largest int32_t value.
        // Once the output reaches kMaxNumbersPerList entries, the remaining entries are abandoned
        // and the list is returned as it stands.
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

// Public form of List_Numbers for callers that have no device to flag, so truncation goes
// unreported.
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
    // Maps a subslot number to its first position in module.SubslotsList. Later subslots with the
    // same number (possible through Add_Fixed_Subslot) stay in the list, but Find never returns
    // them.
    std::unordered_map<int32_t, int> first;

    // Returns -1 when the number has no subslot yet.
    int Find(int32_t number) const
    {
        const auto it = first.find(number);
        return it == first.end() ? -1 : it->second;
    }
};

class Device_Builder {
public:
    // parts decides the kind of build: without parts it is a full build, with parts it is a check
    // build. offers may only be given together with parts, because the constructor reads
    // parts_->stand_ins to size the bit rows.
    Device_Builder(TPROFINET_Device& device, const TGSDML& gsdml, TDescription_Parts* parts = nullptr,
                   TSlot_Offers* offers = nullptr)
        : dev_(device), gsdml_(gsdml), whole_(!parts), parts_(parts), offers_(offers)
    {
        if (offers_) {
            // One bit per description module, 64 per word. For example, 130 modules need 3 words
            // in each slot's row. Existing bits are cleared so that every build fills the rows
            // afresh.
            offers_->words = (parts_->stand_ins.size() + 63) / 64;
            offers_->bits.clear();
        }
    }

    void Run();
    // Used by TDescription_Parts::Module to build one module on its own, without running the
    // access point steps.
    ModuleRef Build_Module(const TModuleItem& item) { return Read_ModuleItem(item); }

private:
    // Resolves a text ID through the description's text table. Unlike Shown_Text, it does so for
    // check builds too, because parameter group and parameter names are part of what gets built.
    QString Text(const std::string& id) const { return gsdml_.Text(id); }
    // A text only shown (a name, an info text, a pick-list entry): not made for a file's values.
    QString Shown_Text(const std::string& id) const { return whole_ ? Text(id) : QString(); }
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
    void Import_Module_FixedinSlot(const ModuleRef& m, size_t index, const std::string& list);
    void Import_Module_AllowinSlot(const ModuleRef& m, size_t index, const std::string& list);
    // The row of offers_ of the slot at position pos, made as the slot list grows.
    uint64_t* Offer_Row(size_t pos);
    void Import_Module_UsedinSlot(const ModuleRef& m, const std::string& list);

    std::vector<int32_t> Numbers(const std::string& list, int32_t maxNumber, bool skipLastEntry = false);
    // Numbers(list, NetLimits::kMaxSlotNumber), each text parsed once per build: a description
    // gives most of its modules the same slot text.
    const std::vector<int32_t>& Slot_Numbers(const std::string& list);
    std::vector<int32_t> Timing_Values(const std::string& text, int32_t fallback);
    void Choose_First_Update_Time();

    TPROFINET_Device& dev_;
    const TGSDML& gsdml_;
    // False for a check device (parts_ set): only what the network file holds is built (no names,
    // infos, order numbers, pick-list texts or named values); the description's modules and
    // submodules come from parts_: a slot's candidates are stand-ins, a submodule is built when a
    // placement first names it.
    const bool whole_;
    TDescription_Parts* parts_;
    TSlot_Offers* offers_;  // set with parts_: where the slots' stand-ins go
    const TDeviceAccessPointItem* ap_ = nullptr;
    Text_Index submodule_first_;
    Text_Index module_first_;
    // Where each slot number first stands in the slot list: by number up to kMaxSlotNumber (the
    // numbers that slot texts give; as long as the highest slot placed, not the whole range for
    // every device), else (an access point's own FixedInSlots) by the map.
    std::vector<int> slot_at_;
    std::unordered_map<int32_t, int> slot_first_;
    // Keyed by the raw slot text. Each entry holds the parsed numbers and whether they were cut
    // short. unordered_map nodes never move, so references and pointers to these vectors stay
    // valid while more texts are added.
    std::unordered_map<std::string, std::pair<std::vector<int32_t>, bool>> slot_numbers_;  // numbers, truncated
    // Keyed by the address of a vector in slot_numbers_. Maps each number in that list to its
    // position in dev_.SlotList, or -1 where no slot could be appended.
    std::unordered_map<const std::vector<int32_t>*, std::vector<int>> slot_places_;  // of slot_numbers_' lists (check device)
    // One budget for every slot and subslot placement in this build, including numbers that are
    // later skipped.
    int placements_left_ = NetLimits::kMaxPlacements;
    // Named values are shared by every parameter that refers to the same value item.
    std::unordered_map<const TValueItem*, std::pair<QList<TDiscreteItem>, QStringList>> discrete_;
};

// Spends one placement from the shared budget. Once the budget is empty, every later call flags
// the device and returns false, so the calling loops stop.
bool Device_Builder::Take_Placement()
{
    if (placements_left_ <= 0) {
        dev_.Build_Flags |= Build_Placements_Truncated;
        return false;
    }
    --placements_left_;
    return true;
}

const std::vector<int32_t>& Device_Builder::Slot_Numbers(const std::string& list)
{
    // try_emplace parses each distinct text only once. The truncation flag is raised again on
    // every use, so a cached, cut-short list still marks a device built later by this builder.
    auto [it, fresh] = slot_numbers_.try_emplace(list);
    if (fresh) it->second.first = List_Numbers(list, NetLimits::kMaxSlotNumber, false, &it->second.second);
    if (it->second.second) dev_.Build_Flags |= Build_List_Truncated;
    return it->second.first;
}

// Unlike Slot_Numbers, the result is not cached. Subslot texts vary with the module and are read
// once per module.
std::vector<int32_t> Device_Builder::Numbers(const std::string& list, int32_t maxNumber, bool skipLastEntry)
{
    bool truncated = false;
    std::vector<int32_t> numbers = List_Numbers(list, maxNumber, skipLastEntry, &truncated);
    if (truncated) dev_.Build_Flags |= Build_List_Truncated;
    return numbers;
}

QString Device_Builder::Subslot_Name(const TSubslotList* names, int32_t number) const
{
    // Check builds leave names empty. A missing list or a negative number also gives an empty
    // name.
    if (!whole_ || !names || number < 0) return {};
    const TSubslotItem* item = names->Find(uint32_t(number));
    return item ? Text(item->FTextId) : QString();
}

QString Device_Builder::Access_Point_Subslot_Name(int32_t number) const
{
    // Returning early for check builds keeps ap_ untouched. ap_ is still null when
    // TDescription_Parts::Module builds a module on its own.
    if (!whole_ || number < 0) return {};
    const std::string id = ap_->Get_SubslotName(uint32_t(number));
    return id.empty() ? QString() : Text(id);
}

// Copies the record's index, length and constant data image, then adds one parameter per data
// reference, in the record's order.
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
        if (whole_) p.FAllowedValues = Qs(ref.FAllowedValues);
        p.FName = Text(ref.FTextId);
        p.FChangeable = ref.FChangeable;
        p.FVisible = ref.FVisible;
        if (whole_ && !ref.FValueItemTarget.empty() && values) {
            if (const TValueItem* item = values->Get_ValueItem(ref.FValueItemTarget)) {
                // Each value item's named values are read once per builder and then copied into
                // every parameter that targets it. Assignment content that GSDML_Int cannot read
                // becomes the value 0.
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

// Reads identity, API, input and output lengths and parameter groups. The name and info text
// appear only in full builds, and only when the item has ModuleInfo.
SubmoduleRef Device_Builder::Read_SubmoduleItem(const TSubmoduleItemBase& item)
{
    auto s = std::make_shared<TPROFINET_Submodule>();
    s->FID = Qs(item.FID);
    if (item.ModuleInfo) {
        s->FName = Shown_Text(item.ModuleInfo->FName);
        s->FInfo = Shown_Text(item.ModuleInfo->FInfoText);
    }
    s->FIdentNumber = item.FSubmoduleIdentNumber;
    s->FAPI = item.FAPI;
    s->FDataLenIn = int32_t(item.IOData.Get_Input());
    s->FDataLenOut = int32_t(item.IOData.Get_Output());
    if (item.RecordDataList) s->ParametersList = Param_Groups(*item.RecordDataList);
    return s;
}

// Builds the interface and port submodules of the access point. These carry no I/O lengths, and
// their API comes from the caller.
SubmoduleRef Device_Builder::Fixed_Submodule(const std::string& id, const std::string& textId, uint32_t identNumber,
                                             uint32_t api, bool parameterizationDisallowed,
                                             const TRecordDataList* records)
{
    auto s = std::make_shared<TPROFINET_Submodule>();
    s->FID = Qs(id);
    s->FName = Shown_Text(textId);
    s->FIdentNumber = identNumber;
    s->FAPI = api;
    s->FParameterizationDisallowed = parameterizationDisallowed;
    if (records) s->ParametersList = Param_Groups(*records);
    return s;
}

// Enforces kMaxSubslots per module and returns null once it is reached. Only the first subslot
// with a given number is recorded in mb.first.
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

// Reuses an existing subslot with this number, so a later reference adds to it instead of
// duplicating it. The name is given only to a new subslot.
TPROFINET_Subslot* Device_Builder::Place_Subslot(Module_Build& mb, int32_t number, const TSubslotList* names)
{
    const int pos = mb.Find(number);
    if (pos >= 0) return &mb.module.SubslotsList[pos];
    TPROFINET_Subslot subslot;
    subslot.FSubslotNum = number;
    subslot.FSubSlotName = Subslot_Name(names, number);
    return Append_Subslot(mb, std::move(subslot));
}

// Appends unconditionally, without looking for a subslot with the same number. The subslot takes a
// copy of the submodule's parameter groups, so edits to the subslot stay separate from the
// submodule.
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

// lastApi ends up holding the API of the last virtual submodule in the list. The access point's
// interface and port submodules are given that API.
void Device_Builder::Add_Virtual_Subslots(Module_Build& mb, const TVirtualSubmoduleList& list, uint32_t* lastApi)
{
    for (const TVirtualSubmoduleItem& item : list.VirtualSubmoduleItelList) {
        const SubmoduleRef s = Read_SubmoduleItem(item);
        if (lastApi) *lastApi = item.FAPI;
        // Each virtual submodule takes one subslot. Text that GSDML_Int cannot read places it in
        // subslot 1.
        Add_Fixed_Subslot(mb, Gsdml_Int_Or(item.FFixedInSubslots, 1), s);
    }
}

void Device_Builder::Create_Subslots(Module_Build& mb, const std::string& list, const TSubslotList* names)
{
    // Subslots created here are still empty. Import_Submodule later fills them with fixed or
    // allowed submodules.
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
        // The fixed submodule replaces whatever candidates the subslot had. It becomes the only
        // candidate and is also the selection.
        subslot->SubmodulesList = {s};
        subslot->Selected_SubModule = s;
        subslot->FFixedSubmodule = true;
        if (whole_) subslot->SubModNameList = QStringList{s->FName};
        // Also in a subslot that the layout made already: the fixed submodule brings its records,
        // or the device would be saved and compiled without them until its file is read back.
        subslot->ParametersList = s->ParametersList;
    }
}

void Device_Builder::Import_AllowinSubslot(Module_Build& mb, const SubmoduleRef& s, const std::string& list,
                                           const TSubslotList* names)
{
    // Adds the submodule as one more candidate, after those that earlier references put there.
    for (int32_t n : Numbers(list, NetLimits::kMaxSubslotNumber)) {
        if (!Take_Placement()) return;
        TPROFINET_Subslot* subslot = Place_Subslot(mb, n, names);
        if (!subslot) continue;
        subslot->SubmodulesList.push_back(s);
        if (whole_) subslot->SubModNameList.push_back(s->FName);
    }
}

// Only selects a submodule in subslots that already exist. Numbers without a subslot are skipped,
// but they still spend placements.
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
    // A check build looks submodules up in the shared parts, so a submodule is read once, when a
    // placement first names it, and is then reused by every later build from the same parts.
    const Text_Index& first = parts_ ? parts_->submodule_first : submodule_first_;
    const auto it = first.find(ref.FSubmoduleItemTarget);
    // A reference to an unknown submodule ID is ignored.
    if (it == first.end()) return;
    SubmoduleRef s;
    if (!parts_) {
        s = dev_.SubmoduleList[it->second];
    } else {
        SubmoduleRef& built = parts_->submodules[it->second];
        if (!built) built = Read_SubmoduleItem(*parts_->submodule_items[it->second]);
        s = built;
    }
    // A fixed placement takes precedence over an allowed one. Used-in subslots count only together
    // with allowed ones, and they run after them, so the subslots they select in already exist.
    if (!ref.FFixedInSubslots.empty()) {
        Import_FixedinSubslot(mb, s, ref.FFixedInSubslots, names);
    } else if (!ref.FAllowedInSubslots.empty()) {
        Import_AllowinSubslot(mb, s, ref.FAllowedInSubslots, names);
        if (!ref.FUsedInSubslots.empty()) Import_UsedinSubslot(mb, s, ref.FUsedInSubslots);
    }
}

// Virtual subslots come first, then the physical layout, then the referenced submodules. Fixed and
// used references rely on the layout's subslots being there already.
ModuleRef Device_Builder::Read_ModuleItem(const TModuleItem& item)
{
    Module_Build mb;
    mb.module.FID = Qs(item.FID);
    mb.module.FName = Shown_Text(item.ModuleInfo.FName);
    mb.module.FInfo = Shown_Text(item.ModuleInfo.FInfoText);
    mb.module.FModuleIdentNumber = item.FModuleIdentNumber;
    if (whole_) mb.module.FOrderNumber = Qs(item.ModuleInfo.FOrderNumber);
    // A module's virtual subslots are named by the access point's subslot list.
    if (item.VirtualSubmoduleList) Add_Virtual_Subslots(mb, *item.VirtualSubmoduleList, nullptr);
    if (!item.FPhysicalSubslots.empty()) Create_Subslots(mb, item.FPhysicalSubslots, item.SubslotList.get());
    if (item.UseableSubmodules)
        for (const TSubmoduleItemRef& ref : item.UseableSubmodules->SubmoduleItemRefList)
            Import_Submodule(mb, ref, item.SubslotList.get());
    return std::make_shared<const TPROFINET_Module>(std::move(mb.module));
}

// Numbers in 0..kMaxSlotNumber are looked up directly in slot_at_, and numbers past its current
// end give -1. Other numbers, such as an access point's own slot text read outside that range, use
// slot_first_.
int Device_Builder::Find_Slot(int32_t number) const
{
    if (number >= 0 && number <= NetLimits::kMaxSlotNumber) return size_t(number) < slot_at_.size() ? slot_at_[size_t(number)] : -1;
    const auto it = slot_first_.find(number);
    return it == slot_first_.end() ? -1 : it->second;
}

// Enforces kMaxSlots. Only the first slot with a given number is recorded for lookup. Growing
// slot_at_ fills the new gaps with -1.
TPROFINET_Slot* Device_Builder::Append_Slot(TPROFINET_Slot slot)
{
    if (dev_.SlotList.size() >= size_t(NetLimits::kMaxSlots)) {
        dev_.Build_Flags |= Build_Slots_Truncated;
        return nullptr;
    }
    if (slot.FSlotNum >= 0 && slot.FSlotNum <= NetLimits::kMaxSlotNumber) {
        if (size_t(slot.FSlotNum) >= slot_at_.size()) slot_at_.resize(size_t(slot.FSlotNum) + 1, -1);
        int& at = slot_at_[size_t(slot.FSlotNum)];
        if (at < 0) at = int(dev_.SlotList.size());
    } else {
        slot_first_.try_emplace(slot.FSlotNum, int(dev_.SlotList.size()));
    }
    dev_.SlotList.push_back(std::move(slot));
    return &dev_.SlotList.back();
}

// When made is given, it reports whether a new slot was appended. It is also true when the append
// failed and null came back.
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
    for (int32_t n : Slot_Numbers(list)) {
        if (!Take_Placement()) return;
        Place_Slot(n, nullptr);
    }
}

// Grows the bit table to one row of offers_->words words per slot in the list. New words start at
// zero. A slot appended later can make the table grow and move in memory, so callers fetch the row
// after placing their slots.
uint64_t* Device_Builder::Offer_Row(size_t pos)
{
    if (offers_->bits.size() < dev_.SlotList.size() * offers_->words) offers_->bits.resize(dev_.SlotList.size() * offers_->words);
    return offers_->bits.data() + pos * offers_->words;
}

// A fixed module overwrites the slot's candidates and selection. The module's subslots are copied
// in as the slot's subslots.
void Device_Builder::Import_Module_FixedinSlot(const ModuleRef& m, size_t index, const std::string& list)
{
    for (int32_t n : Slot_Numbers(list)) {
        if (!Take_Placement()) return;
        bool made = false;
        TPROFINET_Slot* slot = Place_Slot(n, &made);
        if (!slot) continue;
        if (offers_) {
            uint64_t* row = Offer_Row(size_t(slot - dev_.SlotList.data()));
            std::fill(row, row + offers_->words, 0);
            row[index / 64] |= uint64_t(1) << (index % 64);
            slot->ModulesList.clear();
        } else {
            slot->ModulesList = {m};
        }
        slot->Selected_Module = m;
        slot->FFixedModule = true;
        slot->SubSlotList = m->SubslotsList;
        if (made && whole_) slot->ModNameList = QStringList{m->Pick_Text()};  // a slot that exists keeps its list
    }
}

void Device_Builder::Import_Module_AllowinSlot(const ModuleRef& m, size_t index, const std::string& list)
{
    const std::vector<int32_t>& numbers = Slot_Numbers(list);
    if (offers_) {
        // A check device marks the offer in the slot's row: a description offers most modules in
        // most slots, so this runs for slots times modules. The placements are taken at once,
        // as many as one by one would take. Where a slot text is taken whole, the places of its
        // slots are looked up once: slots are only ever added, so they stay where they are.
        const size_t taken = std::min(numbers.size(), size_t(std::max(placements_left_, 0)));
        placements_left_ -= int(taken);
        if (taken < numbers.size()) dev_.Build_Flags |= Build_Placements_Truncated;
        std::vector<int> places;
        std::vector<int>* at = &places;
        bool known = false;
        if (taken == numbers.size()) {
            auto [it, fresh] = slot_places_.try_emplace(&numbers);
            at = &it->second;
            known = !fresh;
        }
        if (!known)
            for (size_t k = 0; k < taken; ++k) {
                const int pos = Find_Slot(numbers[k]);
                // When the number has no slot yet, Place_Slot appends one at the end, so the new
                // slot's position is size-1. When the append fails, -1 is stored and that number
                // gets no bit.
                at->push_back(pos >= 0 ? pos : Place_Slot(numbers[k], nullptr) ? int(dev_.SlotList.size()) - 1 : -1);
            }
        // Taken only after every slot is placed, so the table already covers every position stored
        // in *at.
        uint64_t* row = Offer_Row(0);
        const uint64_t bit = uint64_t(1) << (index % 64);
        for (const int pos : *at)
            if (pos >= 0) row[size_t(pos) * offers_->words + index / 64] |= bit;
        return;
    }
    // In a full build the module is appended as one more candidate in each listed slot, creating
    // slots that do not exist yet.
    for (int32_t n : numbers) {
        if (!Take_Placement()) return;
        TPROFINET_Slot* slot = Place_Slot(n, nullptr);
        if (!slot) continue;
        slot->ModulesList.push_back(m);
        if (whole_) slot->ModNameList.push_back(m->Pick_Text());
    }
}

// Only selects the module in slots that already exist and copies its subslots into them. Numbers
// without a slot spend a placement and are skipped.
void Device_Builder::Import_Module_UsedinSlot(const ModuleRef& m, const std::string& list)
{
    for (int32_t n : Slot_Numbers(list)) {
        if (!Take_Placement()) return;
        const int pos = Find_Slot(n);
        if (pos < 0) continue;
        TPROFINET_Slot& slot = dev_.SlotList[size_t(pos)];
        slot.Selected_Module = m;
        slot.SubSlotList = m->SubslotsList;
    }
}

// A reference to an unknown module ID is ignored. Fixed slots take precedence over allowed ones.
// Used slots count only together with allowed ones and are applied after them.
void Device_Builder::Import_Module(const TModulesItemRef& ref)
{
    const Text_Index& first = parts_ ? parts_->module_first : module_first_;
    const auto it = first.find(ref.FModuleItemTarget);
    if (it == first.end()) return;
    const size_t k = it->second;
    // A check device makes a stand-in only where a slot takes it as its module; its offers are bits.
    const auto module = [&]() -> ModuleRef { return parts_ ? parts_->Stand_In(k) : dev_.ModulesList[k]; };
    if (!ref.FFixedInSlots.empty()) {
        Import_Module_FixedinSlot(module(), k, ref.FFixedInSlots);
    } else if (!ref.FAllowedInSlots.empty()) {
        // With offers, an allowed module passes an empty ModuleRef, because only its bit is
        // recorded.
        Import_Module_AllowinSlot(offers_ ? ModuleRef() : module(), k, ref.FAllowedInSlots);
        if (!ref.FUsedInSlots.empty()) Import_Module_UsedinSlot(module(), ref.FUsedInSlots);
    }
}

// An empty text gives the fallback quietly. Text with no number gives the fallback and sets a
// flag. Longer lists are cut to kMaxTimingValues entries.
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
    bool idMissing = false;
    // Looks the access point up by ID first, then by name and category. When an ID is given but
    // not found, the build goes on with whatever the name lookup finds, and the device is flagged.
    ap_ = Find_Access_Point(gsdml_, dev_.FDeviceAccessPointID.toStdString(), dev_.FDeviceNameID.toStdString(),
                            dev_.FDeviceName.toStdString(), dev_.FDeviceCategoryRef.toStdString(), &idMissing);
    if (idMissing) dev_.Build_Flags |= Build_Access_Point_Replaced;
    if (!ap_) {
        dev_.Build_Flags |= Build_No_Access_Point;
        return;
    }
    // From here on the device names the access point it was built from, whatever found it.
    dev_.FDeviceAccessPointID = Qs(ap_->FID);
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

    // Submodules are indexed before modules are read, because Read_ModuleItem resolves its
    // submodule references through submodule_first_. ap_ is already set at this point, so module
    // virtual subslots can take their names from the access point.
    if (process.SubmoduleList && !parts_) {
        for (const TSubmoduleListItem& item : process.SubmoduleList->SubmoduleList) {
            const TSubmoduleItem* s = item.As<TSubmoduleItem>();
            if (!s) continue;  // port submodules are placed with their access point only
            // For a duplicate ID, the first item stays the one that references resolve to, but
            // every item is still read into the list.
            submodule_first_.try_emplace(s->FID, dev_.SubmoduleList.size());
            dev_.SubmoduleList.push_back(Read_SubmoduleItem(*s));
        }
    }
    if (process.ModuleList && !parts_) {
        for (const TModuleItem& item : process.ModuleList->ModuleItemList) {
            module_first_.try_emplace(item.FID, dev_.ModulesList.size());
            dev_.ModulesList.push_back(Read_ModuleItem(item));
        }
    }

    dev_.FMinDevInterval = ap_->FMinDeviceInterval;
    // The access point's slot number. Text that GSDML_Int cannot read gives slot 0.
    dev_.FFixedInSlots = Gsdml_Int_Or(ap_->FFixedInSlots, 0);

    // The access point's own slot and module.
    Module_Build apm;
    apm.module.FID = Qs(ap_->FID);
    apm.module.FName = Shown_Text(ap_->ModuleInfo.FName);
    apm.module.FInfo = Shown_Text(ap_->ModuleInfo.FInfoText);
    if (whole_) apm.module.FOrderNumber = Qs(ap_->ModuleInfo.FOrderNumber);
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
    // Appended before any other slot, so the access point's slot holds position 0 and is the first
    // one found for its number. Later slot texts that name this number reuse it instead of adding
    // a second slot.
    Append_Slot(std::move(apSlot));

    Create_Slots(ap_->FPhysicalSlots);
    if (ap_->UseableModules)
        for (const TModulesItemRef& ref : ap_->UseableModules->ModuleItemRefList) Import_Module(ref);

    dev_.Values_SendClock = Timing_Values(sendClockText, 32);
    dev_.Values_ReductionRadio = Timing_Values(ratioText, 2);
    // One update time per pair of send clock and ratio, with the clock varying slowest. Example:
    // clocks {32,64} and ratios {1,2} give the products 32, 64, 64, 128 in that order.
    for (int32_t clock : dev_.Values_SendClock)
        for (int32_t ratio : dev_.Values_ReductionRadio)
            dev_.UpdateTimeVal.push_back(Update_Time_Text(int64_t(clock) * int64_t(ratio)));
    Choose_First_Update_Time();
}

void Device_Builder::Choose_First_Update_Time()
{
    // The stored cycle is the one shown: the first offered entry the device supports, so a new
    // device never carries a cycle below its minimum interval or one the description does not offer.
    for (int i = 0; i < int(dev_.UpdateTimeVal.size()); ++i)
        if (dev_.CheckUpdateTime(i)) {
            dev_.FUpdateTime = i;
            return;
        }
    // None reaches the minimum: the first entry is still what is shown and stored, and the
    // editor refuses it as soon as the user picks it.
    dev_.Build_Flags |= Build_Timing_Unsupported;
    // Index 0 always exists here, because Timing_Values never returns an empty list, so there is
    // at least one product.
    dev_.FUpdateTime = 0;
    if (!dev_.Values_SendClock.empty() && !dev_.Values_ReductionRadio.empty()) {
        dev_.FSendClock = dev_.Values_SendClock.front();
        dev_.FReductionRadio = dev_.Values_ReductionRadio.front();
    }
}

}  // namespace

// idMissing is set only when an access point ID was given and not found. An empty ID goes straight
// to the name and category lookup. Returns null when the description has no access point list.
const TDeviceAccessPointItem* Find_Access_Point(const TGSDML& gsdml, std::string_view accessPointId,
                                                std::string_view nameId, std::string_view name,
                                                std::string_view categoryRef, bool* idMissing)
{
    if (idMissing) *idMissing = false;
    const TDeviceAccessPointList* list = gsdml.ProfileBody.ApplicationProcess.DeviceAccessPointList.get();
    if (!list) return nullptr;
    if (!accessPointId.empty()) {
        const int pos = list->Get_Index_DevAccPointItem(accessPointId);
        // Get_Index_DevAccPointItem may return a position outside the list; that position is
        // treated as not found.
        if (pos >= 0 && size_t(pos) < list->DevAccPointItemList.size()) return &list->DevAccPointItemList[size_t(pos)];
        if (idMissing) *idMissing = true;
    }
    return gsdml.Find_DeviceAccessPoint(nameId, name, categoryRef);
}

// Repeats the lookup from the device's stored identifiers without reporting whether the ID was
// missing. Returns null when no description is attached.
const TDeviceAccessPointItem* TPROFINET_Device::Access_Point() const
{
    if (!FGSDML) return nullptr;
    return Find_Access_Point(*FGSDML, FDeviceAccessPointID.toStdString(), FDeviceNameID.toStdString(),
                             FDeviceName.toStdString(), FDeviceCategoryRef.toStdString());
}

// Clears everything a previous build produced and restores the default timing lists {32} and {2},
// so every rebuild starts from the same state.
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

// Attaching a null description clears FGSDML and leaves the station name as it was. Otherwise the
// station name is proposed from the matching access point's DNS-compatible name.
void Set_Device_GSDML(TPROFINET_Device& device, std::shared_ptr<const TGSDML> gsdml)
{
    device.FGSDML = std::move(gsdml);
    if (!device.FGSDML) return;
    const TDeviceAccessPointList* list = device.FGSDML->ProfileBody.ApplicationProcess.DeviceAccessPointList.get();
    if (!list) return;
    // The chosen access point's own name: two access points that share a name text must not
    // both get the last one's.
    if (!device.FDeviceAccessPointID.isEmpty()) {
        // When the device's ID names an access point, that access point's name is used and the
        // name search below is skipped.
        const int pos = list->Get_Index_DevAccPointItem(device.FDeviceAccessPointID.toStdString());
        if (pos >= 0 && size_t(pos) < list->DevAccPointItemList.size()) {
            device.FNameOfStation = Proposed_Name_Of_Station(Qs(list->DevAccPointItemList[size_t(pos)].FDNS_CompatibleName));
            return;
        }
    }
    // Without it, every access point is visited: the last one whose name matches decides.
    for (const TDeviceAccessPointItem& ap : list->DevAccPointItemList)
        if (device.FGSDML->Text(ap.ModuleInfo.FName) == device.FDeviceName)
            device.FNameOfStation = Proposed_Name_Of_Station(Qs(ap.FDNS_CompatibleName));
}

TDescription_Parts::TDescription_Parts(std::shared_ptr<const TGSDML> description) : gsdml(std::move(description))
{
    const TApplicationProcess& process = gsdml->ProfileBody.ApplicationProcess;
    if (process.SubmoduleList)
        for (const TSubmoduleListItem& item : process.SubmoduleList->SubmoduleList)
            if (const TSubmoduleItem* s = item.As<TSubmoduleItem>()) {
                submodule_first.try_emplace(s->FID, submodule_items.size());
                submodule_items.push_back(s);
            }
    submodules.resize(submodule_items.size());
    if (process.ModuleList)
        for (const TModuleItem& item : process.ModuleList->ModuleItemList) {
            module_first.try_emplace(item.FID, module_items.size());
            module_items.push_back(&item);
        }
    stand_ins.resize(module_items.size());
    modules.resize(module_items.size());
}

// Makes a shell that holds only the module's ID and ident number. Its address is recorded in
// stand_for, so Module can later swap it for the fully built module. The returned reference points
// into stand_ins.
const ModuleRef& TDescription_Parts::Stand_In(size_t index)
{
    ModuleRef& standIn = stand_ins[index];
    if (!standIn) {
        auto made = std::make_shared<TPROFINET_Module>();
        made->FID = Qs(module_items[index]->FID);
        made->FModuleIdentNumber = module_items[index]->FModuleIdentNumber;
        stand_for.emplace(made.get(), index);
        standIn = std::move(made);
    }
    return standIn;
}

TDescription_Parts::~TDescription_Parts() = default;

ModuleRef TDescription_Parts::Module(const ModuleRef& candidate)
{
    const auto it = stand_for.find(candidate.get());
    if (it == stand_for.end()) return candidate;
    ModuleRef& built = modules[it->second];
    if (!built) {
        TPROFINET_Device scratch;  // takes what the module's build bounds; nothing reads it
        // This builder has parts but no offers, and it gets its own placement budget for this one
        // module. Submodules are shared through this object's cache.
        built = Device_Builder(scratch, *gsdml, this).Build_Module(*module_items[it->second]);
    }
    return built;
}

namespace {
// A device that names its description's entry, before anything is built from it.
TPROFINET_Device Named_Device(const QString& nameId, const QString& name, const QString& categoryRef,
                              const QString& accessPointId)
{
    // No description is attached and nothing is built. The caller decides whether to run a full
    // build or a check build.
    TPROFINET_Device device;
    device.FDeviceNameID = nameId;
    device.FDeviceName = name;
    device.FDeviceCategoryRef = categoryRef;
    device.FDeviceAccessPointID = accessPointId;
    return device;
}
}  // namespace

TPROFINET_Device Build_Check_Device(TDescription_Parts& parts, const QString& nameId, const QString& name,
                                    const QString& categoryRef, const QString& accessPointId, TSlot_Offers& offers)
{
    // FGSDML and the default timing lists are set by hand rather than through ReadInfoFromGSDML.
    // The station name is not proposed, and the builder fills the offers table that the caller
    // passes in.
    TPROFINET_Device device = Named_Device(nameId, name, categoryRef, accessPointId);
    device.FGSDML = parts.gsdml;
    device.Values_SendClock = {32};
    device.Values_ReductionRadio = {2};
    Device_Builder(device, *parts.gsdml, &parts, &offers).Run();
    return device;
}

TPROFINET_Device Build_Device(std::shared_ptr<const TGSDML> gsdml, const QString& nameId, const QString& name,
                              const QString& categoryRef, const QString& accessPointId)
{
    // A full build: the description is attached first, which also proposes the station name, and
    // then ReadInfoFromGSDML resets the device and runs the builder.
    TPROFINET_Device device = Named_Device(nameId, name, categoryRef, accessPointId);
    Set_Device_GSDML(device, std::move(gsdml));
    device.ReadInfoFromGSDML();
    return device;
}
