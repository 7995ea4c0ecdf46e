#include "common/SettingsFile.h"
#include "descriptions/BACnet_EDE_File.h"
#include "descriptions/Eds.h"
#include "descriptions/EtherCAT_ESI_File.h"
#include "descriptions/IOLinkSlaveIODD.h"
#include "descriptions/Profibus_GSD.h"
#include "descriptions/SNMP_MIB.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "text/Language.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <map>
#include <unistd.h>

// No description writer writes over a file the project or the program keeps for itself, whatever
// name leads to it: the user is told which file it is, before any overwrite question, and every
// such file keeps its bytes. A name that leads to no such file is written as before.

namespace {
enum class Ask { Save_Name, Folder };

struct Writer {
    const char* name;
    void (*run)(AppContext& ctx);
    Ask ask;
    // The file the writer makes for a name the user gives (the folder, for the folder picker).
    QString (*output)(const QString& chosen);
    bool keepsName;  // a name with an extension of its own is written as given
    // The project files it reads, as a working project holds them.
    std::vector<std::pair<QString ProjectFiles::*, QByteArray>> inputs;
};

const QByteArray kParGen =
    "<Par_Gen><BACnet_DEV_IDE>1</BACnet_DEV_IDE><PROFINET_NB_IN>8</PROFINET_NB_IN><PROFINET_NB_OUT>4</PROFINET_NB_OUT>"
    "</Par_Gen><!--SW_VERSION = 1.108-->";

const QString kIODD_Base = QStringLiteral("Velanto-GWQ409-20250304-IODD1.1");

const Writer kWriters[] = {
    {"MIB", [](AppContext& c) { Create_MIB_File(c); }, Ask::Save_Name, [](const QString& c) { return c + ".mib"; }, true,
     {{&ProjectFiles::File_SNMP_Trap,
       "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Community_Name=\"public\" Type=\"INT\" On_Change=\"N\" "
       "On_Command=\"N\" On_Timer=\"N\" Time=\"\" Position=\"0\" Bit=\"0\" NumBits=\"4\" Description=\"temp1\" "
       "IP_Address=\"127.0.0.1\" Conversion=\"None\" Mnemonic=\"m\"/></SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>"}}},
    {"EDE", [](AppContext& c) { BACnet_EDE_File(c); }, Ask::Save_Name, [](const QString& c) { return c + ".csv"; }, false,
     {{&ProjectFiles::File_ParGen, kParGen},
      {&ProjectFiles::File_BACnet_Slave,
       "<BACnet_Slave><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"0\" "
       "Length=\"4\" Swap=\"N\" Mnemonic=\"Temp1\"/></BACnet_in_Read><BACnet_in_Write/></BACnet_Slave>"}}},
    {"GSD", [](AppContext& c) { Create_GSD_File(c); }, Ask::Save_Name, [](const QString& c) { return c + ".gsd"; }, false,
     {{&ProjectFiles::File_ParGen, kParGen}}},
    {"ESI", [](AppContext& c) { Create_ESI_File(c); }, Ask::Save_Name, [](const QString& c) { return c + ".xml"; }, true,
     {{&ProjectFiles::File_EtherCAT_Slave,
       "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master><row Enable=\"Y\" Type=\"UInt32\" "
       "Length=\"4\" Name=\"temp1\"/></EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/></EtherCAT_Slave_Variables>"
       "</EtherCAT_Slave>"}}},
    {"EDS", [](AppContext& c) { Create_EDS_File(c); }, Ask::Save_Name, [](const QString& c) { return c + ".eds"; }, true,
     {{&ProjectFiles::File_PDO_CANopen,
       "<PDO_CANopen><Receive_PDO><row COB-ID=\"0x201\" Dimension=\"1\" Address_B1=\"0\" TimeOut=\"0\"/></Receive_PDO>"
       "<Transmit_PDO/></PDO_CANopen>"}}},
    {"IODD", [](AppContext& c) { Create_IODD_Package(c); }, Ask::Folder,
     [](const QString& c) { return QDir(c).filePath(kIODD_Base + ".zip"); }, false,
     {{&ProjectFiles::File_IOLink_Slave,
       "<IOLinkSlave><Variables><row Enable=\"Y\" Index=\"60\" Name=\"temp1\" Access=\"Read Only\" Length=\"8\" "
       "Gradient=\"1\" Offset=\"0\" UnitCode=\"1000\" DefaultValue=\"0\" PositionRead=\"0\" StartBitRead=\"0\" "
       "PositionWrite=\"0\" StartBitWrite=\"0\"/></Variables><Process_Data><Process_Data_Input/><Process_Data_Output/>"
       "</Process_Data></IOLinkSlave>"}}},
};

// What the user is told about each kind of own file (the target as chosen, the own file). The
// first folder holds the description copies, each told as the copy it is; the others are told as
// folders.
const char* Told(const QString& own, const QStringList& folders, const QString& settings, const ProjectFiles& files)
{
    if (own == files.File_ParGen) return "is the project's communication settings file";
    if (own == files.File_PROFINET_Master_Network) return "is the project's network file";
    if (own == settings) return "is the program's settings file";
    if (own.startsWith(folders.front() + "/")) return "is the project's copy";
    for (const QString& folder : folders)
        if (own.startsWith(folder + "/")) return "is in the folder";
    return "is the project's list file";
}
// The own folder that holds the file (but the copy itself), or the file itself.
QString Named(const QString& own, const QStringList& folders)
{
    for (const QString& folder : folders.mid(1))
        if (own.startsWith(folder + "/")) return folder;
    return own;
}

class WriterOwnFiles : public ::testing::TestWithParam<size_t> {};
}  // namespace

