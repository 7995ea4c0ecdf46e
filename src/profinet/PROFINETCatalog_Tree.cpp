/*
 * Builds the dialog's tree of nodes from the device catalog, and files a description file the user
 * picks into the catalog folder and the catalog. Catalog_Tree walks the main family, vendor and
 * product family levels and hands each entry to Add_Entry, which places the entry's access points
 * below category and subcategory nodes. Add_To_Catalog checks the name, decodes the chosen file as
 * a probe, asks before overwriting, and copies the file through Copy_Description_File. It then
 * decodes the copy, trims it with Keep_Catalog_Part and passes it to Refile_In_Catalog, which
 * updates or drops older entries for that path before inserting.
 */
#include "profinet/PROFINETCatalog_Tree.h"

#include "common/AppContext.h"
#include "common/MessageLines.h"
#include "platform/Prompt.h"
#include "platform/SafeSave.h"
#include "platform/TextCodec.h"
#include "profinet/PROFINETCatLoad.h"
#include "profinet/PROFINET_Catalog.h"
#include "text/Language.h"
#include "profinet/PROFINET_GSDML_Decode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <string_view>
#include <unordered_map>

// Add_To_Catalog converts it with fromLatin1, so it may hold Latin-1 characters only.
const char* const kCatalog_Overwrite_Question = "File already present in Catalog. Do you wanto to overwrite?";

