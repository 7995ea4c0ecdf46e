#include "profinet/PROFINET_Network_File.h"

#include "platform/SafeSave.h"
#include "profinet/PROFINET_Network.h"

#include <algorithm>

namespace {

// Each level's attributes, once, in the order the file carries them; reading and writing both
// run from these tables.
template <class T>
struct Attr {
    const char* name;
    QString T::*field;
};

const Attr<TNetFile_Device> kDeviceAttrs[] = {
    {"GSDML_FileName", &TNetFile_Device::GSDML_FileName},
    {"NameOfStation", &TNetFile_Device::NameOfStation},
    {"DeviceName", &TNetFile_Device::DeviceName},
    {"DeviceNameID", &TNetFile_Device::DeviceNameID},
    {"DeviceCategoryRef", &TNetFile_Device::DeviceCategoryRef},
    {"IPAddress", &TNetFile_Device::IPAddress},
    {"NewSessionSPI", &TNetFile_Device::NewSessionSPI},
    {"ResetDataOnFail", &TNetFile_Device::ResetDataOnFail},
    {"UpdateTime", &TNetFile_Device::UpdateTime},
    {"SendClock", &TNetFile_Device::SendClock},
    {"ReductionRadio", &TNetFile_Device::ReductionRadio},
    {"AnswerTime", &TNetFile_Device::AnswerTime},
    {"ObjectUUID_LocalIndex", &TNetFile_Device::ObjectUUID_LocalIndex},
    {"DeviceAccessPointID", &TNetFile_Device::DeviceAccessPointID},
};

const Attr<TNetFile_Slot> kSlotAttrs[] = {
    {"Module_ID", &TNetFile_Slot::Module_ID},
    {"ModuleIdentNumber", &TNetFile_Slot::ModuleIdentNumber},
    {"SlotNumber", &TNetFile_Slot::SlotNumber},
};

const Attr<TNetFile_Subslot> kSubslotAttrs[] = {
    {"SubslotNumber", &TNetFile_Subslot::SubslotNumber},
    {"Submodule_ID", &TNetFile_Subslot::Submodule_ID},
    {"Submodule_IdentNumber", &TNetFile_Subslot::Submodule_IdentNumber},
    {"Submodule_LenIN", &TNetFile_Subslot::Submodule_LenIN},
    {"Submodule_LenOUT", &TNetFile_Subslot::Submodule_LenOUT},
    {"API", &TNetFile_Subslot::API},
    {"ParameterizationDisallowed", &TNetFile_Subslot::ParameterizationDisallowed},
    {"StartAddIn", &TNetFile_Subslot::StartAddIn},
    {"QuantityIn", &TNetFile_Subslot::QuantityIn},
    {"StartAddOut", &TNetFile_Subslot::StartAddOut},
    {"QuantityOut", &TNetFile_Subslot::QuantityOut},
    {"Status", &TNetFile_Subslot::Status},
    {"Word_Pos", &TNetFile_Subslot::Word_Pos},
    {"Mnemonic", &TNetFile_Subslot::Mnemonic},
};

const Attr<TNetFile_ParamGroup> kGroupAttrs[] = {
    {"GroupName", &TNetFile_ParamGroup::GroupName},
    {"Index", &TNetFile_ParamGroup::Index},
    {"DataConst", &TNetFile_ParamGroup::DataConst},
    {"DataByteOffset", &TNetFile_ParamGroup::DataByteOffset},
    {"Length", &TNetFile_ParamGroup::Length},
};

const Attr<TNetFile_Param> kParamAttrs[] = {
    {"Value", &TNetFile_Param::Value},
    {"Mnemonic", &TNetFile_Param::Mnemonic},
    {"ByteOffset", &TNetFile_Param::ByteOffset},
    {"BitOffset", &TNetFile_Param::BitOffset},
    {"BitLength", &TNetFile_Param::BitLength},
    {"Name", &TNetFile_Param::Name},
    {"Length", &TNetFile_Param::Length},
    {"DataType", &TNetFile_Param::DataType},
    {"DefaultValue", &TNetFile_Param::DefaultValue},
};

template <class T, size_t N>
void Read_Attrs(pugi::xml_node node, T& out, const Attr<T> (&table)[N])
{
    for (const Attr<T>& a : table) out.*(a.field) = Xml_Attr(node, a.name);
}

template <class T, size_t N>
void Write_Attrs(pugi::xml_node node, const T& in, const Attr<T> (&table)[N])
{
    for (const Attr<T>& a : table)
        node.append_attribute(a.name).set_value((in.*(a.field)).toUtf8().constData());
}

// Element children in document order, whatever their names.
template <class F>
void For_Elements(pugi::xml_node parent, F&& f)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) f(child);
}

