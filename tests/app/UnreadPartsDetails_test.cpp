// However many parts a file holds that its window does not read, every one of them can be read in
// the message that tells them: the first lines in the box, every line under Show Details.

#include "app/MarvaneFirmWare.h"
#include "lists/ListEditor.h"
#include "lists/SNMP_Trap_List.h"
#include "profinet/PROFINET_Network_Editor.h"
#include "settings/ParGen.h"
#include "text/Language.h"

#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {
constexpr int kParts = 12;

// Twelve comments, each its own part.
QByteArray Comments()
{
    QByteArray out;
    for (int i = 1; i <= kParts; ++i) out += "<!--note " + QByteArray::number(i) + "-->";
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

TEST(UnreadPartsDetails, TwelvePartsOfTheSettingsFileCanAllBeRead)
{
    TestContext t;
    Write_All(t.Path("Marvane.xml"),
              "<Conf_Settings>" + Comments() + "<lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd></Conf_Settings>");
    TFMarvaneFirmWare w(t.ctx, t.dir.path());
    Expect_Every_Part_Readable(t, "Conf_Settings");
    t.prompt.No();
    w.close();
}

TEST(UnreadPartsDetails, TwelvePartsOfParGenCanAllBeRead)
{
    TestContext t;
    t.Open_Project("P");
    Write_All(t.ctx.state.Files.File_ParGen, "<Par_Gen>" + Comments() + "<Eth_Conn_Device_Name>gw</Eth_Conn_Device_Name></Par_Gen>");
    TFParGen d(t.ctx);
    d.show();
    Expect_Every_Part_Readable(t, "Par_Gen");
}

TEST(UnreadPartsDetails, TwelvePartsOfTheNetworkFileCanAllBeRead)
{
    TestContext t;
    t.Open_Project("P");
    Write_All(t.ctx.state.Files.File_PROFINET_Master_Network,
              "<PROFINET_Master_Network><Network>" + Comments() + "</Network></PROFINET_Master_Network>");
    TNetwork_Editor editor(t.ctx);
    editor.Show();
    Expect_Every_Part_Readable(t, "PROFINET_Master_Network/Network");
}

TEST(UnreadPartsDetails, TwelvePartsOfAListCanAllBeRead)
{
    TestContext t;
    t.Open_Project("P");
    Write_All(t.ctx.state.Files.File_SNMP_Trap,
              "<SNMP_Trap><SNMP_Trap_Read>" + Comments() + "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>");
    ListEditor editor(t.ctx, SNMP_Trap_Decl());
    editor.Show();
    Expect_Every_Part_Readable(t, "SNMP_Trap/SNMP_Trap_Read");
}
