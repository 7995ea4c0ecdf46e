// A file that is not well-formed XML is not read as if it were, whatever the parser lets through:
// an attribute twice is unreadable as any other fault (its place named, its bytes kept before the
// window's OK replaces it). An entity declared in the settings file and never used costs nothing:
// the settings are read and the last project opens; an entity used is still refused.

#include "app/MarvaneFirmWare.h"
#include "common/SettingsFile.h"
#include "lists/ListEditor.h"
#include "lists/PROFINET_Master_List.h"
#include "profinet/PROFINET_Network_Editor.h"
#include "settings/ParGen.h"

#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {
using Kind = Prompt::Kind;

constexpr const char* kNetA = "GSDML-V2.4-Marvane-NetA-20240101.xml";

QByteArray Network_File(const QByteArray& device)
{
    return "<PROFINET_Master_Network><Network><Device GSDML_FileName=\"" + QByteArray(kNetA) + "\" " + device +
           " DeviceName=\"NetA Device\" DeviceNameID=\"IDT_NAME_DAP\" DeviceCategoryRef=\"CAT_IO\" "
           "IPAddress=\"10.0.0.1\" UpdateTime=\"0\" SendClock=\"32\" ReductionRadio=\"2\" AnswerTime=\"0\"/>"
           "</Network></PROFINET_Master_Network>";
}

QByteArray List_File(const QByteArray& mnemonic)
{
    return "<R><row Enable='Y' IP_Address='192.168.1.10' Start_Input='0' Num_Input='10' Start_Output='0' "
           "Num_Output='20' Time_Poll='100' PROFINET_Name_of_Station='dev1' PROFINET_Num_Input='4' "
           "PROFINET_Num_Output='8' " +
           mnemonic + "/></R>";
}

// A file of the project as the user opens it and presses OK.
struct ProjectFile {
    const char* name;
    std::function<QString(TestContext&)> path;
    std::function<void(TestContext&)> open_and_ok;  // the file is unreadable: its window says so
};

const ProjectFile kParGen = {"ParGen.xml", [](TestContext& t) { return t.ctx.state.Files.File_ParGen; },
                             [](TestContext& t) {
                                 TFParGen d(t.ctx);
                                 d.show();
                                 d.Btn_OK->click();
                                 EXPECT_TRUE(d.isHidden());
                             }};
const ProjectFile kNetwork = {"network file",
                              [](TestContext& t) { return t.ctx.state.Files.File_PROFINET_Master_Network; },
                              [](TestContext& t) {
                                  TNetwork_Editor editor(t.ctx);
                                  editor.Show();
                                  EXPECT_TRUE(editor.List_PROFINET_Device.empty());
                                  t.prompt.Yes(t.ctx.Text(1141));
                                  EXPECT_TRUE(editor.OK());
                              }};
const ProjectFile kList = {"list file", [](TestContext& t) { return t.ctx.state.Files.File_PROFINET_Master; },
                           [](TestContext& t) {
                               ListEditor editor(t.ctx, PROFINET_Master_Decl());
                               editor.Show();
                               t.prompt.Yes(t.ctx.Text(941));
                               EXPECT_TRUE(editor.OK());
                           }};

// The settings file, read at start and saved at the close.
const ProjectFile kSettings = {"settings file", [](TestContext& t) { return Settings_Path(t.ctx.state); },
                               [](TestContext& t) {
                                   TFMarvaneFirmWare w(t.ctx, t.dir.path());
                                   EXPECT_TRUE(t.ctx.state.Project_Name.isEmpty());
                                   w.close();
                               }};

// Opens the damaged file and OK: the file's bytes are kept beside it, under the name the user is
// told, with the place of the fault.
void Expect_Unreadable_And_Kept(const ProjectFile& file, const QByteArray& bytes, const QStringList& mentions)
{
    TestContext t;
    t.Open_Project(QStringLiteral("P"));
    const QString project = t.ctx.state.Project_Path;
    QDir(project).mkpath(QStringLiteral("GSDML"));
    QFile::copy(QStringLiteral(MARVANE_FIXTURES "/network/") + kNetA, QDir(project).filePath(QStringLiteral("GSDML/") + kNetA));
    const QString path = file.path(t);
    Write_All(path, bytes);
    file.open_and_ok(t);
    const QString all = t.prompt.Texts().join(QLatin1Char('|'));
    const QString kept = path + ".unreadable";
    EXPECT_EQ(Read_All(kept), bytes);
    EXPECT_TRUE(all.contains(kept)) << all.toStdString();
    for (const QString& m : mentions) EXPECT_TRUE(all.contains(m)) << all.toStdString();
    EXPECT_TRUE(QFile::exists(path));
}

TEST(WellFormedFiles, AnAttributeTwiceMakesTheFileUnreadableAndItsBytesAreKept)
{
    {
        SCOPED_TRACE("network file");
        Expect_Unreadable_And_Kept(kNetwork, Network_File("NameOfStation=\"dev-1\" NameOfStation=\"dev-X\""),
                                   {QStringLiteral("the attribute \"NameOfStation\" twice"), QStringLiteral("line 1, column")});
    }
    {
        SCOPED_TRACE("list file");
        Expect_Unreadable_And_Kept(kList, List_File("Mnemonic='gw' Mnemonic='X'"),
                                   {QStringLiteral("row 1 of \"R\" holds the attribute \"Mnemonic\" twice")});
    }
}

