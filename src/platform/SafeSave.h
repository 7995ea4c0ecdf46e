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

// Whether the symbolic links in place of path go round in a circle, never reaching a file: path
// points to itself (Self), or the links from it come back to one passed before (Circle; *next is
// where path points).
enum class LinkCircle { None, Self, Circle };
LinkCircle Link_Circle(const QString& path, QString* next = nullptr);

// Empty when writing `path` stays inside `folder` (default: the folder of path itself) after
// following every symbolic link in place of the file, and for folder given, of the folders too;
// otherwise why not, naming the link and its target.
QString Link_Leaves_Folder(const QString& path, const QString& folder = QString());

// Makes the folder (with its missing parents when withParents). False with the system's reason
// (for example "Read-only file system", "No space left on device") when it could not; a folder
// that already exists is fine.
bool Make_Folder(const QString& path, QString* reason = nullptr, bool withParents = false);

// Empty when path is a regular file (also behind links) or nothing at all; otherwise what is
// there, named for the user ("... is a FIFO, not a regular file"). Such a thing is never read,
// copied or replaced: a link to a device never ends a read, a FIFO hangs it.
QString Not_Regular_File(const QString& path);

class QFile;
// The bytes of an open file from where it stands to its end, but no more than maxBytes + 1: one
// byte more than the bound says that it is passed, whatever the size said a moment before.
// QIODevice::read(n) sets n bytes aside before it reads; this asks for what the file holds, so
// that a small file read under a large bound costs its own size only.
QByteArray Read_At_Most(QFile& file, qint64 maxBytes);

// The name a file that could not be read is kept under beside it (then "-2", "-3" ...).
inline constexpr const char* kUnreadable_Suffix = ".unreadable";

// Keeps the bytes of a file that could not be read before anything is written in its place:
// moves it aside to path + kUnreadable_Suffix (or "-2", "-3" ... where that name is taken), which
// needs no room on the disk; only where it cannot be moved, keeps a copy (Copy_Unreadable). A name
// that is taken is never written. Only a regular file is kept (a link to one is moved as the
// link). Returns the new name; empty, with the reason in *error, when nothing could be kept (the
// file is then where it was, and no partial copy is left). *moved says whether the file was moved
// (true) or copied (false); *found that no copy was made, since one kept earlier holds its bytes.
QString Keep_Unreadable(const QString& path, qint64 maxCopyBytes, QString* error = nullptr, bool* moved = nullptr,
                        bool* found = nullptr);

// The copy of Keep_Unreadable, for a file that stays where it is: where a regular file under one
// of the names it is kept under holds its bytes already, that name (*found; nothing is made);
// else a copy under the first free name (not of a file larger than maxCopyBytes). Empty, with the
// reason in *error, when it could not be kept.
QString Copy_Unreadable(const QString& path, qint64 maxCopyBytes, QString* error = nullptr, bool* found = nullptr);

// A save in place of a file that could not be read: the file is kept first (Keep_Unreadable),
// then the data are written (Safe_Save). Where the write fails, the kept file is moved back.
struct UnreadableSave {
    bool saved = false;
    bool notKept = false;  // the file could not be kept: it is left as it is, nothing was written
    QString kept;          // where the earlier file's bytes are now (also not saved, where it could not go back)
    QString error;         // not saved: why
};
UnreadableSave Save_Over_Unreadable(const QString& path, const QByteArray& data, qint64 maxCopyBytes);

// A write beyond the file-size limit of the process (ulimit -f) must fail with EFBIG and be told
// like a full disk, not end the program by SIGXFSZ halfway through a save: main() calls this.
void Ignore_File_Size_Signal();
