#pragma once
#include "common/AppState.h"
#include "common/UnreadParts.h"
#include "platform/SafeSave.h"
#include "platform/Xml.h"

// The settings file "Marvane.xml" in the program folder.
QString Settings_Path(const AppState& state);

// How the settings file was read.
struct SettingsReadResult : XmlLoadResult {
    // A file that cannot be read (not well-formed, too large, a FIFO or device in its place):
    // where its bytes were kept (moved or copied aside), or, when that could not be done, why not
    // (the file is then left as it is: state.Keep_Settings_File, and every save tries again).
    // Likewise a file whose texts may have been read otherwise than they were written
    // (declaredOverUtf8, or texts read as Windows-1252): it
    // stays where it is and its bytes are copied beside it (an earlier copy of the same bytes is
    // named, never a second one made); where no copy can be made, the save moves it aside first.
    QString copy;
    QString copyError;
    // A link in the file's place that leads to no file at all (to itself, or round a circle of
    // links; linkNext: where it points): it holds no settings, so it is moved aside like a file
    // that cannot be read (copy), and the settings are saved in its place.
    LinkCircle linkCircle = LinkCircle::None;
    QString linkNext;
    // What the file holds beyond the settings (a hand-added element, attribute, comment, ...):
    // the next save drops it, so the program tells it at start (state.Settings_Unread_Parts).
    XmlUnreadParts unread;
    // A switch holding neither "1" nor "0" (a hand edit's "9", "Y", " 1"): read as off, and saved
    // as "0" at the next save. Its element name and the text held, in file order.
    struct FlagText {
        QString name;
        QString text;
    };
    std::vector<FlagText> flagsOff;
};

// Reads the settings into state; every setting that cannot be read keeps its default. The result
// tells a missing file from one that cannot be read (the caller warns about the latter) and names
// texts read as Windows-1252 (firstWindows1252). A file that cannot be read is kept aside
// (Keep_Unreadable) before anything can replace it.
SettingsReadResult Read_Settings(AppState& state);

// Puts the defaults of every saved setting into state.
void Default_Settings(AppState& state);

// What a save did beyond writing.
struct SettingsSaveNote {
    QString kept;          // the file unreadable at start was kept there by this save
    bool notKept = false;  // that file could not be kept (still): it is left as it is, nothing written
    // A setting holds a character the file cannot hold (refused: nothing written): the setting's
    // element name, its text and the character.
    QString refusedSetting;
    QString refusedText;
    char32_t refusedCharacter = 0;
};

// `Save_Setting`: writes the whole file atomically. A text the file cannot hold writes nothing
// (note->refused...): what is written must read back at the next start. False with a reason when it could not. While
// state.Keep_Settings_File is set, the file that could not be read is first kept aside (the flag
// is cleared once that is done and the settings are written).
bool Save_Setting(AppState& state, QString* error = nullptr, SettingsSaveNote* note = nullptr);