// The program would write such a character back (a reference to U+0001 as "&#01;"), and other
// readers refuse the file: refused where it is read, as itself or as a reference.
TEST(WellFormedFiles, CharactersXmlCannotHoldAreRefusedWhereParGenAndTheNetworkFileAreRead)
{
    const struct {
        const char* name;
        QByteArray text;
        const char* told;
    } cases[] = {
        {"a reference to U+0001", "gw&#1;x", "U+0001"},
        {"a reference to U+0008, padded", "gw&#x0008;x", "U+0008"},
        {"a reference to U+FFFE", "gw&#xFFFE;x", "U+FFFE"},
        {"a reference to U+FFFF", "gw&#65535;x", "U+FFFF"},
        {"U+001B as itself", "gw\x1bx", "U+001B"},
        {"U+0001 as itself", "gw\x01x", "U+0001"},
        {"U+FFFE as itself", "gw\xef\xbf\xbex", "U+FFFE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("ParGen.xml");
            Expect_Unreadable_And_Kept(kParGen, "<Par_Gen><Eth_Conn_Device_Name>" + c.text + "</Eth_Conn_Device_Name></Par_Gen>",
                                       {QString::fromLatin1(c.told)});
        }
        {
            SCOPED_TRACE("network file");
            Expect_Unreadable_And_Kept(kNetwork, Network_File("NameOfStation=\"" + c.text + "\""), {QString::fromLatin1(c.told)});
        }
    }
}

// What the parser would read past without a word in each of the program's own files: a text
// beside the document element (a save would drop it), an entity however long its name (a save
// would write its letters). Each is refused as not well-formed: named with its place, and the
// file's bytes kept before anything replaces it.
TEST(WellFormedFiles, TextBesideTheRootAndEntitiesOfEveryLengthAreRefusedInEveryFile)
{
    // Each kind of file, holding `value` where a user types a name.
    const struct {
        const ProjectFile* file;
        std::function<QByteArray(const QByteArray& value)> bytes;
    } kinds[] = {
        {&kSettings,
         [](const QByteArray& v) { return "<Conf_Settings><lastproj><projectname>" + v + "</projectname></lastproj></Conf_Settings>"; }},
        {&kParGen,
         [](const QByteArray& v) { return "<Par_Gen><Eth_Conn_Device_Name>" + v + "</Eth_Conn_Device_Name></Par_Gen>"; }},
        {&kNetwork, [](const QByteArray& v) { return Network_File("NameOfStation=\"" + v + "\""); }},
        {&kList, [](const QByteArray& v) { return List_File("Mnemonic='" + v + "'"); }},
    };
    const auto as_is = [](const QByteArray& f) { return f; };
    const struct {
        const char* name;
        QByteArray value;                                       // the name typed
        std::function<QByteArray(const QByteArray& file)> damage;  // what is done to the file then
        QStringList mentions;
    } cases[] = {
        {"a note after the root", "gw-1", [](const QByteArray& f) { return f + "\nold gateway: 10.1.1.7\n"; },
         {"\"old gateway: 10.1.1.7\" after the document element", "line 2, column 1"}},
        {"a note before the root", "gw-1", [](const QByteArray& f) { return "Pump 3 is spare\n" + f; },
         {"\"Pump 3 is spare\" before the document element", "line 1, column 1"}},
        {"an entity of 256 characters", "gw-&" + QByteArray(256, 'x') + ";", as_is,
         {"uses the entity \"xxxx", "(256 characters)"}},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.file->name);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            Expect_Unreadable_And_Kept(*k.file, c.damage(k.bytes(c.value)), c.mentions);
        }
    }
}

TEST(WellFormedFiles, AnEntityDeclaredAndNeverUsedCostsNoSettingAndAUsedOneIsStillRefused)
{
    const QByteArray doctype = "<!DOCTYPE Conf_Settings [<!ENTITY site \"Plant 1\">]>";
    for (const bool used : {false, true}) {
        SCOPED_TRACE(used ? "used" : "never used");
        TestContext t;
        QDir(t.ctx.state.Projects_Dir).mkpath(QStringLiteral("Plant"));
        const QString path = Settings_Path(t.ctx.state);
        const QByteArray bytes = doctype + "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj>"
                                           "<lastipadd><ipaddress>" +
                                 QByteArray(used ? "&site;" : "10.0.0.9") + "</ipaddress></lastipadd></Conf_Settings>";
        Write_All(path, bytes);
        {
            TFMarvaneFirmWare w(t.ctx, t.dir.path());
            const QString all = t.prompt.Texts().join(QLatin1Char('|'));
            if (!used) {
                // Read: the last project opens, and the declaration is told as one the program does
                // not read; the close asks before the settings are saved without it.
                EXPECT_EQ(t.ctx.state.Project_Name, "Plant");
                EXPECT_TRUE(t.ctx.state.Project_Open());
                EXPECT_EQ(t.ctx.state.Last_IP_Address, "10.0.0.9");
                EXPECT_TRUE(all.contains(QLatin1String("<!DOCTYPE Conf_Settings"))) << all.toStdString();
                EXPECT_FALSE(QFile::exists(path + ".unreadable"));
                t.prompt.Yes(Fill_Text(t.ctx.Text(3664), {path, QStringLiteral("1")}));
            } else {
                EXPECT_FALSE(t.ctx.state.Project_Open());
                EXPECT_TRUE(all.contains(QLatin1String("the entity \"site\""))) << all.toStdString();
                EXPECT_EQ(Read_All(path + ".unreadable"), bytes);
            }
            w.close();
        }
        if (!used) {
            const QByteArray saved = Read_All(path);
            EXPECT_TRUE(saved.contains("<projectname>Plant</projectname>")) << saved.toStdString();
            EXPECT_TRUE(saved.contains("<ipaddress>10.0.0.9</ipaddress>")) << saved.toStdString();
        }
    }
}

}  // namespace
