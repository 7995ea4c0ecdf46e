#pragma once
#include "profinet/PROFINET_Network.h"

#include <string_view>
#include <vector>

// Building a network device from its decoded description: the access point the user chose, its
// slots and subslots with the candidates and defaults the description gives, the parameter
// records with their named values, the offered update times and the default name of station.
// TPROFINET_Device::ReadInfoFromGSDML and Access_Point are defined with the builder.

// Why a build left something out or took a fallback.
enum Build_Flag : uint32_t {
    Build_No_Access_Point = 1u << 0,   // no access point matches name and category: no slots
    Build_Timing_Fallback = 1u << 1,   // a timing list gave no number: its default was kept
    Build_Timing_Truncated = 1u << 2,  // a timing list had more than kMaxTimingValues entries
    Build_List_Truncated = 1u << 3,    // a slot or subslot text went beyond its bounds
    Build_Slots_Truncated = 1u << 4,   // more slots or subslots than kMaxSlots / kMaxSubslots
    Build_Placements_Truncated = 1u << 5,  // the description placed more than kMaxPlacements
    Build_Access_Point_Replaced = 1u << 6,  // FDeviceAccessPointID names no access point: found by name
    Build_Timing_Unsupported = 1u << 7,     // no offered update time reaches the minimum interval
};

// The access point of a device: by its `ID` when accessPointId is not empty and the description
// has it; otherwise (idMissing tells which) by the text id of its name when nameId is not empty,
// else by its name text, within categoryRef when that is not empty. nullptr when none matches.
// The network model and the image compiler both find a device's access point with it.
const TDeviceAccessPointItem* Find_Access_Point(const TGSDML& gsdml, std::string_view accessPointId,
                                                std::string_view nameId, std::string_view name,
                                                std::string_view categoryRef, bool* idMissing = nullptr);

// Attaches the decoded description and sets the default name of station: the DNS name of the
// device's access point when its ID is known, else of the last access point with its name.
void Set_Device_GSDML(TPROFINET_Device& device, std::shared_ptr<const TGSDML> gsdml);

// A new device built from a decoded description: create, the catalog choice (name id, name,
// category and the access point's ID), Set_Device_GSDML, ReadInfoFromGSDML.
TPROFINET_Device Build_Device(std::shared_ptr<const TGSDML> gsdml, const QString& nameId, const QString& name,
                              const QString& categoryRef, const QString& accessPointId = {});

// Parses a slot or subslot text ("0..2 5") into its numbers, ascending within a range, as the
// placement operations handle them. Entries that are no number or no valid range give nothing;
// numbers above maxNumber are left out; at most NetLimits::kMaxNumbersPerList numbers.
// skipLastEntry drops the last entry of a list of two or more (how subslot layouts are read).
std::vector<int32_t> Slot_List_Numbers(std::string_view list, int32_t maxNumber, bool skipLastEntry = false);
