// Safe_Save and symbolic links: a link in place of the file is written through only while it
// ends in the file's own folder.
#include "platform/SafeSave.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary root holding a project folder and, beside it, an outside
// folder. file() is a name inside the project folder.
class SafeSaveLink : public ::testing::Test {
protected:
    SafeSaveLink()
    {
        EXPECT_TRUE(QDir().mkpath(folder()));
        EXPECT_TRUE(QDir().mkpath(outside()));
    }
    QString folder() const { return root.filePath(QStringLiteral("project")); }
    QString outside() const { return root.filePath(QStringLiteral("home")); }
    QString file() const { return QDir(folder()).filePath(QStringLiteral("ParGen.xml")); }

    QTemporaryDir root;
};

TEST_F(SafeSaveLink, LinkLeadingOutOfTheFolderIsRefusedAndItsTargetKept)
{
    // The victim lies outside the project folder, so any write through a link to it would change
    // its bytes.
    const QString victim = QDir(outside()).filePath(QStringLiteral(".bashrc"));
    Write_All(victim, "precious");
    struct Case {
        const char* name;
        QString target;  // what the link points to
    };
    const Case cases[] = {
        {"absolute", victim},
        {"relative", QStringLiteral("../home/.bashrc")},
        {"dangling, outside", QDir(outside()).filePath(QStringLiteral("new.txt"))},
        {"into a sub-folder", QDir(folder()).filePath(QStringLiteral("sub/x.xml"))},
    };
    ASSERT_TRUE(QDir().mkpath(QDir(folder()).filePath(QStringLiteral("sub"))));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's link is removed first, because QFile::link does not replace a name
        // that already exists.
        QFile::remove(file());
        ASSERT_TRUE(QFile::link(c.target, file()));
        QString error;
        // Every case, including a link into a sub-folder of the project, counts as leaving the
        // file's own folder. The save must fail, name the file in its error and leave the link in
        // place.
        EXPECT_FALSE(Safe_Save(file(), "<Par_Gen/>", &error));
        EXPECT_TRUE(error.contains(file())) << error.toStdString();
        EXPECT_TRUE(QFileInfo(file()).isSymLink()) << "the link stays as the user left it";
    }
    EXPECT_EQ(Read_All(victim), QByteArray("precious"));
    EXPECT_FALSE(QFile::exists(QDir(outside()).filePath(QStringLiteral("new.txt"))));
}

TEST_F(SafeSaveLink, LinkWithinTheFolderIsWrittenThrough)
{
    const QString real = QDir(folder()).filePath(QStringLiteral("ParGen-2.xml"));
    Write_All(real, "old");
    // The relative target resolves inside the project folder, so the save goes through to
    // ParGen-2.xml and file() stays a link.
    ASSERT_TRUE(QFile::link(QStringLiteral("ParGen-2.xml"), file()));
    QString error;
    ASSERT_TRUE(Safe_Save(file(), "new", &error)) << error.toStdString();
    EXPECT_EQ(Read_All(real), QByteArray("new"));
    EXPECT_TRUE(QFileInfo(file()).isSymLink());
}

TEST_F(SafeSaveLink, FolderGivenCoversLinkedSubFolders)
{
    // bin -> a folder outside the project: the images would land there.
    const QString bin = QDir(folder()).filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QFile::link(outside(), bin));
    const QString image = QDir(bin).filePath(QStringLiteral("bank1.bin"));
    // Link_Leaves_Folder returns an empty string when the path stays. Judged by its own folder
    // alone the image stays; with the project folder given, the linked bin is seen to lead
    // outside.
    EXPECT_TRUE(Link_Leaves_Folder(image).isEmpty()) << "by the file's own folder alone it stays";
    EXPECT_FALSE(Link_Leaves_Folder(image, folder()).isEmpty());
    EXPECT_TRUE(Link_Leaves_Folder(QDir(folder()).filePath(QStringLiteral("ParGen.xml")), folder()).isEmpty());
}

}  // namespace
