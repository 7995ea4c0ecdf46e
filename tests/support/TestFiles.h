#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <csignal>
#include <gtest/gtest.h>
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

// A file-size limit stands in for a full disk: a write past it fails with EFBIG, as a write to
// a full disk fails with ENOSPC, and the signal the kernel would send is ignored meanwhile.
class File_Size_Limit {
public:
    explicit File_Size_Limit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~File_Size_Limit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    File_Size_Limit(const File_Size_Limit&) = delete;
    File_Size_Limit& operator=(const File_Size_Limit&) = delete;

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};
