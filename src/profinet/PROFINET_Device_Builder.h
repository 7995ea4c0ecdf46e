#pragma once
#include "profinet/PROFINET_Network.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Building a network device from its decoded description: the access point the user chose, its
// slots and subslots with the candidates and defaults the description gives, the parameter
// records with their named values, the offered update times and the default name of station.
// TPROFINET_Device::ReadInfoFromGSDML and Access_Point are defined with the builder.

struct TSubmoduleItem;
struct TModuleItem;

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

// What a check of network files against one description builds of it, once for all the devices
// it checks (Build_Check_Device): each module and submodule as the device builder builds it, but
// without the texts it only shows (names, infos, order numbers, pick-list texts, named values),
// when one is first needed. Nothing of it is for showing.
struct TDescription_Parts {
    explicit TDescription_Parts(std::shared_ptr<const TGSDML> description);
    ~TDescription_Parts();
    TDescription_Parts(const TDescription_Parts&) = delete;
    TDescription_Parts& operator=(const TDescription_Parts&) = delete;

    // The module that a candidate of a check device stands for, built the first time; a
    // candidate that stands for none (the access point's own module) is itself.
    ModuleRef Module(const ModuleRef& candidate);
    // The stand-in of the module at index in module_items, made the first time a slot takes it.
    const ModuleRef& Stand_In(size_t index);

    std::shared_ptr<const TGSDML> gsdml;
    // The description's submodules (without port submodules) and modules in order, and the first
    // of each ID, as the builder indexes them.
    std::unordered_map<std::string, size_t> submodule_first, module_first;
    std::vector<const TSubmoduleItem*> submodule_items;
    std::vector<SubmoduleRef> submodules;  // built when a placement first names one
    std::vector<const TModuleItem*> module_items;
    std::vector<ModuleRef> stand_ins;  // the candidates: ID and ident number only (Stand_In)
    std::vector<ModuleRef> modules;    // built when Module first asks for one
    std::unordered_map<const TPROFINET_Module*, size_t> stand_for;
};

// The description's modules that each slot of a check device offers, by their place in
// TDescription_Parts::module_items (the first of each ID: the one the builder places): a row of bits per slot, set as the builder places them, so that
// a slot's candidates are neither copied nor compared one by one. The slot's own ModulesList then
// keeps only a candidate that stands for none of them (the access point's own module), which
// stays first in its slot.
struct TSlot_Offers {
    size_t words = 0;             // per slot
    std::vector<uint64_t> bits;   // slot position * words + module / 64

    bool Offers(size_t slot, size_t module) const
    {
        const size_t at = slot * words + module / 64;
        return module / 64 < words && at < bits.size() && ((bits[at] >> (module % 64)) & 1u);
    }
};

// A device built as Build_Device builds it, without the texts it only shows, whose slots offer the
// parts' stand-ins in place of the modules: the slots, their numbers and the IDs they offer are
// the editor's; TDescription_Parts::Module gives the module a stand-in stands for. The stand-ins
// each slot offers are in offers, not in the slot's ModulesList.
TPROFINET_Device Build_Check_Device(TDescription_Parts& parts, const QString& nameId, const QString& name,
                                    const QString& categoryRef, const QString& accessPointId, TSlot_Offers& offers);

// Parses a slot or subslot text ("0..2 5") into its numbers, ascending within a range, as the
// placement operations handle them. Entries that are no number or no valid range give nothing;
// numbers above maxNumber are left out; at most NetLimits::kMaxNumbersPerList numbers.
// skipLastEntry drops the last entry of a list of two or more (how subslot layouts are read).
std::vector<int32_t> Slot_List_Numbers(std::string_view list, int32_t maxNumber, bool skipLastEntry = false);
