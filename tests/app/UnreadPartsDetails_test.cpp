// However many parts a file holds that its window does not read, the message that tells them can
// be read: the first lines in the box, every line under Show Details; a file of thousands of parts
// is told by its first parts and how many more there are, in every window alike.

#include "app/MarvaneFirmWare.h"
#include "lists/ListEditor.h"
#include "lists/SNMP_Trap_List.h"
#include "common/UnreadParts.h"
#include "profinet/PROFINET_Network_Editor.h"
#include "settings/ParGen.h"
#include "text/Language.h"

#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {
constexpr int kParts = 12;

// Comments, each its own part.
QByteArray Comments(int count = kParts)
{
    QByteArray out;
    for (int i = 1; i <= count; ++i) out += "<!--note " + QByteArray::number(i) + "-->";
    return out;
}

// The warning that tells the parts: its lines, as the box shows them and under its details.
void Expect_Every_Part_Readable(const TestContext& t, const QString& where)
{
    const ScriptedPrompt::Message* told = nullptr;
    for (const auto& m : t.prompt.Messages())
        if (m.kind == Prompt::Kind::Warning && m.text.contains("note 1\"")) told = &m;
    ASSERT_TRUE(told) << t.prompt.Texts().join('|').toStdString();
    EXPECT_TRUE(told->text.contains(Fill_Text(t.ctx.Text(3439), {qlonglong(kParts - 8)}))) << told->text.toStdString();
    for (int i = 1; i <= kParts; ++i) {
        const QString line = Fill_Text(t.ctx.Text(3538), {where, "note " + QString::number(i)});
        EXPECT_TRUE(told->details.contains(line + "\n") || told->details.endsWith(line)) << i << ": " << told->details.toStdString();
        EXPECT_EQ(told->text.contains(line), i <= 8) << i;
    }
}
}  // namespace

// Each window opened on its file holding the parts given where it reads nothing, and the path of
// that place as the messages name it.
struct Window {
    const char* name;
    QString where;
    void (*open)(TestContext& t, const QByteArray& parts);
};
const Window kWindows[] = {
    {"settings", "Conf_Settings",
     [](TestContext& t, const QByteArray& parts) {
         Write_All(t.Path("Marvane.xml"),
                   "<Conf_Settings>" + parts + "<lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd></Conf_Settings>");
         TFMarvaneFirmWare w(t.ctx, t.dir.path());
         t.prompt.No();
         w.close();
     }},
    {"ParGen", "Par_Gen",
     [](TestContext& t, const QByteArray& parts) {
         t.Open_Project("P");
         Write_All(t.ctx.state.Files.File_ParGen, "<Par_Gen>" + parts + "<Eth_Conn_Device_Name>gw</Eth_Conn_Device_Name></Par_Gen>");
         TFParGen d(t.ctx);
         d.show();
     }},
    {"network", "PROFINET_Master_Network/Network",
     [](TestContext& t, const QByteArray& parts) {
         t.Open_Project("P");
         Write_All(t.ctx.state.Files.File_PROFINET_Master_Network,
                   "<PROFINET_Master_Network><Network>" + parts + "</Network></PROFINET_Master_Network>");
         TNetwork_Editor editor(t.ctx);
         editor.Show();
     }},
    {"list", "SNMP_Trap/SNMP_Trap_Read",
     [](TestContext& t, const QByteArray& parts) {
         t.Open_Project("P");
         Write_All(t.ctx.state.Files.File_SNMP_Trap,
                   "<SNMP_Trap><SNMP_Trap_Read>" + parts + "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>");
         ListEditor editor(t.ctx, SNMP_Trap_Decl());
         editor.Show();
     }},
};

// Thousands of comments: the first named, one a line, the rest by their count; the box tells the
// number of every part.
TEST(UnreadPartsDetails, ThousandsOfPartsAreToldByTheirFirstAndHowManyMoreInEveryWindow)
{
    constexpr int kMany = 3000;
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        TestContext t;
        w.open(t, Comments(kMany));
        const ScriptedPrompt::Message* told = nullptr;
        for (const auto& m : t.prompt.Messages())
            if (m.kind == Prompt::Kind::Warning && m.text.contains("note 1\"")) told = &m;
        ASSERT_TRUE(told) << t.prompt.Texts().join('|').toStdString();
        EXPECT_TRUE(told->text.contains(QString::number(kMany))) << told->text.toStdString();
        QStringList expected;
        for (int i = 1; i <= kMax_Unread_Described; ++i) expected << Fill_Text(t.ctx.Text(3538), {w.where, "note " + QString::number(i)});
        expected << Fill_Text(t.ctx.Text(3647), {qlonglong(kMany - kMax_Unread_Described)});
        EXPECT_EQ(told->details.split('\n').mid(0, expected.size()), expected);
        EXPECT_LE(told->details.split('\n').size(), expected.size() + 2) << "the lines the message adds before or after";
        // The box says that its details name the first parts and count the others: not that they list them all.
        const QString counted = Fill_Text(t.ctx.Text(3780), {QStringLiteral("\x01"), QString::number(kMax_Unread_Described)})
                                    .section(QLatin1Char('\x01'), 1);
        const QString all = Fill_Text(t.ctx.Text(3439), {QStringLiteral("\x01")}).section(QLatin1Char('\x01'), 1);
        ASSERT_GT(counted.size(), 20);
        ASSERT_GT(all.size(), 10);
        EXPECT_TRUE(told->text.contains(counted)) << told->text.toStdString();
        EXPECT_FALSE(told->text.contains(all)) << told->text.toStdString();
    }
}

// Twelve comments: the first eight in the box, every one under the details.
TEST(UnreadPartsDetails, TwelvePartsCanAllBeReadInEveryWindow)
{
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        TestContext t;
        w.open(t, Comments());
        Expect_Every_Part_Readable(t, w.where);
    }
}
