#include "common/ProjectFolder.h"
#include "common/SettingsFile.h"
#include "common/StartUp.h"
#include "support/PrivateMount.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {
void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(SettingsFile, FirstStartInAnEmptyFolderTakesTheDefaultsAndWritesThemBack)
{
    TestContext t;
    QTemporaryDir fresh;
    const XmlLoadResult r = Start_Up(t.ctx, fresh.path());
    EXPECT_EQ(r.status, XmlLoadStatus::Missing);
    for (const char* dir : {"MASTER", "PROJECTS", "LANGUAGE", "PROFINET_Catalog"})
        EXPECT_TRUE(QDir(fresh.filePath(QString::fromLatin1(dir))).exists()) << dir;
    AppState& s = t.ctx.state;
    EXPECT_FALSE(s.Project_Open());
    EXPECT_EQ(s.Language_Name, "English");
    EXPECT_FALSE(Version_Timer_Wanted(s));
    EXPECT_TRUE(s.Files.File_ParGen.isEmpty());  // no path at the file-system root
    EXPECT_EQ(s.Main_Title, "Velanto - Configurator CTQ417 - PROFINET Master / Modbus TCP Slave ");

    ASSERT_TRUE(Save_Setting(s));
    EXPECT_EQ(Read(fresh.filePath("Marvane.xml")),
              QByteArray("<Conf_Settings><lastproj><projectname></projectname></lastproj>"
                         "<lastipadd><ipaddress>192.168.2.205</ipaddress></lastipadd>"
                         "<lastlang><language>English</language></lastlang>"
                         "<lastinternet><enable_internet>0</enable_internet><enable_update>0</enable_update>"
                         "<enable_jump_field_tables>0</enable_jump_field_tables>"
                         "<Double_Click_Auto_Size>0</Double_Click_Auto_Size></lastinternet></Conf_Settings>"));
}

TEST(SettingsFile, RoundTripKeepsEverySetting)
{
    TestContext t;
    AppState& s = t.ctx.state;
    s.Project_Name = QStringLiteral("Plant <A> & \"B\"");
    s.Last_IP_Address = QStringLiteral("10.0.0.7");
    s.Language_Name = QStringLiteral("Italiano");
    s.Enable_Internet = true;
    s.Enable_Update = false;
    s.Enable_Jump_Field_Tables = true;
    s.Double_Click_Auto_Size = true;
    ASSERT_TRUE(Save_Setting(s));

    AppState back;
    back.Exe_Dir = s.Exe_Dir;
    EXPECT_EQ(Read_Settings(back).status, XmlLoadStatus::Ok);
    EXPECT_EQ(back.Project_Name, s.Project_Name);
    EXPECT_EQ(back.Last_IP_Address, s.Last_IP_Address);
    EXPECT_EQ(back.Language_Name, s.Language_Name);
    EXPECT_TRUE(back.Enable_Internet);
    EXPECT_FALSE(back.Enable_Update);
    EXPECT_TRUE(back.Enable_Jump_Field_Tables);
    EXPECT_TRUE(back.Double_Click_Auto_Size);
}

