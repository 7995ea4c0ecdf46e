// A description writer reads a list as its editor shows it. A row whose attributes the editor does
// not read as they are spelled (another letter case, a prefix) is shown otherwise than the file
// means it, so the description would be too: the writer refuses it, naming the row. What holds no
// row data (comments, processing instructions, a document type declaration, attributes of the
// document element or of a section, an attribute no column reads) is the editor's to tell: the
// writer writes exactly what it writes without it.
#include "descriptions/BACnet_EDE_File.h"
#include "descriptions/Eds.h"
#include "descriptions/EtherCAT_ESI_File.h"
#include "descriptions/IOLinkSlaveIODD.h"
#include "descriptions/SNMP_MIB.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "text/Language.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {
enum class Where { Save_Dialog, Folder_Picker };

// A writer and a list it writes from: the list around the rows of its first section, two rows the
// editor accepts, the attribute of a row that the description is built from (respelled in a case).
struct Writer {
    const char* name;
    QString ProjectFiles::*list;
    const char* listName;
    QByteArray before, after;  // around the rows
    QByteArray first, second;
    const char* respell;       // an attribute of the rows that the description shows
    bool hasEnable;
    const char* output;
    Where where;
    void (*run)(TestContext& t);
    QByteArray parGen = {};
};

const Writer kWriters[] = {
    {"EDE", &ProjectFiles::File_BACnet_Slave, "BACnet_Slave.xml", "<BACnet_Slave><BACnet_in_Read>",
     "</BACnet_in_Read><BACnet_in_Write/></BACnet_Slave>",
     "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"0\" Length=\"4\" Swap=\"N\" Mnemonic=\"Temp1\"/>",
     "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"4\" Bit=\"0\" Length=\"4\" Swap=\"N\" Mnemonic=\"Temp2\"/>",
     "Mnemonic", false, "objects.csv", Where::Save_Dialog, [](TestContext& t) { BACnet_EDE_File(t.ctx); },
     "<BACnet_DEV_IDE>1</BACnet_DEV_IDE>"},
    {"ESI", &ProjectFiles::File_EtherCAT_Slave, "EtherCAT_Slave.xml",
     "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>",
     "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/></EtherCAT_Slave_Variables></EtherCAT_Slave>",
     "<row Enable=\"Y\" Type=\"UInt32\" Length=\"4\" Name=\"temp1\"/>", "<row Enable=\"Y\" Type=\"UInt32\" Length=\"4\" Name=\"temp2\"/>",
     "Name", true, "slave.xml", Where::Save_Dialog, [](TestContext& t) { Create_ESI_File(t.ctx); }},
    {"EDS", &ProjectFiles::File_PDO_CANopen, "PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO>", "</Receive_PDO><Transmit_PDO/></PDO_CANopen>",
     "<row COB-ID=\"0x201\" Dimension=\"1\" Address_B1=\"0\" TimeOut=\"0\"/>",
     "<row COB-ID=\"0x202\" Dimension=\"1\" Address_B1=\"1\" TimeOut=\"0\"/>", "Address_B1", false, "node.eds", Where::Save_Dialog,
     [](TestContext& t) { Create_EDS_File(t.ctx); }},
    {"IODD", &ProjectFiles::File_IOLink_Slave, "IOLink_Slave.xml", "<IOLinkSlave><Variables>",
     "</Variables><Process_Data><Process_Data_Input/><Process_Data_Output/></Process_Data></IOLinkSlave>",
     "<row Enable=\"Y\" Index=\"60\" Name=\"temp1\" Access=\"Read Only\" Length=\"8\" Gradient=\"1\" Offset=\"0\" "
     "UnitCode=\"1000\" DefaultValue=\"0\" PositionRead=\"0\" StartBitRead=\"0\" PositionWrite=\"0\" StartBitWrite=\"0\"/>",
     "<row Enable=\"Y\" Index=\"61\" Name=\"temp2\" Access=\"Read Only\" Length=\"8\" Gradient=\"1\" Offset=\"0\" "
     "UnitCode=\"1000\" DefaultValue=\"0\" PositionRead=\"1\" StartBitRead=\"0\" PositionWrite=\"1\" StartBitWrite=\"0\"/>",
     "Name", true, "Velanto-GWQ409-20250304-IODD1.1.zip", Where::Folder_Picker, [](TestContext& t) { Create_IODD_Package(t.ctx); }},
    {"MIB", &ProjectFiles::File_SNMP_Trap, "SNMP_Trap.xml", "<SNMP_Trap><SNMP_Trap_Read>", "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>",
     "<row Enable=\"Y\" Community_Name=\"public\" Type=\"INT\" On_Change=\"N\" On_Command=\"N\" On_Timer=\"N\" Time=\"\" "
     "Position=\"0\" Bit=\"0\" NumBits=\"4\" Description=\"temp1\" IP_Address=\"127.0.0.1\" Conversion=\"None\" Mnemonic=\"m\"/>",
     "<row Enable=\"Y\" Community_Name=\"public\" Type=\"INT\" On_Change=\"N\" On_Command=\"N\" On_Timer=\"N\" Time=\"\" "
     "Position=\"0\" Bit=\"4\" NumBits=\"4\" Description=\"pressure\" IP_Address=\"127.0.0.1\" Conversion=\"None\" Mnemonic=\"m\"/>",
     "Description", true, "traps.mib", Where::Save_Dialog, [](TestContext& t) { Create_MIB_File(t.ctx); }},
};

void PrintTo(const Writer& w, std::ostream* os) { *os << w.name; }

