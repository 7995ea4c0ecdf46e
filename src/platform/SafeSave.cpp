#include "platform/SafeSave.h"
#include "platform/KeepLinkCircle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/statvfs.h>
#include <cstring>
#include <sys/stat.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
#include <QSaveFile>

QString Link_Landing(const QString& path)
{
    QString target = QFileInfo(path).absoluteFilePath();
    for (int hops = 0; QFileInfo(target).isSymLink(); ++hops) {
        if (hops == 32) return QString();
        target = QFileInfo(target).symLinkTarget();
    }
    return target;
}

LinkCircle Link_Circle(const QString& path, QString* next)
{
    QString at = QFileInfo(path).absoluteFilePath();
    const QString start = at;
    QStringList passed;
    for (int hops = 0; hops < 40 && QFileInfo(at).isSymLink(); ++hops) {
        passed << at;
        at = QFileInfo(at).symLinkTarget();
        if (hops == 0 && next) *next = at;
        if (passed.contains(at)) return at == start && hops == 0 ? LinkCircle::Self : LinkCircle::Circle;
    }
    return LinkCircle::None;
}

QString Link_Leaves_Folder(const QString& path, const QString& folder)
{
    const QFileInfo info(path);
    const QString home = QFileInfo(folder.isEmpty() ? info.absolutePath() : folder).canonicalFilePath();
    if (home.isEmpty()) return QString();  // no folder: the write fails on its own, with its reason
    const QString target = Link_Landing(path);
    if (target.isEmpty()) {
        QString next;
        switch (Link_Circle(path, &next)) {
        case LinkCircle::Self:
            return QStringLiteral("%1 is a symbolic link that points to itself: it is not written through; remove the "
                                  "link to save here")
                .arg(path);
        case LinkCircle::Circle:
            return QStringLiteral("%1 is a symbolic link that leads round a circle of links (through %2), never to a "
                                  "file: it is not written through; remove the link to save here")
                .arg(path, next);
        case LinkCircle::None: break;
        }
        return QStringLiteral("%1: too many symbolic links").arg(path);
    }
    // Where the file really lands: its final target, in the target's real folder.
    const QString landing = QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath();
    const bool inside = folder.isEmpty() ? landing == home
                                         : landing == home || landing.startsWith(home + QLatin1Char('/'));
    if (inside && !landing.isEmpty()) return QString();
    return QStringLiteral("%1 is a symbolic link to %2, outside the folder %3: it is not written through; "
                          "remove the link to save here")
        .arg(path, target, folder.isEmpty() ? info.absolutePath() : folder);
}

void Ignore_File_Size_Signal() { std::signal(SIGXFSZ, SIG_IGN); }

