// Every long list in a message can be read whole: its box shows the first lines and how many
// more there are, and the box's details hold every line. Where a list is one of what a file
// holds (devices, description files, parts of a list), a line that only the details hold may be
// the one that matters.
#include "common/MessageLines.h"
#include "descriptions/BACnet_EDE_File.h"
#include "descriptions/Eds.h"
#include "descriptions/EtherCAT_ESI_File.h"
#include "descriptions/IOLinkSlaveIODD.h"
#include "descriptions/SNMP_MIB.h"
#include "lists/ListEditor.h"
#include "lists/SNMP_Trap_List.h"
#include "profinet/PROFINETCatLoad.h"
#include "profinet/PROFINETCatalog.h"
#include "profinet/PROFINET_Network_Editor.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "text/Language.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

namespace {
// A device description of the network tests' fixtures.
constexpr const char* kNetA = "GSDML-V2.4-Marvane-NetA-20240101.xml";
QString Network_Fixture_Dir() { return QStringLiteral(MARVANE_FIXTURES "/network"); }

// A list file whose document element holds n elements beside its sections ("Extra_01" ...), each
// with a row: parts the list does not show, each told on a line of its own.
QByteArray List_With_Hidden_Parts(const QByteArray& root, int n)
{
    QByteArray xml = "<" + root + ">";
    for (int i = 1; i <= n; ++i) xml += QStringLiteral("<Extra_%1><row A=\"%1\"/></Extra_%1>").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
    return xml + "</" + root + ">";
}

QStringList Hidden_Parts(const QString& root, int n)
{
    QStringList parts;
    for (int i = 1; i <= n; ++i) parts << QStringLiteral("%1/Extra_%2 ").arg(root).arg(i, 2, 10, QLatin1Char('0'));
    return parts;
}

struct Long_List_Case {
    const char* name;
    Prompt::Kind kind;
    // Makes the list's cause in the open project "P" and lets the program tell it; returns a
    // text of each line the message must hold (what the fixture put there), in order.
    std::function<QStringList(TestContext&)> run;
};

constexpr int kItems = 12;

// A writer refusing a list of many hidden parts: the list file, its document element, and what
// starts the writer (with the settings file it needs before it reads the list).
Long_List_Case Writer_Case(const char* name, QString ProjectFiles::*list, const char* root,
                           std::function<void(TestContext&)> write, const QByteArray& parGen = {})
{
    return {name, Prompt::Kind::Error, [=](TestContext& t) {
                Write_All(t.ctx.state.Files.*list, List_With_Hidden_Parts(root, kItems));
                if (!parGen.isEmpty()) Write_All(t.ctx.state.Files.File_ParGen, "<Par_Gen>" + parGen + "</Par_Gen>");
                write(t);
                return Hidden_Parts(QString::fromLatin1(root), kItems);
            }};
}
}  // namespace

