/*
 * Tests the language-folder helpers: listing the writable .lng files, taking a language's name
 * from its file, and finding a language or flag file for a name. The extension's case is free, the
 * name's is not. Names that leave the folder, and FIFOs or device links in a flag's place, find
 * nothing, and DefaultFlag stands in where a flag is missing. Each test makes its files in a
 * temporary folder of its own through Touch.
 */
#include "text/LanguageFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
// Each file gets one line of language text. Empty perms, the default, leave the mode the file was
// created with; otherwise perms are set after close.
void Touch(const QDir& dir, const QString& name, QFileDevice::Permissions perms = {})
{
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
    f.write("STR0 =x\n");
    f.close();
    if (perms) {
        ASSERT_TRUE(f.setPermissions(perms));
    }
}
}  // namespace

TEST(LanguageFiles, ListsWritableLanguageFilesOnlySortedWithoutRegardToCase)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    Touch(dir, QStringLiteral("italiano.lng"));
    Touch(dir, QStringLiteral("English.lng"));
    Touch(dir, QStringLiteral("Deutsch.LNG"));
    Touch(dir, QStringLiteral("francais.Lng"));
    // Readable by all but writable by none, so the list must leave it out.
    Touch(dir, QStringLiteral("Locked.lng"), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // These three differ from the language extension, or only extend it, so none of them is
    // listed.
    Touch(dir, QStringLiteral("notes.txt"));
    Touch(dir, QStringLiteral("English.bmp"));
    Touch(dir, QStringLiteral("Other.lngx"));
    // A folder and a symbolic link, both named with the extension: the expected list holds
    // neither, even though the link points to a listed file.
    ASSERT_TRUE(dir.mkdir(QStringLiteral("Folder.lng")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("English.lng")), dir.filePath(QStringLiteral("Linked.lng"))));

    EXPECT_EQ(List_Language_Files(tmp.path()),
              (QStringList{QStringLiteral("Deutsch.LNG"), QStringLiteral("English.lng"), QStringLiteral("francais.Lng"),
                           QStringLiteral("italiano.lng")}));
}

TEST(LanguageFiles, HiddenFilesAreListed)
{
    QTemporaryDir tmp;
    Touch(QDir(tmp.path()), QStringLiteral(".Secret.lng"));
    EXPECT_EQ(List_Language_Files(tmp.path()), QStringList{QStringLiteral(".Secret.lng")});
}

TEST(LanguageFiles, FileOfOnlyTheExtensionNamesNoLanguage)
{
    // Listed, it showed as a place without a name and asked to change "to ?".
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    Touch(dir, QStringLiteral(".lng"));
    Touch(dir, QStringLiteral("x.lng"));
    EXPECT_EQ(List_Language_Files(tmp.path()), QStringList{QStringLiteral("x.lng")});
}

TEST(LanguageFiles, MissingOrEmptyFolderGivesNoLanguages)
{
    QTemporaryDir tmp;
    EXPECT_TRUE(List_Language_Files(tmp.path()).isEmpty());
    EXPECT_TRUE(List_Language_Files(tmp.filePath(QStringLiteral("missing"))).isEmpty());
    // An empty path gives nothing as well, rather than the current folder, which QDir takes an
    // empty path for.
    EXPECT_TRUE(List_Language_Files(QString()).isEmpty());
}

TEST(LanguageFiles, LanguageNameDropsTheExtension)
{
    EXPECT_EQ(Language_Of_File(QStringLiteral("English.lng")), QStringLiteral("English"));
    EXPECT_EQ(Language_Of_File(QStringLiteral("Deutsch.LNG")), QStringLiteral("Deutsch"));
    // A name that is only the extension gives an empty language, matching its absence from the
    // list.
    EXPECT_EQ(Language_Of_File(QStringLiteral(".lng")), QString());
}

TEST(LanguageFiles, FindsLanguageAndFlagFilesWithTheExtensionInAnyCase)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    Touch(dir, QStringLiteral("Deutsch.LNG"));
    Touch(dir, QStringLiteral("English.lng"));
    // Two files for English that differ only in the extension's case; the expectation below takes
    // English.lng.
    Touch(dir, QStringLiteral("English.LNG"));
    Touch(dir, QStringLiteral("Deutsch.Bmp"));

    EXPECT_EQ(Find_Language_File(tmp.path(), QStringLiteral("Deutsch")), dir.filePath(QStringLiteral("Deutsch.LNG")));
    EXPECT_EQ(Find_Language_File(tmp.path(), QStringLiteral("English")), dir.filePath(QStringLiteral("English.lng")));
    // Only the extension's case is free: the name is the file's own.
    EXPECT_TRUE(Find_Language_File(tmp.path(), QStringLiteral("deutsch")).isEmpty());
    EXPECT_TRUE(Find_Language_File(tmp.path(), QStringLiteral("Italiano")).isEmpty());

    EXPECT_EQ(Find_Flag_File(tmp.path(), QStringLiteral("Deutsch")), dir.filePath(QStringLiteral("Deutsch.Bmp")));
    // English has no flag of its own and no default exists yet, so nothing is found until
    // DefaultFlag.BMP is made.
    EXPECT_TRUE(Find_Flag_File(tmp.path(), QStringLiteral("English")).isEmpty());
    Touch(dir, QStringLiteral("DefaultFlag.BMP"));
    EXPECT_EQ(Find_Flag_File(tmp.path(), QStringLiteral("English")), dir.filePath(QStringLiteral("DefaultFlag.BMP")));
}

TEST(LanguageFiles, NameThatWouldLeaveTheFolderFindsNothing)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    ASSERT_TRUE(dir.mkdir(QStringLiteral("LANGUAGE")));
    Touch(dir, QStringLiteral("Outside.lng"));
    Touch(dir, QStringLiteral("Outside.bmp"));
    const QString langDir = dir.filePath(QStringLiteral("LANGUAGE"));
    EXPECT_TRUE(Find_Language_File(langDir, QStringLiteral("../Outside")).isEmpty());
    // The backslash form of the path is refused too, as is ".." alone below.
    EXPECT_TRUE(Find_Language_File(langDir, QStringLiteral("..\\Outside")).isEmpty());
    EXPECT_TRUE(Find_Flag_File(langDir, QStringLiteral("../Outside")).isEmpty());
    EXPECT_TRUE(Find_Language_File(langDir, QStringLiteral("..")).isEmpty());
}

// A flag is loaded without a word to the user: a FIFO in its place would hang the options
// dialog, a link to a device never end the read. Neither is a flag; the default flag stands in.
TEST(LanguageFiles, FlagThatIsNoRegularFileIsNotOffered)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    // A FIFO stands where the Italiano flag would be, and a link to /dev/zero where the Deutsch
    // one would be.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("Italiano.bmp"))).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("Deutsch.bmp"))));
    for (const char* language : {"Italiano", "Deutsch"})
        EXPECT_TRUE(Find_Flag_File(tmp.path(), QString::fromLatin1(language)).isEmpty()) << language;
    // With a default flag present, both languages fall back to it instead of their unreadable
    // files.
    Touch(dir, QStringLiteral("DefaultFlag.bmp"));
    for (const char* language : {"Italiano", "Deutsch"})
        EXPECT_EQ(Find_Flag_File(tmp.path(), QString::fromLatin1(language)), dir.filePath(QStringLiteral("DefaultFlag.bmp")))
            << language;
}
