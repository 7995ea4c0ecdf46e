#pragma once
// Helpers of the network tests: fixture descriptions, a temporary project folder with a GSDML
// folder, and the real samples when they are there.

#include "profinet/PROFINET_GSDML_Decode.h"
#include "profinet/PROFINET_Device_Builder.h"
#include "support/Samples.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

inline QString Network_Fixture_Dir() { return QStringLiteral(MARVANE_FIXTURES "/network"); }
inline QString Samples_Gsdml_Dir() { return Samples_Gsdml_Folder(); }

inline constexpr const char* kNetA = "GSDML-V2.4-Marvane-NetA-20240101.xml";

// Decodes a file; fails the test when it does not decode.
inline std::shared_ptr<const TGSDML> Decode_File(const QString& dir, const QString& name)
{
    auto gsdml = std::make_shared<TGSDML>();
    const bool ok = gsdml->Decode_GSDML(dir, name);
    EXPECT_TRUE(ok) << name.toStdString() << ": " << gsdml->Decode_Message().toStdString();
    return gsdml;
}

inline std::shared_ptr<const TGSDML> Decode_Fixture(const QString& name) { return Decode_File(Network_Fixture_Dir(), name); }

// A project folder with its GSDML folder, in a temporary folder.
struct Temp_Project {
    Temp_Project()
    {
        EXPECT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("GSDML"));
    }
    QString Gsdml_Dir() const { return dir.filePath(QStringLiteral("GSDML")); }
    QString Network_File() const { return dir.filePath(QStringLiteral("PROFINET_Master_Network.xml")); }
    // Copies a description into the GSDML folder (writable, as the catalog dialog leaves it).
    void Add_Copy(const QString& source, const QString& asName = {})
    {
        const QString target = QDir(Gsdml_Dir()).filePath(asName.isEmpty() ? QFileInfo(source).fileName() : asName);
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(source, target)) << source.toStdString();
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    QByteArray Network_Bytes() const
    {
        QFile f(Network_File());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

// A description built around one access point whose lists come from the test.
inline QString Small_Description_Xml(const QString& dapAttributes, const QString& timing,
                                     const QString& moduleRefs = {}, const QString& interfaceId = QStringLiteral("IF"))
{
    return QStringLiteral(
        "<ISO15745Profile><ProfileHeader/><ProfileBody>"
        "<DeviceIdentity VendorID=\"1\" DeviceID=\"1\"><VendorName Value=\"V\"/></DeviceIdentity>"
        "<DeviceFunction><Family MainFamily=\"M\" ProductFamily=\"P\"/></DeviceFunction>"
        "<ApplicationProcess><DeviceAccessPointList>"
        "<DeviceAccessPointItem ID=\"D\" %1>"
        "<ModuleInfo><Name TextId=\"T_D\"/><InfoText TextId=\"T_D\"/></ModuleInfo>"
        "<IOConfigData/>"
        "<UseableModules>%3</UseableModules>"
        "<SystemDefinedSubmoduleList><InterfaceSubmoduleItem %4 SubslotNumber=\"32768\" TextId=\"T_D\">"
        "<ApplicationRelations>%2</ApplicationRelations></InterfaceSubmoduleItem></SystemDefinedSubmoduleList>"
        "</DeviceAccessPointItem></DeviceAccessPointList>"
        "<ModuleList><ModuleItem ID=\"M\" ModuleIdentNumber=\"5\"><ModuleInfo><Name TextId=\"T_M\"/>"
        "<InfoText TextId=\"T_M\"/></ModuleInfo></ModuleItem></ModuleList>"
        "<ExternalTextList><PrimaryLanguage><Text TextId=\"T_D\" Value=\"Dev\"/><Text TextId=\"T_M\" Value=\"Mod\"/>"
        "</PrimaryLanguage></ExternalTextList>"
        "</ApplicationProcess></ProfileBody></ISO15745Profile>")
        .arg(dapAttributes, timing, moduleRefs,
             interfaceId.isEmpty() ? QString() : QStringLiteral("ID=\"%1\"").arg(interfaceId));
}

inline std::shared_ptr<const TGSDML> Small_Description(const QString& dapAttributes, const QString& timing,
                                                       const QString& moduleRefs = {})
{
    const QString xml = Small_Description_Xml(dapAttributes, timing, moduleRefs);
    auto gsdml = std::make_shared<TGSDML>();
    EXPECT_TRUE(gsdml->Decode_GSDML_Buffer(xml.toUtf8())) << gsdml->Decode_Message().toStdString();
    return gsdml;
}

inline QByteArray Read_All(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A compact text of a device's slots and subslots, for comparing a built layout with the one
// worked out by hand from the description.
//   S<number>[F] sel=<module id or -> cand=<ids> names=<pick texts>
//     s<number>[F] '<name>' sel=<submodule id or -> cand=<ids> names=<texts> groups=<count>
inline std::string Dump_Slots(const TPROFINET_Device& device)
{
    std::string out;
    auto ids = [](const auto& refs) {
        QStringList l;
        for (const auto& r : refs) l << (r ? r->FID : QStringLiteral("?"));
        return l.join(',').toStdString();
    };
    // Each line starts with an append, not with "literal" + std::string: GCC 12 warns falsely
    // (-Wrestrict) on that operator when it optimises.
    for (const TPROFINET_Slot& slot : device.SlotList) {
        out += "S";
        out += std::to_string(slot.FSlotNum) + (slot.FFixed ? "F" : "") + " sel=" +
               (slot.Selected_Module ? slot.Selected_Module->FID.toStdString() : "-") + " cand=" +
               ids(slot.ModulesList) + " names=" + slot.ModNameList.join('|').toStdString() + "\n";
        for (const TPROFINET_Subslot& s : slot.SubSlotList) {
            out += "  s";
            out += std::to_string(s.FSubslotNum) + (s.FFixed ? "F" : "") + " '" +
                   s.FSubSlotName.toStdString() + "' sel=" +
                   (s.Selected_SubModule ? s.Selected_SubModule->FID.toStdString() : "-") + " cand=" +
                   ids(s.SubmodulesList) + " names=" + s.SubModNameList.join('|').toStdString() +
                   " groups=" + std::to_string(s.ParametersList.size()) + "\n";
        }
    }
    return out;
}
