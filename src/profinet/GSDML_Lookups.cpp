// Lookups and derived values of a decoded GSDML tree.

#include "platform/Trim.h"
#include "profinet/GSDML_Values.h"
#include "profinet/PROFINET_GSDML_Decode.h"

#include <functional>

namespace {
// Position of the first item whose key equals key: through the index built while decoding, or by
// a search when the list was filled by hand.
template <class Items, class KeyOf>
int Find_Position(const TTextIndex& index, const Items& items, std::string_view key, KeyOf keyOf)
{
    // A built index and the linear search give the same answer: the first item whose key equals
    // key, or -1 when there is none.
    if (index.Built()) return index.Find(key);
    for (size_t i = 0; i < items.size(); ++i)
        if (keyOf(items[i]) == key) return int(i);
    return -1;
}

template <class Items>
auto At(const Items& items, int pos) -> decltype(&items[0])
{
    // Maps the -1 from Find_Position to nullptr, so each lookup below returns a pointer that
    // callers test for null.
    return pos < 0 ? nullptr : &items[size_t(pos)];
}
}  // namespace

// ----- the index of a list by a text key -------------------------------------------------------

void TTextIndex::Build_Slots()
{
    // At most half full: a search meets few taken slots before its own or an empty one.
    built_ = true;
    // Clearing first means that a rebuild over an empty key list leaves no slots, so Find returns
    // -1 at once instead of reading a table from earlier keys.
    slots_.clear();
    if (keys_.empty()) return;
    // The table size is the smallest power of two that is at least 8 and at least twice the number
    // of keys. For example, 5 keys need 10, so the size goes from 8 to 16. A power of two lets the
    // mask stand in for a modulo.
    size_t size = 8;
    while (size < 2 * keys_.size()) size *= 2;
    // A slot holds an item's position plus one, so 0 can mark an empty slot, even for the item at
    // position 0.
    slots_.assign(size, 0);
    const size_t mask = size - 1;
    const std::hash<std::string_view> hash;
    for (size_t i = 0; i < keys_.size(); ++i) {
        // Linear probing wraps through the mask. Because the table is at most half full, every
        // probe reaches a free slot.
        for (size_t s = hash(keys_[i]) & mask;; s = (s + 1) & mask) {
            if (slots_[s] == 0) {
                slots_[s] = uint32_t(i + 1);
                break;
            }
            // A later duplicate takes no slot. Find then returns the first item of that key, as
            // the linear search in Find_Position does.
            if (keys_[slots_[s] - 1] == keys_[i]) break;  // an earlier item of that key wins
        }
    }
}

int TTextIndex::Find(std::string_view key) const
{
    // The slots are empty when no keys were given or the index was never built, so any key is
    // missing.
    if (slots_.empty()) return -1;
    const size_t mask = slots_.size() - 1;
    // The probe uses the same hash and order as Build_Slots and stops at the first empty slot.
    // That slot always exists, because at least half the slots stay empty.
    for (size_t s = std::hash<std::string_view>()(key) & mask; slots_[s] != 0; s = (s + 1) & mask)
        if (keys_[slots_[s] - 1] == key) return int(slots_[s] - 1);
    return -1;
}

// ----- classes that own items of classes declared after them ------------------------------------

TSystemDefinedChannelDiagItem::TSystemDefinedChannelDiagItem() = default;
// These are defaulted here, where the item types declared after these classes are complete, and
// not where the classes are declared.
TSystemDefinedChannelDiagItem::~TSystemDefinedChannelDiagItem() = default;
TSystemDefinedChannelDiagItem::TSystemDefinedChannelDiagItem(TSystemDefinedChannelDiagItem&&) noexcept = default;
TSystemDefinedChannelDiagItem& TSystemDefinedChannelDiagItem::operator=(TSystemDefinedChannelDiagItem&&) noexcept = default;

TSystemDefinedChannelProcessAlarmItem::TSystemDefinedChannelProcessAlarmItem() = default;
TSystemDefinedChannelProcessAlarmItem::~TSystemDefinedChannelProcessAlarmItem() = default;
TSystemDefinedChannelProcessAlarmItem::TSystemDefinedChannelProcessAlarmItem(
    TSystemDefinedChannelProcessAlarmItem&&) noexcept = default;
TSystemDefinedChannelProcessAlarmItem& TSystemDefinedChannelProcessAlarmItem::operator=(
    TSystemDefinedChannelProcessAlarmItem&&) noexcept = default;

// ----- lists by ID ------------------------------------------------------------------------------

