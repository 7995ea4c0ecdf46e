#include "common/ProjectFolder.h"
#include "common/SettingsFile.h"
#include "common/StartUp.h"
#include "support/TestContext.h"

#include <QDir>
#include <QFile>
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
    const AppState& s = t.ctx.state;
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

TEST(SettingsFile, MalformedFileGivesDefaultsAndIsReported)
{
    const struct {
        const char* what;
        QByteArray bytes;
        const char* mentions;
    } cases[] = {
        {"cut short", "<Conf_Settings><lastlang><language>Deutsch</language>", ""},
        // Saved by an editor in Latin-1, without saying so: the name is not "M\uFFFDller".
        {"Latin-1 without a declaration",
         "<Conf_Settings>\r\n<lastproj><projectname>M\xfcller</projectname></lastproj>\r\n"
         "<lastlang><language>Deutsch</language></lastlang></Conf_Settings>",
         "the byte 0xFC is not UTF-8, the file's encoding (line 2, column 25)"},
        {"Latin-1 after a UTF-8 byte-order mark",
         "\xef\xbb\xbf<Conf_Settings><lastlang><language>Fran\xe7" "ais</language></lastlang></Conf_Settings>",
         "the byte 0xE7 is not UTF-8, the file's encoding (line 1, column 40)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestContext t;
        Write(Settings_Path(t.ctx.state), c.bytes);
        const XmlLoadResult r = Start_Up(t.ctx, t.dir.path());
        EXPECT_EQ(r.status, XmlLoadStatus::Malformed);
        EXPECT_FALSE(r.message.isEmpty());
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.mentions))) << r.message.toStdString();
        EXPECT_EQ(t.ctx.state.Language_Name, "English");
        EXPECT_EQ(t.ctx.state.Project_Name, "");
    }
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
