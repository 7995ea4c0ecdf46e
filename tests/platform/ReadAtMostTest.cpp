#include "platform/SafeSave.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// An open file is read from where it stands to its end, or to one byte past the bound, which
// shows that the bound is passed.
TEST(ReadAtMost, ReadsToTheEndOrOneBytePastTheBound)
{
    constexpr qint64 bound = 100;
    struct Row {
        int size;
        int from;
    };
    const Row rows[] = {{0, 0}, {5, 0}, {99, 0}, {100, 0}, {101, 0}, {150, 0}, {150, 40}, {150, 49}, {150, 150}};
    QTemporaryDir dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.size) + " from " + std::to_string(row.from));
        QByteArray content;
        for (int i = 0; i < row.size; ++i) content.append(char('a' + i % 26));
        const QString path = dir.filePath(QStringLiteral("f%1-%2").arg(row.size).arg(row.from));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(content), content.size());
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(f.seek(row.from));
        EXPECT_EQ(Read_At_Most(f, bound), content.mid(row.from).left(bound + 1));
    }
}

// A file whose size says nothing (the system's own files say 0) is still read to its end.
TEST(ReadAtMost, AFileThatTellsNoSizeIsReadToItsEnd)
{
    QFile status(QStringLiteral("/proc/self/status"));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    ASSERT_EQ(status.size(), 0);
    const QByteArray whole = Read_At_Most(status, 1 << 20);
    EXPECT_TRUE(whole.startsWith("Name:")) << whole.left(40).toStdString();
    EXPECT_TRUE(whole.contains("\nPid:")) << whole.size();
    EXPECT_TRUE(whole.endsWith('\n'));

    QFile again(QStringLiteral("/proc/self/status"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(Read_At_Most(again, 10), whole.left(11));
}
