#include "platform/SafeSaveAll.h"

#include "platform/SafeSave.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
QString System_Reason(const QString& path, int error)
{
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

bool Taken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A hidden name beside path that nothing uses yet.
QString Free_Name(const QString& path, const char* tag)
{
    const QFileInfo info(path);
    for (;;) {
        const QString name = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') +
                             QLatin1String(tag) + QLatin1Char('-') +
                             QString::number(QRandomGenerator::global()->generate(), 36);
        if (!Taken(name)) return name;
    }
}

// The reason names `shown`, the caller's file: our temporary names mean nothing to the user.
bool Rename(const QString& from, const QString& to, const QString& shown, QString& reason)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
    reason = System_Reason(shown, errno);
    return false;
}

// Whether the system's words say that there is no room: a full disk, a quota, a file-size limit.
bool Says_No_Room(const QString& reason)
{
    for (const int error : {ENOSPC, EDQUOT, EFBIG})
        if (reason.endsWith(QString::fromLocal8Bit(std::strerror(error)))) return true;
    return false;
}

// The device and inode of a file, when it exists.
std::optional<std::pair<dev_t, ino_t>> File_Id(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return std::make_pair(st.st_dev, st.st_ino);
}

struct Staged {
    QString landing;
    QString staged;  // the new file under its temporary name, once written
    QString backup;  // the earlier file under a temporary name, while the new ones are put in place
    bool existed = false;
    bool placed = false;
};
}  // namespace

Save_All_Result Safe_Save_All(const std::vector<Save_Item>& items)
{
    Save_All_Result result;
    std::vector<Staged> files(items.size());
    const auto fail = [&result](size_t i, const QString& reason) {
        result.failed = int(i);
        result.reason = reason;
        return result;
    };
    // Puts everything back as it was before the call, as far as the system lets us.
    const auto undo = [&]() {
        for (auto s = files.rbegin(); s != files.rend(); ++s) {
            QString reason;
            bool back = true;
            if (s->placed) {
                if (s->existed) {
                    back = Rename(s->backup, s->landing, s->landing, reason);
                } else if (::unlink(QFile::encodeName(s->landing).constData()) != 0) {
                    back = false;
                    reason = System_Reason(s->landing, errno);
                }
            } else {
                if (!s->staged.isEmpty()) QFile::remove(s->staged);
                // A backup made by a link while the old file is still in place: the link goes.
                if (!s->backup.isEmpty() && QFileInfo::exists(s->landing)) QFile::remove(s->backup);
                else if (!s->backup.isEmpty()) back = Rename(s->backup, s->landing, s->landing, reason);
            }
            if (!back && result.restored) {
                result.restored = false;
                result.restoreFailed = s->landing;
                result.restoreReason = reason;
            }
        }
    };

    for (size_t i = 0; i < items.size(); ++i) {
        if (const QString refusal = Link_Leaves_Folder(items[i].path); !refusal.isEmpty()) return fail(i, refusal);
        // Safe_Save writes through a link that stays in the folder, and so do we; the check above
        // has refused a chain of links too long to follow.
        files[i].landing = Link_Landing(items[i].path);
        if (QFileInfo(files[i].landing).isDir())
            return fail(i, QStringLiteral("%1 is a folder").arg(items[i].path));
        // Two names of one file would receive both contents one after the other, and the last
        // would pass for both.
        for (size_t k = 0; k < i; ++k) {
            const auto a = File_Id(files[k].landing), b = File_Id(files[i].landing);
            const bool sameName = QFileInfo(files[k].landing).absoluteFilePath() == QFileInfo(files[i].landing).absoluteFilePath();
            if (sameName || (a && b && *a == *b)) {
                result.same_as = int(k);
                result.same_file = files[k].landing;
                return fail(i, QStringLiteral("%1 and %2 are one file (both lead to %3)")
                                   .arg(items[k].path, items[i].path, files[k].landing));
            }
        }
    }

    // Every byte is written before any target changes: a full disk stops us here.
    for (size_t i = 0; i < items.size(); ++i) {
        Staged& s = files[i];
        const QString name = Free_Name(s.landing, "new");
        QString reason;
        const bool saved = Safe_Save(name, items[i].data, &reason);
        if (!saved) {
            undo();
            result.no_room = Says_No_Room(reason);
            return fail(i, reason.replace(name, items[i].path));
        }
        s.staged = name;
        s.existed = QFileInfo::exists(s.landing);
        // As Safe_Save does when it replaces a file: the new one keeps the old one's permissions.
        if (s.existed) QFile::setPermissions(s.staged, QFile::permissions(s.landing));
    }

    for (size_t i = 0; i < items.size(); ++i) {
        Staged& s = files[i];
        QString reason;
        if (s.existed) {
            // A second name for the earlier file: it stays in place until the new one replaces it
            // in one step. Where the file system has no such names, it is moved aside instead.
            s.backup = Free_Name(s.landing, "old");
            const QByteArray from = QFile::encodeName(s.landing), to = QFile::encodeName(s.backup);
            if (::link(from.constData(), to.constData()) != 0 && !Rename(s.landing, s.backup, s.landing, reason)) {
                s.backup.clear();
                undo();
                return fail(i, reason);
            }
        }
        if (!Rename(s.staged, s.landing, s.landing, reason)) {
            undo();
            return fail(i, reason);
        }
        s.placed = true;
    }
    for (const Staged& s : files)
        if (!s.backup.isEmpty()) QFile::remove(s.backup);
    result.ok = true;
    return result;
}
