#include "profinet/PROFINET_Network_File.h"

#include "common/VersionComment.h"
#include "common/IntText.h"
#include "common/NameMatch.h"
#include "common/MessageLines.h"
#include "platform/SafeSave.h"
#include "text/Language.h"
#include "profinet/PROFINET_Network.h"

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Each level's attributes, once, in the order the file carries them; reading and writing both
// run from these tables. `built`: the image build uses its value (it changes a byte of the images);
// `derived`: the network editor takes it from the device's description, whatever the file holds.
template <class T>
struct Attr {
    const char* name;
    QString T::*field;
    bool built = false;
    bool derived = false;
};

const Attr<TNetFile_Device> kDeviceAttrs[] = {
    {"GSDML_FileName", &TNetFile_Device::GSDML_FileName, true},
    {"NameOfStation", &TNetFile_Device::NameOfStation, true},
    {"DeviceName", &TNetFile_Device::DeviceName, true},
    {"DeviceNameID", &TNetFile_Device::DeviceNameID, true},
    {"DeviceCategoryRef", &TNetFile_Device::DeviceCategoryRef, true},
    {"IPAddress", &TNetFile_Device::IPAddress, true},
    {"NewSessionSPI", &TNetFile_Device::NewSessionSPI, true},
    {"ResetDataOnFail", &TNetFile_Device::ResetDataOnFail, true},
    {"UpdateTime", &TNetFile_Device::UpdateTime},
    // Given by the offered update time that UpdateTime chooses.
    {"SendClock", &TNetFile_Device::SendClock, true, true},
    {"ReductionRadio", &TNetFile_Device::ReductionRadio, true, true},
    {"AnswerTime", &TNetFile_Device::AnswerTime},
    {"ObjectUUID_LocalIndex", &TNetFile_Device::ObjectUUID_LocalIndex, true, true},
    {"DeviceAccessPointID", &TNetFile_Device::DeviceAccessPointID, true},
};

const Attr<TNetFile_Slot> kSlotAttrs[] = {
    {"Module_ID", &TNetFile_Slot::Module_ID, true},
    {"ModuleIdentNumber", &TNetFile_Slot::ModuleIdentNumber, true, true},
    {"SlotNumber", &TNetFile_Slot::SlotNumber, true, true},
};

const Attr<TNetFile_Subslot> kSubslotAttrs[] = {
    {"SubslotNumber", &TNetFile_Subslot::SubslotNumber, true, true},
    {"Submodule_ID", &TNetFile_Subslot::Submodule_ID, true},
    {"Submodule_IdentNumber", &TNetFile_Subslot::Submodule_IdentNumber, true, true},
    {"Submodule_LenIN", &TNetFile_Subslot::Submodule_LenIN, true, true},
    {"Submodule_LenOUT", &TNetFile_Subslot::Submodule_LenOUT, true, true},
    {"API", &TNetFile_Subslot::API, true, true},
    {"ParameterizationDisallowed", &TNetFile_Subslot::ParameterizationDisallowed, true, true},
    {"StartAddIn", &TNetFile_Subslot::StartAddIn},
    {"QuantityIn", &TNetFile_Subslot::QuantityIn},
    {"StartAddOut", &TNetFile_Subslot::StartAddOut},
    {"QuantityOut", &TNetFile_Subslot::QuantityOut},
    {"Status", &TNetFile_Subslot::Status, true},
    {"Word_Pos", &TNetFile_Subslot::Word_Pos, true},
    {"Mnemonic", &TNetFile_Subslot::Mnemonic},
};

const Attr<TNetFile_ParamGroup> kGroupAttrs[] = {
    {"GroupName", &TNetFile_ParamGroup::GroupName, false, true},
    {"Index", &TNetFile_ParamGroup::Index, true, true},
    {"DataConst", &TNetFile_ParamGroup::DataConst, true, true},
    {"DataByteOffset", &TNetFile_ParamGroup::DataByteOffset, true, true},
    {"Length", &TNetFile_ParamGroup::Length, true, true},
};

