/*
 * Checks that Safe_Save with SaveAccess::Owner_Only leaves mode 0600, both when it creates the
 * file and when it replaces one that group and others could read.
 */
#include "platform/SafeSave.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

mode_t Mode(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // Masks off the file-type bits, so a regular file's 0100600 compares as 0600; a failed stat
    // leaves st zeroed and returns 0.
    return st.st_mode & 0777;
}

TEST(SafeSaveOwnerOnly, NewAndReplacedFilesAreReadableByTheOwnerOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.xml"));
    ASSERT_TRUE(Safe_Save(path, "first", nullptr, SaveAccess::Owner_Only));
    EXPECT_EQ(Mode(path), mode_t(0600));

    // A file that others could read is replaced by one that they cannot.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(Safe_Save(path, "second", nullptr, SaveAccess::Owner_Only));
    EXPECT_EQ(Mode(path), mode_t(0600));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("second"));
}

}  // namespace
