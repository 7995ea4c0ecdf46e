#pragma once
#include <QString>
#include <QStringList>

// The language folder holds one "<Language>.lng" file per language and, beside it, a flag
// picture "<Language>.bmp" and "DefaultFlag.bmp". File names are matched exactly; the
// extensions in any letter case (a folder copied from another system may say ".LNG").

// Whether the program reads a file of this name in the language folder: a language file
// "<Language>.lng" or a flag picture "<name>.bmp" (extensions in any letter case).
bool Is_Language_Folder_Name(const QString& fileName);

// The language files that can be offered: regular files ending in ".lng" (any case), writable
// (a read-only file is left out, as are symbolic links; hidden files are listed), sorted by name
// without regard to case. Returns file names, e.g. "English.lng". A missing folder gives none.
QStringList List_Language_Files(const QString& languageDir);

// The language a file name stands for: the name without its four-character extension.
QString Language_Of_File(const QString& fileName);

// The path of "<language>.lng" (extension in any case; the exact ".lng" first), or empty.
QString Find_Language_File(const QString& languageDir, const QString& language);

// The flag picture of a language: "<language>.bmp" when it exists, else "DefaultFlag.bmp",
// each with the extension in any case; empty when neither exists.
QString Find_Flag_File(const QString& languageDir, const QString& language);
