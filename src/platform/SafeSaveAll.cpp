#include "platform/SafeSaveAll.h"

#include "platform/SafeSave.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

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

bool Rename(const QString& from, const QString& to, QString& reason)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
    reason = System_Reason(to, errno);
    return false;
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
                    back = Rename(s->backup, s->landing, reason);
                } else if (::unlink(QFile::encodeName(s->landing).constData()) != 0) {
                    back = false;
                    reason = System_Reason(s->landing, errno);
                }
            } else {
                if (!s->staged.isEmpty()) QFile::remove(s->staged);
                // A backup made by a link while the old file is still in place: the link goes.
                if (!s->backup.isEmpty() && QFileInfo::exists(s->landing)) QFile::remove(s->backup);
                else if (!s->backup.isEmpty()) back = Rename(s->backup, s->landing, reason);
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
    }

    // Every byte is written before any target changes: a full disk stops us here.
    for (size_t i = 0; i < items.size(); ++i) {
        Staged& s = files[i];
        const QString name = Free_Name(s.landing, "new");
        QString reason;
        const bool saved = Safe_Save(name, items[i].data, &reason);
        if (!saved) {
            undo();
            return fail(i, reason);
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
            if (::link(from.constData(), to.constData()) != 0 && !Rename(s.landing, s.backup, reason)) {
                s.backup.clear();
                undo();
                return fail(i, reason);
            }
        }
        if (!Rename(s.staged, s.landing, reason)) {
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
