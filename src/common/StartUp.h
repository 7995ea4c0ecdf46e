#pragma once
#include "common/AppContext.h"
#include "common/SettingsFile.h"

// Brings the shared state up for a program folder: the four folders, the settings file, the
// model's titles, the texts and the last project (reopened only when its folder still exists).
// Returns how the settings file was read, so that the caller can tell the user about a
// damaged one (and where its bytes were kept) or about texts read as Windows-1252;
// *languageProblem says why the chosen language file could not be read (empty when it was read
// or there is none); *languageWindows1252 names its lines that were read as Windows-1252.
SettingsReadResult Start_Up(AppContext& ctx, const QString& exeDir, QString* languageProblem = nullptr,
                            Language_Windows1252* languageWindows1252 = nullptr);

// True when the periodic version check should run.
inline bool Version_Timer_Wanted(const AppState& s) { return s.Enable_Internet && s.Enable_Update; }
