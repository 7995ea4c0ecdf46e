#pragma once
#include "common/AppState.h"

#include <optional>

// The files a project and the program keep for themselves: no file written for the user (a
// description, an export) may land on one of them.
struct OwnFile {
    // The text that names the file and refuses the write (its placeholders: the target as chosen,
    // then `path`, then `project` where the file belongs to a project that is not open).
    int text = 0;
    QString path;     // the own file (for the folders that take no other file: the folder)
    QString project;  // the name of the other project it belongs to; empty: the open one, or the program's
};

// Whether the catalog loader takes a file of this name: "GSDML*.xml" in any letter case. The
// catalog dialog files only such names, so that what it adds is still there at the next start.
bool Is_Catalog_File_Name(const QString& name);

// The own file that a write to target would replace or make, as the file system sees both (see
// File_Spot): the open project's "ParGen.xml", its network file, any of its list files, a file in
// the folder of its description copies or in that of its configuration images ("bin"); the same
// files of every other project below Projects_Dir; the firmware image firmwareImage in
// Master_Dir, a file of the language folder or of the device catalog's folder (or a new file
// there under a name the program would read as a language, a flag or a description), or the
// settings file. None where target is none of them.
std::optional<OwnFile> Own_File_At(const AppState& state, const QString& firmwareImage, const QString& target);
