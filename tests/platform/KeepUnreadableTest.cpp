// A file that could not be read is kept before anything is written in its place: moved aside
// (which needs no room), never over an earlier copy, and only when it is a regular file.
#include "platform/SafeSave.h"

#include "support/PrivateMount.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(KeepUnreadable, TheFileIsMovedAsideUnderAFreeNameEvenWithoutRoom)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    const QByteArray bytes = "<Par_Gen><Host>" + QByteArray(4000, 'h');  // cut short
    Write_All(path, bytes);
    Write_All(path + ".unreadable", "an earlier copy");
    QString kept, error;
    {
        // No room for a copy of it: moving it aside needs none, also beyond the copy bound.
        const File_Size_Limit full(1000);
        kept = Keep_Unreadable(path, 100, &error);
    }
    EXPECT_EQ(kept, path + ".unreadable-2") << error.toStdString();
    EXPECT_EQ(Read_All(kept), bytes);
    EXPECT_EQ(Read_All(path + ".unreadable"), "an earlier copy");
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(KeepUnreadable, WhatIsNoRegularFileIsNeitherMovedNorCopied)
{
    QTemporaryDir dir;
    const QString zero = dir.filePath(QStringLiteral("zero.xml"));
    const QString fifo = dir.filePath(QStringLiteral("fifo.xml"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const auto& [path, what] : {std::pair{zero, "a device"}, std::pair{fifo, "a FIFO"}}) {
        QString error;
        EXPECT_TRUE(Keep_Unreadable(path, 1 << 20, &error).isEmpty());
        EXPECT_TRUE(error.contains(QLatin1String(what))) << error.toStdString();
        EXPECT_FALSE(QFileInfo(path + ".unreadable").exists() || QFileInfo(path + ".unreadable").isSymLink());
        EXPECT_TRUE(QFileInfo(path).isSymLink() || QFileInfo(path).exists());
    }
}

// A save over such a file: kept first, then written; where the write fails, the file is back in
// its place and nothing stays beside it.
TEST(KeepUnreadable, ASaveOverItKeepsItFirstAndPutsItBackWhenTheWriteFails)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("List.xml"));
    Write_All(path, "<R><row");
    UnreadableSave failed;
    {
        const File_Size_Limit full(3);
        failed = Save_Over_Unreadable(path, "<R><row A='1'/></R>", 1 << 20);
    }
    EXPECT_FALSE(failed.saved);
    EXPECT_FALSE(failed.notKept);
    EXPECT_TRUE(failed.kept.isEmpty());
    EXPECT_EQ(Read_All(path), "<R><row");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"List.xml"});

    const UnreadableSave saved = Save_Over_Unreadable(path, "<R><row A='1'/></R>", 1 << 20);
    EXPECT_TRUE(saved.saved) << saved.error.toStdString();
    EXPECT_EQ(saved.kept, path + ".unreadable");
    EXPECT_EQ(Read_All(saved.kept), "<R><row");
    EXPECT_EQ(Read_All(path), "<R><row A='1'/></R>");
}

// A file that stays where it is (it cannot be moved) is copied once: where a kept copy holds its
// bytes already, that copy is named and no other is made. A kept file with other bytes of the
// same length, or a link to the file itself, is no such copy.
TEST(KeepUnreadable, AFileThatStaysIsCopiedOnceAndThatCopyIsNamedAfterwards)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Marvane.xml"));
    const QByteArray bytes = "<Conf_Settings><lastlang>";
    Write_All(path, bytes);
    Write_All(path + ".unreadable", QByteArray(bytes).replace('l', 'L'));  // other bytes, same length
    ASSERT_TRUE(QFile::link(path, path + ".unreadable-2"));
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden);

    QString error;
    bool found = true;
    const QString first = Copy_Unreadable(path, 1 << 20, &error, &found);
    EXPECT_EQ(first, path + ".unreadable-3") << error.toStdString();
    EXPECT_FALSE(found);
    EXPECT_EQ(Read_All(first), bytes);
    for (int again = 0; again < 3; ++again) {
        EXPECT_EQ(Copy_Unreadable(path, 1 << 20, &error, &found), first) << error.toStdString();
        EXPECT_TRUE(found);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden), before + QStringList{"Marvane.xml.unreadable-3"});
    EXPECT_EQ(Read_All(path), bytes);

    // Other bytes in the file: a copy of its own.
    Write_All(path, bytes + "<");
    EXPECT_EQ(Copy_Unreadable(path, 1 << 20, &error, &found), path + ".unreadable-4") << error.toStdString();
    EXPECT_FALSE(found);
    EXPECT_EQ(Read_All(path + ".unreadable-4"), bytes + "<");
}

// A save over a file that cannot be moved or replaced fails; a copy kept earlier that it named
// stays (only a copy made by the save itself goes again).
TEST(KeepUnreadable, AFailedSaveLeavesTheCopyKeptEarlier)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("List.xml"));
    Write_All(path, "<R><row");
    Write_All(path + ".unreadable", "<R><row");
    const Private_Pinned_File pinned(path);
    if (!pinned.Mounted()) GTEST_SKIP() << pinned.Why_Not();
    const UnreadableSave failed = Save_Over_Unreadable(path, "<R><row A='1'/></R>", 1 << 20);
    EXPECT_FALSE(failed.saved);
    EXPECT_FALSE(failed.notKept);
    EXPECT_TRUE(failed.kept.isEmpty());  // the file never left its place
    EXPECT_EQ(Read_All(path), "<R><row");
    EXPECT_EQ(Read_All(path + ".unreadable"), "<R><row");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"List.xml", "List.xml.unreadable"}));
}