const TTextItem* TPrimaryLanguage::Find(std::string_view TextId) const
{
    // Finds the first text item with that FTextId, or nullptr. Text_View builds on this to turn
    // text IDs into their texts.
    return At(TextList, Find_Position(TextIndex, TextList, TextId, [](const TTextItem& t) { return std::string_view(t.FTextId); }));
}

const TValueItem* TValueList::Get_ValueItem(std::string_view ID) const
{
    return At(ValueItemList, Find_Position(IdIndex, ValueItemList, ID, [](const TValueItem& t) { return std::string_view(t.FID); }));
}

const TCategoryItem* TCategoryList::Get_CategoryItem(std::string_view ID) const
{
    return At(CategoryList, Find_Position(IdIndex, CategoryList, ID, [](const TCategoryItem& t) { return std::string_view(t.FID); }));
}

const TModuleItem* TModuleList::Get_ModuleItem(std::string_view ID) const
{
    return At(ModuleItemList, Find_Position(IdIndex, ModuleItemList, ID, [](const TModuleItem& t) { return std::string_view(t.FID); }));
}

const TSubmoduleListItem* TSubmoduleList::Get_SubmoduleItem(std::string_view ID) const
{
    // The key here comes from Submodule_ID of the item, not from a field read directly.
    return At(SubmoduleList, Find_Position(IdIndex, SubmoduleList, ID, [](const TSubmoduleListItem& t) {
                  return std::string_view(Submodule_ID(t));
              }));
}

const TSubslotItem* TSubslotList::Find(uint32_t SubslotNumber) const
{
    // Without the number index, the scan returns the first subslot with that number.
    if (!NumberIndexBuilt) {
        for (const TSubslotItem& s : SubslotItemList)
            if (s.FSubslotNumber == SubslotNumber) return &s;
        return nullptr;
    }
    // The index is keyed by 16-bit numbers. Without this check, a number such as 0x10001 would be
    // cut to 1 and would find subslot 1.
    if (SubslotNumber > 0xFFFF) return nullptr;
    const auto it = NumberIndex.find(uint16_t(SubslotNumber));
    return it == NumberIndex.end() ? nullptr : &SubslotItemList[it->second];
}

std::string TDeviceAccessPointItem::Get_SubslotName(uint32_t SubslotNumber) const
{
    // Gives the subslot's FTextId, not its resolved text. It is empty when there is no subslot
    // list or no subslot of that number.
    if (!SubslotList) return {};
    const TSubslotItem* s = SubslotList->Find(SubslotNumber);
    return s ? s->FTextId : std::string();
}

// ----- access points ----------------------------------------------------------------------------

void TDeviceAccessPointList::Build_Index(const TGSDML& GSDML)
{
    // Several access points can share a name and differ only by category. Each name therefore
    // keeps all its positions, in list order, so Find can filter them by category.
    by_name_text_.clear();
    by_name_id_.clear();
    for (size_t i = 0; i < DevAccPointItemList.size(); ++i) {
        const TDeviceAccessPointItem& d = DevAccPointItemList[i];
        by_name_text_[GSDML.Text_View(d.ModuleInfo.FName)].push_back(uint32_t(i));
        by_name_id_[d.ModuleInfo.FName].push_back(uint32_t(i));
    }
    by_id_.Build(DevAccPointItemList, [](const TDeviceAccessPointItem& d) -> const std::string& { return d.FID; });
    // This records whose texts the name-by-text index was built from. Find trusts the index only
    // when it is asked with the same description.
    index_owner_ = &GSDML;
}

const TDeviceAccessPointItem* TDeviceAccessPointList::Find(bool byId, std::string_view name,
                                                           std::string_view CategoryRef, const TGSDML& GSDML) const
{
    // An empty CategoryRef matches any category. The category is compared by its resolved text,
    // even when the name is compared by its ID.
    const auto matches = [&](const TDeviceAccessPointItem& d) {
        const std::string_view own = byId ? std::string_view(d.ModuleInfo.FName) : GSDML.Text_View(d.ModuleInfo.FName);
        return own == name && (CategoryRef.empty() || GSDML.Text_View(d.ModuleInfo.FCategoryRef) == CategoryRef);
    };
    if (index_owner_ != &GSDML) {
        // Not indexed for these texts (a list filled by hand, or another description's texts).
        for (const TDeviceAccessPointItem& d : DevAccPointItemList)
            if (matches(d)) return &d;
        return nullptr;
    }
    // The candidates come in list order and face the same test as the scan above. Both paths
    // therefore return the first matching access point in the list.
    const auto& index = byId ? by_name_id_ : by_name_text_;
    const auto it = index.find(name);
    if (it == index.end()) return nullptr;
    for (const uint32_t pos : it->second)
        if (matches(DevAccPointItemList[pos])) return &DevAccPointItemList[pos];
    return nullptr;
}

