#pragma once
#include <QByteArray>
#include <QString>

#include <sys/types.h>

// Where a write to a path lands, as the file system sees it: the file at the end of the symbolic
// links in its place when there is one (its device and inode, whatever name leads to it: another
// spelling, a link, a hard link, letter case where the folder ignores it), otherwise the folder
// the file would be made in and the name it would get there.
struct FileSpot {
    bool valid = false;   // false: neither the file nor its folder exists (nothing can land there)
    bool exists = false;  // the file exists: dev and ino are its own; else those of its folder
    dev_t dev = 0;
    ino_t ino = 0;
    QByteArray folder;  // !exists: the folder's path as reached
    QByteArray name;    // !exists: the name the file would get in it
};
FileSpot File_Spot(const QString& path);

// Whether a write to one spot lands in the file of the other. Two names of files that do not exist
// yet are one file when they are made in the same folder under names it does not tell apart (the
// same, or differing only in letter case where the folder ignores letter case).
bool Same_File_Spot(const FileSpot& a, const FileSpot& b);

// Whether a write to the spot makes or replaces a file directly inside the folder folder (as the
// file system sees the folder).
bool File_Spot_In_Folder(const FileSpot& spot, const QString& folder);

// The entry of folder that a write to the spot makes or replaces (the folder's path and the
// entry's name; for a file reached through a link from elsewhere, the entry that leads to it);
// empty when the write lands elsewhere.
QString File_Spot_Entry(const FileSpot& spot, const QString& folder);

// Whether two paths lead to one folder (or file) that exists, whatever names lead to it.
bool Same_Folder(const QString& a, const QString& b);
