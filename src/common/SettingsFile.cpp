#include "common/SettingsFile.h"

#include "platform/KeepLinkCircle.h"
#include "platform/TextCodec.h"

#include <QDir>

namespace {
// Flags are "1" exactly; anything else, blanks included, is false.
bool Flag(pugi::xml_node node) { return std::string_view(node.child_value()) == "1"; }
const char* Flag_Text(bool on) { return on ? "1" : "0"; }

// What the reader takes of the file: the document element, whatever its name, and its groups.
XmlDocShape Settings_Shape()
{
    static const XmlShape leaf{.text = true};
    static const XmlShape lastproj{.children = {{"projectname", &leaf}}};
    static const XmlShape lastipadd{.children = {{"ipaddress", &leaf}}};
    static const XmlShape lastlang{.children = {{"language", &leaf}}};
    static const XmlShape lastinternet{.children = {{"enable_internet", &leaf},
                                                    {"enable_update", &leaf},
                                                    {"enable_jump_field_tables", &leaf},
                                                    {"Double_Click_Auto_Size", &leaf}}};
    static const XmlShape root{.children = {{"lastproj", &lastproj},
                                            {"lastipadd", &lastipadd},
                                            {"lastlang", &lastlang},
                                            {"lastinternet", &lastinternet}}};
    return {.root = &root};
}
}  // namespace

QString Settings_Path(const AppState& state) { return QDir(state.Exe_Dir).filePath(QStringLiteral("Marvane.xml")); }

void Default_Settings(AppState& state)
{
    state.Project_Name.clear();
    state.Last_IP_Address = QStringLiteral("192.168.2.205");
    state.Language_Name = QStringLiteral("English");
    state.Enable_Internet = false;
    state.Enable_Update = false;
    state.Enable_Jump_Field_Tables = false;
    state.Double_Click_Auto_Size = false;
}

SettingsReadResult Read_Settings(AppState& state)
{
    Default_Settings(state);
    state.Keep_Settings_File = false;
    state.Settings_Read_Otherwise = false;
    state.Settings_Unread_Parts = 0;
    SettingsReadResult result;
    const QString path = Settings_Path(state);
    pugi::xml_document doc;
    static_cast<XmlLoadResult&>(result) = Load_Xml(path, doc, kXml_Read_Options, kXml_Small_Max_Bytes);
    if (result.status == XmlLoadStatus::Malformed) {
        // Closing writes the file: its bytes are kept first, or it is not replaced at all. A link
        // that leads to no file holds no settings: it is moved aside, so that the close saves them.
        result.linkCircle = Link_Circle(path, &result.linkNext);
        result.copy = Keep_Unreadable_Or_Link_Circle(path, kXml_Small_Max_Bytes, &result.copyError);
        state.Keep_Settings_File = result.copy.isEmpty();
    }
    if (!result.ok()) return result;
    if (result.declaredOverUtf8.found() || result.windows1252()) {
        // The texts are saved as they were read, which need not be what the bytes meant (a name
        // in UTF-8 with one byte of another code page reads as other letters): those bytes are
        // kept before any save, the file itself stays as it is until then.
        state.Settings_Read_Otherwise = true;
        result.copy = Copy_Unreadable(path, kXml_Small_Max_Bytes, &result.copyError);
        state.Keep_Settings_File = result.copy.isEmpty();
    }
    const pugi::xml_node root = Xml_Root(doc);
    // Each setting by itself: a missing group or leaf keeps that setting's default only.
    if (const auto n = root.child("lastproj").child("projectname")) state.Project_Name = Xml_Text(n);
    if (const auto n = root.child("lastipadd").child("ipaddress")) state.Last_IP_Address = Xml_Text(n);
    if (const auto n = root.child("lastlang").child("language")) state.Language_Name = Xml_Text(n);
    const pugi::xml_node internet = root.child("lastinternet");
    for (const auto& [name, flag] : {std::pair{"enable_internet", &state.Enable_Internet}, std::pair{"enable_update", &state.Enable_Update},
                                     std::pair{"enable_jump_field_tables", &state.Enable_Jump_Field_Tables},
                                     std::pair{"Double_Click_Auto_Size", &state.Double_Click_Auto_Size}}) {
        const pugi::xml_node node = internet.child(name);
        *flag = Flag(node);
        if (node && !*flag && std::string_view(node.child_value()) != "0")
            result.flagsOff.push_back({QString::fromLatin1(name), Xml_Text(node)});
    }
    result.unread = Xml_Unread_Parts(doc, Settings_Shape());
    state.Settings_Unread_Parts = result.unread.count;
    return result;
}

bool Save_Setting(AppState& state, QString* error, SettingsSaveNote* note)
{
    for (const auto& [name, text] : {std::pair{"ipaddress", &state.Last_IP_Address}, std::pair{"language", &state.Language_Name}}) {
        char32_t bad = 0;
        if (Xml_Can_Hold(*text, &bad)) continue;
        if (note) {
            note->refusedSetting = QString::fromLatin1(name);
            note->refusedText = *text;
            note->refusedCharacter = bad;
        }
        if (error) *error = QStringLiteral("%1 holds a character XML cannot hold").arg(QString::fromLatin1(name));
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Conf_Settings");
    // A project folder whose name the file cannot hold (made before such names were refused) is
    // left out alone: the user was told when it was opened, and the next start opens none.
    Xml_Add_Text_Child(root.append_child("lastproj"), "projectname", Xml_Can_Hold(state.Project_Name) ? state.Project_Name : QString());
    Xml_Add_Text_Child(root.append_child("lastipadd"), "ipaddress", state.Last_IP_Address);
    Xml_Add_Text_Child(root.append_child("lastlang"), "language", state.Language_Name);
    pugi::xml_node internet = root.append_child("lastinternet");
    internet.append_child("enable_internet").text().set(Flag_Text(state.Enable_Internet));
    internet.append_child("enable_update").text().set(Flag_Text(state.Enable_Update));
    internet.append_child("enable_jump_field_tables").text().set(Flag_Text(state.Enable_Jump_Field_Tables));
    internet.append_child("Double_Click_Auto_Size").text().set(Flag_Text(state.Double_Click_Auto_Size));
    if (!state.Keep_Settings_File) {
        if (!Save_Xml(doc, Settings_Path(state), error)) return false;
        state.Settings_Unread_Parts = 0;  // the file now holds the settings only
        state.Settings_Read_Otherwise = false;
        return true;
    }
    // The file read at start could not be kept then (no room, no name): try again, since
    // room may have been made since.
    const UnreadableSave saved =
        Save_Over_Unreadable_Or_Link_Circle(Settings_Path(state), Xml_Bytes(doc), kXml_Small_Max_Bytes);
    if (note) {
        note->kept = saved.kept;
        note->notKept = saved.notKept;
    }
    if (error) *error = saved.error;
    if (saved.saved) {
        state.Keep_Settings_File = false;
        state.Settings_Read_Otherwise = false;
        state.Settings_Unread_Parts = 0;
    }
    return saved.saved;
}