TEST_P(WriterOwnFiles, RefusesEveryOwnFileOfTheProjectAndTheProgram)
{
    const Writer& w = kWriters[GetParam()];
    TestContext t;
    const QString project = t.Open_Project("P");
    const QString copies = project + "/GSDML";
    ASSERT_TRUE(QDir().mkpath(copies));
    const QString images = project + "/bin";  // the configuration images the update sends
    ASSERT_TRUE(QDir().mkpath(images));
    const QStringList folders{copies, images};
    const QString settings = Settings_Path(t.ctx.state);
    std::map<QString, QByteArray> own;  // every own file with its bytes
    for (const auto& [field, bytes] : w.inputs) own[t.ctx.state.Files.*field] = bytes;
    // The other files hold nothing a writer would tell (a writer that reads one of them finds it
    // empty), and bytes of their own.
    own.emplace(t.ctx.state.Files.File_ParGen, kParGen);
    for (const ProjectFileName& f : kProjectFileNames)
        own.emplace(t.ctx.state.Files.*(f.field), QByteArray("<Kept/>"));
    own[copies + "/GSDML-V2.3-Maker-Device-20240101.xml"] = "<ISO15745Profile/> a description copy";
    own[images + "/bank1.bin"] = QByteArray(2048, '\x11');
    own[images + "/bank2.bin"] = QByteArray(300, '\x22');
    own[settings] = "<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>";
    for (const auto& [path, bytes] : own) Write_All(path, bytes);

    int n = 0;
    const auto fresh = [&] {
        const QString folder = t.Path(QStringLiteral("out%1").arg(++n));
        EXPECT_TRUE(QDir().mkpath(folder));
        return folder;
    };
    // Where the user points the writer at: a name that leads to ownPath.
    struct Way {
        const char* how;
        QString chosen;  // what the dialog returns
        QString target;  // the name the writer then writes
    };
    for (const auto& [ownPath, ownBytes] : own) {
        const QString file = QFileInfo(ownPath).fileName();
        std::vector<Way> ways;
        // A symbolic link under the writer's own name, and a hard link.
        for (const bool hard : {false, true}) {
            const QString folder = fresh();
            const QString chosen = w.ask == Ask::Folder ? folder : folder + "/export";
            QString target = w.output(chosen);
            if (w.ask == Ask::Folder) target = QDir(folder).filePath(kIODD_Base + (hard ? ".xml" : ".zip"));
            ASSERT_TRUE(hard ? ::link(QFile::encodeName(ownPath).constData(), QFile::encodeName(target).constData()) == 0
                             : QFile::link(ownPath, target));
            ways.push_back({hard ? "hard link" : "symbolic link", chosen, target});
        }
        if (w.keepsName) {
            ways.push_back({"its own name", ownPath, ownPath});
            // Through a folder and back out of it, and the folder by a relative name.
            const QString around = QFileInfo(ownPath).path() + "/../" + QFileInfo(QFileInfo(ownPath).path()).fileName() + "/" + file;
            ways.push_back({"another spelling", around, around});
        }
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(w.name) + " over " + file.toStdString() + " by " + way.how);
            t.prompt.Clear_Messages();
            t.dialogs.Choose(way.chosen);
            w.run(t.ctx);
            const QStringList texts = t.prompt.Texts();
            ASSERT_EQ(texts.size(), 1) << texts.join('|').toStdString();
            const QString& message = texts.front();
            // A name that is the own file's own is not named twice: the message names it once, after
            // saying what it is.
            const QString named = Named(ownPath, folders);
            const QString expected = "Error! " + (way.target == named ? QString("The name chosen") : way.target) + " " +
                                     Told(ownPath, folders, settings, t.ctx.state.Files) + " ";
            EXPECT_TRUE(message.startsWith(expected)) << message.toStdString();
            EXPECT_EQ(message.count(named), way.target == named || !way.target.startsWith(named) ? 1 : 2) << message.toStdString();
            EXPECT_TRUE(message.contains("Nothing was written")) << message.toStdString();
            for (const auto& [path, bytes] : own) EXPECT_EQ(Read_All(path), bytes) << path.toStdString();
        }
    }
    // An own folder (the description copies, the configuration images) is refused for a file not
    // made yet, too.
    const struct {
        QString folder;
        const char* holds;
        QStringList files;  // what it holds, kept as it is
    } ownFolders[] = {
        {copies, "copies", {"GSDML-V2.3-Maker-Device-20240101.xml"}},
        {images, "configuration images", {"bank1.bin", "bank2.bin"}},
    };
    for (const auto& f : ownFolders) {
        SCOPED_TRACE(std::string("a new file among the project's ") + f.holds);
        t.prompt.Clear_Messages();
        t.dialogs.Choose(w.ask == Ask::Folder ? f.folder : f.folder + "/export");
        w.run(t.ctx);
        ASSERT_EQ(t.prompt.Texts().size(), 1);
        EXPECT_TRUE(t.prompt.Texts().front().contains("is in the folder " + f.folder + ", which holds the project's " + f.holds))
            << t.prompt.Texts().front().toStdString();
        EXPECT_EQ(QDir(f.folder).entryList(QDir::Files), f.files);
    }
    // The plain control: a new name beside the project's files is written.
    {
        SCOPED_TRACE("a new name in the project folder");
        t.prompt.Clear_Messages();
        const QString chosen = w.ask == Ask::Folder ? project : project + "/export";
        t.dialogs.Choose(chosen);
        w.run(t.ctx);
        EXPECT_EQ(t.prompt.Count(Prompt::Kind::Error), 0) << t.prompt.Texts().join('|').toStdString();
        EXPECT_NE(Read_All(w.output(chosen)), "<missing>");
        for (const auto& [path, bytes] : own) EXPECT_EQ(Read_All(path), bytes) << path.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, WriterOwnFiles, ::testing::Range<size_t>(0, std::size(kWriters)),
                         [](const ::testing::TestParamInfo<size_t>& info) { return std::string(kWriters[info.param].name); });