class WriterUnreadParts : public testing::TestWithParam<Writer> {};

// The row with each attribute name as spell gives it (the values as they stand).
QByteArray Respelled(const QByteArray& row, const std::function<QByteArray(const QByteArray&)>& spell)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_buffer(row.constData(), size_t(row.size())));
    QByteArray out = "<row";
    for (pugi::xml_attribute a = doc.first_child().first_attribute(); a; a = a.next_attribute())
        out += " " + spell(a.name()) + "=\"" + a.value() + "\"";
    return out + "/>";
}

// What the writer leaves in its output for the list; "<missing>" when it writes none.
QByteArray Written(const Writer& w, TestContext& t, const QByteArray& list, const QString& output, bool answer)
{
    Write_All(t.ctx.state.Files.*w.list, list);
    if (!w.parGen.isEmpty()) Write_All(t.ctx.state.Files.File_ParGen, "<Par_Gen>" + w.parGen + "</Par_Gen>");
    if (answer) t.dialogs.Choose(w.where == Where::Folder_Picker ? QFileInfo(output).path() : output);
    w.run(t);
    return Read_All(output);
}
}  // namespace

TEST_P(WriterUnreadParts, RefusesExactlyTheRowsItWouldDescribeOtherwise)
{
    const Writer& w = GetParam();
    const QByteArray root = w.before.mid(1, w.before.indexOf('>') - 1);
    const QByteArray whole = w.before + w.first + w.second + w.after;
    const auto output_in = [&](TestContext& t) {
        const QString folder = t.Path("out");
        QDir().mkpath(folder);
        return QDir(folder).filePath(QString::fromLatin1(w.output));
    };
    TestContext reference;
    reference.Open_Project("P");
    const QByteArray expected = Written(w, reference, whole, output_in(reference), true);
    ASSERT_NE(expected, "<missing>") << reference.prompt.Texts().join('|').toStdString();

    const QByteArray respell = w.respell;
    const struct {
        QString name;
        QByteArray list;
        int row;  // the row the refusal names; 0: written as the list without the part
    } cases[] = {
        {"a last row with its attribute names lower-cased",
         w.before + w.first + w.second + Respelled(w.second, [](const QByteArray& n) { return n.toLower(); }) + w.after, 3},
        {"a last row with its attribute names upper-cased",
         w.before + w.first + w.second + Respelled(w.second, [](const QByteArray& n) { return n.toUpper(); }) + w.after, 3},
        {"a last row with its attribute names prefixed",
         w.before + w.first + w.second + Respelled(w.second, [](const QByteArray& n) { return "x:" + n; }) + w.after, 3},
        {"one attribute respelled",
         w.before + w.first + Respelled(w.second, [&](const QByteArray& n) { return n == respell ? n.toLower() : n; }) + w.after,
         2},
        {"a respelled enable=\"N\"",
         w.hasEnable ? w.before + w.first + w.second + QByteArray(w.second).replace("Enable=\"Y\"", "enable=\"N\"") + w.after : QByteArray(),
         3},
        {"a comment between rows", w.before + w.first + "<!-- lamp in hall B -->" + w.second + w.after, 0},
        {"a comment in the document element", "<" + root + "><!-- in the root -->" + whole.mid(root.size() + 2), 0},
        {"a comment after the document element", whole + "<!-- after it -->", 0},
        {"an attribute of the document element", "<" + root + " Note=\"hall B\">" + whole.mid(root.size() + 2), 0},
        {"an attribute of the section", w.before.chopped(1) + " Note=\"hall B\">" + w.first + w.second + w.after, 0},
        {"an attribute no column reads", w.before + w.first.chopped(2) + " Note=\"hall B\"/>" + w.second + w.after, 0},
        {"a processing instruction in a row and one after the document element",
         w.before + w.first.chopped(2) + "><?pi kept?></row>" + w.second + w.after + "<?xml-stylesheet href=\"l.xsl\"?>", 0},
        {"a document type declaration", "<!DOCTYPE " + root + " SYSTEM \"l.dtd\">" + whole, 0},
    };
    for (const auto& c : cases) {
        if (c.list.isEmpty()) continue;
        SCOPED_TRACE(c.name.toStdString() + ": " + c.list.toStdString());
        TestContext t;
        t.Open_Project("P");
        const QString output = output_in(t);
        const bool refused = c.row > 0;
        const QByteArray written = Written(w, t, c.list, output, !refused);
        if (!refused) {
            EXPECT_TRUE(t.prompt.Texts(Prompt::Kind::Error).isEmpty()) << t.prompt.Texts().join('|').toStdString();
            EXPECT_TRUE(written == expected) << "written as the list without the part";
            continue;
        }
        ASSERT_EQ(t.prompt.Texts().size(), 1) << t.prompt.Texts().join('|').toStdString();
        const auto& message = t.prompt.Messages().front();
        EXPECT_EQ(message.kind, Prompt::Kind::Error);
        const QString lead = Fill_Text(t.ctx.Text(916), {QString::fromLatin1(w.listName)});
        EXPECT_TRUE(message.text.startsWith(lead + "\n")) << message.text.toStdString();
        // The row is named, with the attribute and the name it is read under.
        const QString all = message.details.isEmpty() ? message.text : message.details;
        EXPECT_TRUE(all.contains("/row[" + QString::number(c.row) + "]: the attribute \"")) << all.toStdString();
        EXPECT_TRUE(t.dialogs.Requests().empty()) << "nothing asked where to write";
        EXPECT_EQ(written, "<missing>");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, WriterUnreadParts, testing::ValuesIn(kWriters),
                         [](const testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });
