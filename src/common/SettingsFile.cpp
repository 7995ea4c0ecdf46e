#include "common/SettingsFile.h"

#include "platform/SafeSave.h"
#include "platform/TextCodec.h"

#include <QDir>

namespace {
// Flags are "1" exactly; anything else, blanks included, is false.
bool Flag(pugi::xml_node node) { return std::string_view(node.child_value()) == "1"; }
const char* Flag_Text(bool on) { return on ? "1" : "0"; }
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
    SettingsReadResult result;
    const QString path = Settings_Path(state);
    pugi::xml_document doc;
    static_cast<XmlLoadResult&>(result) =
        Load_Xml(path, doc, kXml_Read_Options, kXml_Small_Max_Bytes, XmlCharset::Keep_Bytes);
    if (result.status == XmlLoadStatus::Malformed) {
        // Closing writes the file: its bytes are kept first, or it is not replaced at all.
        result.copy = Keep_Copy(path, QString::fromLatin1(kSettings_Copy_Suffix), &result.copyError);
        state.Keep_Settings_File = result.copy.isEmpty();
    }
    if (!result.ok()) return result;
    const auto text = [&result](pugi::xml_node node) {
        bool windows1252 = false;
        const QString value = Decode_Utf8_Or_Windows1252(QByteArray(node.child_value()), &windows1252);
        if (windows1252 && !result.windows1252) {
            result.windows1252 = true;
            result.firstWindows1252 = value;
        }
        return value;
    };
    const pugi::xml_node root = Xml_Root(doc);
    // Each setting by itself: a missing group or leaf keeps that setting's default only.
    if (const auto n = root.child("lastproj").child("projectname")) state.Project_Name = text(n);
    if (const auto n = root.child("lastipadd").child("ipaddress")) state.Last_IP_Address = text(n);
    if (const auto n = root.child("lastlang").child("language")) state.Language_Name = text(n);
    const pugi::xml_node internet = root.child("lastinternet");
    state.Enable_Internet = Flag(internet.child("enable_internet"));
    state.Enable_Update = Flag(internet.child("enable_update"));
    state.Enable_Jump_Field_Tables = Flag(internet.child("enable_jump_field_tables"));
    state.Double_Click_Auto_Size = Flag(internet.child("Double_Click_Auto_Size"));
    return result;
}

bool Save_Setting(const AppState& state, QString* error)
{
    if (state.Keep_Settings_File) {
        if (error)
            *error = QStringLiteral("%1 could not be read when the program started and no copy of it could be made: "
                                    "it is left as it is")
                         .arg(Settings_Path(state));
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Conf_Settings");
    Xml_Add_Text_Child(root.append_child("lastproj"), "projectname", state.Project_Name);
    Xml_Add_Text_Child(root.append_child("lastipadd"), "ipaddress", state.Last_IP_Address);
    Xml_Add_Text_Child(root.append_child("lastlang"), "language", state.Language_Name);
    pugi::xml_node internet = root.append_child("lastinternet");
    internet.append_child("enable_internet").text().set(Flag_Text(state.Enable_Internet));
    internet.append_child("enable_update").text().set(Flag_Text(state.Enable_Update));
    internet.append_child("enable_jump_field_tables").text().set(Flag_Text(state.Enable_Jump_Field_Tables));
    internet.append_child("Double_Click_Auto_Size").text().set(Flag_Text(state.Double_Click_Auto_Size));
    return Save_Xml(doc, Settings_Path(state), error);
}