TNetFile_ParamGroup Read_Group(pugi::xml_node node)
{
    TNetFile_ParamGroup group;
    Read_Attrs(node, group, kGroupAttrs);
    For_Elements(node, [&](pugi::xml_node p) {
        TNetFile_Param param;
        Read_Attrs(p, param, kParamAttrs);
        group.Params.push_back(std::move(param));
    });
    return group;
}

TNetFile_Subslot Read_Subslot(pugi::xml_node node)
{
    TNetFile_Subslot subslot;
    Read_Attrs(node, subslot, kSubslotAttrs);
    if (pugi::xml_node parameters = node.child("Parameters")) {
        subslot.Parameters.emplace();
        For_Elements(parameters, [&](pugi::xml_node g) { subslot.Parameters->push_back(Read_Group(g)); });
    }
    return subslot;
}

TNetFile_Slot Read_Slot(pugi::xml_node node)
{
    TNetFile_Slot slot;
    Read_Attrs(node, slot, kSlotAttrs);
    if (pugi::xml_node subslots = node.child("Subslots")) {
        slot.Subslots.emplace();
        For_Elements(subslots, [&](pugi::xml_node s) { slot.Subslots->push_back(Read_Subslot(s)); });
    }
    return slot;
}

TNetFile_Device Read_Device(pugi::xml_node node)
{
    TNetFile_Device device;
    Read_Attrs(node, device, kDeviceAttrs);
    if (pugi::xml_node slots = node.child("Slots")) {
        device.Slots.emplace();
        For_Elements(slots, [&](pugi::xml_node s) { device.Slots->push_back(Read_Slot(s)); });
    }
    return device;
}

template <class T, size_t N>
std::vector<QByteArray> Names(const Attr<T> (&table)[N])
{
    std::vector<QByteArray> names;
    for (const Attr<T>& a : table) names.emplace_back(a.name);
    return names;
}

// What the reader takes of the file, level by level; children by position whatever their names.
// Devices beyond the network's limit are not read and are told as a whole.
XmlDocShape Network_Shape()
{
    static const XmlShape param{.attributes = Names(kParamAttrs)};
    static const XmlShape group{.attributes = Names(kGroupAttrs), .each = &param};
    static const XmlShape parameters{.each = &group};
    static const XmlShape subslot{.attributes = Names(kSubslotAttrs), .children = {{"Parameters", &parameters}}};
    static const XmlShape subslots{.each = &subslot};
    static const XmlShape slot{.attributes = Names(kSlotAttrs), .children = {{"Subslots", &subslots}}};
    static const XmlShape slots{.each = &slot};
    static const XmlShape device{.attributes = Names(kDeviceAttrs), .children = {{"Slots", &slots}}};
    static const XmlShape network{.each = &device, .eachMax = NetLimits::kMaxDevices};
    static const XmlShape root{.children = {{"Network", &network}}};
    return {.rootName = "PROFINET_Master_Network", .root = &root, .versionComment = true};
}

bool Changes_Build(const XmlUnreadPart& part)
{
    switch (part.kind) {
    case XmlUnreadPart::Kind::Element:
    case XmlUnreadPart::Kind::Second: return true;
    case XmlUnreadPart::Kind::Attribute: return part.respells;  // an attribute read there, spelled otherwise
    default: return false;
    }
}

TNetFile_Read From_Document(const pugi::xml_document& doc)
{
    TNetFile_Read result;
    const pugi::xml_node network = doc.child("PROFINET_Master_Network").child("Network");
    if (!network) {
        result.status = NetFileStatus::No_Network;
        return result;
    }
    result.status = NetFileStatus::Ok;
    // Every part is told; those that change the build are told apart.
    std::vector<XmlUnreadParts> parts =
        Xml_Unread_Parts(doc, Network_Shape(), 2, [](const XmlUnreadPart& part) { return Changes_Build(part) ? 3U : 1U; });
    result.unread = std::move(parts[0]);
    result.unbuilt = std::move(parts[1]);
    For_Elements(network, [&](pugi::xml_node d) { result.file.Devices.push_back(Read_Device(d)); });
    return result;
}

}  // namespace

namespace {
TNetFile_Read From_Load(const XmlLoadResult& loaded, const pugi::xml_document& doc)
{
    TNetFile_Read result;
    if (loaded.ok()) result = From_Document(doc);
    else result.status = loaded.status == XmlLoadStatus::Missing ? NetFileStatus::Missing : NetFileStatus::Malformed;
    result.message = loaded.message;
    result.firstWindows1252 = loaded.firstWindows1252;
    result.declaredOverUtf8 = loaded.declaredOverUtf8;
    return result;
}
}  // namespace

TNetFile_Read Read_Network_File(const QString& path)
{
    pugi::xml_document doc;
    const XmlLoadResult loaded = Load_Xml(path, doc);
    return From_Load(loaded, doc);
}

TNetFile_Read Parse_Network_File(const QByteArray& bytes)
{
    pugi::xml_document doc;
    const XmlLoadResult parsed = Parse_Xml(bytes, doc);
    return From_Load(parsed, doc);
}

QString Network_File_Problem(NetFileStatus status, const QString& message, const QString& path)
{
    switch (status) {
    case NetFileStatus::Malformed: return message;
    case NetFileStatus::No_Network: return QStringLiteral("%1: no PROFINET_Master_Network/Network element").arg(path);
    default: return {};
    }
}

QByteArray Network_File_Bytes(const TNetFile& file, const QString& swVersion)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("PROFINET_Master_Network");
    doc.append_child(pugi::node_comment)
        .set_value((QStringLiteral("SW_VERSION = ") + swVersion).toUtf8().constData());
    pugi::xml_node network = root.append_child("Network");
    for (const TNetFile_Device& device : file.Devices) {
        pugi::xml_node d = network.append_child("Device");
        Write_Attrs(d, device, kDeviceAttrs);
        if (!device.Slots) continue;
        pugi::xml_node slots = d.append_child("Slots");
        for (const TNetFile_Slot& slot : *device.Slots) {
            pugi::xml_node s = slots.append_child("Slot");
            Write_Attrs(s, slot, kSlotAttrs);
            if (!slot.Subslots) continue;
            pugi::xml_node subslots = s.append_child("Subslots");
            for (const TNetFile_Subslot& subslot : *slot.Subslots) {
                pugi::xml_node ss = subslots.append_child("Subslot");
                Write_Attrs(ss, subslot, kSubslotAttrs);
                if (!subslot.Parameters) continue;
                pugi::xml_node parameters = ss.append_child("Parameters");
                for (const TNetFile_ParamGroup& group : *subslot.Parameters) {
                    pugi::xml_node g = parameters.append_child("ParamGroup");
                    Write_Attrs(g, group, kGroupAttrs);
                    for (const TNetFile_Param& param : group.Params)
                        Write_Attrs(g.append_child("Param"), param, kParamAttrs);
                }
            }
        }
    }
    return Xml_Bytes(doc);
}

bool Write_Network_File(const QString& path, const TNetFile& file, const QString& swVersion, QString* error)
{
    return Safe_Save(path, Network_File_Bytes(file, swVersion), error);
}