namespace {
// Texts of messages this dialog adds.
enum : int {
    kText_Not_Decoded = 1308,  // the chosen file is no description
    kText_Copy_Failed = 1309,  // the file could not be written into the catalog folder
    kText_Refused_Name = 1310, // the loader would not take the file's name
    kText_Read_Past = 3622,    // the chosen description is read past a fault or an encoding: told
    kText_Replaced = 3608,     // ... and the characters XML cannot hold that its texts held, read as U+FFFD
    // Tree labels of levels the description leaves empty.
    kText_No_Main_Family = 1312,
    kText_No_Vendor = 1313,
    kText_No_Product_Family = 1314,
};

// Adds the access point nodes of one entry below its product family node.
void Add_Entry(CatalogTreeNode& family, const std::shared_ptr<const TGSDML>& gsdml)
{
    // A description without an access point list adds nothing, so its product family node can stay
    // without children.
    const TDeviceAccessPointList* list = gsdml->ProfileBody.ApplicationProcess.DeviceAccessPointList.get();
    if (!list) return;
    // Category and subcategory nodes are grouped per entry: positions among family.children.
    struct Category {
        QString text;
        size_t node;
        std::vector<std::pair<QString, size_t>> subs;
    };
    // Local to one entry, so two entries of one family that share a category text each get their
    // own category node.
    std::vector<Category> categories;
    const QString file = gsdml->FGSDML_FileName;
    // A first pass counts the access points of each name text, so that the second pass knows, for
    // the first one too, whether the name repeats. Example: two access points named X with IDs A1
    // and A2 in file F give "X [A1] (F)" and "X [A2] (F)".
    std::unordered_map<std::string_view, int> nameCount;
    for (const TDeviceAccessPointItem& ap : list->DevAccPointItemList) ++nameCount[gsdml->Text_View(ap.ModuleInfo.FName)];
    for (const TDeviceAccessPointItem& ap : list->DevAccPointItemList) {
        const TModuleInfo& info = ap.ModuleInfo;
        CatalogTreeNode node;
        node.image = 1;
        node.device.FModuleNameID = QString::fromStdString(info.FName);
        node.device.FModuleName = gsdml->Text(info.FName);
        node.device.FAccessPointID = QString::fromStdString(ap.FID);
        node.device.GSDML = gsdml;
        QString label = node.device.FModuleName;
        if (nameCount[gsdml->Text_View(info.FName)] > 1)
            label += QStringLiteral(" [") + node.device.FAccessPointID + QLatin1Char(']');
        node.text = label + QStringLiteral(" (") + file + QLatin1Char(')');
        if (info.FCategoryRef.empty()) {
            family.children.push_back(std::move(node));
            continue;
        }
        const QString category = gsdml->Text(info.FCategoryRef);
        node.device.FCategoryRef = category;
        auto cat = std::find_if(categories.begin(), categories.end(), [&](const Category& c) { return c.text == category; });
        if (cat == categories.end()) {
            // A grouping node: image 0 with an empty device.
            family.children.push_back(CatalogTreeNode{category, 0, {}, {}});
            categories.push_back(Category{category, family.children.size() - 1, {}});
            // The push_back above invalidates the old iterator, so cat is taken again from the
            // grown vector.
            cat = categories.end() - 1;
        }
        // This reference is taken only after any push_back into family.children in this pass, and
        // it is not kept into the next pass.
        CatalogTreeNode& catNode = family.children[cat->node];
        if (info.FSubCategory1Ref.empty()) {
            catNode.children.push_back(std::move(node));
            continue;
        }
        const QString sub = gsdml->Text(info.FSubCategory1Ref);
        // Subcategories are matched only within this category, so equal subcategory texts under
        // two categories give two nodes.
        auto s = std::find_if(cat->subs.begin(), cat->subs.end(), [&](const auto& p) { return p.first == sub; });
        if (s == cat->subs.end()) {
            catNode.children.push_back(CatalogTreeNode{sub, 0, {}, {}});
            cat->subs.emplace_back(sub, catNode.children.size() - 1);
            s = cat->subs.end() - 1;
        }
        // s->second indexes catNode.children, which was last grown just above.
        catNode.children[s->second].children.push_back(std::move(node));
    }
}

// The absolute, cleaned path of the file a description was decoded from; Refile_In_Catalog
// compares these strings as keys, without resolving links.
QString Source_Path(const TGSDML& gsdml)
{
    return QDir::cleanPath(QDir(gsdml.FGSDML_Path).absoluteFilePath(gsdml.FGSDML_FileName));
}

// Whether two paths name the same file (links and ".." resolved).
bool Same_File(const QString& a, const QString& b)
{
    // canonicalFilePath is empty for a file that does not exist, so two missing files never count
    // as the same.
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

template <class List, class Pred>
void Erase_If(List& list, Pred pred)
{
    list.erase(std::remove_if(list.begin(), list.end(), pred), list.end());
}
}  // namespace

Catalog_Empty_Labels Catalog_Empty_Level_Labels(const AppContext& ctx)
{
    return {ctx.Text(kText_No_Main_Family), ctx.Text(kText_No_Vendor), ctx.Text(kText_No_Product_Family)};
}

std::vector<CatalogTreeNode> Catalog_Tree(const TPROFINET_Catalog& catalog, const Catalog_Empty_Labels& labels)
{
    // Blanks alone show nothing either.
    const auto shown = [](const QString& text, const QString& label) {
        // A text of blanks only, such as "  ", shows the label; when the label is empty, the text
        // stays as it is.
        return text.trimmed().isEmpty() && !label.isEmpty() ? label : text;
    };
    std::vector<CatalogTreeNode> tree;
    for (const auto& m : catalog.MainFamily_list) {
        CatalogTreeNode mNode{shown(m->FMainFamily, labels.mainFamily), 0, {}, {}};
        for (const auto& v : m->Vendor_List) {
            CatalogTreeNode vNode{shown(v->FVendor, labels.vendor), 0, {}, {}};
            for (const auto& p : v->ProductFamily_List) {
                CatalogTreeNode pNode{shown(p->FProductFamily, labels.productFamily), 0, {}, {}};
                for (const auto& entry : p->GSDML_List)
                    if (entry->GSDML) Add_Entry(pNode, entry->GSDML);
                vNode.children.push_back(std::move(pNode));
            }
            mNode.children.push_back(std::move(vNode));
        }
        tree.push_back(std::move(mNode));
    }
    return tree;
}

bool Refile_In_Catalog(TPROFINET_Catalog& catalog, std::shared_ptr<const TGSDML> gsdml)
{
    if (!gsdml) return false;
    // Matched by source path rather than by file name, so the same file is found whatever levels
    // it was filed under.
    const QString key = Source_Path(*gsdml);
    const Catalog_Levels levels = Catalog_Levels_Of(*gsdml);
    bool replaced = false, inPlace = false;
    for (const auto& m : catalog.MainFamily_list)
        for (const auto& v : m->Vendor_List)
            for (const auto& p : v->ProductFamily_List) {
                const bool sameLevels = m->FMainFamily == levels.mainFamily && v->FVendor == levels.vendor &&
                                        p->FProductFamily == levels.productFamily;
                for (auto& entry : p->GSDML_List) {
                    if (!entry->GSDML || Source_Path(*entry->GSDML) != key) continue;
                    replaced = true;
                    // With unchanged levels the pointer is swapped in place, and the entry keeps
                    // its position; otherwise the entry is emptied here and erased below, and the
                    // new decode is inserted at its own levels.
                    if (sameLevels) {
                        entry->GSDML = gsdml;
                        inPlace = true;
                    } else {
                        entry->GSDML.reset();  // stale: its file now holds other levels
                    }
                }
            }
    // Drop the stale entries and the levels they leave empty.
    for (const auto& m : catalog.MainFamily_list) {
        for (const auto& v : m->Vendor_List) {
            for (const auto& p : v->ProductFamily_List) Erase_If(p->GSDML_List, [](const auto& e) { return !e->GSDML; });
            Erase_If(v->ProductFamily_List, [](const auto& p) { return p->GSDML_List.empty(); });
        }
        Erase_If(m->Vendor_List, [](const auto& v) { return v->ProductFamily_List.empty(); });
    }
    Erase_If(catalog.MainFamily_list, [](const auto& m) { return m->Vendor_List.empty(); });
    // Insert_in_Catalog compares file names only, so it files nothing when an entry of that file
    // name already stands at the new levels.
    if (!inPlace) catalog.Insert_in_Catalog(gsdml);
    return replaced;
}

bool Copy_Description_File(const QString& from, const QString& to, QString* error)
{
    // Copying a file onto itself would empty it: the same file stays as it is.
    if (Same_File(from, to)) return true;
    QFile source(from);
    QString reason;
    bool copied = false;
    if (!source.open(QIODevice::ReadOnly)) {
        reason = source.errorString();
    } else {
        // read(n) reserves n bytes up front: check the size first, then read what is there.
        const QByteArray bytes = source.size() > kMaxGSDMLFileSize ? QByteArray() : source.readAll();
        if (source.size() > kMaxGSDMLFileSize) reason = QStringLiteral("%1: file too large").arg(from);
        else if (source.error() != QFileDevice::NoError) reason = source.errorString();
        else copied = Safe_Save(to, bytes, &reason);
    }
    // error is written only on failure, so on success the caller's string is left untouched.
    if (!copied && error) *error = reason;
    return copied;
}

void Tell_Read_Past(const AppContext& ctx, const TGSDML& gsdml)
{
    if (gsdml.Decode_Warning().isEmpty()) return;
    QString told = Fill_Text(ctx.Text(kText_Read_Past), {gsdml.FGSDML_FileName, gsdml.Decode_Warning()});
    // Each replaced character is named by Code_Point_Name; the names are joined with ", " on a
    // second line of the same warning.
    if (!gsdml.Replaced_Characters().empty()) {
        QStringList names;
        for (const char32_t c : gsdml.Replaced_Characters()) names << Code_Point_Name(c);
        told += QLatin1Char('\n') + Fill_Text(ctx.Text(kText_Replaced), {names.join(QStringLiteral(", "))});
    }
    Show_Warning(ctx, told);
}

CatalogAdd Add_To_Catalog(AppContext& ctx, TPROFINET_Catalog& catalog, const QString& chosenPath)
{
    const QFileInfo chosen(chosenPath);
    // Filed under a name the loader skips, it would be gone at the next start.
    if (!Is_Catalog_File_Name(chosen.fileName())) {
        ctx.prompt.Error(Fill_Text(ctx.Text(kText_Refused_Name), {chosen.fileName()}));
        return CatalogAdd::Refused_Name;
    }
    {
        // The probe lives only in this block: it refuses a non-description before anything is
        // copied, and it gives the read-past warning.
        TGSDML probe;
        if (!probe.Decode_GSDML(chosen.absolutePath(), chosen.fileName())) {
            ctx.prompt.Error(ctx.Text(kText_Not_Decoded) + probe.Decode_Message());
            return CatalogAdd::Not_Decoded;
        }
        Tell_Read_Past(ctx, probe);
    }
    const QString target = QDir(ctx.state.Catalog_Dir).filePath(chosen.fileName());
    // Declining leaves both the catalog folder and the catalog unchanged.
    if (QFileInfo::exists(target) && !ctx.prompt.Ask_Yes_No(QString::fromLatin1(kCatalog_Overwrite_Question), true))
        return CatalogAdd::Declined;
    QString error;
    if (!Copy_Description_File(chosen.absoluteFilePath(), target, &error)) {
        ctx.prompt.Error(ctx.Text(kText_Copy_Failed) + error);
        return CatalogAdd::Copy_Failed;
    }
    auto copy = std::make_shared<TGSDML>();
    // The copy is decoded from the catalog folder, so its FGSDML_Path, and with it the Source_Path
    // key, names the catalog's file and not the chosen one.
    if (!copy->Decode_GSDML(ctx.state.Catalog_Dir, chosen.fileName(), GSDMLParts::Catalog)) {
        ctx.prompt.Error(ctx.Text(kText_Not_Decoded) + copy->Decode_Message());
        return CatalogAdd::Not_Decoded;
    }
    Keep_Catalog_Part(*copy);
    // Replaced also covers an entry that was dropped and then filed again at new levels.
    return Refile_In_Catalog(catalog, std::move(copy)) ? CatalogAdd::Replaced : CatalogAdd::Added;
}
