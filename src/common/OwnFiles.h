#pragma once
#include "common/AppState.h"

#include <optional>

// The files a project and the program keep for themselves: no file written for the user (a
// description, an export) may land on one of them.
struct OwnFile {
    // The text that names the file and refuses the write (its placeholders: the target as chosen,
    // then `path`).
    int text = 0;
    QString path;  // the own file (for the description copies: their folder)
};

// The own file that a write to target would replace or make, as the file system sees both (see
// File_Spot): the project's "ParGen.xml", its network file, any of its list files, a file in the
// folder of its description copies or in that of its configuration images ("bin"), or the
// settings file. None where target is none of them.
std::optional<OwnFile> Own_File_At(const AppState& state, const QString& target);