const TDeviceAccessPointItem* TDeviceAccessPointList::Get_DeviceAccessPointItem(std::string_view Name,
                                                                                std::string_view CategoryRef,
                                                                                const TGSDML& GSDML) const
{
    return Find(false, Name, CategoryRef, GSDML);
}

const TDeviceAccessPointItem* TDeviceAccessPointList::Get_DeviceAccessPointItemByID(std::string_view NameId,
                                                                                    std::string_view CategoryRef,
                                                                                    const TGSDML& GSDML) const
{
    return Find(true, NameId, CategoryRef, GSDML);
}

int TDeviceAccessPointList::Get_Index_DevAccPointItem(std::string_view ID) const
{
    // Gives the list position of the first access point with that ID, or -1 when there is none.
    return Find_Position(by_id_, DevAccPointItemList, ID,
                         [](const TDeviceAccessPointItem& d) { return std::string_view(d.FID); });
}

// ----- the root's lookups ------------------------------------------------------------------------

std::string_view TGSDML::Text_View(std::string_view TextId) const
{
    const TExternalTextList* texts = ProfileBody.ApplicationProcess.ExternalTextList.get();
    // Without an external text list, every ID stands for itself as text.
    if (!texts) return TextId;
    const TTextItem* t = texts->PrimaryLanguage.Find(TextId);
    // An ID with no text item is returned as its own text. The view points either into the text
    // list's FValue or into the caller's TextId, so it must not outlive either.
    return t ? std::string_view(t->FValue) : TextId;
}

std::string TGSDML::GetString_ExternalTextList(std::string_view TextId) const
{
    return std::string(Text_View(TextId));
}

