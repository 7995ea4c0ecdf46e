#pragma once
#include <QByteArray>
#include <QString>

// Writes a whole file through a temporary file beside the target that is renamed over it, so
// that a failed or interrupted save never leaves a half-written file. Returns false (and the
// reason in *error when given) when the file could not be written; the old file then stays.
// Owner_Only keeps a file that holds a secret readable and writable by its owner only, from
// the moment it is created (also when it replaces a file that others could read).
// A file behind a symbolic link is written only when the link (and every link it leads to)
// ends in the file's own folder; otherwise nothing is written and the reason names the link.
// A file on a read-only file system is refused with the system's words for it.
enum class SaveAccess { Default, Owner_Only };
bool Safe_Save(const QString& path, const QByteArray& data, QString* error = nullptr,
               SaveAccess access = SaveAccess::Default);

// The file a write to path lands in: the end of the symbolic links in place of it (at most 32;
// path itself when it is no link). Empty when the links go on beyond that.
QString Link_Landing(const QString& path);

// Empty when writing `path` stays inside `folder` (default: the folder of path itself) after
// following every symbolic link in place of the file, and for folder given, of the folders too;
// otherwise why not, naming the link and its target.
QString Link_Leaves_Folder(const QString& path, const QString& folder = QString());

// Makes the folder (with its missing parents when withParents). False with the system's reason
// (for example "Read-only file system", "No space left on device") when it could not; a folder
// that already exists is fine.
bool Make_Folder(const QString& path, QString* reason = nullptr, bool withParents = false);

// Keeps the bytes of the file `path` in a new file beside it: path + suffix, or where that name
// is taken path + suffix + "-2", "-3" ... (an existing file is never written). Returns the copy's
// path; empty, with the reason in *error, when no complete copy could be made (none is left then).
QString Keep_Copy(const QString& path, const QString& suffix, QString* error = nullptr);

// A write beyond the file-size limit of the process (ulimit -f) must fail with EFBIG and be told
// like a full disk, not end the program by SIGXFSZ halfway through a save: main() calls this.
void Ignore_File_Size_Signal();
