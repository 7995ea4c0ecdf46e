#include "platform/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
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

QString Link_Leaves_Folder(const QString& path, const QString& folder)
{
    const QFileInfo info(path);
    const QString home = QFileInfo(folder.isEmpty() ? info.absolutePath() : folder).canonicalFilePath();
    if (home.isEmpty()) return QString();  // no folder: the write fails on its own, with its reason
    const QString target = Link_Landing(path);
    if (target.isEmpty()) return QStringLiteral("%1: too many symbolic links").arg(path);
    // Where the file really lands: its final target, in the target's real folder.
    const QString landing = QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath();
    const bool inside = folder.isEmpty() ? landing == home
                                         : landing == home || landing.startsWith(home + QLatin1Char('/'));
    if (inside && !landing.isEmpty()) return QString();
    return QStringLiteral("%1 is a symbolic link to %2, outside the folder %3: it is not written through; "
                          "remove the link to save here")
        .arg(path, target, folder.isEmpty() ? info.absolutePath() : folder);
}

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
        if (error) *error = file.errorString();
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
    // A write that stops short is tried again for the rest, which then fails with the system's
    // reason ("No space left on device") rather than none.
    qint64 done = 0;
    while (done < data.size()) {
        const qint64 n = file.write(data.constData() + done, data.size() - done);
        if (n <= 0) {
            if (error) {
                *error = file.error() != QFileDevice::NoError
                             ? file.errorString()
                             : QStringLiteral("only %1 of %2 bytes could be written").arg(done).arg(data.size());
            }
            file.cancelWriting();
            return false;
        }
        done += n;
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