TEST(LongMessages, EveryLineOfEveryLongListCanBeRead)
{
    const Long_List_Case cases[] = {
        {"network editor at opening: devices left out", Prompt::Kind::Warning,
         [](TestContext& t) {
             QByteArray xml = "<PROFINET_Master_Network><Network>";
             QStringList files;
             for (int i = 0; i < 10; ++i) {
                 files << QStringLiteral("GSDML-missing-%1.xml").arg(i);
                 xml += QStringLiteral("<Device GSDML_FileName=\"%1\" DeviceName=\"D%2\"/>").arg(files.last()).arg(i).toUtf8();
             }
             Write_All(t.ctx.state.Files.File_PROFINET_Master_Network, xml + "</Network></PROFINET_Master_Network>");
             TNetwork_Editor editor(t.ctx);
             editor.Show();
             // What follows from the list stays in the box, after the count.
             EXPECT_TRUE(t.prompt.Texts(Prompt::Kind::Warning).value(0).endsWith("\n" + t.ctx.Text(1146)));
             return files;
         }},
        {"network editor's OK: ten devices of one address", Prompt::Kind::Warning,
         [](TestContext& t) {
             QByteArray xml = "<PROFINET_Master_Network><Network>";
             for (int i = 0; i < 10; ++i)
                 xml += QStringLiteral("<Device GSDML_FileName=\"%1\" NameOfStation=\"dev-%2\" DeviceName=\"NetA Device\""
                                       " DeviceNameID=\"IDT_NAME_DAP\" DeviceCategoryRef=\"CAT_IO\" IPAddress=\"10.0.0.9\""
                                       " UpdateTime=\"0\" SendClock=\"32\" ReductionRadio=\"1\" AnswerTime=\"0\""
                                       " ObjectUUID_LocalIndex=\"7\"/>")
                            .arg(QString::fromLatin1(kNetA))
                            .arg(i)
                            .toUtf8();
             QDir(t.ctx.state.Project_Path).mkpath(QStringLiteral("GSDML"));
             QFile::copy(Network_Fixture_Dir() + "/" + kNetA, QDir(t.ctx.state.Project_Path).filePath(QStringLiteral("GSDML/") + kNetA));
             Write_All(t.ctx.state.Files.File_PROFINET_Master_Network, xml + "</Network></PROFINET_Master_Network>");
             TNetwork_Editor editor(t.ctx);
             editor.Show();
             EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
             EXPECT_TRUE(editor.OK());
             QStringList pairs;  // the 45 pairs in order: (0, 1), (0, 2) ... (8, 9)
             for (int a = 0; a < 10; ++a)
                 for (int b = a + 1; b < 10; ++b) pairs << QStringLiteral("%1 (dev-%1) and %2 (dev-%2)").arg(a).arg(b);
             return pairs;
         }},
        {"catalog: description files left out", Prompt::Kind::Warning,
         [](TestContext& t) {
             QStringList files;
             for (int i = 1; i <= kItems; ++i) {
                 files << QStringLiteral("GSDML-bad-%1.xml").arg(i, 2, 10, QLatin1Char('0'));
                 Write_All(QDir(t.ctx.state.Catalog_Dir).filePath(files.last()), "<ISO15745Profile>");
             }
             TCatalog_Load_Stats stats;
             TPROFINET_Catalog catalog = Load_Catalog(t.ctx.state.Catalog_Dir, 1, nullptr, &stats);
             catalog.Left_Out_Undecodable = stats.failedFiles;  // as the loader hands them over
             catalog.Left_Out_Reasons = stats.failedReasons;
             Tell_Catalog_Left_Out(t.ctx, catalog);
             return files;
         }},
        {"list editor at opening: parts it does not show", Prompt::Kind::Warning,
         [](TestContext& t) {
             Write_All(t.ctx.state.Files.File_SNMP_Trap, List_With_Hidden_Parts("SNMP_Trap", kItems));
             ListEditor editor(t.ctx, SNMP_Trap_Decl());
             editor.Show();
             return Hidden_Parts(QStringLiteral("SNMP_Trap"), kItems);
         }},
        Writer_Case("MIB writer", &ProjectFiles::File_SNMP_Trap, "SNMP_Trap",
                    [](TestContext& t) { Create_MIB_File(t.ctx); }),  // refuses before it asks where
        Writer_Case("EDE writer", &ProjectFiles::File_BACnet_Slave, "BACnet_Slave",
                    [](TestContext& t) { Create_EDE_File(t.ctx, t.Path("objects.csv")); },
                    "<BACnet_DEV_IDE>1</BACnet_DEV_IDE>"),
        Writer_Case("ESI writer", &ProjectFiles::File_EtherCAT_Slave, "EtherCAT_Slave",
                    [](TestContext& t) { Build_ESI_File(t.ctx, t.Path("slave.xml")); }),
        Writer_Case("EDS writer", &ProjectFiles::File_PDO_CANopen, "PDO_CANopen",
                    [](TestContext& t) { Create_EDS_File(t.ctx); }),
        Writer_Case("IODD writer", &ProjectFiles::File_IOLink_Slave, "IOLinkSlave",
                    [](TestContext& t) { Write_IODD_Package(t.ctx, t.Path("."), QDateTime(QDate(2025, 3, 4), QTime(9, 5))); }),
    };
    for (const Long_List_Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestContext t;
        t.Open_Project(QStringLiteral("P"));
        const QStringList items = c.run(t);
        ASSERT_GT(items.size(), kMax_Message_Lines);
        // One message of the kind holds the list (a list file without its sections is told too).
        const auto holds = [&](const ScriptedPrompt::Message& m) { return m.kind == c.kind && m.text.contains(items.first()); };
        const auto& messages = t.prompt.Messages();
        ASSERT_EQ(std::count_if(messages.begin(), messages.end(), holds), 1) << t.prompt.Texts().join('|').toStdString();
        const ScriptedPrompt::Message& told = *std::find_if(messages.begin(), messages.end(), holds);
        // The details hold every line, each item on its own line and in order.
        const QStringList all = told.details.split(QLatin1Char('\n'));
        qsizetype at = 0;
        for (const QString& item : items) {
            while (at < all.size() && !all[at].contains(item)) ++at;
            EXPECT_LT(at, all.size()) << "not in the details in order: " << item.toStdString() << "\n" << told.details.toStdString();
            ++at;
        }
        // The box shows the first lines, then how many more its details hold.
        const QStringList shown = told.text.split(QLatin1Char('\n'));
        ASSERT_GT(shown.size(), kMax_Message_Lines);
        EXPECT_EQ(shown.mid(0, kMax_Message_Lines), all.mid(0, kMax_Message_Lines));
        EXPECT_EQ(shown[kMax_Message_Lines], Fill_Text(t.ctx.Text(3439), {qlonglong(all.size() - kMax_Message_Lines)}));
        EXPECT_FALSE(told.text.contains(items.last())) << told.text.toStdString();
    }
}
