// A description writer reads a list as its editor shows it. A row holding an attribute that a
// column the writer writes from may be meant to read, while the column reads another value (the
// attribute respelled in letter case or behind a prefix, or a near miss such as "Eable" in a row
// without "Enable"), would be described otherwise than the file means it: the writer refuses it,
// naming the row and both attribute names. What leaves the output as it is (the same value under
// two spellings, a respelled attribute of a column the writer does not use, comments, processing
// instructions, a document type declaration, attributes of the document element or of a
// section, an attribute no column reads) is the editor's to tell: the writer writes exactly what
// it writes without it.
#include "descriptions/BACnet_EDE_File.h"
#include "descriptions/Eds.h"
#include "descriptions/EtherCAT_ESI_File.h"
#include "descriptions/IOLinkSlaveIODD.h"
#include "descriptions/SNMP_MIB.h"
#include "lists/BACnetSlaveSetAccess_List.h"
#include "lists/EtherCATSlave_List.h"
#include "lists/IOLinkSlave_List.h"
#include "lists/SNMP_Trap_List.h"
#include "lists/Set_PDO_List.h"
#include "lists/Set_SDO_Server_List.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "text/Language.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cctype>
#include <cstring>
#include <stdexcept>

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
    const char* nearRead;      // an attribute the writer uses...
    const char* nearMiss;      // ...and a likely misspelling of it
    const char* unused;        // an attribute of the rows whose column the writer does not use
    const char* key;           // the attribute of the column whose empty cell ends the list
    bool missingEnableOn;      // the editor shows a row without "Enable" enabled
    // Every attribute the description takes from the second row, and a value that it would write otherwise.
    std::vector<std::pair<const char*, const char*>> used;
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
     "Mnemonic", false, "Eng_Unit", "Eng_Unt", "Swap", "Data_Type", false,
     {{"Data_Type", "Binary Input"}, {"Eng_Unit", "63"}, {"Mnemonic", "Temp9"}}, "objects.csv", Where::Save_Dialog, [](TestContext& t) { BACnet_EDE_File(t.ctx); },
     "<BACnet_DEV_IDE>1</BACnet_DEV_IDE>"},
    {"ESI", &ProjectFiles::File_EtherCAT_Slave, "EtherCAT_Slave.xml",
     "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>",
     "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/></EtherCAT_Slave_Variables></EtherCAT_Slave>",
     "<row Enable=\"Y\" Type=\"UInt32\" Length=\"4\" Name=\"temp1\" InitValue=\"0\"/>",
     "<row Enable=\"Y\" Type=\"UInt32\" Length=\"4\" Name=\"temp2\" InitValue=\"5\"/>", "Name", true, "Name", "Nme",
     "InitValue", "Type", true, {{"Type", "UInt16"}, {"Name", "temp9"}}, "slave.xml", Where::Save_Dialog, [](TestContext& t) { Create_ESI_File(t.ctx); }},
    {"EDS", &ProjectFiles::File_PDO_CANopen, "PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO>", "</Receive_PDO><Transmit_PDO/></PDO_CANopen>",
     "<row COB-ID=\"0x201\" Dimension=\"1\" Address_B1=\"0\" Address_B2=\"0\" TimeOut=\"0\"/>",
     "<row COB-ID=\"0x202\" Dimension=\"1\" Address_B1=\"1\" Address_B2=\"0\" TimeOut=\"0\"/>", "Dimension", false, "Dimension",
     "Dimenson", "Address_B2", "COB-ID", false, {{"COB-ID", "0x203"}, {"Dimension", "2"}}, "node.eds", Where::Save_Dialog,
     [](TestContext& t) { Create_EDS_File(t.ctx); }},
    {"IODD", &ProjectFiles::File_IOLink_Slave, "IOLink_Slave.xml", "<IOLinkSlave><Variables>",
     "</Variables><Process_Data><Process_Data_Input/><Process_Data_Output/></Process_Data></IOLinkSlave>",
     "<row Enable=\"Y\" Index=\"60\" Name=\"temp1\" Access=\"Read Only\" Length=\"8\" Gradient=\"1\" Offset=\"0\" "
     "UnitCode=\"1000\" DefaultValue=\"0\" PositionRead=\"0\" StartBitRead=\"0\" PositionWrite=\"0\" StartBitWrite=\"0\" Description=\"d\" Mnemonic=\"m\"/>",
     "<row Enable=\"Y\" Index=\"61\" Name=\"temp2\" Access=\"Read Only\" Length=\"8\" Gradient=\"1\" Offset=\"0\" "
     "UnitCode=\"1000\" DefaultValue=\"0\" PositionRead=\"1\" StartBitRead=\"0\" PositionWrite=\"1\" StartBitWrite=\"0\" Description=\"d\" Mnemonic=\"m\"/>",
     "Name", true, "Enable", "Eable", "Mnemonic", "Index", false,
     {{"Index", "62"}, {"Name", "temp9"}, {"Access", "Read Write"}, {"Length", "16"}, {"Gradient", "2"}, {"Offset", "3"},
      {"UnitCode", "1001"}, {"DefaultValue", "1"}, {"Description", "e"}},
     "Velanto-GWQ409-20250304-IODD1.1.zip", Where::Folder_Picker, [](TestContext& t) { Create_IODD_Package(t.ctx); }},
    {"MIB", &ProjectFiles::File_SNMP_Trap, "SNMP_Trap.xml", "<SNMP_Trap><SNMP_Trap_Read>", "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>",
     "<row Enable=\"Y\" Community_Name=\"public\" Type=\"INT\" On_Change=\"N\" On_Command=\"N\" On_Timer=\"N\" Time=\"\" "
     "Position=\"0\" Bit=\"0\" NumBits=\"4\" Description=\"temp1\" IP_Address=\"127.0.0.1\" Conversion=\"None\" Mnemonic=\"m\"/>",
     "<row Enable=\"Y\" Community_Name=\"public\" Type=\"INT\" On_Change=\"N\" On_Command=\"N\" On_Timer=\"N\" Time=\"\" "
     "Position=\"0\" Bit=\"4\" NumBits=\"4\" Description=\"pressure\" IP_Address=\"127.0.0.1\" Conversion=\"None\" Mnemonic=\"m\"/>",
     "Description", true, "Enable", "Eable", "Mnemonic", "Community_Name", false, {{"Type", "String"}, {"Description", "other"}},
     "traps.mib", Where::Save_Dialog, [](TestContext& t) { Create_MIB_File(t.ctx); }},
    // The columns that other tables and lists of the writers are written from.
    {"ESI_Array", &ProjectFiles::File_EtherCAT_Slave, "EtherCAT_Slave.xml",
     "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master/><EtherCAT_Master_To_Slave>",
     "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave>",
     "<row Enable=\"Y\" Type=\"Array\" Length=\"3\" Name=\"block1\"/>", "<row Enable=\"Y\" Type=\"String\" Length=\"4\" Name=\"block2\"/>",
     "Name", true, "Length", "Lenght", "Mnemonic", "Type", true, {{"Type", "Array"}, {"Length", "6"}, {"Name", "block9"}}, "slave.xml",
     Where::Save_Dialog, [](TestContext& t) { Create_ESI_File(t.ctx); }},
    {"EDS_SDO", &ProjectFiles::File_SDO_Server_CANopen, "SDO_Server_CANopen.xml", "<SDO_Server_CANopen><SDO_Read>",
     "</SDO_Read><SDO_Write/></SDO_Server_CANopen>",
     "<row Index=\"0x2000\" SubIndex=\"1\" NByte=\"2\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"0\" Address_B4=\"0\"/>",
     "<row Index=\"0x2000\" SubIndex=\"2\" NByte=\"2\" Address_B1=\"2\" Address_B2=\"3\" Address_B3=\"0\" Address_B4=\"0\"/>", "NByte",
     false, "SubIndex", "SubIdex", "Address_B3", "Index", false, {{"Index", "0x2001"}, {"SubIndex", "3"}, {"NByte", "1"}}, "node.eds",
     Where::Save_Dialog, [](TestContext& t) { Create_EDS_File(t.ctx); }},
    {"IODD_Process_Data", &ProjectFiles::File_IOLink_Slave, "IOLink_Slave.xml",
     "<IOLinkSlave><Variables/><Process_Data><Process_Data_Input>", "</Process_Data_Input><Process_Data_Output/></Process_Data></IOLinkSlave>",
     "<row Enable=\"Y\" Name=\"in1\" Length=\"8\" Gradient=\"1\" Offset=\"0\" UnitCode=\"1000\" Description=\"d\" Mnemonic=\"m\"/>",
     "<row Enable=\"Y\" Name=\"in2\" Length=\"8\" Gradient=\"1\" Offset=\"0\" UnitCode=\"1000\" Description=\"d\" Mnemonic=\"m\"/>",
     "Name", true, "Enable", "Eable", "Mnemonic", "Length", false,
     {{"Name", "in9"}, {"Length", "16"}, {"Gradient", "2"}, {"Offset", "3"}, {"Description", "e"}},
     "Velanto-GWQ409-20250304-IODD1.1.zip", Where::Folder_Picker, [](TestContext& t) { Create_IODD_Package(t.ctx); }},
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

