// A file on a read-only file system: the reason says so, rather than calling the file "not
// writable" as if a permission could help.
#include "platform/SafeSave.h"
#include "platform/SafeSaveAll.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace {

// A small file system of this test's own, mounted read-only in a mount namespace of this process
// alone (nothing outside the test sees it). Skips where the system does not let us make one.
class ReadOnlyFileSystem : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        if (::unshare(CLONE_NEWNS) != 0) GTEST_SKIP() << "no mount namespace: " << std::strerror(errno);
        // Our mounts must not reach the system's namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            GTEST_SKIP() << "mounts cannot be made private: " << std::strerror(errno);
        const QByteArray at = QFile::encodeName(root_.path());
        if (::mount("tmpfs", at.constData(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "no tmpfs: " << std::strerror(errno);
        mounted_ = true;
        Write_All(Existing(), "earlier");
        ASSERT_EQ(::mount(nullptr, at.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    }
    void TearDown() override
    {
        if (mounted_) ::umount2(QFile::encodeName(root_.path()).constData(), MNT_DETACH);
    }

    QString Existing() const { return root_.filePath(QStringLiteral("settings.xml")); }
    QString Fresh() const { return root_.filePath(QStringLiteral("new.xml")); }

    QTemporaryDir root_;
    bool mounted_ = false;
};

TEST_F(ReadOnlyFileSystem, TheReasonNamesTheReadOnlyFileSystem)
{
    const QString readOnly = QString::fromLocal8Bit(std::strerror(EROFS));
    for (const QString& path : {Existing(), Fresh()}) {
        SCOPED_TRACE(path.toStdString());
        QString reason;
        EXPECT_FALSE(Safe_Save(path, "new", &reason));
        EXPECT_EQ(reason, readOnly);
    }
    EXPECT_EQ(Read_All(Existing()), "earlier");

    const Save_All_Result r = Safe_Save_All({{Existing(), "a"}, {Fresh(), "b"}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failed, 0);
    EXPECT_TRUE(r.reason.endsWith(readOnly)) << r.reason.toStdString();
    EXPECT_FALSE(r.no_room);
    EXPECT_EQ(Read_All(Existing()), "earlier");
    EXPECT_EQ(QDir(root_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("settings.xml")});
}

}  // namespace