// An own file that does not exist yet is refused all the same (the project would read the
// description as its list), and nothing is made. A name that this folder tells apart from it by
// letter case is another file here, and is written.
TEST(WriterOwnFiles, AnOwnFileNotMadeYetIsRefusedByItsExactName)
{
    TestContext t;
    const QString project = t.Open_Project("P");
    Write_All(t.ctx.state.Files.File_SNMP_Trap, kWriters[0].inputs.front().second);
    const QString group = t.ctx.state.Files.File_EtherCAT_Slave_Group;
    ASSERT_FALSE(QFileInfo::exists(group));
    // A link to it, made before it is: the write would make the group list through it.
    ASSERT_TRUE(QFile::link(group, project + "/../pointer.mib"));

    for (const QString& chosen : {group, project + "/../pointer.mib", project + "/./EtherCAT_Slave_Group.xml"}) {
        SCOPED_TRACE(chosen.toStdString());
        t.prompt.Clear_Messages();
        t.dialogs.Choose(chosen);
        Create_MIB_File(t.ctx);
        ASSERT_EQ(t.prompt.Texts(Prompt::Kind::Error).size(), 1) << t.prompt.Texts().join('|').toStdString();
        EXPECT_TRUE(t.prompt.Texts().front().startsWith("Error! " + (chosen == group ? QString("The name chosen") : chosen) +
                                                        " is the project's list file " + group))
            << t.prompt.Texts().front().toStdString();
        EXPECT_EQ(t.prompt.Texts().front().count(group), 1) << t.prompt.Texts().front().toStdString();
        EXPECT_FALSE(QFileInfo::exists(group));
    }

    const QString otherCase = project + "/ETHERCAT_SLAVE_GROUP.xml";
    t.prompt.Clear_Messages();
    t.dialogs.Choose(otherCase);
    Create_MIB_File(t.ctx);
    EXPECT_EQ(t.prompt.Count(Prompt::Kind::Error), 0) << t.prompt.Texts().join('|').toStdString();
    EXPECT_TRUE(Read_All(otherCase).endsWith("END\r\n")) << Read_All(otherCase).right(40).toStdString();
    EXPECT_FALSE(QFileInfo::exists(group));
}

