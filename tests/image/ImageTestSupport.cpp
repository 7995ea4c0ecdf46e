/*
 * Implements the image tests' helpers: hex dumps and the first differing offset for byte
 * comparisons, a device description held in code that answers the compiler's lookups from its own
 * lists and maps, and builders of network-file XML text. Fake_Opener hands the compiler a copy of
 * the fake registered under a file name. Simple_Description, Device_Xml and Golden_Slot_Xml
 * together make the usual one-device network, which the compile tests extend by replacing text.
 */
#include "ImageTestSupport.h"

#include <cstdio>

// Each byte becomes two uppercase hex digits, separated by spaces, with a line break before every
// 16th byte: {0x0A, 0xFF} gives "0A FF", and n == 0 gives an empty string.
std::string Hex(const uint8_t* data, size_t n)
{
    std::string s;
    char buf[4];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%02X", data[i]);
        if (i) s += (i % 16 == 0) ? '\n' : ' ';
        s += buf;
    }
    return s;
}

std::string Hex(const std::vector<uint8_t>& bytes) { return Hex(bytes.data(), bytes.size()); }

// Returns the length of the common prefix. Equal vectors give their size, and when one is a prefix
// of the other the shorter one's size is returned.
size_t First_Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i;
}

std::optional<TCompile_Access_Point> Fake_Description::Access_Point(const QString& accessPointId,
                                                                    const QString& nameId, const QString& name,
                                                                    const QString& categoryRef) const
{
    // A given access point ID is tried first. If no entry has that ID, the lookup falls through to
    // the name match below rather than failing.
    if (!accessPointId.isEmpty())
        for (const Dap& d : daps)
            if (d.id == accessPointId) return d.point;
    for (const Dap& d : daps) {
        // With no name ID, the display name is compared instead. An empty category reference
        // accepts any category, and the first fitting entry in list order wins.
        const bool nameOk = nameId.isEmpty() ? d.name == name : d.nameId == nameId;
        if (nameOk && (categoryRef.isEmpty() || d.category == categoryRef)) return d.point;
    }
    return std::nullopt;
}

std::optional<std::vector<uint32_t>> Fake_Description::Module_APIs(const QString& moduleId) const
{
    const auto it = modules.find(moduleId);
    // An unknown module gives nullopt, which differs from a known module whose API list is empty.
    if (it == modules.end()) return std::nullopt;
    return it->second;
}

std::optional<uint32_t> Fake_Description::Submodule_API(const QString& submoduleId) const
{
    const auto it = submodules.find(submoduleId);
    if (it == submodules.end()) return std::nullopt;
    return it->second;
}

Fake_Description Simple_Description()
{
    Fake_Description d;
    TCompile_Access_Point ap;
    ap.ModuleIdentNumber = 0x100;
    ap.FixedInSlots = QStringLiteral("0");
    ap.Virtual_Submodule_APIs = {0};
    d.daps.push_back({QStringLiteral("DAP_DEV"), QStringLiteral("IDT_DEV"), QStringLiteral("Dev"), QString(), ap});
    d.modules[QStringLiteral("DAP")] = {0};
    return d;
}

Description_Opener Fake_Opener(std::map<QString, Fake_Description> byFile)
{
    // Each call returns a new copy of the fake stored for that file name, so the compiler never
    // changes the stored one. Unknown names give null.
    return [byFile = std::move(byFile)](const QString&, const QString& fileName) -> std::unique_ptr<TCompile_Description> {
        const auto it = byFile.find(fileName);
        if (it == byFile.end()) return nullptr;
        return std::make_unique<Fake_Description>(it->second);
    };
}

QByteArray Network_Xml(const QString& devicesXml)
{
    return (QStringLiteral("<PROFINET_Master_Network><Network>") + devicesXml +
            QStringLiteral("</Network></PROFINET_Master_Network>"))
        .toUtf8();
}

QString Device_Xml(const QString& station, int hostByte, const QString& slotsXml, const QString& gsdml)
{
    // gsdml and station fill %1 and %2 in one arg call, so a station text containing %-markers is
    // not substituted a second time.
    return QStringLiteral("<Device GSDML_FileName=\"%1\" NameOfStation=\"%2\" DeviceName=\"Dev\" DeviceNameID=\"\" "
                          "DeviceCategoryRef=\"\" IPAddress=\"10.0.0.%3\" NewSessionSPI=\"0\" ResetDataOnFail=\"0\" "
                          "SendClock=\"32\" ReductionRadio=\"2\" ObjectUUID_LocalIndex=\"1\"><Slots>%4</Slots></Device>")
        .arg(gsdml, station)
        .arg(hostByte)
        .arg(slotsXml);
}

QString Golden_Slot_Xml()
{
    return QStringLiteral("<Slot Module_ID=\"DAP\" SlotNumber=\"0\" ModuleIdentNumber=\"256\"><Subslots>"
                          "<Subslot SubslotNumber=\"1\" Submodule_ID=\"SM1\" Submodule_IdentNumber=\"1\" "
                          "Submodule_LenIN=\"0\" Submodule_LenOUT=\"0\" API=\"0\" ParameterizationDisallowed=\"false\" "
                          "Status=\"N\" Word_Pos=\"N\"/></Subslots></Slot>");
}