// A parameter's name reaches only the build's messages, not its images.
const Attr<TNetFile_Param> kParamAttrs[] = {
    {"Value", &TNetFile_Param::Value, true},
    {"Mnemonic", &TNetFile_Param::Mnemonic},
    {"ByteOffset", &TNetFile_Param::ByteOffset, true, true},
    {"BitOffset", &TNetFile_Param::BitOffset, true, true},
    {"BitLength", &TNetFile_Param::BitLength, true, true},
    {"Name", &TNetFile_Param::Name, false, true},
    {"Length", &TNetFile_Param::Length, true, true},
    {"DataType", &TNetFile_Param::DataType, true, true},
    {"DefaultValue", &TNetFile_Param::DefaultValue, true, true},
};

// The element names the file is written with: an element not read that is named so (in any
// letter case, under any prefix) is meant to hold a level of the network.
const char* const kElementNames[] = {"PROFINET_Master_Network", "Network", "Device", "Slots", "Slot",
                                     "Subslots", "Subslot", "Parameters", "ParamGroup", "Param"};

bool Blank(const char* text) { return std::strspn(text, " \t\r\n") == std::strlen(text); }

// A level's attribute names, for the rule of what a name typed by hand may stand for.
template <class T, size_t N>
const QStringList& Attr_Names(const Attr<T> (&table)[N])
{
    static const QStringList names = [&] {
        QStringList out;
        for (const Attr<T>& a : table) out << QString::fromLatin1(a.name);
        return out;
    }();
    return names;
}

const QStringList& Level_Names()
{
    static const QStringList names = [] {
        QStringList out;
        for (const char* level : kElementNames) out << QString::fromLatin1(level);
        return out;
    }();
    return names;
}

// The level of the network an element's name may stand for (in other letter case, under a prefix,
// or misspelt: Name_Meant); empty: none.
QString Level_Meant(const char* name)
{
    const int meant = Name_Meant(Xml_String(name), Level_Names());
    return meant < 0 ? QString() : Level_Names()[meant];
}

bool Names_Level(const char* name) { return !Level_Meant(name).isEmpty(); }

// Whether an element the reader leaves out may hold what the user meant to be built: it, or an
// element inside it, is named as a level of the network (in any letter case, under any prefix, or
// misspelt), so
// that it would be read as one where it stood in its place. The attributes of other elements are
// not looked at: the build reads an attribute only on its own level, so `<Note Status="x"/>` in a
// device is no subslot's Status. Walked without recursion.
bool May_Hold_Build(pugi::xml_node part)
{
    return bool(Xml_Find_In_Tree(part, [](pugi::xml_node node) {
        return node.type() == pugi::node_element && Names_Level(node.name());
    }));
}

// Whether the build takes the same from two texts of an attribute it uses (absent: null): a flag
// is on or off alike (an absent flag is off), a number is the same number in every reading the
// build makes of it; any other text only where it is the same text.
bool Built_Alike(const char* name, const char* a, const char* b)
{
    static const std::pair<const char*, const char*> kFlags[] = {{"NewSessionSPI", "1"},
                                                                 {"ResetDataOnFail", "1"},
                                                                 {"Status", "Y"},
                                                                 {"Word_Pos", "Y"},
                                                                 {"ParameterizationDisallowed", "true"}};
    for (const auto& [flag, on] : kFlags)
        if (std::strcmp(name, flag) == 0) return (a && std::strcmp(a, on) == 0) == (b && std::strcmp(b, on) == 0);
    if (!a || !b) return false;
    if (std::strcmp(a, b) == 0) return true;
    static const char* const kNumbers[] = {"SendClock", "ReductionRadio", "ObjectUUID_LocalIndex", "ModuleIdentNumber",
                                           "SlotNumber", "SubslotNumber", "Submodule_IdentNumber", "Submodule_LenIN",
                                           "Submodule_LenOUT", "API", "Index", "DataByteOffset", "Length",
                                           "ByteOffset", "BitOffset", "BitLength"};
    if (std::none_of(std::begin(kNumbers), std::end(kNumbers), [&](const char* n) { return std::strcmp(n, name) == 0; }))
        return false;
    // Read strictly, leniently, or as an unsigned identifier: each the same for both.
    const auto signedA = Parse_Int(std::string_view(a)), signedB = Parse_Int(std::string_view(b));
    const auto unsignedA = Parse_UInt32(std::string_view(a)), unsignedB = Parse_UInt32(std::string_view(b));
    return (signedA || unsignedA) && signedA == signedB && unsignedA == unsignedB;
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

// Where an element stands, for a part's path: built only when a part is named.
struct Place {
    const Place* parent;
    pugi::xml_node node;
    int position = -1;  // among the elements read by position; -1: read by name
};

QString Path_Of(const Place* place)
{
    std::vector<const Place*> chain;
    for (; place; place = place->parent) chain.push_back(place);
    QString path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.isEmpty()) path += QLatin1Char('/');
        path += Xml_String((*it)->node.name());
        if ((*it)->position >= 0) path += QLatin1Char('[') + QString::number((*it)->position) + QLatin1Char(']');
    }
    return path;
}

