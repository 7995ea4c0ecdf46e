/*
 * Name and value lookups on parameters, candidate lookups on slots and subslots, and the timing
 * checks of a device. All timing is whole units of 31.25 us, so 32 units make 1 ms. Update times
 * sit in a flattened grid of send clock times reduction ratio: entry i uses send clock i / ratios
 * and ratio i % ratios. CheckUpdateTime stores the chosen pair only when the entry passes. Answer
 * times are derived from the update time that FUpdateTime names.
 */
#include "profinet/PROFINET_Network.h"

#include <algorithm>

// The device builder (ReadInfoFromGSDML and its helpers) lives in PROFINET_Device_Builder.cpp.

// ------------------------------------------------------------------------------------------
// Lookups

QString TParam::GetDiscreteByValue(int32_t value) const
{
    for (const TDiscreteItem& item : DiscreteList)
        if (item.FValue == value) return item.FText;
    // No item with that value gives an empty text; where two items share a value, the first one
    // wins.
    return {};
}

int32_t TParam::GetValueByDiscrete(const QString& text) const
{
    for (const TDiscreteItem& item : DiscreteList)
        if (item.FText == text) return item.FValue;
    // Texts are compared exactly, case included; the first matching item wins.
    return -1;
}

void TParam::Clear_DiscreteList()
{
    DiscreteList.clear();
    DiscreteSL.clear();
}

int TPROFINET_Subslot::GetIndexSubmodule(const QString& name) const
{
    // Null candidates are skipped; where two candidates share a name, the lower index is returned.
    for (size_t i = 0; i < SubmodulesList.size(); ++i)
        if (SubmodulesList[i] && SubmodulesList[i]->FName == name) return int(i);
    return -1;
}

int TPROFINET_Subslot::Selected_Index() const
{
    if (!Selected_SubModule) return -1;
    // The chosen submodule is found by pointer identity, so an equal submodule held by another
    // pointer gives -1.
    const auto it = std::find(SubmodulesList.begin(), SubmodulesList.end(), Selected_SubModule);
    return it == SubmodulesList.end() ? -1 : int(it - SubmodulesList.begin());
}

QString TPROFINET_Module::Pick_Text() const
{
    if (FOrderNumber.isEmpty()) return FName;
    // Example: name "IO 8" and order number "X1" give "IO 8 (X1)".
    return FName + QStringLiteral(" (") + FOrderNumber + QStringLiteral(")");
}

int TPROFINET_Slot::GetIndexModule(const QString& pickText) const
{
    // Compares the whole pick text, so two modules of the same name but different order numbers
    // are told apart.
    for (size_t i = 0; i < ModulesList.size(); ++i)
        if (ModulesList[i] && ModulesList[i]->Pick_Text() == pickText) return int(i);
    return -1;
}

int TPROFINET_Slot::Selected_Index() const
{
    if (!Selected_Module) return -1;
    // Found by pointer identity, as for subslots.
    const auto it = std::find(ModulesList.begin(), ModulesList.end(), Selected_Module);
    return it == ModulesList.end() ? -1 : int(it - ModulesList.begin());
}

// ------------------------------------------------------------------------------------------
// Timing: everything in whole units of 31.25 us, so that no comparison depends on rounding.

QString Update_Time_Text(int64_t units)
{
    // Units over 32 give milliseconds; for example, 8 units give "0.25" and 64 give "2".
    return QString::number(double(units) / 32.0, 'g', 12);
}

int64_t TPROFINET_Device::Update_Time_Units(int i) const
{
    const size_t ratios = Values_ReductionRadio.size();
    // Entries are capped at the shorter of the text list and the clock grid, so every accepted
    // index has both a text and a pair. Example: clocks {32,64} and ratios {1,2,4} make 6 entries;
    // i=4 takes clock 64 and ratio 2, giving 128 units (4 ms).
    const size_t entries = std::min(size_t(UpdateTimeVal.size()), Values_SendClock.size() * ratios);
    // Also guards the division and modulo by a ratio count of zero.
    if (i < 0 || ratios == 0 || size_t(i) >= entries) return -1;
    return int64_t(Values_SendClock[size_t(i) / ratios]) * int64_t(Values_ReductionRadio[size_t(i) % ratios]);
}

bool TPROFINET_Device::CheckUpdateTime(int i)
{
    const int64_t units = Update_Time_Units(i);
    // An entry below the device's minimum interval is refused, and FSendClock and FReductionRadio
    // are then left unchanged.
    if (units < 0 || units < int64_t(FMinDevInterval)) return false;
    const size_t ratios = Values_ReductionRadio.size();
    FSendClock = Values_SendClock[size_t(i) / ratios];
    FReductionRadio = Values_ReductionRadio[size_t(i) % ratios];
    return true;
}

int64_t TPROFINET_Device::Answer_Time_Units(int f) const
{
    // Indexes 0..252 stand for factors 3..255.
    if (f < 0 || f > NetLimits::kMaxAnswerFactor - NetLimits::kMinAnswerFactor) return -1;
    int64_t update = Update_Time_Units(FUpdateTime);
    // A stored index that the rebuilt device no longer offers: the timing the device really uses.
    if (update < 0) update = int64_t(FSendClock) * int64_t(FReductionRadio);
    if (update < 0) return -1;
    // Example: an update time of 64 units and f=0 give factor 3, so 192 units, or 6 ms.
    return update * (f + NetLimits::kMinAnswerFactor);
}

bool TPROFINET_Device::CheckAnswerTime(int f, double& answerMs) const
{
    const int64_t units = Answer_Time_Units(f);
    // An invalid factor index reports 0 ms.
    answerMs = units < 0 ? 0.0 : double(units) / 32.0;
    // The limit is 61440 units; an invalid index is refused as well.
    return units >= 0 && units <= NetLimits::kMaxAnswerTimeUnits;
}