TEST(SettingsFile, EachSettingFallsBackByItself)
{
    struct Case {
        const char* xml;
        QString project, ip, language;
        bool internet, update, jump, autosize;
    };
    const Case cases[] = {
        // No internet group: all four flags false, the rest read.
        {"<Conf_Settings><lastproj><projectname>P1</projectname></lastproj><lastipadd><ipaddress>1.2.3.4</ipaddress>"
         "</lastipadd><lastlang><language>Deutsch</language></lastlang></Conf_Settings>",
         "P1", "1.2.3.4", "Deutsch", false, false, false, false},
        // Only exactly "1" is true; an empty address stays empty.
        {"<Conf_Settings><lastipadd><ipaddress></ipaddress></lastipadd><lastinternet><enable_internet>true"
         "</enable_internet><enable_update> 1</enable_update><enable_jump_field_tables>1</enable_jump_field_tables>"
         "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet></Conf_Settings>",
         "", "", "English", false, false, true, true},
        // A comment and a declaration before the document element change nothing.
        {"<?xml version=\"1.0\"?><!-- x --><Other><lastlang><language>Français</language></lastlang></Other>",
         "", "192.168.2.205", "Français", false, false, false, false},
        // Latin-1 bytes under a declaration that names the encoding, a byte-order mark, CR LF.
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Conf_Settings>\r\n<lastproj><projectname>M\xfcller"
         "</projectname></lastproj><lastlang><language>Fran\xe7" "ais</language></lastlang></Conf_Settings>\r\n",
         "Müller", "192.168.2.205", "Français", false, false, false, false},
        {"\xef\xbb\xbf<Conf_Settings>\r\n<lastproj><projectname>Müller</projectname></lastproj></Conf_Settings>",
         "Müller", "192.168.2.205", "English", false, false, false, false},
        // What Windows editors call ANSI, named: 0x80 is the euro sign, 0x93/0x94 curly quotes.
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><Conf_Settings><lastproj><projectname>M\xfcller \x80"
         "</projectname></lastproj><lastlang><language>\x93" "Fran\xe7" "ais\x94</language></lastlang></Conf_Settings>",
         "Müller €", "192.168.2.205", "“Français”", false, false, false, false},
    };
    for (const Case& c : cases) {
        TestContext t;
        Write(Settings_Path(t.ctx.state), QByteArray(c.xml));
        AppState& s = t.ctx.state;
        EXPECT_EQ(Read_Settings(s).status, XmlLoadStatus::Ok) << c.xml;
        EXPECT_EQ(s.Project_Name, c.project) << c.xml;
        EXPECT_EQ(s.Last_IP_Address, c.ip) << c.xml;
        EXPECT_EQ(s.Language_Name, c.language) << c.xml;
        EXPECT_EQ(s.Enable_Internet, c.internet) << c.xml;
        EXPECT_EQ(s.Enable_Update, c.update) << c.xml;
        EXPECT_EQ(s.Enable_Jump_Field_Tables, c.jump) << c.xml;
        EXPECT_EQ(s.Double_Click_Auto_Size, c.autosize) << c.xml;
    }
}

