#include "platform/FileIdentity.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#if __has_include(<linux/fs.h>)
#include <linux/fs.h>
#endif

namespace {
// The path as the system resolves it: made absolute, but never cleaned of "..", which the system
// takes through a linked folder where a cleaned name would not.
QByteArray Absolute(const QString& path)
{
    const QString whole = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    return QFile::encodeName(whole);
}

QByteArray Folder_Of(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

bool Same_Node(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The name with each ASCII letter in the other case; empty when it holds none.
QByteArray Swapped_Case(const QByteArray& name)
{
    QByteArray out = name;
    bool any = false;
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        else continue;
        any = true;
    }
    return any ? out : QByteArray();
}

// Whether names in the folder that differ only in letter case lead to one file: the folder's own
// case-folding flag where the system has one, else what the folder does with one of its own
// entries (or the folder's name in its parent) spelled in the other letter case.
bool Folder_Ignores_Case(const QByteArray& folder)
{
#ifdef FS_CASEFOLD_FL
    if (const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        long flags = 0;
        const bool got = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        ::close(fd);
        if (got && (flags & FS_CASEFOLD_FL)) return true;
    }
#endif
    const auto probe = [](const QByteArray& dir, const QByteArray& entry) -> int {
        const QByteArray swapped = Swapped_Case(entry);
        if (swapped.isEmpty()) return -1;
        struct stat own {}, other {};
        if (::lstat((dir + '/' + entry).constData(), &own) != 0) return -1;
        if (::lstat((dir + '/' + swapped).constData(), &other) != 0) return 0;
        return Same_Node(own, other) ? 1 : 0;
    };
    const QStringList entries =
        QDir(QFile::decodeName(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (const int folds = probe(folder, QFile::encodeName(entry)); folds >= 0) return folds == 1;
    const QByteArray parent = Folder_Of(folder);
    return probe(parent, folder.mid(folder.lastIndexOf('/') + 1)) == 1;
}
}  // namespace

FileSpot File_Spot(const QString& path)
{
    FileSpot spot;
    if (path.isEmpty()) return spot;
    QByteArray at = Absolute(path);
    // The links in place of the file, as a write follows them (a link that leads to a missing file
    // makes that file).
    for (int hops = 0; hops < 40; ++hops) {
        struct stat link {};
        if (::lstat(at.constData(), &link) != 0 || !S_ISLNK(link.st_mode)) break;
        QByteArray target(4096, '\0');
        const ssize_t n = ::readlink(at.constData(), target.data(), size_t(target.size()));
        if (n <= 0 || n >= target.size()) break;
        target.truncate(n);
        at = target.startsWith('/') ? target : Folder_Of(at) + '/' + target;
    }
    struct stat file {};
    if (::stat(at.constData(), &file) == 0) {
        spot.valid = spot.exists = true;
        spot.dev = file.st_dev;
        spot.ino = file.st_ino;
        return spot;
    }
    struct stat folder {};
    spot.folder = Folder_Of(at);
    spot.name = at.mid(at.lastIndexOf('/') + 1);
    if (::stat(spot.folder.constData(), &folder) != 0 || !S_ISDIR(folder.st_mode)) return spot;
    spot.valid = true;
    spot.dev = folder.st_dev;
    spot.ino = folder.st_ino;
    return spot;
}

bool Same_File_Spot(const FileSpot& a, const FileSpot& b)
{
    if (!a.valid || !b.valid || a.exists != b.exists || a.dev != b.dev || a.ino != b.ino) return false;
    if (a.exists || a.name == b.name) return true;
    // Both are still to be made in one folder: one file where the folder does not tell their
    // names apart.
    return !a.name.isEmpty() && a.name.compare(b.name, Qt::CaseInsensitive) == 0 && Folder_Ignores_Case(a.folder);
}

QString File_Spot_Entry(const FileSpot& spot, const QString& folder)
{
    if (!spot.valid || folder.isEmpty()) return QString();
    struct stat dir {};
    if (::stat(Absolute(folder).constData(), &dir) != 0) return QString();
    const QDir in(folder);
    if (!spot.exists)
        return spot.dev == dir.st_dev && spot.ino == dir.st_ino ? in.filePath(QFile::decodeName(spot.name)) : QString();
    // An existing file: the folder holding it is the one its name was reached through; a hard link
    // elsewhere reaches the same file, so its inode is looked for among the folder's files.
    struct stat entry {};
    for (const QString& name : in.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (::stat(QFile::encodeName(in.filePath(name)).constData(), &entry) == 0 && entry.st_dev == spot.dev &&
            entry.st_ino == spot.ino)
            return in.filePath(name);
    return QString();
}

bool File_Spot_In_Folder(const FileSpot& spot, const QString& folder) { return !File_Spot_Entry(spot, folder).isEmpty(); }

bool Same_Folder(const QString& a, const QString& b)
{
    struct stat x {}, y {};
    return !a.isEmpty() && !b.isEmpty() && ::stat(Absolute(a).constData(), &x) == 0 && ::stat(Absolute(b).constData(), &y) == 0 &&
           Same_Node(x, y);
}
