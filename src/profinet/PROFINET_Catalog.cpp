/*
 * Implements the lookups and the filing of the catalog's four-level tree. Each Search method scans
 * its list in order through First_Where and returns the first exact match as a raw pointer owned
 * by the list's unique_ptr, or null. Insert_in_Catalog chains these searches and creates missing
 * levels at the ends of their lists, while Present_in_Catalog runs the same chain without creating
 * anything. Merge_From feeds another catalog's entries through Insert_in_Catalog, and
 * Keep_Catalog_Part trims a description before it is filed.
 */
#include "profinet/PROFINET_Catalog.h"

#include "profinet/PROFINET_GSDML_Decode.h"

namespace {

template <class List, class Key>
auto* First_Where(const List& list, Key&& key)
{
    for (const auto& item : list)
        if (key(*item)) return item.get();
    // decltype does not evaluate front(), so an empty list safely yields a typed null.
    return static_cast<decltype(list.front().get())>(nullptr);
}

}  // namespace

// An entry without a description has an empty name, so SearchGSDML with an empty name finds it.
QString TCat_GSDML::File_Name() const { return GSDML ? GSDML->FGSDML_FileName : QString(); }

TCat_GSDML* TCat_ProductFamily::SearchGSDML(const QString& fileName) const
{
    return First_Where(GSDML_List, [&](const TCat_GSDML& e) { return e.File_Name() == fileName; });
}

TCat_ProductFamily* TCat_Vendor::SearchProductFamily(const QString& productFamily) const
{
    return First_Where(ProductFamily_List,
                       [&](const TCat_ProductFamily& p) { return p.FProductFamily == productFamily; });
}

TCat_Vendor* TCat_MainFamily::SearchVendor(const QString& vendor) const
{
    return First_Where(Vendor_List, [&](const TCat_Vendor& v) { return v.FVendor == vendor; });
}

TCat_MainFamily* TPROFINET_Catalog::SearchMainFamily(const QString& mainFamily) const
{
    return First_Where(MainFamily_list, [&](const TCat_MainFamily& m) { return m.FMainFamily == mainFamily; });
}

void Keep_Catalog_Part(TGSDML& gsdml)
{
    TApplicationProcess& process = gsdml.ProfileBody.ApplicationProcess;
    // The dropped lists are left null.
    process.ModuleList.reset();
    process.SubmoduleList.reset();
    process.ValueList.reset();
    process.ChannelDiagList.reset();
    process.ChannelProcessAlarmList.reset();
    process.UnitDiagTypeList.reset();
    process.LogBookEntryList.reset();
    process.GraphicsList.reset();
    if (process.ExternalTextList) {
        // shrink_to_fit releases the capacity too, not just the elements.
        process.ExternalTextList->LanguageList.clear();
        process.ExternalTextList->LanguageList.shrink_to_fit();
    }
}

Catalog_Levels Catalog_Levels_Of(const TGSDML& gsdml)
{
    // The levels are the raw strings, converted with fromStdString and not looked up through Text
    // as access point names are.
    const TFamily& family = gsdml.ProfileBody.DeviceFunction.Family;
    return {QString::fromStdString(family.FMainFamily),
            QString::fromStdString(gsdml.ProfileBody.DeviceIdentity.FVendorName),
            QString::fromStdString(family.FProductFamily)};
}

bool TPROFINET_Catalog::Present_in_Catalog(const TGSDML& gsdml) const
{
    const Catalog_Levels l = Catalog_Levels_Of(gsdml);
    const TCat_MainFamily* m = SearchMainFamily(l.mainFamily);
    const TCat_Vendor* v = m ? m->SearchVendor(l.vendor) : nullptr;
    const TCat_ProductFamily* p = v ? v->SearchProductFamily(l.productFamily) : nullptr;
    return p && p->SearchGSDML(gsdml.FGSDML_FileName);
}

bool TPROFINET_Catalog::Insert_in_Catalog(std::shared_ptr<const TGSDML> gsdml)
{
    if (!gsdml) return false;
    const Catalog_Levels l = Catalog_Levels_Of(*gsdml);

    TCat_MainFamily* m = SearchMainFamily(l.mainFamily);
    if (!m) {
        MainFamily_list.push_back(std::make_unique<TCat_MainFamily>());
        m = MainFamily_list.back().get();
        m->FMainFamily = l.mainFamily;
    }
    TCat_Vendor* v = m->SearchVendor(l.vendor);
    if (!v) {
        m->Vendor_List.push_back(std::make_unique<TCat_Vendor>());
        v = m->Vendor_List.back().get();
        v->FVendor = l.vendor;
    }
    TCat_ProductFamily* p = v->SearchProductFamily(l.productFamily);
    if (!p) {
        v->ProductFamily_List.push_back(std::make_unique<TCat_ProductFamily>());
        p = v->ProductFamily_List.back().get();
        p->FProductFamily = l.productFamily;
    }
    // Only a product family that already existed can hold the file name, so a refused insert never
    // leaves new empty levels behind.
    if (p->SearchGSDML(gsdml->FGSDML_FileName)) return false;
    p->GSDML_List.push_back(std::make_unique<TCat_GSDML>());
    p->GSDML_List.back()->GSDML = std::move(gsdml);
    return true;
}

int TPROFINET_Catalog::Merge_From(TPROFINET_Catalog&& other)
{
    if (MainFamily_list.empty()) {
        // The count is taken before the move. The move assignment replaces this catalog's Left_Out
        // and Read_Past lists with the other's as well.
        const int n = other.Entry_Count();
        *this = std::move(other);
        // A moved-from vector is in an unspecified state, so clearing it leaves the other catalog
        // known to be empty.
        other.MainFamily_list.clear();
        return n;
    }
    int taken = 0;
    for (const auto& m : other.MainFamily_list)
        for (const auto& v : m->Vendor_List)
            for (const auto& p : v->ProductFamily_List)
                for (const auto& e : p->GSDML_List)
                    if (Insert_in_Catalog(e->GSDML)) ++taken;
    // Entries that Insert_in_Catalog refused are destroyed here along with the other catalog's
    // levels.
    other.MainFamily_list.clear();
    return taken;
}

int TPROFINET_Catalog::Entry_Count() const
{
    int n = 0;
    for (const auto& m : MainFamily_list)
        for (const auto& v : m->Vendor_List)
            for (const auto& p : v->ProductFamily_List) n += int(p->GSDML_List.size());
    return n;
}
