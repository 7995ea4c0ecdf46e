// A file that could not be read is kept before anything is written in its place: moved aside
// (which needs no room), never over an earlier copy, and only when it is a regular file.
#include "platform/SafeSave.h"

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