// Each attribute and element named among the parts that may stand for one read there (an
// attribute of the level, a level of the network) names it, so that the editor says what a
// misspelt name may have been meant as.
void Name_Meant_Parts(XmlUnreadParts& parts)
{
    for (XmlUnreadPart& part : parts.parts) {
        if (!part.reads.isEmpty()) continue;
        if (part.kind == XmlUnreadPart::Kind::Element) {
            part.reads = Level_Meant(part.node.name());
        } else if (part.kind == XmlUnreadPart::Kind::Attribute && part.holder) {
            QStringList read;
            for (const QByteArray& name : part.holder->attributes) read << QString::fromLatin1(name);
            if (const int meant = Name_Meant(part.what, read); meant >= 0) part.reads = read[meant];
        }
    }
}

// The reader's one pass over the file: it reads every level and notes, as it goes, whether the file
// holds anything it does not read (then the check of unread parts names them all) and which of
// those parts may hold what is built.
class Network_Reader {
public:
    explicit Network_Reader(TNetFile_Read& result) : result_(result) {}

    void Read(const pugi::xml_document& doc);
    // Whether the file holds anything the program does not write, or may hold an attribute twice:
    // then the loader's check of the tree is to be made (the pass found none of its faults).
    bool Tree_Unchecked() const { return unread_ || twice_; }

private:
    // Parts are looked for in the devices the check looks into: the first ones up to the limit.
    bool checking_ = true;
    TNetFile_Read& result_;
    bool unread_ = false;
    // An attribute read twice on one element, several not read, or devices beyond the limit (whose
    // parts the pass does not look at): the loader's check of the tree decides.
    bool twice_ = false;

    // Every such part is counted; the texts are made only for the first ones, which the messages name.
    // reads: the name read that it may stand for.
    template <class Reads>
    void Unbuilt(XmlUnreadPart::Kind kind, const Place* where, const char* what, Reads&& reads)
    {
        XmlUnreadParts& unbuilt = result_.unbuilt;
        if (!unbuilt.Describes()) {
            unbuilt.Count(kind);
            return;
        }
        unbuilt.Add({.kind = kind, .where = where ? Path_Of(where) : QString(), .what = Xml_String(what), .reads = reads()});
    }

    // An element that the reader leaves out: a second one of a name read once, or of a name not read.
    void Unread_Element(pugi::xml_node child, const Place* where, bool second)
    {
        if (!checking_) return;
        unread_ = true;
        if (May_Hold_Build(child))
            Unbuilt(second ? XmlUnreadPart::Kind::Second : XmlUnreadPart::Kind::Element, where, child.name(),
                    [&] { return second ? QString() : Level_Meant(child.name()); });
    }

    // A child that is not an element: comments, instructions and texts are never read (blanks
    // between elements are no part).
    void Other_Child(pugi::xml_node child)
    {
        if (!checking_) return;
        switch (child.type()) {
        case pugi::node_pcdata:
        case pugi::node_cdata:
            if (!Blank(child.value())) unread_ = true;
            break;
        case pugi::node_element:
        case pugi::node_null:
        case pugi::node_document:
            break;
        default: unread_ = true;
        }
    }

    template <class T, size_t N>
    void Read_Attrs(const Place& place, T& out, const Attr<T> (&table)[N]);

    // The children of an element that reads, of its element children, only the first of one name.
    template <class F>
    void Named_Child(const Place& place, const char* name, F&& read);
    // ... or every element child, by position.
    template <class F>
    void Each_Child(const Place& place, F&& read);

    void Read_Device(const Place& place, TNetFile_Device& device);
    void Read_Slot(const Place& place, TNetFile_Slot& slot);
    void Read_Subslot(const Place& place, TNetFile_Subslot& subslot);
    void Read_Group(const Place& place, TNetFile_ParamGroup& group);
};

template <class T, size_t N>
void Network_Reader::Read_Attrs(const Place& place, T& out, const Attr<T> (&table)[N])
{
    static_assert(N <= 32);
    size_t next = 0;  // the file is written in the table's order: its next name is tried first
    uint32_t met = 0;
    int others = 0;
    for (pugi::xml_attribute a = place.node.first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        size_t k = next;
        if (k >= N || std::strcmp(table[k].name, name) != 0) {
            for (k = 0; k < N && std::strcmp(table[k].name, name) != 0; ++k) {
            }
        }
        if (k < N) {
            if (met & (1u << k)) twice_ = true;
            met |= 1u << k;
            out.*(table[k].field) = Xml_String(a.value());
            next = k + 1;
            continue;
        }
        if (++others > 1) twice_ = true;
        if (!checking_) continue;
        unread_ = true;
        // An attribute that may stand for one the build uses (spelled otherwise: letter case, a
        // prefix, a letter or two off) changes the images where the build would take another value
        // from it than from the one read there, or where that one is missing.
        const QString unreadName = Xml_String(name);
        const QStringList& names = Attr_Names(table);
        for (size_t k = 0; k < N; ++k) {
            if (!table[k].built || !Name_Could_Mean(unreadName, names[qsizetype(k)])) continue;
            const pugi::xml_attribute read = place.node.attribute(table[k].name);
            if (Built_Alike(table[k].name, read ? read.value() : nullptr, a.value())) continue;
            Unbuilt(XmlUnreadPart::Kind::Attribute, &place, name, [&] { return names[qsizetype(k)]; });
            break;
        }
    }
}

template <class F>
void Network_Reader::Named_Child(const Place& place, const char* name, F&& read)
{
    bool met = false;
    for (pugi::xml_node child = place.node.first_child(); child; child = child.next_sibling()) {
        const bool named = std::strcmp(child.name(), name) == 0;
        if (child.type() != pugi::node_element) {
            // pugixml's child(name), with which this file was always read, also finds an
            // instruction of that name: the element after it is a second one.
            if (named && !met && child.type() == pugi::node_pi) {
                met = true;
                read(nullptr);
            }
            Other_Child(child);
        } else if (named && !met) {
            met = true;
            // The elements read by name hold only elements: an attribute of theirs is not read.
            if (checking_ && child.first_attribute()) unread_ = true;
            const Place inner{&place, child};
            read(&inner);
        } else {
            Unread_Element(child, &place, named);
        }
    }
}

template <class F>
void Network_Reader::Each_Child(const Place& place, F&& read)
{
    int position = 0;
    for (pugi::xml_node child = place.node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) {
            Other_Child(child);
            continue;
        }
        const Place inner{&place, child, position++};
        read(inner);
    }
}

void Network_Reader::Read_Group(const Place& place, TNetFile_ParamGroup& group)
{
    Read_Attrs(place, group, kGroupAttrs);
    Each_Child(place, [&](const Place& p) {
        TNetFile_Param& param = group.Params.emplace_back();
        Read_Attrs(p, param, kParamAttrs);
        // A parameter reads attributes only.
        for (pugi::xml_node child = p.node.first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element) Unread_Element(child, &p, false);
            else Other_Child(child);
    });
}