namespace {
// Qt calls a file on a read-only file system "not writable", as if its permissions forbade it;
// the user needs to know that no permission will help.
bool On_Read_Only_File_System(const QString& path)
{
    struct statvfs fs {};
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    return ::statvfs(folder.constData(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0;
}

// Writes every byte to a file opened unbuffered. A write that stops short is tried again for the
// rest, which then fails with the system's reason ("No space left on device") rather than none.
bool Write_Whole(QFileDevice& file, const QByteArray& data, QString* error)
{
    qint64 done = 0;
    while (done < data.size()) {
        const qint64 n = file.write(data.constData() + done, data.size() - done);
        if (n <= 0) {
            if (error) {
                *error = file.error() != QFileDevice::NoError
                             ? file.errorString()
                             : QStringLiteral("only %1 of %2 bytes could be written").arg(done).arg(data.size());
            }
            return false;
        }
        done += n;
    }
    return true;
}
}  // namespace

bool Safe_Save(const QString& path, const QByteArray& data, QString* error, SaveAccess access)
{
    // A link in place of the file (a project folder received from someone else) must not carry
    // our write to a file elsewhere. We refuse rather than replace the link: the link is the
    // user's, and they are told which file it points to.
    if (const QString refusal = Link_Leaves_Folder(path); !refusal.isEmpty()) {
        if (error) *error = refusal;
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error) *error = On_Read_Only_File_System(path) ? QString::fromLocal8Bit(std::strerror(EROFS)) : file.errorString();
        return false;
    }
    // The temporary file takes the old file's permissions; narrow them before any byte is in it.
    if (access == SaveAccess::Owner_Only &&
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (error) *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    // Written unbuffered and to the last byte: a buffered write takes every byte and only the
    // flush meets the full disk, after which commit() would still put the short file in place.
    if (!Write_Whole(file, data, error)) {
        file.cancelWriting();
        return false;
    }
    if (!file.flush()) {
        if (error) *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

bool Make_Folder(const QString& path, QString* reason, bool withParents)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(absolute).isDir()) return true;
    if (withParents) {
        const QString parent = QFileInfo(absolute).absolutePath();
        if (parent != absolute && !Make_Folder(parent, reason, true)) return false;
    }
    if (::mkdir(QFile::encodeName(absolute).constData(), 0777) == 0) return true;
    const int error = errno;
    if (error == EEXIST && QFileInfo(absolute).isDir()) return true;
    if (reason) *reason = QStringLiteral("%1: %2").arg(absolute, QString::fromLocal8Bit(std::strerror(error)));
    return false;
}

QString Not_Regular_File(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return QString();  // nothing there (or a broken link)
    if (S_ISREG(st.st_mode)) return QString();
    const char* what = S_ISDIR(st.st_mode)    ? "a folder"
                       : S_ISFIFO(st.st_mode) ? "a FIFO"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                                                                    : "something else";
    const QString landing = Link_Landing(path);
    const QString via = QFileInfo(path).isSymLink() && !landing.isEmpty()
                            ? QStringLiteral(" (a link to %1)").arg(landing)
                            : QString();
    return QStringLiteral("%1%2 is %3, not a regular file: it is left alone").arg(path, via, QLatin1String(what));
}

QByteArray Read_At_Most(QFile& file, qint64 maxBytes)
{
    const qint64 limit = maxBytes + 1;
    QByteArray bytes;
    // First what the size says is left; then in pieces, for a file that grew or tells no size.
    qint64 ask = std::clamp<qint64>(file.size() - file.pos() + 1, 1, limit);
    while (bytes.size() < limit) {
        const QByteArray piece = file.read(std::min<qint64>(ask, limit - bytes.size()));
        if (piece.isEmpty()) break;
        bytes += piece;
        ask = qint64(1) << 16;
    }
    return bytes;
}

namespace {
// Copies the bytes of path into the new file name; false with the reason (no partial copy stays).
bool Copy_To_New(const QString& path, const QString& name, QFile& source, QString* error)
{
    QFile copy(name);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        if (error) *error = QStringLiteral("%1: %2").arg(name, copy.errorString());
        return false;
    }
    QString reason;
    bool ok = true;
    while (ok && !source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError) {
            reason = QStringLiteral("%1: %2").arg(path, source.errorString());
            ok = false;
        } else if (!Write_Whole(copy, chunk, &reason)) {
            reason = QStringLiteral("%1: %2").arg(name, reason);
            ok = false;
        }
    }
    copy.close();
    if (ok && copy.error() != QFileDevice::NoError) {
        reason = QStringLiteral("%1: %2").arg(name, copy.errorString());
        ok = false;
    }
    if (ok) return true;
    copy.remove();  // no partial copy stays to pass for the file
    if (error) *error = reason;
    return false;
}

bool Taken(const QString& name) { return QFileInfo(name).exists() || QFileInfo(name).isSymLink(); }

// Renames from to the new name to, never over anything there. 0 when done, else the errno.
int Rename_New(const QString& from, const QString& to)
{
    const QByteArray a = QFile::encodeName(from), b = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without that flag: a second name, then the first one gone.
    if (::link(a.constData(), b.constData()) != 0) return errno;
    if (::unlink(a.constData()) != 0) {
        const int e = errno;
        ::unlink(b.constData());
        return e;
    }
    return 0;
}
}  // namespace

namespace {
QString Keep_Name(const QString& path, int n)
{
    return path + QLatin1String(kUnreadable_Suffix) + (n > 1 ? QStringLiteral("-%1").arg(n) : QString());
}
constexpr int kMax_Keep_Names = 1000;

// True when name is a regular file (not a link, never opened when it is a FIFO or a device) that
// holds exactly the bytes of source.
bool Same_Bytes(QFile& source, const QString& name)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(name).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != source.size())
        return false;
    QFile other(name);
    if (!other.open(QIODevice::ReadOnly) || !source.seek(0)) return false;
    for (;;) {
        const QByteArray a = source.read(1 << 16), b = other.read(1 << 16);
        if (a != b) return false;
        if (a.isEmpty()) return source.error() == QFileDevice::NoError && other.error() == QFileDevice::NoError;
    }
}

// The copy of Keep_Unreadable and Copy_Unreadable; moveFailed: the errno of the refused move, 0 when none was tried.
QString Copy_Aside(const QString& path, qint64 maxCopyBytes, QString* error, bool* found, int moveFailed)
{
    if (found) *found = false;
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, source.errorString());
        return QString();
    }
    if (source.size() > maxCopyBytes) {
        if (error)
            *error = (moveFailed ? QStringLiteral("%1: %2 (a file of %3 bytes is not copied)").arg(path, QString::fromLocal8Bit(std::strerror(moveFailed)))
                                 : QStringLiteral("%1: a file of %2 bytes is not copied").arg(path))
                         .arg(source.size());
        return QString();
    }
    // A file that can never be moved would otherwise be copied again at every attempt (every
    // start, for the settings file): a copy that holds its bytes already is all it needs.
    QString free;
    for (int n = 1; n <= kMax_Keep_Names; ++n) {
        const QString name = Keep_Name(path, n);
        if (!Taken(name)) {
            if (free.isEmpty()) free = name;
        } else if (Same_Bytes(source, name)) {
            if (found) *found = true;
            return name;
        }
    }
    if (free.isEmpty()) {
        if (error) *error = QStringLiteral("%1: every name to keep it under is taken").arg(Keep_Name(path, 1));
        return QString();
    }
    if (!source.seek(0)) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, source.errorString());
        return QString();
    }
    return Copy_To_New(path, free, source, error) ? free : QString();
}
}  // namespace

