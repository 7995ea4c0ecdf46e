#pragma once
#include "common/AppState.h"
#include "platform/Xml.h"

// The settings file "Marvane.xml" in the program folder.
QString Settings_Path(const AppState& state);

// Reads the settings into state; every setting that cannot be read keeps its default. The result
// tells a missing file from one that is not well-formed (the caller warns about the latter).
XmlLoadResult Read_Settings(AppState& state);

// Puts the defaults of every saved setting into state.
void Default_Settings(AppState& state);

// `Save_Setting`: writes the whole file atomically. False with a reason when it could not.
bool Save_Setting(const AppState& state, QString* error = nullptr);
