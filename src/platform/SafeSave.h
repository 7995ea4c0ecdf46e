#pragma once
#include <QByteArray>
#include <QString>

// Writes a whole file through a temporary file beside the target that is renamed over it, so
// that a failed or interrupted save never leaves a half-written file. Returns false (and the
// reason in *error when given) when the file could not be written; the old file then stays.
// Owner_Only keeps a file that holds a secret readable and writable by its owner only, from
// the moment it is created (also when it replaces a file that others could read).
enum class SaveAccess { Default, Owner_Only };
bool Safe_Save(const QString& path, const QByteArray& data, QString* error = nullptr,
               SaveAccess access = SaveAccess::Default);
