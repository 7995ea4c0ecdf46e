#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The device catalog: every decoded description of the catalog folder, filed under its main
// family, vendor and product family as the description names them. Levels and entries keep the
// order in which they were first filed; nothing is ever sorted or removed. Entries are held by
// pointer so that a level or entry found once stays where it is while the catalog grows.
//
// One catalog per process (AppContext::Device_Catalog), filled once by the loader thread
// (PROFINETCatLoad.h) and afterwards extended by the catalog dialog on the user-interface thread.

class TGSDML;

// One description file of the catalog.
struct TCat_GSDML {
    // Its FGSDML_FileName identifies the entry. It holds the catalog's part of the description
    // only (Keep_Catalog_Part below): whoever needs the rest decodes the file again, as the
    // network editor does with the project's copy of a device it adds.
    std::shared_ptr<const TGSDML> GSDML;
    QString File_Name() const;
};

// Drops from a decoded description what neither the catalog nor its dialog ever read, so that a
// catalog of thousands of descriptions does not hold them all in memory: the module, submodule
// and value lists, the diagnosis, alarm, log book and graphics lists and the other languages'
// texts. Kept: names and folder, header, identity and family, the access points whole, the
// categories and the primary language's texts. Run on every description before it is filed.
void Keep_Catalog_Part(TGSDML& gsdml);

struct TCat_ProductFamily {
    QString FProductFamily;
    std::vector<std::unique_ptr<TCat_GSDML>> GSDML_List;
    TCat_GSDML* SearchGSDML(const QString& fileName) const;
};

struct TCat_Vendor {
    QString FVendor;
    std::vector<std::unique_ptr<TCat_ProductFamily>> ProductFamily_List;
    TCat_ProductFamily* SearchProductFamily(const QString& productFamily) const;
};

struct TCat_MainFamily {
    QString FMainFamily;
    std::vector<std::unique_ptr<TCat_Vendor>> Vendor_List;
    TCat_Vendor* SearchVendor(const QString& vendor) const;
};

class TPROFINET_Catalog {
public:
    TPROFINET_Catalog() = default;
    TPROFINET_Catalog(const TPROFINET_Catalog&) = delete;
    TPROFINET_Catalog& operator=(const TPROFINET_Catalog&) = delete;
    TPROFINET_Catalog(TPROFINET_Catalog&&) = default;
    TPROFINET_Catalog& operator=(TPROFINET_Catalog&&) = default;

    std::vector<std::unique_ptr<TCat_MainFamily>> MainFamily_list;

    TCat_MainFamily* SearchMainFamily(const QString& mainFamily) const;

    // Files a decoded description under its main family, vendor and product family (created at
    // the end of their lists when new). False, and nothing kept, when an entry of the same file
    // name already stands in that product family. All comparisons are exact.
    bool Insert_in_Catalog(std::shared_ptr<const TGSDML> gsdml);
    // True when Insert_in_Catalog would refuse the description as already present.
    bool Present_in_Catalog(const TGSDML& gsdml) const;

    // Files every entry of another catalog, in its order, as Insert_in_Catalog would; returns how
    // many were taken. Into an empty catalog this is a plain move.
    int Merge_From(TPROFINET_Catalog&& other);

    int Entry_Count() const;
    bool Empty() const { return MainFamily_list.empty(); }

    // The description files of the catalog folder that the last load left out: read-only ones,
    // and ones that did not decode. The catalog dialog tells them once and empties the lists.
    QStringList Left_Out_Read_Only;
    QStringList Left_Out_Undecodable;
    QStringList Left_Out_Reasons;  // why each of Left_Out_Undecodable did not decode, same positions
    // Files in the catalog that are not well-formed XML (read past: Decode_Warning), and the
    // fault of each, same positions.
    QStringList Read_Past_Faults;
    QStringList Read_Past_Reasons;
};

// The three level texts of a description: main family, vendor, product family.
struct Catalog_Levels {
    QString mainFamily;
    QString vendor;
    QString productFamily;
};
Catalog_Levels Catalog_Levels_Of(const TGSDML& gsdml);