// The files the program keeps outside the open project are refused the same way, by every name
// that leads to them: the firmware image the update sends (there or not yet), a language file, a
// description of the device catalog, and another project's settings, network, lists, description
// copies and configuration images. The user is told what the file is; every such file keeps its
// bytes. A new name beside them that the program does not read is written as before.
class WriterProgramFiles : public ::testing::TestWithParam<size_t> {};

TEST_P(WriterProgramFiles, RefusesThePrograms_FilesAndOtherProjects_ByEveryName)
{
    const Writer& w = kWriters[GetParam()];
    TestContext t;
    const QString project = t.Open_Project("P");
    for (const auto& [field, bytes] : w.inputs) Write_All(t.ctx.state.Files.*field, bytes);
    const QString other = QDir(t.ctx.state.Projects_Dir).filePath("Line 2");
    const QString firmware = QDir(t.ctx.state.Master_Dir).filePath(t.ctx.model.Updater.Firmware_Image);
    ASSERT_FALSE(t.ctx.model.Updater.Firmware_Image.isEmpty());
    struct Own {
        QString path;
        QByteArray bytes;  // empty: the file is not there yet (and must not be made)
        const char* told;  // how the message goes on after the name
        QString named;     // the file or folder the message names
    };
    const std::vector<Own> owns = {
        {firmware, QByteArray(4096, '\x5A'), "is the firmware image", firmware},
        {QDir(t.ctx.state.Language_Dir).filePath("Deutsch.lng"), "STR1 =Datei\r\n", "is the file", {}},
        {QDir(t.ctx.state.Language_Dir).filePath("Deutsch.bmp"), "BM flag", "is the file", {}},
        {QDir(t.ctx.state.Catalog_Dir).filePath("GSDML-V2.4-Maker-Pump-20240101.xml"), "<ISO15745Profile/>",
         "is the device description", {}},
        {other + "/ParGen.xml", kParGen, "is the communication settings file", {}},
        {other + "/PROFINET_Master_Network.xml", "<Network/>", "is the network file", {}},
        {other + "/SNMP_Trap.xml", "<SNMP_Trap/>", "is the list file", {}},
        {other + "/IOLink_Slave.xml", {}, "is the list file", {}},
        {other + "/GSDML/GSDML-V2.4-Maker-Pump-20240101.xml", "<ISO15745Profile/> copy", "is in the folder", other + "/GSDML"},
        {other + "/bin/bank1.bin", QByteArray(512, '\x01'), "is in the folder", other + "/bin"},
    };
    const QStringList folders{t.ctx.state.Master_Dir, t.ctx.state.Language_Dir, t.ctx.state.Catalog_Dir, other, other + "/GSDML",
                              other + "/bin"};
    for (const QString& f : folders) ASSERT_TRUE(QDir().mkpath(f));
    for (const Own& o : owns)
        if (!o.bytes.isEmpty()) Write_All(o.path, o.bytes);
    const auto unchanged = [&] {
        for (const Own& o : owns) {
            EXPECT_EQ(Read_All(o.path), o.bytes.isEmpty() ? QByteArray("<missing>") : o.bytes) << o.path.toStdString();
        }
    };
    int n = 0;
    for (const Own& o : owns) {
        const QString folder = QFileInfo(o.path).path(), file = QFileInfo(o.path).fileName();
        const QString named = o.named.isEmpty() ? o.path : o.named;
        const bool inFolder = o.named != o.path && !o.named.isEmpty();  // told as a folder the program keeps
        // A folder linked to the file's folder.
        const QString linked = t.Path(QStringLiteral("linked%1").arg(++n));
        ASSERT_TRUE(QFile::link(folder, linked));
        struct Way {
            const char* how;
            QString chosen;  // what the dialog returns
            QString target;  // the name the writer writes
        };
        std::vector<Way> ways;
        if (w.keepsName) {
            const QString up = folder + "/../" + QFileInfo(folder).fileName() + "/" + file;
            for (const auto& [how, path] : {std::pair{"its name", o.path}, std::pair{"/./", folder + "/./" + file},
                                            std::pair{"dir/../dir/", up}, std::pair{"//", folder + "//" + file},
                                            std::pair{"a linked folder", linked + "/" + file}})
                ways.push_back({how, path, path});
        } else if (w.ask == Ask::Folder && inFolder) {
            // The folder picker: the folder itself, and a folder linked to it (the package's
            // description is the first file it would write there).
            for (const auto& [how, chosen] : {std::pair{"its name", folder}, std::pair{"a linked folder", linked}})
                ways.push_back({how, chosen, QDir(chosen).filePath(kIODD_Base + ".xml")});
        }
        // A symbolic link under the name the writer writes, leading to the file.
        {
            const QString out = t.Path(QStringLiteral("out%1").arg(++n));
            ASSERT_TRUE(QDir().mkpath(out));
            const QString chosen = w.ask == Ask::Folder ? out : out + "/export";
            const QString target = w.output(chosen);
            ASSERT_TRUE(QFile::link(o.path, target));
            ways.push_back({"a link to the file", chosen, target});
        }
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(w.name) + " over " + o.path.toStdString() + " by " + way.how);
            t.prompt.Clear_Messages();
            t.dialogs.Choose(way.chosen);
            w.run(t.ctx);
            const QStringList texts = t.prompt.Texts();
            ASSERT_EQ(texts.size(), 1) << texts.join('|').toStdString();
            EXPECT_EQ(t.prompt.Count(Prompt::Kind::Error), 1);
            const QString& message = texts.front();
            const QString who = way.target == named ? QString("The name chosen") : way.target;
            EXPECT_TRUE(message.startsWith("Error! " + who + " " + o.told + " ")) << message.toStdString();
            EXPECT_TRUE(message.contains(" " + named)) << message.toStdString();
            EXPECT_EQ(message.contains("of the project \"Line 2\""), named.startsWith(other)) << message.toStdString();
            EXPECT_TRUE(message.contains("Nothing was written")) << message.toStdString();
            unchanged();
        }
    }
    // The control: a new name in the program's folder of firmware images, and in another
    // project's folder, is none of those files, and is written.
    for (const QString& folder : {t.ctx.state.Master_Dir, other}) {
        SCOPED_TRACE("a new name in " + folder.toStdString());
        t.prompt.Clear_Messages();
        const QString chosen = w.ask == Ask::Folder ? folder : folder + "/export";
        t.dialogs.Choose(chosen);
        w.run(t.ctx);
        EXPECT_EQ(t.prompt.Count(Prompt::Kind::Error), 0) << t.prompt.Texts().join('|').toStdString();
        EXPECT_NE(Read_All(w.output(chosen)), "<missing>");
        unchanged();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, WriterProgramFiles, ::testing::Range<size_t>(0, std::size(kWriters)),
                         [](const ::testing::TestParamInfo<size_t>& info) { return std::string(kWriters[info.param].name); });