// Texts saved by an 8-bit editor, without a word about it: read as Windows-1252 (as the list
// editors read theirs), each text by itself, told once, the file's bytes copied beside it (they
// may have been meant otherwise), and saved as UTF-8 with every setting.
TEST(SettingsFile, TextsThatAreNotUtf8AreReadAsWindows1252AndSavedAsUtf8)
{
    const struct {
        const char* what;
        QByteArray bytes;
        QString project, language;
        bool told;
    } cases[] = {
        {"Latin-1, no declaration",
         "<Conf_Settings>\r\n<lastproj><projectname>M\xfcller</projectname></lastproj>\r\n"
         "<lastipadd><ipaddress>10.0.0.9</ipaddress></lastipadd><lastlang><language>Deutsch</language></lastlang>"
         "<lastinternet><enable_internet>1</enable_internet></lastinternet></Conf_Settings>",
         "Müller", "Deutsch", true},
        {"after a UTF-8 byte-order mark, with 0x80",
         "\xef\xbb\xbf<Conf_Settings><lastproj><projectname>Caf\xe9 \x80</projectname></lastproj><lastipadd>"
         "<ipaddress>10.0.0.9</ipaddress></lastipadd><lastlang><language>Deutsch</language></lastlang>"
         "<lastinternet><enable_internet>1</enable_internet></lastinternet></Conf_Settings>",
         "Café €", "Deutsch", true},
        {"one text UTF-8, the other not: each read as it is",
         "<Conf_Settings><lastproj><projectname>M\xc3\xbcller</projectname></lastproj><lastipadd><ipaddress>10.0.0.9"
         "</ipaddress></lastipadd><lastlang><language>Fran\xe7" "ais</language></lastlang><lastinternet>"
         "<enable_internet>1</enable_internet></lastinternet></Conf_Settings>",
         "Müller", "Français", true},
        {"UTF-8 throughout: nothing to tell",
         "<Conf_Settings><lastproj><projectname>M\xc3\xbcller</projectname></lastproj><lastipadd><ipaddress>10.0.0.9"
         "</ipaddress></lastipadd><lastlang><language>Deutsch</language></lastlang><lastinternet>"
         "<enable_internet>1</enable_internet></lastinternet></Conf_Settings>",
         "Müller", "Deutsch", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestContext t;
        const QString path = Settings_Path(t.ctx.state);
        Write(path, c.bytes);
        const SettingsReadResult r = Read_Settings(t.ctx.state);
        EXPECT_EQ(r.status, XmlLoadStatus::Ok) << r.message.toStdString();
        EXPECT_EQ(r.windows1252(), c.told);
        if (c.told) {
            EXPECT_TRUE(r.firstWindows1252 == c.project || r.firstWindows1252 == c.language);
        }
        AppState& s = t.ctx.state;
        EXPECT_EQ(s.Project_Name, c.project);
        EXPECT_EQ(s.Language_Name, c.language);
        EXPECT_EQ(s.Last_IP_Address, "10.0.0.9");
        EXPECT_TRUE(s.Enable_Internet);
        // Where a text may have been meant otherwise, the bytes are kept beside the file first.
        if (c.told) {
            EXPECT_EQ(r.copy, path + ".unreadable");
            EXPECT_EQ(Read(path + ".unreadable"), c.bytes);
        } else {
            EXPECT_FALSE(QFile::exists(path + ".unreadable"));
        }

        // Closing writes every setting back, in UTF-8, and the next start reads them as they were.
        ASSERT_TRUE(Save_Setting(s));
        const QByteArray saved = Read(path);
        EXPECT_TRUE(saved.contains("<projectname>" + c.project.toUtf8() + "</projectname>")) << saved.toStdString();
        EXPECT_TRUE(saved.contains("<language>" + c.language.toUtf8() + "</language>")) << saved.toStdString();
        AppState back;
        back.Exe_Dir = s.Exe_Dir;
        const SettingsReadResult again = Read_Settings(back);
        EXPECT_EQ(again.status, XmlLoadStatus::Ok);
        EXPECT_FALSE(again.windows1252());
        EXPECT_EQ(back.Project_Name, c.project);
        EXPECT_EQ(back.Language_Name, c.language);
        EXPECT_TRUE(back.Enable_Internet);
        if (c.told) {
            EXPECT_EQ(Read(path + ".unreadable"), c.bytes);
        }
    }
}

// A file that really cannot be read: the defaults are used, and its bytes are kept in a copy
// beside it (never over an earlier copy) before closing writes the settings over it.
TEST(SettingsFile, MalformedFileGivesDefaultsAndIsKeptInACopy)
{
    const struct {
        const char* what;
        QByteArray bytes;
        const char* mentions;
    } cases[] = {
        {"cut short", "<Conf_Settings><lastlang><language>Deutsch</language>", ""},
        {"a reference to U+0000", "<Conf_Settings><lastproj><projectname>a&#0;b</projectname></lastproj></Conf_Settings>",
         "U+0000"},
        {"an encoding the program does not read",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><Conf_Settings><lastlang><language>Fran\xe7" "ais \xa4"
         "</language></lastlang></Conf_Settings>",
         "the encoding \"ISO-8859-15\" that the file names is not supported"},
        {"too large", "<Conf_Settings><lastlang><language>" + QByteArray(1024 * 1024, 'x') + "</language></lastlang>",
         "too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestContext t;
        const QString path = Settings_Path(t.ctx.state);
        Write(path, c.bytes);
        Write(path + ".unreadable", "an earlier copy");
        const SettingsReadResult r = Start_Up(t.ctx, t.dir.path());
        EXPECT_EQ(r.status, XmlLoadStatus::Malformed);
        EXPECT_TRUE(r.message.contains(path)) << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.mentions))) << r.message.toStdString();
        EXPECT_EQ(t.ctx.state.Language_Name, "English");
        EXPECT_EQ(t.ctx.state.Project_Name, "");
        EXPECT_EQ(r.copy, path + ".unreadable-2");
        EXPECT_EQ(Read(path + ".unreadable-2"), c.bytes);
        EXPECT_EQ(Read(path + ".unreadable"), "an earlier copy");

        // Closing replaces the file; the copy keeps what it held.
        ASSERT_TRUE(Save_Setting(t.ctx.state));
        EXPECT_TRUE(Read(path).startsWith("<Conf_Settings>"));
        EXPECT_EQ(Read(path + ".unreadable-2"), c.bytes);
    }
}

