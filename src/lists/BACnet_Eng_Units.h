#pragma once
#include <QString>
#include <vector>

// BACnet engineering units (codes 0..236 of BACnetEngineeringUnits), their names and the
// categories the picker offers them in. Names are fixed English texts.
inline constexpr int kEng_Unit_Count = 237;

// `Desc_Unit`: the unit's name; "unknown" for 207 and every code outside 0..236.
QString Desc_Unit(int code);
// The name the unit pick list shows (four units are listed under names of their own).
QString Eng_Unit_List_Name(int code);

struct EngUnitCategory {
    const char* name;
    std::vector<int> codes;  // in list order
};
const std::vector<EngUnitCategory>& Eng_Unit_Categories();
