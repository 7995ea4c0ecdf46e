/*
 * Adapts a decoded GSDML tree to the network compiler's lookup interface. Open_GSDML_Description
 * creates an instance, decodes the named file into its tree and returns it only when decoding
 * succeeds. The compiler then asks it for access points, module and submodule APIs, and the
 * differences the network editor would find. Every answer is read from that one tree. The device
 * check is built on the first Derived_Differences call and kept, so later devices of the same
 * build reuse it.
 */
#include "image/GsdmlDescription.h"

#include "profinet/PROFINET_Device_Builder.h"
#include "profinet/PROFINET_GSDML_Decode.h"
#include "profinet/PROFINET_Network_Project.h"

#include <optional>

namespace {
class Gsdml_Description : public TCompile_Description {
public:
    std::optional<TCompile_Access_Point> Access_Point(const QString& accessPointId, const QString& nameId,
                                                      const QString& name, const QString& categoryRef) const override
    {
        // The same lookup as the network model's, so the image carries the access point the
        // device was built from.
        const TDeviceAccessPointItem* dap =
            Find_Access_Point(*gsdml, accessPointId.toStdString(), nameId.toStdString(), name.toStdString(),
                              categoryRef.toStdString());
        // With no matching access point the compiler skips slot 0 entirely, so that slot gets no
        // submodule table entry.
        if (!dap) return std::nullopt;
        TCompile_Access_Point result;
        result.ModuleIdentNumber = dap->FModuleIdentNumber;
        result.FixedInSlots = QString::fromStdString(dap->FFixedInSlots);
        // Virtual submodule APIs are pushed in list order, with duplicates included; the
        // compiler's Add_API removes the repeats.
        if (dap->VirtualSubmoduleList)
            for (const auto& item : dap->VirtualSubmoduleList->VirtualSubmoduleItelList)
                result.Virtual_Submodule_APIs.push_back(item.FAPI);
        result.Has_System_Defined_Submodules = dap->SystemDefinedSubmoduleList != nullptr;
        return result;
    }

    std::optional<std::vector<uint32_t>> Module_APIs(const QString& moduleId) const override
    {
        const TModuleItem* module = gsdml->Get_ModuleItem(moduleId.toStdString());
        // An unknown module gives nullopt, while a known one without a virtual submodule list
        // gives an empty vector. The compiler adds nothing for either, and falls back to API 0
        // when no other source names an API.
        if (!module) return std::nullopt;
        std::vector<uint32_t> apis;
        if (module->VirtualSubmoduleList)
            for (const auto& item : module->VirtualSubmoduleList->VirtualSubmoduleItelList) apis.push_back(item.FAPI);
        return apis;
    }

    bool Has_Submodule_List() const override
    {
        return gsdml->ProfileBody.ApplicationProcess.SubmoduleList != nullptr;
    }

    std::optional<uint32_t> Submodule_API(const QString& submoduleId) const override
    {
        const TSubmoduleListItem* item = gsdml->Get_SubmoduleItem(submoduleId.toStdString());
        // An ID missing from the submodule list gives nullopt, so it contributes no API.
        if (!item) return std::nullopt;
        // Port submodules carry no API of their own: they belong to the default API 0.
        const TSubmoduleItem* submodule = item->As<TSubmoduleItem>();
        return submodule ? submodule->FAPI : 0u;
    }

    std::vector<TCompile_Derived> Derived_Differences(const TNetFile_Device& entry) const override
    {
        // What the network editor finds when it opens the device: what it would show, and save, in
        // place of the file's.
        std::vector<TNetLoad_Issue> issues;
        // The check is mutable, so this const method can create it on first use.
        if (!check) check.emplace(gsdml);
        check->Check(entry, 0, issues);
        std::vector<TCompile_Derived> out;
        // Only these four issue kinds become compiler entries; any other kind is dropped. For a
        // lost module, the issue's attribute fills the place field and its detail fills the file's
        // value.
        for (TNetLoad_Issue& issue : issues) {
            if (issue.kind == NetLoadIssue::Derived_Differs)
                out.push_back({TCompile_Derived::Kind::Value_Differs, std::move(issue.where), std::move(issue.attribute),
                               std::move(issue.detail), std::move(issue.described)});
            else if (issue.kind == NetLoadIssue::Lost_Module)
                out.push_back({issue.emptied ? TCompile_Derived::Kind::Lost_Module_Emptied : TCompile_Derived::Kind::Lost_Module,
                               std::move(issue.attribute), {}, std::move(issue.detail), {}});
            else if (issue.kind == NetLoadIssue::Read_Otherwise)
                out.push_back({TCompile_Derived::Kind::Read_Otherwise, std::move(issue.where), std::move(issue.attribute),
                               std::move(issue.detail), std::move(issue.described)});
            else if (issue.kind == NetLoadIssue::Update_Time_Unoffered)
                out.push_back({TCompile_Derived::Kind::Update_Time_Unoffered, {}, std::move(issue.attribute), std::move(issue.detail), {}});
        }
        return out;
    }

    QString Same_Read_IDs() const override { return gsdml->Same_Read_IDs(); }

    std::shared_ptr<TGSDML> gsdml = std::make_shared<TGSDML>();
    // Made at the first device that asks, and kept for the others of the build.
    mutable std::optional<TNetwork_Device_Check> check;
};
}  // namespace

std::unique_ptr<TCompile_Description> Open_GSDML_Description(const QString& gsdmlFolder, const QString& fileName)
{
    auto description = std::make_unique<Gsdml_Description>();
    // A failed decode returns nullptr. The compile driver stores that once per file name and
    // leaves out every device that uses the file.
    if (!description->gsdml->Decode_GSDML(gsdmlFolder, fileName)) return nullptr;
    return description;
}
