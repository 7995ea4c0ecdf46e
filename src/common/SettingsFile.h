#pragma once
#include "common/AppState.h"
#include "platform/Xml.h"

// The settings file "Marvane.xml" in the program folder.
QString Settings_Path(const AppState& state);

// How the settings file was read.
struct SettingsReadResult : XmlLoadResult {
    // Texts that were not UTF-8 (a name saved by an 8-bit editor) were read as Windows-1252; the
    // first of them as read. The file is written as UTF-8 at the next save.
    bool windows1252 = false;
    QString firstWindows1252;
    // A file that is not well-formed: the copy beside it that keeps its bytes, or, when no copy
    // could be made, why not (the file is then kept as it is: state.Keep_Settings_File).
    QString copy;
    QString copyError;
};

// The name a copy of an unreadable settings file gets beside it (then "-2", "-3" ...).
inline constexpr const char* kSettings_Copy_Suffix = ".unreadable";

// Reads the settings into state; every setting that cannot be read keeps its default. The result
// tells a missing file from one that is not well-formed (the caller warns about the latter).
// Texts that are not UTF-8 are read as Windows-1252, as the list editors read theirs. A file that
// is not well-formed is copied before anything can replace it (see SettingsReadResult).
SettingsReadResult Read_Settings(AppState& state);

// Puts the defaults of every saved setting into state.
void Default_Settings(AppState& state);

// `Save_Setting`: writes the whole file atomically. False with a reason when it could not, and
// while state.Keep_Settings_File is set (the file is then not touched).
bool Save_Setting(const AppState& state, QString* error = nullptr);
