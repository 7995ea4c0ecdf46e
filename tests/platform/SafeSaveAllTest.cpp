// Files written together: every one, or none of them (the earlier files kept byte for byte; the
// refusals are tested through the IODD package, whose two files are written so).
#include "platform/SafeSaveAll.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

}  // namespace
