#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <csignal>
#include <gtest/gtest.h>

#include "support/FileSizeLimit.h"
#include <sys/resource.h>

#include <csignal>
#include <sys/resource.h>

// Whole-file reads and writes of the tests (a missing file reads as "<missing>").
inline QByteArray Read_All(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void Write_All(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Copies a file and leaves the copy writable by its owner. Whether QFile::copy keeps the
// source's mode depends on the file system: a copy of a read-only sample may stay read-only,
// and the catalog loader leaves read-only files out on purpose.
[[nodiscard]] inline bool Copy_Writable(const QString& source, const QString& target)
{
    return QFile::copy(source, target) &&
           QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);
}