// No room on the disk: the file is moved aside, which needs none, so that closing can save.
TEST(SettingsFile, MalformedFileIsKeptAsideEvenWithoutRoomForACopy)
{
    TestContext t;
    const QString path = Settings_Path(t.ctx.state);
    const QByteArray bytes = "<Conf_Settings><lastproj><projectname>" + QByteArray(4000, 'p') + "</projectname>";
    Write(path, bytes);
    SettingsReadResult r;
    {
        const File_Size_Limit full(1000);
        r = Start_Up(t.ctx, t.dir.path());
    }
    EXPECT_EQ(r.status, XmlLoadStatus::Malformed);
    EXPECT_EQ(r.copy, path + ".unreadable") << r.copyError.toStdString();
    EXPECT_EQ(Read(path + ".unreadable"), bytes);
    EXPECT_FALSE(t.ctx.state.Keep_Settings_File);
}

// Nothing can be kept (every name for it is taken): nothing may replace the file then, and
// saving says why; once a name is free again, the next save keeps it and saves the settings
// chosen meanwhile, without a restart.
TEST(SettingsFile, MalformedFileThatCannotBeKeptIsNeverReplacedAndEverySaveTriesAgain)
{
    TestContext t;
    const QString path = Settings_Path(t.ctx.state);
    const QByteArray bytes = "<Conf_Settings><lastproj><projectname>p</projectname>";
    Write(path, bytes);
    const auto name = [&path](int n) { return path + ".unreadable" + (n > 1 ? QStringLiteral("-%1").arg(n) : QString()); };
    for (int n = 1; n <= 1000; ++n) Write(name(n), "an earlier copy");
    const SettingsReadResult r = Start_Up(t.ctx, t.dir.path());
    EXPECT_EQ(r.status, XmlLoadStatus::Malformed);
    EXPECT_TRUE(r.copy.isEmpty());
    EXPECT_TRUE(r.copyError.contains(QLatin1String("taken"))) << r.copyError.toStdString();

    t.ctx.state.Language_Name = QStringLiteral("Deutsch");
    QString error;
    SettingsSaveNote note;
    EXPECT_FALSE(Save_Setting(t.ctx.state, &error, &note));
    EXPECT_TRUE(note.notKept);
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_EQ(Read(path), bytes);
    for (int n = 1; n <= 1000; ++n) EXPECT_EQ(Read(name(n)), "an earlier copy");

    ASSERT_TRUE(QFile::remove(name(7)));
    note = {};
    EXPECT_TRUE(Save_Setting(t.ctx.state, &error, &note)) << error.toStdString();
    EXPECT_FALSE(note.notKept);
    EXPECT_EQ(note.kept, name(7));
    EXPECT_EQ(Read(name(7)), bytes);
    EXPECT_TRUE(Read(path).contains("<language>Deutsch</language>"));
    EXPECT_FALSE(t.ctx.state.Keep_Settings_File);
}

