#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

// One member of a ZIP archive: its name inside the archive (no folder) and its bytes.
struct ZipMember {
    QString name;
    QByteArray data;
};

// Builds a whole ZIP archive in memory through libzip: the members in the given order, each
// compressed with deflate and dated `modified`, without folder entries. Returns the archive's
// bytes, or an empty array and the reason in *error. The caller saves the bytes in one step
// (Safe_Save), so that a failure never leaves a partial archive behind.
QByteArray Zip_Archive(const std::vector<ZipMember>& members, const QDateTime& modified, QString* error = nullptr);
