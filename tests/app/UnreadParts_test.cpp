// Parts of the settings file, "ParGen.xml" and the network file that their windows do not show:
// told when the file is read, and never dropped by a save without a question. A file the program
// saved itself is read back without a word.

#include "app/MarvaneFirmWare.h"
#include "common/SettingsFile.h"
#include "profinet/PROFINET_Network_Editor.h"
#include "settings/ParGen.h"
#include "text/Language.h"

#include "support/SplitTable.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const char* const kNetA = "GSDML-V2.4-Marvane-NetA-20240101.xml";
QString Network_Fixture_Dir() { return QStringLiteral(MARVANE_FIXTURES "/network"); }

// One hand-edited file: what it holds beside what the window shows, and the line that tells it.
struct Part {
    const char* name;
    QByteArray file;
    int text;           // the line's text (element, second element, attribute, comment, text); 0: kept, no word
    const char* where;  // where the part is, as the line names it
    const char* what;
    const char* meant = nullptr;  // the name read that the line says it may be meant as
};

// One warning names the part and how many parts there are.
bool Told(const TestContext& t, int text, const QString& where, const QString& what, const QString& tail, const char* meant = nullptr)
{
    const QString line = meant ? Fill_Text(t.ctx.Text(text), {where, what, QString::fromLatin1(meant)}) : Fill_Text(t.ctx.Text(text), {where, what});
    const QStringList warnings = t.prompt.Texts(Prompt::Kind::Warning);
    return std::any_of(warnings.begin(), warnings.end(), [&](const QString& w) {
        return w.startsWith(line + QLatin1Char('\n')) && w.endsWith(tail);
    });
}

const char* const kSettings = "<lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd>";

const Part kSettingsParts[] = {
    {"an unknown group", "<Conf_Settings><mygroup>x</mygroup>" + QByteArray(kSettings) + "</Conf_Settings>", 3535,
     "Conf_Settings", "mygroup"},
    {"an unknown leaf in a group", "<Conf_Settings><lastipadd><ipaddress>10.0.0.7</ipaddress><port>80</port></lastipadd></Conf_Settings>",
     3535, "Conf_Settings/lastipadd", "port"},
    {"a leaf in the wrong group", "<Conf_Settings><lastproj><ipaddress>1.2.3.4</ipaddress></lastproj>" + QByteArray(kSettings) +
     "</Conf_Settings>", 3535, "Conf_Settings/lastproj", "ipaddress"},
    {"a group in another letter case", "<Conf_Settings><LastLang><language>Deutsch</language></LastLang>" +
     QByteArray(kSettings) + "</Conf_Settings>", 3535, "Conf_Settings", "LastLang"},
    {"a second leaf", "<Conf_Settings><lastipadd><ipaddress>10.0.0.7</ipaddress><ipaddress>10.0.0.8</ipaddress></lastipadd></Conf_Settings>",
     3536, "Conf_Settings/lastipadd", "ipaddress"},
    {"a second group", "<Conf_Settings>" + QByteArray(kSettings) + "<lastipadd><ipaddress>10.0.0.9</ipaddress></lastipadd></Conf_Settings>",
     3536, "Conf_Settings", "lastipadd"},
    {"an attribute", "<Conf_Settings><lastipadd><ipaddress port=\"80\">10.0.0.7</ipaddress></lastipadd></Conf_Settings>", 3537,
     "Conf_Settings/lastipadd/ipaddress", "port"},
    {"a comment", "<Conf_Settings><!-- the lab -->" + QByteArray(kSettings) + "</Conf_Settings>", 3538, "Conf_Settings",
     " the lab "},
    {"a comment before the document element", "<!--mine--><Conf_Settings>" + QByteArray(kSettings) + "</Conf_Settings>", 3538,
     "Marvane.xml", "mine"},
    {"text in a group", "<Conf_Settings><lastipadd>old<ipaddress>10.0.0.7</ipaddress></lastipadd></Conf_Settings>", 3539,
     "Conf_Settings/lastipadd", "old"},
    {"an element inside a leaf", "<Conf_Settings><lastipadd><ipaddress>10.0.0.7<b>x</b></ipaddress></lastipadd></Conf_Settings>",
     3535, "Conf_Settings/lastipadd/ipaddress", "b"},
    {"a second document element", "<Conf_Settings>" + QByteArray(kSettings) + "</Conf_Settings><Conf_Settings/>", 3536,
     "Marvane.xml", "Conf_Settings"},
    // Processing instructions and a document type declaration; an XML declaration is none.
    {"a style sheet after the declaration", "<?xml version=\"1.0\"?>\n<?xml-stylesheet type=\"text/xsl\" href=\"s.xsl\"?>\n"
     "<Conf_Settings>" + QByteArray(kSettings) + "</Conf_Settings>", 3546, "Marvane.xml", "xml-stylesheet type=\"text/xsl\" href=\"s.xsl\""},
    {"a processing instruction in a leaf", "<Conf_Settings><lastipadd><ipaddress><?pi data?>10.0.0.7</ipaddress></lastipadd></Conf_Settings>",
     3546, "Conf_Settings/lastipadd/ipaddress", "pi data"},
    {"a document type declaration", "<!DOCTYPE Conf_Settings SYSTEM \"s.dtd\"><Conf_Settings>" + QByteArray(kSettings) +
     "</Conf_Settings>", 3547, "Marvane.xml", "Conf_Settings SYSTEM \"s.dtd\""},
};

}  // namespace