// A damaged file that cannot be moved aside (as an immutable one) is copied at the first start;
// every later start names that copy and makes no other, however often closing fails to replace it.
TEST(SettingsFile, MalformedFileThatCannotBeMovedIsCopiedOnceOverManyStarts)
{
    TestContext t;
    const QString path = Settings_Path(t.ctx.state);
    const QByteArray bytes = "<Conf_Settings><lastlang><language>Deutsch</language>";
    Write(path, bytes);
    Write(path + ".unreadable", "an earlier copy");
    const Private_Pinned_File pinned(path);
    if (!pinned.Mounted()) GTEST_SKIP() << pinned.Why_Not();
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        const SettingsReadResult r = Start_Up(t.ctx, t.dir.path());
        EXPECT_EQ(r.status, XmlLoadStatus::Malformed);
        EXPECT_EQ(r.copy, path + ".unreadable-2") << r.copyError.toStdString();
        EXPECT_FALSE(Save_Setting(t.ctx.state));  // closing cannot replace it either
    }
    EXPECT_EQ(QDir(t.dir.path()).entryList({"Marvane.xml*"}, QDir::Files | QDir::Hidden),
              (QStringList{"Marvane.xml", "Marvane.xml.unreadable", "Marvane.xml.unreadable-2"}));
    EXPECT_EQ(Read(path + ".unreadable-2"), bytes);
    EXPECT_EQ(Read(path + ".unreadable"), "an earlier copy");
    EXPECT_EQ(Read(path), bytes);
}

TEST(SettingsFile, LastProjectIsReopenedOnlyWhenItsFolderExistsAndIsSafe)
{
    struct Case {
        QString name;
        bool makeFolder;
        bool open;
    };
    const Case cases[] = {
        {"Plant1", true, true},
        {"Deleted", false, false},
        {"../outside", false, false},
        {"..", false, false},
    };
    for (const Case& c : cases) {
        TestContext t;
        if (c.makeFolder) QDir(t.ctx.state.Projects_Dir).mkpath(c.name);
        QDir(t.dir.path()).mkpath("outside");
        t.ctx.state.Project_Name = c.name;
        ASSERT_TRUE(Save_Setting(t.ctx.state));
        Start_Up(t.ctx, t.dir.path());
        EXPECT_EQ(t.ctx.state.Project_Open(), c.open) << c.name.toStdString();
        EXPECT_EQ(t.ctx.state.Project_Name, c.name);  // kept to be written back
        if (c.open)
            EXPECT_EQ(t.ctx.state.Files.File_ParGen, QDir(t.ctx.state.Projects_Dir).filePath(c.name + "/ParGen.xml"));
        else
            EXPECT_TRUE(t.ctx.state.Files.File_ParGen.isEmpty());
    }
}

TEST(SettingsFile, FailedWriteIsReported)
{
    TestContext t;
    t.ctx.state.Exe_Dir = t.Path("missing/folder");
    QString error;
    EXPECT_FALSE(Save_Setting(t.ctx.state, &error));
    EXPECT_FALSE(error.isEmpty());
}

// A switch is on exactly by "1": another text a hand typed (`9`, `Y`, ` 1`) is read as off and
// named, with the text, for the program to tell; "0" and "1" are silent.
TEST(SettingsFile, ASwitchHoldingNeitherOneNorZeroIsReadAsOffAndNamed)
{
    const struct {
        const char* text;
        bool on;
        bool named;
    } cases[] = {{"9", false, true}, {"Y", false, true}, {" 1", false, true}, {"", false, true}, {"1", true, false}, {"0", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QTemporaryDir dir;
        AppState state;
        state.Exe_Dir = dir.path();
        QFile f(Settings_Path(state));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<Conf_Settings><lastinternet><enable_internet>1</enable_internet><enable_update>" + QByteArray(c.text) +
                "</enable_update></lastinternet></Conf_Settings>");
        f.close();
        const SettingsReadResult read = Read_Settings(state);
        EXPECT_EQ(state.Enable_Update, c.on);
        EXPECT_TRUE(state.Enable_Internet);
        ASSERT_EQ(read.flagsOff.size(), c.named ? 1u : 0u);
        if (c.named) {
            EXPECT_EQ(read.flagsOff[0].name, "enable_update");
            EXPECT_EQ(read.flagsOff[0].text, QString::fromLatin1(c.text));
        }
        // The next save writes what was read.
        ASSERT_TRUE(Save_Setting(state));
        EXPECT_TRUE(Read_All(Settings_Path(state)).contains(c.on ? "<enable_update>1</enable_update>" : "<enable_update>0</enable_update>"));
    }
}
