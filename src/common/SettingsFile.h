#pragma once
#include "common/AppState.h"
#include "common/UnreadParts.h"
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
    // What the file holds beyond the settings (a hand-added element, attribute, comment, ...):
    // the next save drops it, so the program tells it at start (state.Settings_Unread_Parts).
    XmlUnreadParts unread;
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
};

// `Save_Setting`: writes the whole file atomically. False with a reason when it could not. While
// state.Keep_Settings_File is set, the file that could not be read is first kept aside (the flag
// is cleared once that is done and the settings are written).
bool Save_Setting(AppState& state, QString* error = nullptr, SettingsSaveNote* note = nullptr);