void Network_Reader::Read_Subslot(const Place& place, TNetFile_Subslot& subslot)
{
    Read_Attrs(place, subslot, kSubslotAttrs);
    Named_Child(place, "Parameters", [&](const Place* parameters) {
        subslot.Parameters.emplace();
        if (parameters)
            Each_Child(*parameters, [&](const Place& g) { Read_Group(g, subslot.Parameters->emplace_back()); });
    });
}

void Network_Reader::Read_Slot(const Place& place, TNetFile_Slot& slot)
{
    Read_Attrs(place, slot, kSlotAttrs);
    Named_Child(place, "Subslots", [&](const Place* subslots) {
        slot.Subslots.emplace();
        if (subslots)
            Each_Child(*subslots, [&](const Place& s) { Read_Subslot(s, slot.Subslots->emplace_back()); });
    });
}

void Network_Reader::Read_Device(const Place& place, TNetFile_Device& device)
{
    Read_Attrs(place, device, kDeviceAttrs);
    Named_Child(place, "Slots", [&](const Place* slots) {
        device.Slots.emplace();
        if (slots) Each_Child(*slots, [&](const Place& s) { Read_Slot(s, device.Slots->emplace_back()); });
    });
}

void Network_Reader::Read(const pugi::xml_document& doc)
{
    const pugi::xml_node root = doc.child("PROFINET_Master_Network");
    const pugi::xml_node network = root.child("Network");
    if (!network) {
        result_.status = NetFileStatus::No_Network;
        return;
    }
    result_.status = NetFileStatus::Ok;
    // The document's own level: the root, the writer's version comment and the declaration.
    for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element) {
            if (node != root) Unread_Element(node, nullptr, std::strcmp(node.name(), root.name()) == 0);
        } else if (node.type() == pugi::node_comment) {
            if (!Is_Version_Comment(node, root)) unread_ = true;
        } else if (node.type() != pugi::node_declaration) {
            Other_Child(node);
        }
    }
    const Place top{nullptr, root};
    if (root.first_attribute()) unread_ = true;
    Named_Child(top, "Network", [&](const Place* place) {
        if (!place) return;
        int position = 0;
        Each_Child(*place, [&](const Place& d) {
            // Devices beyond the network's limit are read (the build refuses them, the editor
            // leaves them out) but not looked into for parts, as the check does not.
            checking_ = position++ < NetLimits::kMaxDevices;
            // What they hold is not looked at: the loader's check of the tree is.
            if (!checking_) twice_ = true;
            Read_Device(d, result_.file.Devices.emplace_back());
            checking_ = true;
        });
    });
    if (unread_) {
        result_.unread = Xml_Unread_Parts(doc, Network_Shape());
        Name_Meant_Parts(result_.unread);
    }
}

}  // namespace

QStringList Network_Part_Lines(const TLangList& texts, const QString& fileName, const XmlUnreadParts& parts, bool wholePaths)
{
    // One line per part described, in order, then the counts.
    constexpr int kText_Attribute_Meant = 3961, kText_Element_Meant = 3962;
    QStringList lines = Unread_Part_Lines(texts, fileName, parts, wholePaths);
    for (size_t i = 0; i < parts.parts.size(); ++i) {
        const XmlUnreadPart& part = parts.parts[i];
        const bool attribute = part.kind == XmlUnreadPart::Kind::Attribute;
        if (part.reads.isEmpty() || (!attribute && part.kind != XmlUnreadPart::Kind::Element)) continue;
        const QString& path = part.where.isEmpty() ? fileName : part.where;
        lines[qsizetype(i)] = Fill_Text(texts[attribute ? kText_Attribute_Meant : kText_Element_Meant],
                                        {wholePaths ? path : Quoted(texts, path), Quoted(texts, part.what), Quoted(texts, part.reads)});
    }
    return lines;
}