// The folder of the project's description copies: each message says what is true of the name
// chosen. A file elsewhere that a copy there links to is that copy (the write would replace it),
// named by its entry; a new name there replaces nothing but is refused, the folder taking no other
// file; the copy by its own name is named once.
TEST(WriterOwnFiles, TheDescriptionCopiesAreToldAsTheyAre)
{
    TestContext t;
    const QString project = t.Open_Project("P");
    Write_All(t.ctx.state.Files.File_SNMP_Trap, kWriters[0].inputs.front().second);
    const QString copies = project + "/GSDML";
    ASSERT_TRUE(QDir().mkpath(copies));
    ASSERT_TRUE(QDir().mkpath(t.Path("maker")));
    const QString elsewhere = t.Path("maker/GSDML-V2.4-Maker-Valve-20240101.xml");
    Write_All(elsewhere, "<ISO15745Profile/> the maker's own");
    const QString linked = copies + "/GSDML-V2.4-Maker-Valve-20240101.xml";
    ASSERT_TRUE(QFile::link(elsewhere, linked));
    const QString copy = copies + "/GSDML-V2.4-Maker-Pump-20240101.xml";
    Write_All(copy, "<ISO15745Profile/> a copy");
    const struct {
        const char* what;
        QString chosen;
        QString told;
    } cases[] = {
        {"a file elsewhere that a copy links to", elsewhere,
         Fill_Text(t.ctx.Text(3938), {elsewhere, linked})},
        {"a copy by its own name", copy, Fill_Text(t.ctx.Text(3938), {"The name chosen", copy})},
        {"a new name among the copies", copies + "/export.mib", Fill_Text(t.ctx.Text(3723), {copies + "/export.mib", copies})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        t.prompt.Clear_Messages();
        t.dialogs.Choose(c.chosen);
        Create_MIB_File(t.ctx);
        EXPECT_EQ(t.prompt.Texts(), QStringList{c.told});
        EXPECT_FALSE(c.told.contains("could replace one of them"));
        EXPECT_EQ(Read_All(elsewhere), "<ISO15745Profile/> the maker's own");
        EXPECT_EQ(Read_All(copy), "<ISO15745Profile/> a copy");
        EXPECT_EQ(QDir(copies).entryList(QDir::Files), QStringList({QFileInfo(copy).fileName(), QFileInfo(linked).fileName()}));
    }
}

// The language folder offers every "*.lng" as a language and reads every "*.bmp" as a flag; the
// catalog loads every "GSDML*.xml". A writer that keeps the name typed must not make a new file
// of such a name there (by its name, another spelling or a linked folder): the next start would
// offer the description as a language or load it into the catalog. A name the program does not
// read there is written.
TEST(WriterOwnFiles, NoNewFileThatTheProgramWouldReadAsALanguageOrADescription)
{
    for (const Writer& w : kWriters) {
        if (!w.keepsName) continue;
        TestContext t;
        t.Open_Project("P");
        for (const auto& [field, bytes] : w.inputs) Write_All(t.ctx.state.Files.*field, bytes);
        const QString languages = t.ctx.state.Language_Dir, catalog = t.ctx.state.Catalog_Dir;
        ASSERT_TRUE(QDir().mkpath(languages));
        ASSERT_TRUE(QDir().mkpath(catalog));
        Write_All(languages + "/English.lng", "STR1 =File\r\n");
        const QString linkedLanguages = t.Path("langlink"), linkedCatalog = t.Path("catlink");
        ASSERT_TRUE(QFile::link(languages, linkedLanguages));
        ASSERT_TRUE(QFile::link(catalog, linkedCatalog));
        const QStringList languageFiles = QDir(languages).entryList(QDir::Files);
        const struct {
            QString chosen;
            QString folder;  // the folder named; empty: the name is written
            const char* told;
        } cases[] = {
            {languages + "/Mine.lng", languages, "of the program's languages"},
            {languages + "/./Mine.LNG", languages, "of the program's languages"},
            {linkedLanguages + "/Deutsch.lng", languages, "of the program's languages"},
            {languages + "/DefaultFlag.BMP", languages, "of the program's languages"},
            {catalog + "/GSDML-V2.4-Mine-20250101.xml", catalog, "of the program's device catalog"},
            {catalog + "//gsdml-mine.XML", catalog, "of the program's device catalog"},
            {linkedCatalog + "/GSDML-V2.4-Mine-20250101.xml", catalog, "of the program's device catalog"},
            // The control: ".lng" alone names no language, and the catalog loads no other name.
            {languages + "/.lng", {}, ""},
            {catalog + "/Mine.xml", {}, ""},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(w.name) + " to " + c.chosen.toStdString());
            t.prompt.Clear_Messages();
            t.dialogs.Choose(c.chosen);
            w.run(t.ctx);
            if (c.folder.isEmpty()) {
                EXPECT_EQ(t.prompt.Count(Prompt::Kind::Error), 0) << t.prompt.Texts().join('|').toStdString();
                EXPECT_NE(Read_All(c.chosen), "<missing>");
                continue;
            }
            ASSERT_EQ(t.prompt.Texts().size(), 1) << t.prompt.Texts().join('|').toStdString();
            const QString& message = t.prompt.Texts().front();
            EXPECT_TRUE(message.startsWith("Error! " + c.chosen + " would be a new file in the folder " + c.folder + " " + c.told))
                << message.toStdString();
            EXPECT_TRUE(message.contains("Nothing was written")) << message.toStdString();
            EXPECT_EQ(QDir(languages).entryList(QDir::Files), languageFiles);
            EXPECT_EQ(QDir(catalog).entryList(QDir::Files), QStringList());
        }
    }
}