// Each row opens the main window twice: the table runs as parts side by side.
constexpr size_t kSettingsTests = 4;
class SettingsParts : public ::testing::TestWithParam<size_t> {};

TEST_P(SettingsParts, TheSettingsFileTellsWhatItDoesNotReadAndClosingAsksBeforeDroppingIt)
{
    for (const Part& part : Rows_Of_Part<Part>(kSettingsParts, GetParam(), kSettingsTests)) {
        SCOPED_TRACE(part.name);
        for (const bool drop : {false, true}) {
            TestContext t;
            const QString path = t.Path(QStringLiteral("Marvane.xml"));
            Write_All(path, part.file);
            {
                TFMarvaneFirmWare w(t.ctx, t.dir.path());
                EXPECT_TRUE(Told(t, part.text, part.where, part.what, Fill_Text(t.ctx.Text(3540), {path, QStringLiteral("1")}))) << t.prompt.Texts().join('|').toStdString();
                const QString question = Fill_Text(t.ctx.Text(3664), {path, QStringLiteral("1")});
                if (drop) {
                    t.prompt.Yes(question);
                } else {
                    // No at the Options window's OK only puts the save off: the close asks again.
                    t.prompt.No(Fill_Text(t.ctx.Text(3665), {path, QStringLiteral("1")}));
                    w.Save_Setting(TFMarvaneFirmWare::SettingsSaveMoment::Options_OK);
                    EXPECT_EQ(Read_All(path), part.file);
                    t.prompt.No(question);
                }
                w.close();
            }
            if (!drop) {
                EXPECT_EQ(Read_All(path), part.file) << "No leaves the file as it was";
                continue;
            }
            EXPECT_TRUE(Read_All(path).contains("<ipaddress>10.0.0.7</ipaddress>"));
            t.prompt.Clear_Messages();
            TFMarvaneFirmWare again(t.ctx, t.dir.path());
            EXPECT_TRUE(t.prompt.Empty()) << "a file the program saved: " << t.prompt.Texts().join('|').toStdString();
            again.close();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(UnreadParts, SettingsParts, ::testing::Range<size_t>(0, kSettingsTests));

// The question says what each answer does, and what No costs at that moment: at the close the
// settings of this session are lost (the project opened now is not reopened at the next start);
// at the Options window's OK the save is only put off.
TEST(UnreadParts, TheSettingsQuestionSaysWhatEachAnswerDoes)
{
    TestContext t;
    const QString path = t.Path(QStringLiteral("Marvane.xml"));
    Write_All(path, "<Conf_Settings><!-- the lab --><lastproj><projectname>Old</projectname></lastproj></Conf_Settings>");
    ASSERT_TRUE(QDir(t.dir.path()).mkpath(QStringLiteral("PROJECTS/Old")));
    ASSERT_TRUE(QDir(t.dir.path()).mkpath(QStringLiteral("PROJECTS/New")));
    {
        TFMarvaneFirmWare w(t.ctx, t.dir.path());
        t.ctx.state.Project_Name = QStringLiteral("New");
        const QString atOptions = Fill_Text(t.ctx.Text(3665), {path, QStringLiteral("1")});
        const QString atClose = Fill_Text(t.ctx.Text(3664), {path, QStringLiteral("1")});
        for (const QString& q : {atOptions, atClose}) {
            EXPECT_TRUE(q.contains(QLatin1String("Yes saves the settings in use and drops those parts."))) << q.toStdString();
            EXPECT_TRUE(q.contains(QLatin1String("No leaves the file as it is"))) << q.toStdString();
        }
        EXPECT_TRUE(atClose.contains(QLatin1String("the settings of this session are not saved"))) << atClose.toStdString();
        EXPECT_TRUE(atClose.contains(QLatin1String("the project opened last is not remembered"))) << atClose.toStdString();
        EXPECT_TRUE(atOptions.contains(QLatin1String("closing the program asks again"))) << atOptions.toStdString();
        t.prompt.No(atClose);
        w.close();
    }
    // What the close question said No costs.
    AppState back;
    back.Exe_Dir = t.dir.path();
    Read_Settings(back);
    EXPECT_EQ(back.Project_Name, QStringLiteral("Old"));
}

namespace {
const char* const kKey = "<Eth_Conn_Device_Name>gw</Eth_Conn_Device_Name>";

const Part kParGenParts[] = {
    {"a second element of a key", "<Par_Gen>" + QByteArray(kKey) + "<Eth_Conn_Device_Name>old</Eth_Conn_Device_Name></Par_Gen>",
     3536, "Par_Gen", "Eth_Conn_Device_Name"},
    {"an attribute of a key", "<Par_Gen><Eth_Conn_Device_Name unit=\"x\">gw</Eth_Conn_Device_Name></Par_Gen>", 3537,
     "Par_Gen/Eth_Conn_Device_Name", "unit"},
    {"an element inside a key", "<Par_Gen><Eth_Conn_Device_Name>gw<b>1</b></Eth_Conn_Device_Name></Par_Gen>", 3535,
     "Par_Gen/Eth_Conn_Device_Name", "b"},
    {"a comment", "<Par_Gen>" + QByteArray(kKey) + "<!-- set by hand --></Par_Gen>", 3538, "Par_Gen", " set by hand "},
    {"a comment before the settings element", "<!--mine--><Par_Gen>" + QByteArray(kKey) + "</Par_Gen>", 3538, "ParGen.xml", "mine"},
    {"text beside the keys", "<Par_Gen>" + QByteArray(kKey) + "loose</Par_Gen>", 3539, "Par_Gen", "loose"},
    {"a second document element", "<Par_Gen>" + QByteArray(kKey) + "</Par_Gen><More><PROFINET_NB_IN>4</PROFINET_NB_IN></More>",
     3535, "ParGen.xml", "More"},
    {"a processing instruction among the keys", "<Par_Gen>" + QByteArray(kKey) + "<?pi?></Par_Gen>", 3546, "Par_Gen", "pi"},
    {"a document type declaration", "<?xml version=\"1.0\"?><!DOCTYPE Par_Gen><Par_Gen>" + QByteArray(kKey) + "</Par_Gen>",
     3547, "ParGen.xml", "Par_Gen"},
    // An element holding a key of the window is no key of another model: told, dropped after asking.
    {"an element holding a key of the window", "<Par_Gen>" + QByteArray(kKey) +
     "<Group><Eth_Conn_Device_Name>old</Eth_Conn_Device_Name></Group></Par_Gen>", 3535, "Par_Gen", "Group"},
    {"an element holding a key of the window in another letter case, deeper", "<Par_Gen>" + QByteArray(kKey) +
     "<Site><Group><eth_conn_device_name>old</eth_conn_device_name></Group></Site></Par_Gen>", 3535, "Par_Gen", "Site"},
    {"the settings one level deeper", "<Project>" + QByteArray(kKey) + "<Par_Gen>" + QByteArray(kKey) + "</Par_Gen></Project>",
     3535, "Project", "Par_Gen"},
    // Keys the window does not write are saved as they stand: no loss, no word.
    {"a key of another model", "<Par_Gen>" + QByteArray(kKey) + "<PROFINET_NB_IN>12</PROFINET_NB_IN></Par_Gen>", 0, "",
     "<PROFINET_NB_IN>12</PROFINET_NB_IN>"},
    // A key of the window in other letter case is not read: the window shows the key's own value.
    {"a key in another letter case", "<Par_Gen><ETH_CONN_DEVICE_NAME a=\"1\">x<i/></ETH_CONN_DEVICE_NAME>" + QByteArray(kKey) +
     "</Par_Gen>", 3535, "Par_Gen", "ETH_CONN_DEVICE_NAME"},
    {"a key behind a prefix", "<Par_Gen><x:Eth_Conn_Device_Name>gw-M\xc3\xbcller\xe2\x82\xac</x:Eth_Conn_Device_Name>" +
     QByteArray(kKey) + "</Par_Gen>", 3535, "Par_Gen", "x:Eth_Conn_Device_Name"},
    {"a hand-added key of a name like none of the window's", "<Par_Gen>" + QByteArray(kKey) +
     "<Eth_Conn_Device_Name_Old a=\"1\">x<!--c--><i/></Eth_Conn_Device_Name_Old></Par_Gen>", 0, "",
     "<Eth_Conn_Device_Name_Old a=\"1\">x<!--c--><i/></Eth_Conn_Device_Name_Old>"},
    {"a processing instruction in a key of another model", "<Par_Gen>" + QByteArray(kKey) +
     "<PROFINET_NB_IN><?pi?>  </PROFINET_NB_IN></Par_Gen>", 0, "", "<PROFINET_NB_IN><?pi?>  </PROFINET_NB_IN>"},
    {"an XML declaration and the version comment, as the window writes them with a declaration",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Par_Gen>" + QByteArray(kKey) + "<PROFINET_NB_IN>12</PROFINET_NB_IN></Par_Gen>"
     "<!--SW_VERSION = 1.108-->", 0, "", "<PROFINET_NB_IN>12</PROFINET_NB_IN>"},
    {"an element holding keys of another model only", "<Par_Gen>" + QByteArray(kKey) +
     "<Group><PROFINET_NB_IN>3</PROFINET_NB_IN></Group></Par_Gen>", 0, "", "<Group><PROFINET_NB_IN>3</PROFINET_NB_IN></Group>"},
    {"a key saved by an 8-bit editor", "<Par_Gen>" + QByteArray(kKey) + "<Site>M\xfcnchen</Site></Par_Gen>", 0, "",
     "<Site>M\xc3\xbcnchen</Site>"},
    // Only the version comment as the program writes it is its own: words after the version, or a
    // second one anywhere, are the user's.
    {"a version comment with more words", "<Par_Gen>" + QByteArray(kKey) + "</Par_Gen><!--SW_VERSION = 1.001 pump 3 is spare-->",
     3538, "ParGen.xml", "SW_VERSION = 1.001 pump 3 is spare"},
    {"a second version comment before the settings element",
     "<!--SW_VERSION = 1.107--><Par_Gen>" + QByteArray(kKey) + "</Par_Gen><!--SW_VERSION = 1.108-->", 3538, "ParGen.xml",
     "SW_VERSION = 1.107"},
    {"a second version comment after the first", "<Par_Gen>" + QByteArray(kKey) + "</Par_Gen><!--SW_VERSION = 1.108-->"
     "<!--SW_VERSION = 1.108-->", 3538, "ParGen.xml", "SW_VERSION = 1.108"},
    {"a version comment inside the settings element", "<Par_Gen>" + QByteArray(kKey) + "<!--SW_VERSION = 1.108--></Par_Gen>",
     3538, "Par_Gen", "SW_VERSION = 1.108"},
    {"a line break after the settings element", "<Par_Gen>" + QByteArray(kKey) + "</Par_Gen>\n", 0, "", kKey},
    {"line breaks around the version comment", "<Par_Gen>" + QByteArray(kKey) + "</Par_Gen>\r\n<!--SW_VERSION = 1.108-->\r\n",
     0, "", kKey},
};
}  // namespace

// The table runs as a few tests side by side, each opening the window for its rows.
constexpr size_t kParGenTests = 5;
class ParGenParts : public ::testing::TestWithParam<size_t> {};

TEST_P(ParGenParts, TellsWhatTheWindowDoesNotShowAndOkAsksBeforeDroppingIt)
{
    for (const Part& part : Rows_Of_Part<Part>(kParGenParts, GetParam(), kParGenTests)) {
        SCOPED_TRACE(part.name);
        for (const bool drop : {false, true}) {
            TestContext t;
            t.Open_Project(QStringLiteral("P"));
            const QString path = t.ctx.state.Files.File_ParGen;
            Write_All(path, part.file);
            TFParGen d(t.ctx);
            d.show();
            EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("E_EthConn_Device_Name"))->text(), "gw");
            if (part.text == 0) {
                // The only word may be about the 8-bit text.
                for (const QString& m : t.prompt.Texts()) EXPECT_TRUE(m.contains(QLatin1String("Windows-1252"))) << m.toStdString();
                d.Btn_OK->click();
                EXPECT_TRUE(d.isHidden());
                const QByteArray saved = Read_All(path);
                EXPECT_TRUE(saved.contains(part.what)) << saved.toStdString();
                EXPECT_TRUE(saved.contains(kKey));
                break;
            }
            EXPECT_TRUE(Told(t, part.text, part.where, part.what, Fill_Text(t.ctx.Text(3542), {qlonglong(1)}))) << t.prompt.Texts().join('|').toStdString();
            const QString question = Fill_Text(t.ctx.Text(3543), {QStringLiteral("1")});
            if (!drop) {
                t.prompt.No(question);
                d.Btn_OK->click();
                EXPECT_FALSE(d.isHidden()) << "No keeps the window open";
                EXPECT_EQ(Read_All(path), part.file) << "No leaves the file as it was";
                continue;
            }
            t.prompt.Yes(question);
            d.Btn_OK->click();
            EXPECT_TRUE(d.isHidden());
            EXPECT_TRUE(Read_All(path).contains(kKey));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(UnreadParts, ParGenParts, ::testing::Range<size_t>(0, kParGenTests));

// A key of the window behind a prefix is no key of another model: the window shows its field
// empty, tells the element, and its OK drops it only after asking, never keeping it beside the
// key it writes.
TEST(UnreadParts, ParGenKeyBehindAPrefixIsToldAndNotKeptBesideTheKey)
{
    TestContext t;
    t.Open_Project(QStringLiteral("P"));
    const QString path = t.ctx.state.Files.File_ParGen;
    const QByteArray file = "<Par_Gen><x:Eth_Conn_Device_Name>gw-M\xc3\xbcller\xe2\x82\xac</x:Eth_Conn_Device_Name></Par_Gen>";
    Write_All(path, file);
    TFParGen d(t.ctx);
    d.show();
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("E_EthConn_Device_Name"))->text(), "");
    EXPECT_TRUE(Told(t, 3535, "Par_Gen", "x:Eth_Conn_Device_Name", Fill_Text(t.ctx.Text(3542), {qlonglong(1)})))
        << t.prompt.Texts().join('|').toStdString();
    const QString question = Fill_Text(t.ctx.Text(3543), {QStringLiteral("1")});
    t.prompt.No(question);
    d.Btn_OK->click();
    EXPECT_EQ(Read_All(path), file) << "No leaves the file as it was";
    d.findChild<QLineEdit*>(QStringLiteral("E_EthConn_Device_Name"))->setText(QStringLiteral("gw-1"));
    t.prompt.Yes(question);
    d.Btn_OK->click();
    EXPECT_TRUE(d.isHidden());
    const QByteArray saved = Read_All(path);
    EXPECT_TRUE(saved.contains("<Eth_Conn_Device_Name>gw-1</Eth_Conn_Device_Name>")) << saved.toStdString();
    EXPECT_FALSE(saved.contains("x:Eth_Conn_Device_Name")) << saved.toStdString();
    t.prompt.Clear_Messages();
    d.show();
    EXPECT_TRUE(t.prompt.Empty()) << "the saved file reopens without a word: " << t.prompt.Texts().join('|').toStdString();
}

namespace {
QByteArray Net_Device(const QByteArray& more = {}, const QByteArray& inside = {})
{
    return "<Device GSDML_FileName=\"" + QByteArray(kNetA) +
           "\" NameOfStation=\"gw-7\" DeviceName=\"NetA Device\" DeviceNameID=\"IDT_NAME_DAP\" DeviceCategoryRef=\"CAT_IO\" "
           "IPAddress=\"10.0.0.1\" UpdateTime=\"0\" SendClock=\"32\" ReductionRadio=\"1\" AnswerTime=\"0\" ObjectUUID_LocalIndex=\"7\"" +
           more + ">" + inside + "</Device>";
}

QByteArray Net_File(const QByteArray& network, const QByteArray& beside = {})
{
    return "<PROFINET_Master_Network><Network>" + network + "</Network>" + beside + "</PROFINET_Master_Network>";
}

const Part kNetworkParts[] = {
    {"an attribute of a device", Net_File(Net_Device(" Note=\"line 3\"")), 3537, "PROFINET_Master_Network/Network/Device[0]",
     "Note"},
    {"an element inside a device", Net_File(Net_Device({}, "<Note>line 3</Note>")), 3535,
     "PROFINET_Master_Network/Network/Device[0]", "Note"},
    {"slots in another letter case", Net_File(Net_Device({}, "<slots><Slot Module_ID=\"M\"/></slots>")), 3962,
     "PROFINET_Master_Network/Network/Device[0]", "slots", "Slots"},
    // Names a letter or two off one read there: told naming it.
    {"slots a letter off", Net_File(Net_Device({}, "<Slotts><Slot Module_ID=\"M\"/></Slotts>")), 3962,
     "PROFINET_Master_Network/Network/Device[0]", "Slotts", "Slots"},
    {"a device's name of station two letters off", Net_File(Net_Device(" NamOfStaton=\"gw-7\"")), 3961,
     "PROFINET_Master_Network/Network/Device[0]", "NamOfStaton", "NameOfStation"},
    {"a device's attribute of a name no attribute is near", Net_File(Net_Device(" Colour=\"red\"")), 3537,
     "PROFINET_Master_Network/Network/Device[0]", "Colour"},
    {"a second device list", Net_File(Net_Device(), "<Network>" + Net_Device() + "</Network>"), 3536,
     "PROFINET_Master_Network", "Network"},
    {"a comment among the devices", Net_File(Net_Device() + "<!-- spare -->"), 3538, "PROFINET_Master_Network/Network",
     " spare "},
    {"text among the devices", Net_File(Net_Device() + "spare"), 3539, "PROFINET_Master_Network/Network", "spare"},
    {"an attribute of the network", "<PROFINET_Master_Network><Network Line=\"3\">" + Net_Device() +
     "</Network></PROFINET_Master_Network>", 3537, "PROFINET_Master_Network/Network", "Line"},
    {"a second document element", Net_File(Net_Device()) + "<Backup/>", 3535, "PROFINET_Master_Network.xml", "Backup"},
    {"a processing instruction in a device", Net_File(Net_Device({}, "<?tool v2?>")), 3546,
     "PROFINET_Master_Network/Network/Device[0]", "tool v2"},
    {"a document type declaration after the declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE PROFINET_Master_Network>" +
     Net_File(Net_Device()), 3547, "PROFINET_Master_Network.xml", "PROFINET_Master_Network"},
    {"a version comment with more words", Net_File(Net_Device()) + "<!--SW_VERSION = 1.001 pump 3 is spare-->", 3538,
     "PROFINET_Master_Network.xml", "SW_VERSION = 1.001 pump 3 is spare"},
    {"a second version comment before the document element",
     "<!--SW_VERSION = 1.107-->" + Net_File(Net_Device()) + "\n<!--SW_VERSION = 1.108-->", 3538, "PROFINET_Master_Network.xml",
     "SW_VERSION = 1.107"},
};
}  // namespace

TEST(UnreadParts, TheNetworkFileTellsWhatTheEditorDoesNotReadAndOkAsksBeforeDroppingIt)
{
    for (const Part& part : kNetworkParts) {
        SCOPED_TRACE(part.name);
        for (const bool drop : {false, true}) {
            TestContext t;
            const QString project = t.Open_Project(QStringLiteral("P"));
            QDir(project).mkpath(QStringLiteral("GSDML"));
            ASSERT_TRUE(Copy_Writable(Network_Fixture_Dir() + "/" + kNetA, QDir(project).filePath(QStringLiteral("GSDML/") + kNetA)));
            const QString path = t.ctx.state.Files.File_PROFINET_Master_Network;
            Write_All(path, part.file);
            TNetwork_Editor editor(t.ctx);
            editor.Show();
            ASSERT_EQ(editor.List_PROFINET_Device.size(), 1u);
            EXPECT_TRUE(Told(t, part.text, part.where, part.what, Fill_Text(t.ctx.Text(3544), {qlonglong(1)}), part.meant)) << t.prompt.Texts().join('|').toStdString();
            const QString question = Fill_Text(t.ctx.Text(3545), {qlonglong(1)});
            if (!drop) {
                t.prompt.No(question);
                EXPECT_FALSE(editor.OK());
                EXPECT_EQ(Read_All(path), part.file) << "No leaves the file as it was";
                continue;
            }
            t.prompt.Yes(question);
            EXPECT_TRUE(editor.OK());
            t.prompt.Clear_Messages();
            editor.Show();
            EXPECT_EQ(editor.List_PROFINET_Device.size(), 1u);
            EXPECT_TRUE(t.prompt.Empty()) << "a file the program saved: " << t.prompt.Texts().join('|').toStdString();
        }
    }
}

// The network file as the program writes it, with line breaks after its document element or
// around its version comment (as an editor leaves them), opens without a word and OK asks nothing.
TEST(UnreadParts, TheNetworkFileEndingInALineBreakReadsWithoutAWord)
{
    for (const QByteArray& end : {QByteArray("\n"), QByteArray("<!--SW_VERSION = 1.108-->\r\n"),
                                  QByteArray("\n<!--SW_VERSION = 1.108-->\n")}) {
        SCOPED_TRACE(end.toStdString());
        TestContext t;
        const QString project = t.Open_Project(QStringLiteral("P"));
        QDir(project).mkpath(QStringLiteral("GSDML"));
        ASSERT_TRUE(Copy_Writable(Network_Fixture_Dir() + "/" + kNetA, QDir(project).filePath(QStringLiteral("GSDML/") + kNetA)));
        Write_All(t.ctx.state.Files.File_PROFINET_Master_Network, Net_File(Net_Device()) + end);
        TNetwork_Editor editor(t.ctx);
        editor.Show();
        EXPECT_EQ(editor.List_PROFINET_Device.size(), 1u);
        EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
        EXPECT_TRUE(editor.OK());
        EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
    }
}

// What the program writes itself (the version comment, the keys of other models it carries over)
// is no part to tell.
TEST(UnreadParts, ParGenSavedByTheWindowIsReadBackWithoutAWord)
{
    TestContext t;
    t.Open_Project(QStringLiteral("P"));
    const QString path = t.ctx.state.Files.File_ParGen;
    Write_All(path, "<Par_Gen><PROFINET_NB_IN>12</PROFINET_NB_IN></Par_Gen>");
    {
        TFParGen d(t.ctx);
        d.show();
        d.Btn_OK->click();
        ASSERT_TRUE(d.isHidden());
    }
    const QByteArray saved = Read_All(path);
    EXPECT_TRUE(saved.contains("<PROFINET_NB_IN>12</PROFINET_NB_IN></Par_Gen><!--SW_VERSION = ")) << saved.toStdString();
    TFParGen again(t.ctx);
    again.show();
    again.Btn_OK->click();
    EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
    EXPECT_EQ(Read_All(path), saved);
}
