#include "platform/SafeSave.h"

#include <QSaveFile>

bool Safe_Save(const QString& path, const QByteArray& data, QString* error, SaveAccess access)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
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
    if (file.write(data) != data.size()) {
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
