#pragma once
#include <QString>
#include <memory>
#include <vector>

// What the catalog dialog shows and does, apart from its widgets: the tree of the catalog and
// the filing of a description file that the user adds.

struct AppContext;
class TGSDML;
class TPROFINET_Catalog;

// An access point of the tree: what the dialog hands to the network editor when it is chosen.
struct TCat_Node {
    QString FModuleNameID;   // the text id of the access point's name
    QString FModuleName;     // its name text
    QString FCategoryRef;    // its category text, empty when it has none
    QString FSubCategory1Ref;  // stays empty
    QString FAccessPointID;    // the access point's `ID`: what tells apart access points of one name
    std::shared_ptr<const TGSDML> GSDML;  // the catalog entry's description
};

// One node of the tree. Image 0: a grouping node (main family, vendor, product family,
// category, subcategory); image 1: an access point, with its item.
struct CatalogTreeNode {
    QString text;
    int image = 0;
    TCat_Node device;  // image 1 only
    std::vector<CatalogTreeNode> children;
};

// `Show_Catalog` without the widget: main families, vendors and product families in catalog
// order; below each product family, per entry and in the order of its access point list, the
// access points without category directly, the others below a category node (one per entry and
// category text) and, with a subcategory, below a subcategory node of that category. Nothing is
// sorted. An access point's node text is its name, " (", the file name and ")"; when another
// access point of the same file has the same name text, its `ID` in brackets follows the name,
// so that no two nodes of one file read alike.
//
// A level whose text the description leaves empty (a description without a family, say) shows
// the label given for that level instead, so that no node of the tree is nameless.
struct Catalog_Empty_Labels {
    QString mainFamily;
    QString vendor;
    QString productFamily;
};
std::vector<CatalogTreeNode> Catalog_Tree(const TPROFINET_Catalog& catalog, const Catalog_Empty_Labels& labels = {});
// The labels of empty levels in the current language.
Catalog_Empty_Labels Catalog_Empty_Level_Labels(const AppContext& ctx);

// The outcome of adding a description file to the catalog folder.
enum class CatalogAdd {
    Refused_Name, // the loader would not take the file's name: nothing copied (the user is told)
    Not_Decoded,  // the chosen file is no description: nothing copied (the user is told)
    Declined,     // the user kept the file already in the catalog folder
    Copy_Failed,  // the file could not be written into the catalog folder (the user is told)
    Added,        // filed as a new entry
    Replaced,     // the entries of that file now hold the new contents
};

// The fixed English question before a file of the catalog folder is replaced.
extern const char* const kCatalog_Overwrite_Question;

// `Btn_AddDeviceClick` after the file dialog: refuses (telling why) a file whose name the loader
// would not take at the next start (not "GSDML*.xml"); decodes the chosen file where it lies; asks before
// replacing a file of that name in the catalog folder (error icon, Yes/No); copies it there
// (atomically, and not at all when it already is that very file, so a file is never copied onto
// itself); decodes the copy and files it. Entries already filed for that file of the catalog
// folder take the new contents: under unchanged levels in their place, under changed levels the
// stale entry goes and the new one is filed at its levels, so neither the tree nor a device
// chosen from it keeps the old decode.
CatalogAdd Add_To_Catalog(AppContext& ctx, TPROFINET_Catalog& catalog, const QString& chosenPath);

// Tells, in a warning, a description that decoded although it is not well-formed XML
// (TGSDML::Decode_Warning): its name and the fault with its place. Nothing when there is none.
void Tell_Read_Past(const AppContext& ctx, const TGSDML& gsdml);

// Copies a description file whole and atomically (a failed copy leaves the target as it was);
// nothing is copied when both names lead to the same file. False with the reason otherwise.
bool Copy_Description_File(const QString& from, const QString& to, QString* error = nullptr);

// Files a decoded description of the catalog folder, replacing whatever was filed for the same
// file before (see above). True when it replaced an entry.
bool Refile_In_Catalog(TPROFINET_Catalog& catalog, std::shared_ptr<const TGSDML> gsdml);