QString Copy_Unreadable(const QString& path, qint64 maxCopyBytes, QString* error, bool* found)
{
    if (const QString what = Not_Regular_File(path); !what.isEmpty()) {
        if (error) *error = what;
        if (found) *found = false;
        return QString();
    }
    return Copy_Aside(path, maxCopyBytes, error, found, 0);
}

namespace {
enum class LinkCircles { Leave, Move_Aside };

QString Keep_Aside(const QString& path, qint64 maxCopyBytes, QString* error, bool* moved, bool* found, LinkCircles circles)
{
    if (moved) *moved = false;
    if (found) *found = false;
    // A link that leads to no file at all stays where it is, unless asked: moved aside, a link to
    // its own name would then lead to the file saved in its place. It has no bytes to copy.
    const bool circle = Link_Circle(path) != LinkCircle::None;
    if (circle && circles == LinkCircles::Leave) {
        if (error) *error = Link_Leaves_Folder(path);
        return QString();
    }
    if (const QString what = circle ? QString() : Not_Regular_File(path); !what.isEmpty()) {
        if (error) *error = what;
        return QString();
    }
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        if (error) *error = QStringLiteral("%1: No such file or directory").arg(path);
        return QString();
    }
    // The first free name. Moving the file aside needs no room, even for a huge file.
    for (int n = 1; n <= kMax_Keep_Names; ++n) {
        const QString name = Keep_Name(path, n);
        if (Taken(name)) continue;
        const int failed = Rename_New(path, name);
        if (failed == 0) {
            if (moved) *moved = true;
            return name;
        }
        if (failed == EEXIST) continue;  // taken a moment ago
        if (circle) {
            if (error)
                *error = QStringLiteral("%1 (it could not be moved aside to %2: %3)")
                             .arg(Link_Leaves_Folder(path), name, QString::fromLocal8Bit(std::strerror(failed)));
            return QString();
        }
        // It cannot be moved (the folder refuses it): a copy, where it is not too large.
        return Copy_Aside(path, maxCopyBytes, error, found, failed);
    }
    if (error) *error = QStringLiteral("%1: every name to keep it under is taken").arg(Keep_Name(path, 1));
    return QString();
}

UnreadableSave Save_Over(const QString& path, const QByteArray& data, qint64 maxCopyBytes, LinkCircles circles)
{
    UnreadableSave result;
    // A link that leads out of the folder is the user's: it is neither moved nor written through.
    // One that leads to no file is moved aside only where asked.
    const bool moveCircle = circles == LinkCircles::Move_Aside && Link_Circle(path) != LinkCircle::None;
    if (const QString refusal = moveCircle ? QString() : Link_Leaves_Folder(path); !refusal.isEmpty()) {
        result.error = refusal;
        return result;
    }
    // Gone meanwhile: nothing to keep.
    bool moved = false, found = false;
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        result.kept = Keep_Aside(path, maxCopyBytes, &result.error, &moved, &found, circles);
        if (result.kept.isEmpty()) {
            result.notKept = true;
            return result;
        }
    }
    result.saved = Safe_Save(path, data, &result.error);
    if (!result.saved && !result.kept.isEmpty()) {
        // Nothing was written: a file moved aside goes back (never over anything that came in its
        // place meanwhile: then it stays where it was kept, and the caller names that); a copy made
        // now goes, the file never left; a copy kept earlier stays as it was.
        const bool back = moved ? Rename_New(result.kept, path) == 0 : found || QFile::remove(result.kept);
        if (back) result.kept.clear();
    }
    return result;
}
}  // namespace

QString Keep_Unreadable(const QString& path, qint64 maxCopyBytes, QString* error, bool* moved, bool* found)
{
    return Keep_Aside(path, maxCopyBytes, error, moved, found, LinkCircles::Leave);
}

UnreadableSave Save_Over_Unreadable(const QString& path, const QByteArray& data, qint64 maxCopyBytes)
{
    return Save_Over(path, data, maxCopyBytes, LinkCircles::Leave);
}

QString Keep_Unreadable_Or_Link_Circle(const QString& path, qint64 maxCopyBytes, QString* error)
{
    return Keep_Aside(path, maxCopyBytes, error, nullptr, nullptr, LinkCircles::Move_Aside);
}

UnreadableSave Save_Over_Unreadable_Or_Link_Circle(const QString& path, const QByteArray& data, qint64 maxCopyBytes)
{
    return Save_Over(path, data, maxCopyBytes, LinkCircles::Move_Aside);
}
