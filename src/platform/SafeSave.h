#pragma once
#include <QByteArray>
#include <QString>

// Writes a whole file through a temporary file beside the target that is renamed over it, so
// that a failed or interrupted save never leaves a half-written file. Returns false (and the
// reason in *error when given) when the file could not be written; the old file then stays.
bool Safe_Save(const QString& path, const QByteArray& data, QString* error = nullptr);
