// Files written together: every one, or none of them (the earlier files kept byte for byte; the
// refusals are tested through the IODD package, whose two files are written so).
#include "platform/SafeSaveAll.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

TEST(SafeSaveAll, BothAreWrittenKeepingPermissionsAndLinksWithinTheFolder)
{
    QTemporaryDir root;
    const QString folder = root.filePath("f");
    QDir().mkpath(folder);
    const QString a = folder + "/a.xml", b = folder + "/b.zip", real = folder + "/real.zip";
    Write_All(a, "old a");
    QFile::setPermissions(a, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);  // not what a new file gets
    const QFile::Permissions kept = QFile::permissions(a);
    Write_All(real, "old b");
    ASSERT_TRUE(QFile::link("real.zip", b));  // a link that stays in the folder is written through

    const Save_All_Result r = Safe_Save_All({{a, "new a"}, {b, "new b"}});
    ASSERT_TRUE(r.ok) << r.reason.toStdString();
    EXPECT_EQ(Read_All(a), "new a");
    EXPECT_EQ(QFile::permissions(a), kept);
    EXPECT_TRUE(QFileInfo(b).isSymLink());
    EXPECT_EQ(Read_All(real), "new b");
    EXPECT_EQ(Entries(folder), QStringList({"a.xml", "b.zip", "real.zip"}));  // nothing left beside them

    const QString c = folder + "/c.xml";  // a new file with a new one
    ASSERT_TRUE(Safe_Save_All({{c, "c"}, {a, "newer a"}}).ok);
    EXPECT_EQ(Read_All(c), "c");
    EXPECT_EQ(Read_All(a), "newer a");
}

// A file the system will not let us move or give a second name (an immutable file here): the
// reason names that file, never the hidden name it was to be moved to, and everything stays.
TEST(SafeSaveAll, AFileThatCannotBeMovedAsideIsNamedNotOurTemporary)
{
    QTemporaryDir root;
    const QString a = root.filePath("a.xml"), b = root.filePath("b.zip");
    Write_All(a, "old a");
    Write_All(b, "old b");
    QFile file(b);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    int flags = 0;
    if (::ioctl(file.handle(), FS_IOC_GETFLAGS, &flags) != 0) GTEST_SKIP() << "no file flags here";
    const int plain = flags;
    flags |= FS_IMMUTABLE_FL;
    if (::ioctl(file.handle(), FS_IOC_SETFLAGS, &flags) != 0) GTEST_SKIP() << "files cannot be made immutable here";
    struct Unfreeze {
        QFile& file;
        int flags;
        ~Unfreeze() { ::ioctl(file.handle(), FS_IOC_SETFLAGS, &flags); }
    } unfreeze{file, plain};

    const Save_All_Result r = Safe_Save_All({{a, "new a"}, {b, "new b"}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(r.reason, b + ": " + QString::fromLocal8Bit(std::strerror(EPERM))) << r.reason.toStdString();
    EXPECT_TRUE(r.restored);
    EXPECT_FALSE(r.no_room);
    EXPECT_EQ(Read_All(a), "old a");
    EXPECT_EQ(Read_All(b), "old b");
    EXPECT_EQ(Entries(root.path()), QStringList({"a.xml", "b.zip"}));
}

// Two targets that are one file (a link to the other, a second name of it) are refused before
// anything is written.
TEST(SafeSaveAll, TargetsThatAreOneFileAreRefusedBeforeAnythingIsWritten)
{
    QTemporaryDir root;
    const QString a = root.filePath("a.xml"), b = root.filePath("b.xml"), c = root.filePath("c.xml");
    Write_All(a, "old a");
    ASSERT_TRUE(QFile::link("a.xml", b));
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(c).constData()), 0);
    for (const QString& other : {a, b, c}) {
        SCOPED_TRACE(other.toStdString());
        const Save_All_Result r = Safe_Save_All({{a, "new a"}, {other, "new other"}});
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.failed, 1);
        EXPECT_EQ(r.same_as, 0);
        EXPECT_EQ(Read_All(a), "old a");
        EXPECT_EQ(Entries(root.path()), QStringList({"a.xml", "b.xml", "c.xml"}));
    }
}

}  // namespace