QString TGSDML::Text(std::string_view TextId) const
{
    const std::string_view t = Text_View(TextId);
    // The text is decoded as UTF-8 into a QString.
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

const TDeviceAccessPointItem* TGSDML::Find_DeviceAccessPoint(std::string_view NameId, std::string_view Name,
                                                             std::string_view CategoryRef) const
{
    const TDeviceAccessPointList* daps = ProfileBody.ApplicationProcess.DeviceAccessPointList.get();
    if (!daps) return nullptr;
    // A non-empty NameId wins, and Name is then ignored. Only an empty NameId leads to a search by
    // the access point's resolved name text.
    return NameId.empty() ? daps->Get_DeviceAccessPointItem(Name, CategoryRef, *this)
                          : daps->Get_DeviceAccessPointItemByID(NameId, CategoryRef, *this);
}

const TModuleItem* TGSDML::Get_ModuleItem(std::string_view ID) const
{
    // Each root lookup returns nullptr when the description has no such list.
    const auto* list = ProfileBody.ApplicationProcess.ModuleList.get();
    return list ? list->Get_ModuleItem(ID) : nullptr;
}

const TSubmoduleListItem* TGSDML::Get_SubmoduleItem(std::string_view ID) const
{
    const auto* list = ProfileBody.ApplicationProcess.SubmoduleList.get();
    return list ? list->Get_SubmoduleItem(ID) : nullptr;
}

const TValueItem* TGSDML::Get_ValueItem(std::string_view ID) const
{
    const auto* list = ProfileBody.ApplicationProcess.ValueList.get();
    return list ? list->Get_ValueItem(ID) : nullptr;
}

const TCategoryItem* TGSDML::Get_CategoryItem(std::string_view ID) const
{
    const auto* list = ProfileBody.ApplicationProcess.CategoryList.get();
    return list ? list->Get_CategoryItem(ID) : nullptr;
}

// ----- value lists ---------------------------------------------------------------------------

std::vector<int32_t> Values_From_List(std::string_view Text)
{
    std::vector<int32_t> values;
    std::string_view rest = Text;
    while (!rest.empty()) {
        std::string_view token;
        // Tokens are split at single spaces, and the rest is trimmed, so runs of blanks give no
        // empty tokens. For example, "1  2" gives {1, 2}. A token that yields no value, or a
        // negative one, is dropped.
        const size_t blank = rest.find(' ');
        if (blank == std::string_view::npos) {
            token = Trim_Blanks(rest);
            rest = {};
        } else {
            token = Trim_Blanks(rest.substr(0, blank));
            rest = Trim_Blanks(rest.substr(blank + 1));
        }
        const int32_t v = GSDML_Int(token).value_or(-1);
        if (v >= 0) values.push_back(v);
    }
    return values;
}

bool TGSDML::GetValuesFromValueList(std::string_view Text)
{
    // This replaces the earlier values and always reports success, even when no token gave a
    // value.
    ArrValueList = Values_From_List(Text);
    return true;
}

// ----- IO data lengths ---------------------------------------------------------------------------

uint32_t TDataItem::GetLenData() const
{
    // A non-zero FLength wins over the type name. An unknown type name gives 0, which Sum_Lengths
    // adds as nothing.
    if (FLength != 0) return FLength;
    struct Entry {
        std::string_view name;
        uint8_t bytes;
    };
    static constexpr Entry kTypes[] = {
        {"Integer8", 1}, {"Unsigned8", 1}, {"Boolean", 1}, {"Unsigned8_S", 1},
        {"Integer16", 2}, {"Unsigned16", 2}, {"Unsigned8+Unsigned8", 2}, {"Unsigned16_S", 2}, {"Integer16_S", 2},
        {"N2", 2}, {"V2", 2}, {"L2", 2}, {"R2", 2}, {"T2", 2}, {"D2", 2}, {"E2", 2}, {"X2", 2}, {"Unipolar2.16", 2},
        {"OctetString2+Unsigned8", 3},
        {"Integer32", 4}, {"Unsigned32", 4}, {"Float32", 4}, {"TimeOfDay without date indication", 4},
        {"TimeDifference without date indication", 4}, {"F_MessageTrailer4Byte", 4}, {"N4", 4}, {"T4", 4},
        {"C4", 4}, {"X4", 4},
        {"Float32+Status8", 5}, {"Float32+Unsigned8", 5}, {"F_MessageTrailer5Byte", 5},
        {"TimeOfDay with date indication", 6}, {"TimeDifference with date indication", 6}, {"TimeStamp", 6},
        {"TimeStampDifference", 6},
        {"Date", 7},
        {"Integer64", 8}, {"Unsigned64", 8}, {"Float64", 8}, {"NetworkTime", 8}, {"NetworkTimeDifference", 8},
        {"TimeStampDifferenceShort", 8},
    };
    // Ties the size of the table to a fixed count, so adding or removing a row without updating
    // the count stops the build.
    static_assert(std::size(kTypes) == 43);
    for (const Entry& e : kTypes)
        if (e.name == FDataType) return e.bytes;
    return 0;
}

namespace {
uint32_t Sum_Lengths(const TInputOutput* part)
{
    if (!part) return 0;
    uint32_t sum = 0;
    // An absent Input or Output part sums to 0.
    for (const TDataItem& d : part->DataItemList) sum += d.GetLenData();
    return sum;
}
}  // namespace

uint32_t TIOData::Get_Input() const { return Sum_Lengths(Input.get()); }
uint32_t TIOData::Get_Output() const { return Sum_Lengths(Output.get()); }

// ----- record images -----------------------------------------------------------------------------

bool TParameterRecordDataItem::GetConstData(std::string& Data) const
{
    Data.clear();
    // The length is checked before the image is allocated. A negative length, or one above
    // kMaxRecordImageLength, returns false with Data left empty.
    if (FLen < 0 || FLen > kMaxRecordImageLength) return false;
    // Bytes that no constant sets stay 0.
    std::vector<uint8_t> image(size_t(FLen), 0);
    for (const TRecordDataConst& c : RecordDataConstList) {
        // Each constant lays its values out from its own byte offset. Where constants overlap, a
        // later one overwrites an earlier one.
        int64_t position = 0;
        std::string_view rest = c.FData;
        do {
            std::string_view token;
            const size_t comma = rest.find(',');
            if (comma == std::string_view::npos) {
                token = Trim_Blanks(rest);
                rest = {};
            } else {
                token = Trim_Blanks(rest.substr(0, comma));
                rest = Trim_Blanks(rest.substr(comma + 1));
            }
            const int32_t v = GSDML_Int(token).value_or(-1);
            const int64_t at = int64_t(c.FByteOffset) + position;
            // Values outside the record (also before it, for a negative offset) are dropped.
            if (v >= 0 && v <= 255 && at < FLen) {
                if (at >= 0) image[size_t(at)] = uint8_t(v);
                ++position;
            }
        } while (!rest.empty());
    }
    // The image is written as comma-separated "0x" bytes in upper-case hex. For example, FLen 2
    // with offset 1 and data "255" gives "0x00,0xFF".
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Five characters per byte is enough: four for "0xHH" and one for the comma that precedes each
    // byte but the first.
    Data.reserve(image.size() * 5);
    for (size_t i = 0; i < image.size(); ++i) {
        if (i) Data += ',';
        Data += "0x";
        Data += kHex[image[i] >> 4];
        Data += kHex[image[i] & 15];
    }
    return true;
}