// The cases of one kind (refused, or written as the list without the part), run through the writer.
void Run_Cases(const Writer& w, bool refusedOnes)
{
    const QByteArray root = w.before.mid(1, w.before.indexOf('>') - 1);
    const QByteArray whole = w.before + w.first + w.second + w.after;
    const auto output_in = [&](TestContext& t) {
        const QString folder = t.Path("out");
        QDir().mkpath(folder);
        return QDir(folder).filePath(QString::fromLatin1(w.output));
    };
    QByteArray expected;
    if (!refusedOnes) {
        TestContext reference;
        reference.Open_Project("P");
        expected = Written(w, reference, whole, output_in(reference), true);
        ASSERT_NE(expected, "<missing>") << reference.prompt.Texts().join('|').toStdString();
    }

    const QByteArray respell = w.respell;
    // The attribute a refusal of a row respelled whole names: its key, which leaves the row out of
    // the list, or where the spelling leaves the key as it is ("COB-ID" upper-cased), the first
    // attribute the description is written from.
    const auto lead = [&](const std::function<QByteArray(const QByteArray&)>& spell) {
        if (spell(w.key) != w.key) return QByteArray(w.key);
        for (const auto& used : w.used)
            if (spell(used.first) != used.first) return QByteArray(used.first);
        return QByteArray();
    };
    const auto rename = [](const QByteArray& row, const QByteArray& from, const QByteArray& to) {
        return QByteArray(row).replace(" " + from + "=\"", " " + to + "=\"");
    };
    // The value of an attribute of the second row.
    const auto value = [&](const QByteArray& attribute) {
        const qsizetype at = w.second.indexOf(" " + attribute + "=\"") + attribute.size() + 3;
        return w.second.mid(at, w.second.indexOf('"', at) - at);
    };
    const auto lower = [](const QByteArray& n) { return n.toLower(); };
    const auto upper = [](const QByteArray& n) { return n.toUpper(); };
    const auto prefixed = [](const QByteArray& n) { return "x:" + n; };
    // Every attribute of the second row again under another spelling, with the same value.
    const auto doubled = [&](const std::function<QByteArray(const QByteArray&)>& spell) {
        return w.second.chopped(2) + Respelled(w.second, spell).mid(4);
    };
    // More parts before a row than a message names one by one.
    QByteArray notes;
    for (int i = 0; i < 120; ++i) notes += "<!-- note " + QByteArray::number(i) + " -->";
    struct Case {
        QString name;
        QByteArray list;
        int row;              // the row the refusal names; 0: written as the list without the part
        QByteArray read = {}, file = {};  // the attribute a column reads and the one the row holds
        bool beside = false;    // the row holds both, with different values
        QByteArray value = "other";  // beside: the value of the one the row holds
    };
    // A row without "Enable" holding a near miss of it, after a row that holds another attribute no
    // column reads and a near miss of "Enable" that leaves the row as the editor shows it.
    const QByteArray shownEnable = w.missingEnableOn ? "Y" : "N", otherEnable = w.missingEnableOn ? "N" : "Y";
    const QByteArray disabled = QByteArray(w.second).replace("Enable=\"Y\"", "Enable=\"N\"");
    const QByteArray laterNearMiss =
        w.hasEnable ? w.before + w.first + rename(w.second, "Enable", "Eable").replace("Eable=\"Y\"", "Eable=\"" + shownEnable + "\" Note=\"hall B\"") +
                          disabled + disabled + rename(w.second, "Enable", "Eable").replace("Eable=\"Y\"", "Eable=\"" + otherEnable + "\"") + w.after
                    : QByteArray();
    // A near miss of Enable on a later row, after a row that holds every attribute and one of the
    // user's own: what a row lacks is worked out for each row, not only for the first one met.
    const QByteArray afterComplete =
        w.hasEnable ? w.before + w.first + w.second.chopped(2) + " Note=\"hall B\"/>" +
                          rename(w.second, "Enable", "Eable").replace("Eable=\"Y\"", "Eable=\"" + otherEnable + "\"") + w.after
                    : QByteArray();
    // A row of 48 attributes and more, two of whose names differ only in letter case: two names, no
    // attribute given twice, neither meant for a column.
    QByteArray many = w.second.chopped(2) + " Note=\"hall B\" note=\"hall C\"";
    for (int i = 0; i < 48; ++i) many += " n" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    many += "/>";
    std::vector<Case> cases = {
        // A row the key of which is respelled is a row that the list does not hold: its key is named.
        {"a last row with its attribute names lower-cased",
         w.before + w.first + w.second + Respelled(w.second, lower) + w.after, 3, lead(lower), lead(lower).toLower()},
        {"a last row with its attribute names upper-cased",
         w.before + w.first + w.second + Respelled(w.second, upper) + w.after, 3, lead(upper), lead(upper).toUpper()},
        {"a last row with its attribute names prefixed",
         w.before + w.first + w.second + Respelled(w.second, prefixed) + w.after, 3, lead(prefixed), "x:" + lead(prefixed)},
        {"one attribute respelled", w.before + w.first + rename(w.second, respell, respell.toLower()) + w.after, 2, respell,
         respell.toLower()},
        {"one attribute respelled after more parts than a message names",
         w.before + w.first + notes + rename(w.second, respell, respell.toLower()) + w.after, 2, respell, respell.toLower()},
        // In place of "Enable": it changes the row only where the editor shows a row without it enabled.
        {"a respelled enable=\"N\"",
         w.hasEnable ? w.before + w.first + w.second + QByteArray(w.second).replace("Enable=\"Y\"", "enable=\"N\"") + w.after
                     : QByteArray(),
         w.missingEnableOn ? 3 : 0, "Enable", "enable"},
        {"enable=\"N\" beside Enable=\"Y\"", w.hasEnable ? w.before + w.first + w.second.chopped(2) + " enable=\"N\"/>" + w.after : QByteArray(),
         2, "Enable", "enable", true, "N"},
        {"a near miss of Enable on the fifth row, after a row holding another unread attribute", laterNearMiss, 5, "Enable", "Eable"},
        {"a near miss of Enable on the third row, after a complete row holding another unread attribute", afterComplete, 3,
         "Enable", "Eable"},
        {"a row of many attributes, two names differing only in letter case", w.before + w.first + many + w.after, 0},
        {"a near miss of an attribute the writer uses",
         w.before + w.first + rename(w.second, w.nearRead, w.nearMiss) + w.after, 2, w.nearRead, w.nearMiss},
        {"another value under a second spelling",
         w.before + w.first + w.second.chopped(2) + " x:" + respell + "=\"other\"/>" + w.after, 2, respell, "x:" + respell, true},
        {"the same values under second spellings in other letter case",
         w.before + w.first + doubled(lower) + w.after, 0},
        {"the same values under second spellings behind a prefix",
         w.before + w.first + doubled(prefixed) + w.after, 0},
        {"a respelled attribute of a column the writer does not use",
         w.before + w.first + rename(w.second, w.unused, QByteArray(w.unused).toLower()) + w.after, 0},
        {"a near miss of an attribute the writer does not use",
         w.before + w.first + rename(w.second, w.unused, QByteArray(w.unused).chopped(1)) + w.after, 0},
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
    // Every attribute the description is written from, respelled beside itself with another value.
    for (const auto& [attribute, other] : w.used) {
        const QByteArray file = QByteArray(attribute).toLower();
        cases.push_back({"another value beside " + QString::fromLatin1(attribute),
                         w.before + w.first + w.second.chopped(2) + " " + file + "=\"" + other + "\"/>" + w.after, 2, attribute, file, true,
                         other});
    }
    for (const auto& c : cases) {
        if (c.list.isEmpty() || (c.row > 0) != refusedOnes) continue;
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
        const QString first = Fill_Text(t.ctx.Text(3630), {QString::fromLatin1(w.listName)});
        EXPECT_TRUE(message.text.startsWith(first + "\n")) << message.text.toStdString();
        // The row is named, with the attribute its column reads and the one the row holds.
        const QString row = "Row " + QString::number(c.row) + " ";
        const QString read = QString::fromUtf8(c.read), file = QString::fromUtf8(c.file);
        const QString named = c.beside ? row + "holds the attribute \"" + file + "\" (\"" + QString::fromUtf8(c.value) + "\"), which no column reads, beside \"" +
                                             read + "\" (\"" + QString::fromUtf8(value(c.read)) + "\")"
                                       : row + "has no attribute \"" + read + "\"";
        EXPECT_TRUE(message.text.contains(named)) << message.text.toStdString();
        if (!c.beside) {
            EXPECT_TRUE(message.text.contains("holds the attribute \"" + file + "\"")) << message.text.toStdString();
        }
        EXPECT_TRUE(t.dialogs.Requests().empty()) << "nothing asked where to write";
        EXPECT_EQ(written, "<missing>");
    }
}

}  // namespace

