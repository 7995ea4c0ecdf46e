// A file on a read-only file system: the reason says so, rather than calling the file "not
// writable" as if a permission could help.
#include "platform/SafeSave.h"
#include "platform/SafeSaveAll.h"

#include "support/PrivateMount.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

class ReadOnlyFileSystem : public ::testing::Test {
protected:
    // Writes settings.xml before remounting read-only, since nothing can be written afterwards;
    // the test is skipped with the mount's reason when the private tmpfs cannot be mounted.
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        fs_ = std::make_unique<Private_Tmpfs>(root_.path(), "size=64k");
        if (!fs_->Mounted()) GTEST_SKIP() << fs_->Why_Not();
        Write_All(Existing(), "earlier");
        ASSERT_TRUE(fs_->Remount_Read_Only()) << std::strerror(errno);
    }

    QString Existing() const { return root_.filePath(QStringLiteral("settings.xml")); }
    QString Fresh() const { return root_.filePath(QStringLiteral("new.xml")); }

    // Declared before fs_, so fs_ is destroyed first, while the directory beneath it still exists.
    QTemporaryDir root_;
    std::unique_ptr<Private_Tmpfs> fs_;
};

TEST_F(ReadOnlyFileSystem, TheReasonNamesTheReadOnlyFileSystem)
{
    const QString readOnly = QString::fromLocal8Bit(std::strerror(EROFS));
    // A file that exists and one that does not must both fail with the system's read-only text as
    // the reason.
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
    // A read-only file system is not reported as a lack of space.
    EXPECT_FALSE(r.no_room);
    EXPECT_EQ(Read_All(Existing()), "earlier");
    // Hidden files are listed too, so a temporary file left by the failed batch would show up
    // beside settings.xml.
    EXPECT_EQ(QDir(root_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("settings.xml")});
}

}  // namespace