namespace {
TNetFile_Read From_Load(const XmlLoadResult& loaded, const pugi::xml_document& doc, bool* treeUnchecked)
{
    TNetFile_Read result;
    *treeUnchecked = false;
    if (loaded.ok()) {
        Network_Reader reader(result);
        reader.Read(doc);
        *treeUnchecked = result.status == NetFileStatus::Ok ? reader.Tree_Unchecked() : true;
    } else {
        result.status = loaded.status == XmlLoadStatus::Missing ? NetFileStatus::Missing : NetFileStatus::Malformed;
    }
    result.message = loaded.message;
    result.firstWindows1252 = loaded.firstWindows1252;
    result.declaredOverUtf8 = loaded.declaredOverUtf8;
    return result;
}

// The file read in one pass that also finds the faults the loader would walk the tree for, where
// it is as the program writes it; otherwise the loader's check decides, and a file it refuses is
// loaded again to be refused with the loader's words.
template <class Load>
TNetFile_Read Read_With(Load&& load)
{
    pugi::xml_document doc;
    bool treeUnchecked = false;
    TNetFile_Read result = From_Load(load(doc, XmlTreeCheck::Reader), doc, &treeUnchecked);
    if (!treeUnchecked || !Xml_Tree_Fault(doc).found()) return result;
    pugi::xml_document again;
    return From_Load(load(again, XmlTreeCheck::Loader), again, &treeUnchecked);
}

}  // namespace

TNetFile_Read Read_Network_File(const QString& path)
{
    return Read_With([&](pugi::xml_document& doc, XmlTreeCheck check) {
        return Load_Xml(path, doc, kXml_Read_Options, kXml_Max_Bytes, check);
    });
}

TNetFile_Read Parse_Network_File(const QByteArray& bytes)
{
    return Read_With([&](pugi::xml_document& doc, XmlTreeCheck check) { return Parse_Xml(bytes, doc, kXml_Read_Options, check); });
}

QString Network_File_Problem(NetFileStatus status, const QString& message, const QString& path)
{
    switch (status) {
    case NetFileStatus::Malformed: return message;
    case NetFileStatus::No_Network: return QStringLiteral("%1: no PROFINET_Master_Network/Network element").arg(path);
    default: return {};
    }
}

QString Network_Place(std::initializer_list<std::pair<const char*, QString>> path)
{
    QStringList parts;
    for (const auto& [element, label] : path) parts << QString::fromLatin1(element) + QLatin1Char(' ') + label;
    return parts.isEmpty() ? QStringLiteral("Device") : parts.join(QStringLiteral(" / "));
}

QString Network_Number(int number) { return QString::number(number); }

QString Network_Number(const QString& number, size_t position)
{
    if (const std::optional<int32_t> n = Parse_Int(number)) return Network_Number(*n);
    return QStringLiteral("at position %1").arg(position + 1);
}

namespace {
template <class T, size_t N>
void Compare_Table(const T& inFile, const T& described, const Attr<T> (&table)[N], const Derived_Difference& f)
{
    // An attribute that is empty or missing is compared as an empty text: the build takes nothing
    // (or 0) where the editor would save the description's value.
    for (const Attr<T>& a : table)
        if (a.derived && inFile.*(a.field) != described.*(a.field))
            f(a.name, inFile.*(a.field), described.*(a.field));
}
}  // namespace

void Compare_Derived(const TNetFile_Device& inFile, const TNetFile_Device& described, const Derived_Difference& f)
{
    Compare_Table(inFile, described, kDeviceAttrs, f);
}
void Compare_Derived(const TNetFile_Slot& inFile, const TNetFile_Slot& described, const Derived_Difference& f)
{
    Compare_Table(inFile, described, kSlotAttrs, f);
}
void Compare_Derived(const TNetFile_Subslot& inFile, const TNetFile_Subslot& described, const Derived_Difference& f)
{
    Compare_Table(inFile, described, kSubslotAttrs, f);
}
void Compare_Derived(const TNetFile_ParamGroup& inFile, const TNetFile_ParamGroup& described, const Derived_Difference& f)
{
    Compare_Table(inFile, described, kGroupAttrs, f);
}
void Compare_Derived(const TNetFile_Param& inFile, const TNetFile_Param& described, const Derived_Difference& f)
{
    Compare_Table(inFile, described, kParamAttrs, f);
}

namespace {
// Writes the attributes of each level and checks each value as it writes it: the first value XML
// cannot hold is kept with its place (built only then), and written as it stands, so that the
// caller decides.
class Network_Writer {
public:
    explicit Network_Writer(std::optional<TNetFile_Unstorable>* unstorable) : unstorable_(unstorable) {}

    template <class T, size_t N>
    void Attrs(pugi::xml_node node, const T& in, const Attr<T> (&table)[N])
    {
        for (const Attr<T>& a : table) {
            const QString& value = in.*(a.field);
            char32_t bad = 0;
            if (Xml_Can_Hold_Utf8(value, utf8_, &bad)) {
                node.append_attribute(a.name).set_value(utf8_.c_str());
                continue;
            }
            node.append_attribute(a.name).set_value(value.toUtf8().constData());
            if (unstorable_ && !*unstorable_) *unstorable_ = Place(a.name, bad);
        }
    }

    int device = -1;
    const TNetFile_Slot* slot = nullptr;
    const TNetFile_Subslot* subslot = nullptr;
    const TNetFile_ParamGroup* group = nullptr;
    const TNetFile_Param* param = nullptr;

private:
    TNetFile_Unstorable Place(const char* name, char32_t bad) const
    {
        QStringList place;
        if (slot) place << QStringLiteral("Slot ") + slot->SlotNumber;
        if (subslot) place << QStringLiteral("Subslot ") + subslot->SubslotNumber;
        if (group) place << QStringLiteral("ParamGroup ") + group->Index;
        if (param) place << QStringLiteral("Param ") + param->Name;
        place << QString::fromLatin1(name);
        return TNetFile_Unstorable{device, place.join(QLatin1Char('/')), QString::fromLatin1(name), bad};
    }

    std::optional<TNetFile_Unstorable>* unstorable_;
    std::string utf8_;  // one buffer for every value
};
}  // namespace

QByteArray Network_File_Bytes(const TNetFile& file, const QString& swVersion, std::optional<TNetFile_Unstorable>* unstorable)
{
    if (unstorable) unstorable->reset();
    Network_Writer w(unstorable);
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("PROFINET_Master_Network");
    doc.append_child(pugi::node_comment)
        .set_value((QStringLiteral("SW_VERSION = ") + swVersion).toUtf8().constData());
    pugi::xml_node network = root.append_child("Network");
    for (size_t d = 0; d < file.Devices.size(); ++d) {
        const TNetFile_Device& device = file.Devices[d];
        w.device = int(d);
        w.slot = nullptr;
        w.subslot = nullptr;
        w.group = nullptr;
        w.param = nullptr;
        pugi::xml_node dn = network.append_child("Device");
        w.Attrs(dn, device, kDeviceAttrs);
        if (!device.Slots) continue;
        pugi::xml_node slots = dn.append_child("Slots");
        for (const TNetFile_Slot& slot : *device.Slots) {
            w.slot = &slot;
            w.subslot = nullptr;
            pugi::xml_node s = slots.append_child("Slot");
            w.Attrs(s, slot, kSlotAttrs);
            if (!slot.Subslots) continue;
            pugi::xml_node subslots = s.append_child("Subslots");
            for (const TNetFile_Subslot& subslot : *slot.Subslots) {
                w.subslot = &subslot;
                w.group = nullptr;
                pugi::xml_node ss = subslots.append_child("Subslot");
                w.Attrs(ss, subslot, kSubslotAttrs);
                if (!subslot.Parameters) continue;
                pugi::xml_node parameters = ss.append_child("Parameters");
                for (const TNetFile_ParamGroup& group : *subslot.Parameters) {
                    w.group = &group;
                    w.param = nullptr;
                    pugi::xml_node g = parameters.append_child("ParamGroup");
                    w.Attrs(g, group, kGroupAttrs);
                    for (const TNetFile_Param& param : group.Params) {
                        w.param = &param;
                        w.Attrs(g.append_child("Param"), param, kParamAttrs);
                    }
                    w.param = nullptr;
                }
                w.group = nullptr;
            }
        }
    }
    return Xml_Bytes(doc);
}

bool Write_Network_File(const QString& path, const TNetFile& file, const QString& swVersion, QString* error)
{
    return Safe_Save(path, Network_File_Bytes(file, swVersion), error);
}