// Split in two so that each part stays quick.
TEST_P(WriterUnreadParts, RefusesTheRowsItWouldDescribeOtherwise) { Run_Cases(GetParam(), true); }
TEST_P(WriterUnreadParts, WritesWhatLeavesItsOutputAsItIs) { Run_Cases(GetParam(), false); }

INSTANTIATE_TEST_SUITE_P(EveryWriter, WriterUnreadParts, testing::ValuesIn(kWriters),
                         [](const testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

namespace {
const Writer& Writer_Named(const char* name)
{
    for (const Writer& w : kWriters)
        if (std::strcmp(w.name, name) == 0) return w;
    throw std::logic_error(name);
}

// The editor of the list a writer reads.
ListEditorDecl Decl_Of(const Writer& w)
{
    const QString ProjectFiles::*list = w.list;
    if (list == &ProjectFiles::File_BACnet_Slave) return BACnetSlaveSetAccess_Decl();
    if (list == &ProjectFiles::File_EtherCAT_Slave) return EtherCATSlave_Decl();
    if (list == &ProjectFiles::File_PDO_CANopen) return Set_PDO_Access_Decl();
    if (list == &ProjectFiles::File_SDO_Server_CANopen) return Set_SDO_Server_Access_Decl();
    if (list == &ProjectFiles::File_IOLink_Slave) return IOLink_Slave_Decl();
    return SNMP_Trap_Decl();
}

// A hand edit of a list that changes nothing the description takes from it.
struct Unchanged {
    const char* writer;
    const char* name;
    QByteArray rows;        // between the writer's before and after
    const char* told = "";  // a text that the editor's opening warning holds about the edit; empty: it tells nothing
    QByteArray whole = {};  // the whole list, where the edit lies outside the rows
};

// The row with `inner` inside it.
QByteArray Nested_In(const QByteArray& row, const QByteArray& inner) { return row.chopped(2) + ">" + inner + "</row>"; }

// The second row of the writer's list with its attribute `from` (with its value) replaced by text.
QByteArray Edited(const Writer& w, const QByteArray& from, const QByteArray& text)
{
    QByteArray row = w.second;
    const qsizetype at = row.indexOf(" " + from + "=\"");
    const qsizetype close = row.indexOf('"', at + from.size() + 3);
    return row.replace(at, close + 1 - at, text.isEmpty() ? QByteArray() : " " + text);
}

const Writer& EDE() { return Writer_Named("EDE"); }
const Writer& ESI() { return Writer_Named("ESI"); }
const Writer& EDS() { return Writer_Named("EDS"); }
const Writer& IODD() { return Writer_Named("IODD"); }
const Writer& PD() { return Writer_Named("IODD_Process_Data"); }
const Writer& MIB() { return Writer_Named("MIB"); }

const std::vector<Unchanged>& Unchanged_Cases()
{
    static const std::vector<Unchanged> cases = {
        // A row the writer does not write.
        {"MIB", "a respelled Type on a disabled row",
         MIB().first + Edited(MIB(), "Enable", "Enable=\"N\"").replace("Type=\"INT\"", "type=\"String\""), "type"},
        {"ESI", "a respelled Name and Length on a disabled row",
         ESI().first + Edited(ESI(), "Enable", "Enable=\"N\"").replace("Name=\"temp2\"", "name=\"temp9\"").replace("Length=", "length=") +
             QByteArray(ESI().first).replace("temp1", "temp3"),
         "name"},
        {"IODD", "a respelled Name on a disabled row", IODD().first + Edited(IODD(), "Enable", "Enable=\"N\"").replace("Name=", "name="),
         "name"},
        {"MIB", "a respelled Description on the row that ends the list",
         MIB().first + MIB().second + "<row Enable=\"Y\" description=\"spare\"/>", "description"},
        {"ESI", "a respelled Name on the row that ends the list", ESI().first + ESI().second + "<row Enable=\"Y\" name=\"spare\"/>",
         "name"},
        {"EDS", "a respelled Dimension on the row that ends the list", EDS().first + EDS().second + "<row dimension=\"2\"/>",
         "dimension"},
        // A respelling that reads as the column shows.
        {"ESI", "enable=\"Y\" on a row without Enable, shown enabled", ESI().first + Edited(ESI(), "Enable", "enable=\"Y\""), "enable"},
        {"MIB", "enable=\"N\" on a row without Enable, shown disabled",
         MIB().first + MIB().second + Edited(MIB(), "Enable", "enable=\"N\"").replace("pressure", "level"), "enable"},
        {"MIB", "Enable=\"Y\" enable=\"y\"", MIB().first + MIB().second.chopped(2) + " enable=\"y\"/>", "enable"},
        {"ESI", "Enable=\"Y\" enable=\"y\"", ESI().first + ESI().second.chopped(2) + " enable=\"y\"/>", "enable"},
        {"IODD", "Enable=\"Y\" enable=\" y\"", IODD().first + IODD().second.chopped(2) + " enable=\" y\"/>", "enable"},
        {"MIB", "Type=\"INT\" type=\"Int\"", MIB().first + MIB().second.chopped(2) + " type=\"Int\"/>", "type"},
        {"IODD", "UnitCode=\"1000\" unitcode=\"01000\"", IODD().first + IODD().second.chopped(2) + " unitcode=\"01000\"/>", "unitcode"},
        {"EDE", "Eng_Unit=\"62\" eng_unit=\" 62\"", EDE().first + EDE().second.chopped(2) + " eng_unit=\" 62\"/>", "eng_unit"},
        {"EDE", "Data_Type in other letter case and blanks", EDE().first + EDE().second.chopped(2) + " data_type=\"analog input \"/>",
         "data_type"},
        {"EDS", "COB-ID=\"0x202\" cob-id=\"514\"", EDS().first + EDS().second.chopped(2) + " cob-id=\"514\"/>", "cob-id"},
        {"ESI", "length=\"4\" on a row without Length whose type fixes it", ESI().first + Edited(ESI(), "Length", "length=\"4\""),
         "length"},
        {"ESI", "Length=\"4\" length=\"2\" on a type that fixes it", ESI().first + ESI().second.chopped(2) + " length=\"2\"/>",
         "length"},
        {"MIB", "the same Description under two letter cases", MIB().first + MIB().second.chopped(2) + " description=\"pressure\"/>",
         "description"},
        {"MIB", "community_name beside Community_Name, neither empty", MIB().first + MIB().second.chopped(2) + " community_name=\"private\"/>",
         "community_name"},
        // An attribute of the user's own beside an optional attribute the row lacks.
        {"MIB", "Comment=\"spare\" on a row without Description", MIB().first + Edited(MIB(), "Description", "Comment=\"spare\""),
         "Comment"},
        {"IODD", "Comment=\"spare\" on a row without Description", IODD().first + Edited(IODD(), "Description", "Comment=\"spare\""),
         "Comment"},
        // What the writer does not write.
        {"IODD_Process_Data", "UnitCode=\"1000\" unitcode=\"1001\"", PD().first + PD().second.chopped(2) + " unitcode=\"1001\"/>",
         "unitcode"},
        {"IODD", "a respelled Gradient of a one-bit variable",
         IODD().first + QByteArray(IODD().second).replace("Length=\"8\"", "Length=\"1\"").chopped(2) + " gradient=\"2\"/>", "gradient"},
        // Elements that hold no row data: inside a row, an element that holds no row; beside the
        // sections, elements of text only, which would show as empty rows.
        {"MIB", "an element inside a row that holds no row", MIB().first + Nested_In(MIB().second, "<Note/>"), "row/Note"},
        {"IODD", "elements inside a row holding a comment and an instruction",
         Nested_In(IODD().first, "<Spare><!-- c --></Spare><Old><?pi x?></Old>") + IODD().second, "row/Spare"},
        {"ESI", "an element of text beside the sections", "", "straight in EtherCAT_Slave",
         "<EtherCAT_Slave><Note>x</Note>" + ESI().before.mid(16) + ESI().first + ESI().second + ESI().after},
        {"MIB", "elements of text in an element beside the sections", "", "SNMP_Trap/Notes",
         "<SNMP_Trap><Notes><Note>x</Note><Note>y</Note></Notes>" + MIB().before.mid(11) + MIB().first + MIB().second + MIB().after},
        {"EDE", "an element of text in a second document element", "", "second document element",
         EDE().before + EDE().first + EDE().second + EDE().after + "<BACnet_Slave><Note>x</Note></BACnet_Slave>"},
        // Rows after the row that ends the list, all disabled: no writer writes a disabled row. OK
        // asks before it drops them; the opening tells nothing.
        {"MIB", "disabled rows after the row that ends the list",
         MIB().first + MIB().second + "<row Enable=\"Y\" Community_Name=\" \"/>" +
             Edited(MIB(), "Enable", "Enable=\"N\"").replace("pressure", "level") +
             Edited(MIB(), "Enable", "Enable=\"N\"").replace("pressure", "flow")},
        {"ESI", "disabled rows after the row that ends the list",
         ESI().first + ESI().second + "<row Enable=\"N\" Type=\"\" Name=\"spare\"/>" +
             Edited(ESI(), "Enable", "Enable=\"N\"").replace("temp2", "temp3")},
        {"IODD", "disabled rows after the row that ends the list",
         IODD().first + QByteArray(IODD().second).replace("Index=\"61\"", "Index=\"\"").replace("Enable=\"Y\"", "Enable=\"N\"") +
             Edited(IODD(), "Enable", "Enable=\"N\"").replace("temp2", "temp3")},
        // The key misspelt on a disabled last row: the row ends the list, and it is disabled.
        {"MIB", "the key misspelt on a disabled last row",
         MIB().first + MIB().second + Edited(MIB(), "Enable", "Enable=\"N\"").replace("Community_Name=", "Comunity_Name="),
         "Comunity_Name"},
        {"ESI", "the key misspelt on a disabled last row",
         ESI().first + ESI().second + Edited(ESI(), "Enable", "Enable=\"N\"").replace("Type=", "Tpye=").replace("temp2", "temp3"),
         "Tpye"},
    };
    return cases;
}

class WriterUnchanged : public testing::TestWithParam<Unchanged> {};

void PrintTo(const Unchanged& c, std::ostream* os) { *os << c.writer << ": " << c.name; }
}  // namespace

// The list as its editor saves it (told at its opening, OK answered Yes) and the list as edited by
// hand give one description, byte for byte.
TEST_P(WriterUnchanged, WritesTheHandEditedListAsItsEditorSavesIt)
{
    const Unchanged& c = GetParam();
    const Writer& w = Writer_Named(c.writer);
    const QByteArray list = c.whole.isEmpty() ? w.before + c.rows + w.after : c.whole;
    const auto output_in = [&](TestContext& t) {
        const QString folder = t.Path("out");
        QDir().mkpath(folder);
        return QDir(folder).filePath(QString::fromLatin1(w.output));
    };
    TestContext saved;
    saved.Open_Project("P");
    Write_All(saved.ctx.state.Files.*w.list, list);
    {
        ListEditor editor(saved.ctx, Decl_Of(w));
        editor.Show();
        if (*c.told) {
            EXPECT_TRUE(saved.prompt.Texts(Prompt::Kind::Warning).join('\n').contains(QString::fromLatin1(c.told)))
                << "told at the opening: " << saved.prompt.Texts().join('|').toStdString();
        } else {
            EXPECT_TRUE(saved.prompt.Empty()) << saved.prompt.Texts().join('|').toStdString();
        }
        saved.prompt.Clear_Messages();
        // Rows after the list's end where they hold data, then the parts it does not show.
        for (int t = 0; t < editor.Table_Count(); ++t)
            if (editor.First_Dropped_Row(t)) saved.prompt.Yes();
        if (*c.told) saved.prompt.Yes(saved.ctx.Text(949));
        ASSERT_TRUE(editor.OK()) << saved.prompt.Texts().join('|').toStdString();
    }
    const QByteArray editorSaved = Read_All(saved.ctx.state.Files.*w.list);
    ASSERT_TRUE(!*c.told || !editorSaved.contains(c.told)) << "the editor drops the edit";
    ASSERT_NE(editorSaved, list) << "the editor drops the edit";
    saved.prompt.Clear_Messages();
    const QByteArray expected = Written(w, saved, editorSaved, output_in(saved), true);
    ASSERT_NE(expected, "<missing>") << saved.prompt.Texts().join('|').toStdString();

    TestContext t;
    t.Open_Project("P");
    const QByteArray written = Written(w, t, list, output_in(t), true);
    EXPECT_TRUE(t.prompt.Texts(Prompt::Kind::Error).isEmpty()) << t.prompt.Texts().join('|').toStdString();
    EXPECT_TRUE(written == expected) << "written as the list its editor saves";
}

INSTANTIATE_TEST_SUITE_P(EveryEdit, WriterUnchanged, testing::ValuesIn(Unchanged_Cases()),
                         [](const testing::TestParamInfo<Unchanged>& info) {
                             std::string name = std::string(info.param.writer) + "_" + info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name + "_" + std::to_string(info.index);
                         });
