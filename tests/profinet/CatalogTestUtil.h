#pragma once
// Helpers of the catalog tests: small descriptions with chosen catalog levels, written into a
// temporary catalog folder, and a text of a catalog's tree.

#include "profinet/PROFINET_Catalog.h"
#include "profinet/PROFINET_GSDML_Decode.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <string>

// A valid description filed under the given levels; its access point is named by `device`.
inline QByteArray Catalog_Description(const QString& mainFamily, const QString& vendor, const QString& productFamily,
                                      const QString& device = QStringLiteral("Dev"))
{
    return QStringLiteral(
               "<ISO15745Profile><ProfileHeader/><ProfileBody>"
               "<DeviceIdentity VendorID=\"1\" DeviceID=\"1\"><VendorName Value=\"%2\"/></DeviceIdentity>"
               "<DeviceFunction><Family MainFamily=\"%1\" ProductFamily=\"%3\"/></DeviceFunction>"
               "<ApplicationProcess><DeviceAccessPointList>"
               "<DeviceAccessPointItem ID=\"D\" PhysicalSlots=\"0\">"
               "<ModuleInfo><Name TextId=\"T_D\"/><InfoText TextId=\"T_D\"/></ModuleInfo><IOConfigData/>"
               "</DeviceAccessPointItem></DeviceAccessPointList>"
               "<ExternalTextList><PrimaryLanguage><Text TextId=\"T_D\" Value=\"%4\"/></PrimaryLanguage>"
               "</ExternalTextList></ApplicationProcess></ProfileBody></ISO15745Profile>")
        .arg(mainFamily, vendor, productFamily, device)
        .toUtf8();
}

inline void Write_File(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// The catalog as lines "main/vendor/product: file file ...", in the catalog's order.
inline std::string Dump_Catalog(const TPROFINET_Catalog& catalog)
{
    std::string out;
    for (const auto& m : catalog.MainFamily_list)
        for (const auto& v : m->Vendor_List)
            for (const auto& p : v->ProductFamily_List) {
                out += (m->FMainFamily + "/" + v->FVendor + "/" + p->FProductFamily + ":").toStdString();
                // Appended, not "literal" + std::string: GCC 12 warns falsely (-Wrestrict) on that
                // operator when it optimises.
                for (const auto& e : p->GSDML_List) out.append(" ").append(e->File_Name().toStdString());
                out += "\n";
            }
    return out;
}
