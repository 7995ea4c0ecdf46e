// What a list file holds beside what its editor reads (attributes a row does not read, comments,
// attributes of the document element and of the sections), in the list of every editor: told when
// the list opens, naming the row, and asked about before OK drops it; No leaves the file as it was.
#include "lists/BACnetSlaveSetAccess_List.h"
#include "lists/CAN_Frames_List.h"
#include "lists/EtherCATSlave_Group_List.h"
#include "lists/EtherCATSlave_List.h"
#include "lists/IEC61850_Variables.h"
#include "lists/IOLinkSlave_List.h"
#include "lists/KNX_List.h"
#include "lists/ListEditor.h"
#include "lists/ListFile.h"
#include "lists/LoRa_Set_List.h"
#include "lists/MQTT_Set_Topic_List.h"
#include "lists/OPC_UA_Server_Access.h"
#include "lists/PROFINET_Master_List.h"
#include "lists/SNMP_Trap_List.h"
#include "lists/Set_PDO_List.h"
#include "lists/Set_SDO_Client_List.h"
#include "lists/Set_SDO_Server_List.h"
#include "lists/TLS_Server_Known_Cert.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "text/Language.h"

#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {
struct Editor {
    const char* name;
    ListEditorDecl (*decl)();
    QString ProjectFiles::*file;
};

ListEditorDecl MQTT() { return MQTT_Set_Topic_Decl({}); }
ListEditorDecl BACnet() { return BACnetSlaveSetAccess_Decl({}); }

const Editor kEditors[] = {
    {"SNMP", SNMP_Trap_Decl, &ProjectFiles::File_SNMP_Trap},
    {"MQTT", MQTT, &ProjectFiles::File_MQTT_Set_Topic},
    {"BACnet", BACnet, &ProjectFiles::File_BACnet_Slave},
    {"IEC61850", IEC61850_Variables_Decl, &ProjectFiles::File_IEC61850_Variables},
    {"TLS", TLS_Server_Known_Cert_Decl, &ProjectFiles::File_TLS_Known_Cert},
    {"OPC_UA", OPC_UA_Server_Decl, &ProjectFiles::File_OPC_UA_Server},
    {"CAN_receive", ReceiveCAN_Decl, &ProjectFiles::File_CAN_Rec_Frames},
    {"CAN_transmit", TransmitCAN_Decl, &ProjectFiles::File_CAN_Send_Frames},
    {"KNX", KNX_Decl, &ProjectFiles::File_KNX_SetAccess},
    {"EtherCAT_variables", EtherCATSlave_Decl, &ProjectFiles::File_EtherCAT_Slave},
    {"EtherCAT_groups", EtherCATSlave_Group_Decl, &ProjectFiles::File_EtherCAT_Slave_Group},
    {"LoRaWAN", LoRa_Set_Decl, &ProjectFiles::File_LoRaWAN_SetAccess},
    {"PDO", Set_PDO_Access_Decl, &ProjectFiles::File_PDO_CANopen},
    {"SDO_client", Set_SDO_Client_Access_Decl, &ProjectFiles::File_SDO_Client_CANopen},
    {"SDO_server", Set_SDO_Server_Access_Decl, &ProjectFiles::File_SDO_Server_CANopen},
    {"IO_Link", IOLink_Slave_Decl, &ProjectFiles::File_IOLink_Slave},
    {"slave_list", PROFINET_Master_Decl, &ProjectFiles::File_PROFINET_Master},
};

void PrintTo(const Editor& e, std::ostream* os) { *os << e.name; }

class ListUnreadParts : public testing::TestWithParam<Editor> {};

using Spell = std::function<QString(const QString&)>;
const Spell kAsWritten = [](const QString& name) { return name; };

// The first letter in the other letter case: "Community_Name" as "community_Name".
QString Respelled(const QString& name)
{
    const QChar first = name.front();
    return (first.isUpper() ? first.toLower() : first.toUpper()) + name.mid(1);
}

QByteArray Attribute(const QString& name, const char* value) { return " " + name.toUtf8() + "=\"" + value + "\""; }
}  // namespace

// The cases of the table, each a file built from the editor's own layout: a row of its first
// table whose attributes are spelled otherwise, comments where the list reads none, attributes on
// the document element and on a section. Each is told when the list opens, by a line that names
// where it is; OK asks before it drops it, and No leaves the file as it was.
TEST_P(ListUnreadParts, EachPartIsToldAtOpeningAndAskedAboutBeforeOkDropsIt)
{
    const Editor& x = GetParam();
    TestContext reference;
    reference.Open_Project("P");
    ListEditor shape(reference.ctx, x.decl());
    shape.Show();
    const ListTable& table = shape.Table(0);
    const QString enable = table.enable != EnableRule::None ? table.columns[1].attribute : QString();
    const QString key = table.columns[size_t(table.key)].attribute;
    const QString file = QFileInfo(reference.ctx.state.Files.*(x.file)).fileName();
    const auto text = [&](int number, std::initializer_list<QString> words) { return Fill_Text(reference.ctx.Text(number), words); };
    // A row that the checks of OK pass over: disabled, or with an empty key (then it ends the table).
    const QByteArray quiet = "<row" + (enable.isEmpty() ? Attribute(key, "") : Attribute(enable, "N") + Attribute(key, "7")) + "/>";
    // A row of its Enable (when the table has one) and key only, spelled as told.
    const auto spelled = [&](const Spell& enableAs, const Spell& keyAs) {
        return "<row" + (enable.isEmpty() ? QByteArray() : Attribute(enableAs(enable), "N")) + Attribute(keyAs(key), "7") + "/>";
    };
    // The file with the rows of the first table as given, every other table empty.
    const auto with_rows = [&](const QByteArray& rows) {
        std::vector<ListFileSection> sections;
        for (int t = 0; t < shape.Table_Count(); ++t) {
            ListFileSection s{shape.Table(t).section, {}};
            if (t == 0) s.rows = {{{"Marker", "1"}}};
            sections.push_back(s);
        }
        QByteArray bytes = List_File_Bytes(x.decl().root, x.decl().version, sections);
        return bytes.replace("<row Marker=\"1\"/>", rows);
    };
    const QByteArray rootName = x.decl().root.toUtf8();
    const QByteArray plain = with_rows(quiet + quiet);
    const QString rootPath = QString::fromUtf8(rootName);
    const QString sectionPath = (QStringList{rootPath} << table.section).join('/');
    // Where a part of row r of the first table is named: by the row's number, as the grid shows it.
    const auto row = [&](int r) { return sectionPath + "/row[" + QString::number(r) + "]"; };

    struct Case {
        QString name;
        QByteArray bytes;
        QStringList lines;    // lines the warning of the opening holds
        bool untick = false;  // the user unticks row 2 (shown ticked) before OK
    };
    std::vector<Case> cases;
    const auto attribute_lines = [&](int r, const Spell& enableAs, const Spell& keyAs) {
        QStringList lines;
        if (!enable.isEmpty() && enableAs(enable) != enable) lines << text(3537, {row(r), enableAs(enable)});
        if (keyAs(key) != key) lines << text(3537, {row(r), keyAs(key)});
        return lines;
    };
    const Spell lower = [](const QString& n) { return n.toLower(); };
    const Spell upper = [](const QString& n) { return n.toUpper(); };
    const Spell prefixed = [](const QString& n) { return "x:" + n; };
    for (const auto& [name, spell] : {std::pair{"lower-cased", lower}, {"upper-cased", upper}, {"prefixed", prefixed}}) {
        // Every attribute of the row spelled so: the key holds "7" where that hides it (else the
        // row would be read, and checked).
        QByteArray damaged = "<row";
        QStringList lines, written;
        for (const ListColumn& col : table.columns) {
            if (col.attribute.isEmpty() || written.contains(col.attribute)) continue;
            written << col.attribute;
            const bool hidden = spell(col.attribute) != col.attribute;
            damaged += Attribute(spell(col.attribute), col.attribute == enable ? "N" : col.attribute == key && hidden ? "7" : "");
            if (hidden) lines << text(3537, {row(2), spell(col.attribute)});
        }
        cases.push_back({QStringLiteral("a last row with its attribute names %1").arg(name), with_rows(quiet + damaged + "/>"), lines});
    }
    cases.push_back({"a row with its key respelled", with_rows(quiet + spelled(kAsWritten, Respelled)),
                     attribute_lines(2, kAsWritten, Respelled)});
    if (!enable.isEmpty())
        cases.push_back({"a respelled enable=\"N\"", with_rows(quiet + spelled(lower, kAsWritten)),
                         attribute_lines(2, lower, kAsWritten), true});
    cases.push_back({"a comment between rows", with_rows(quiet + "<!-- lamp in hall B -->" + quiet),
                     {text(3538, {sectionPath, " lamp in hall B "})}});
    QByteArray inRoot = plain;
    inRoot.insert(inRoot.indexOf('>') + 1, "<!--in the root-->");
    cases.push_back({"a comment in the document element", inRoot, {text(3538, {rootPath, "in the root"})}});
    cases.push_back({"a comment after the document element", plain + "<!--after it-->", {text(3538, {file, "after it"})}});
    // Only the version comment as the program writes it is its own.
    const QByteArray version = "<!--SW_VERSION = " + x.decl().version.toUtf8() + "-->";
    ASSERT_TRUE(plain.endsWith(version));
    QByteArray spare = plain;
    spare.replace(version, "<!--SW_VERSION = 1.001 pump 3 is spare-->");
    cases.push_back({"a version comment with more words", spare, {text(3538, {file, "SW_VERSION = 1.001 pump 3 is spare"})}});
    cases.push_back({"a second version comment before the document element", "<!--SW_VERSION = 1.000-->" + plain,
                     {text(3538, {file, "SW_VERSION = 1.000"})}});
    cases.push_back({"a second version comment after the first", plain + version,
                     {text(3538, {file, "SW_VERSION = " + x.decl().version})}});
    // An element that holds no row but a comment or an instruction: OK would drop what it holds.
    if (!table.section.isEmpty()) {
        QByteArray notes = plain;
        notes.insert(notes.indexOf('>') + 1, "<Notes><!-- trap 2 goes to the new NMS --></Notes>");
        cases.push_back({"an element in the document element holding only a comment", notes, {text(3535, {rootPath, "Notes"})}});
        QByteArray kept = plain;
        kept.insert(kept.indexOf('>') + 1, "<Notes><Old><?keep this?></Old></Notes>");
        cases.push_back({"an element in the document element holding an instruction deeper", kept, {text(3535, {rootPath, "Notes"})}});
    }
    cases.push_back({"a second document element holding a comment", plain + "<" + rootName + "><!--old list--></" + rootName + ">",
                     {text(3536, {file, rootPath})}});
    QByteArray rootNote = plain;
    rootNote.insert(rootName.size() + 1, " Note=\"hall B\"");
    cases.push_back({"an attribute of the document element", rootNote, {text(3537, {rootPath, "Note"})}});
    if (!table.section.isEmpty()) {
        QByteArray sectionNote = plain;
        const QByteArray open = "<" + table.section.last().toUtf8() + ">";
        ASSERT_GE(sectionNote.indexOf(open), 0);
        sectionNote.insert(sectionNote.indexOf(open) + open.size() - 1, " Note=\"hall B\"");
        cases.push_back({"an attribute of a section", sectionNote, {text(3537, {sectionPath, "Note"})}});
    }

    const QString question = reference.ctx.Text(949);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + ": " + c.bytes.toStdString());
        TestContext t;
        t.Open_Project("P");
        const QString path = t.ctx.state.Files.*(x.file);
        Write_All(path, c.bytes);
        ListEditor editor(t.ctx, x.decl());
        editor.Show();
        const QString tail = text(3549, {QString::number(c.lines.size())});
        bool told = false;
        for (const auto& m : t.prompt.Messages()) {
            const QString whole = m.details.isEmpty() ? m.text : m.details;
            told = told || (m.kind == Prompt::Kind::Warning && m.text.endsWith(tail) && whole.startsWith(c.lines.join('\n')));
        }
        EXPECT_TRUE(told) << "expected: " << c.lines.join('\n').toStdString() << "\ntold: " << t.prompt.Texts().join('|').toStdString();
        // The row may be shown ticked (a drawn box reads a missing Enable so): the user unticks it.
        if (c.untick) editor.Grid(0).Set_Text(2, 1, "N");
        t.prompt.Clear_Messages();
        // A row shown with defaults below an empty key is asked about first (it is not saved).
        const bool dropped = editor.First_Dropped_Row(0) > 0;
        if (dropped) t.prompt.Yes();
        t.prompt.No(question);
        EXPECT_FALSE(editor.OK());
        EXPECT_EQ(t.prompt.Texts().size(), dropped ? 2 : 1) << t.prompt.Texts().join('|').toStdString();
        EXPECT_EQ(t.prompt.Texts().last().toStdString(), question.toStdString()) << "asked, and nothing else";
        EXPECT_EQ(Read_All(path), c.bytes) << "No leaves the file as it was";
    }
    // The file without any such part opens without a word, and OK asks nothing; so does one with
    // line breaks after its document element or around its version comment.
    QByteArray broken = plain;
    broken.replace(version, "\r\n" + version + "\r\n");
    for (const QByteArray& bytes : {plain, plain + "\n", broken}) {
        SCOPED_TRACE(bytes.toStdString());
        TestContext t;
        t.Open_Project("P");
        Write_All(t.ctx.state.Files.*(x.file), bytes);
        ListEditor editor(t.ctx, x.decl());
        editor.Show();
        EXPECT_EQ(t.prompt.Count(Prompt::Kind::Warning), reference.prompt.Count(Prompt::Kind::Warning))
            << t.prompt.Texts().join('|').toStdString();
        t.prompt.Clear_Messages();
        EXPECT_TRUE(editor.OK()) << t.prompt.Texts().join('|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEditor, ListUnreadParts, testing::ValuesIn(kEditors),
                         [](const testing::TestParamInfo<Editor>& info) { return std::string(info.param.name); });

// An attribute no column reads stands for one that a column reads only where a user could have
// meant to type that name: letter case, a prefix, a letter or two off (one in a short name), the
// start of the name; an attribute of the user's own is none.
TEST(ListFileNames, AMisspellingIsANameThatCouldBeMeant)
{
    const struct {
        const char* name;
        const char* read;
        bool could;
    } cases[] = {
        {"enable", "Enable", true},       {"x:Enable", "Enable", true},     {"Eable", "Enable", true},
        {"Enabel", "Enable", true},       {"Enalbe", "Enable", true},       {"Enabled", "Enable", true},
        {"Lngth", "Length", true},        {"Desc", "Description", true},    {"Description2", "Description", true},
        {"Tpye", "Type", true},           {"Typ", "Type", true},            {"Bits", "Bit", true},
        {"Comment", "Description", false}, {"Note", "Type", false},         {"Tag", "Type", false},
        {"Ty", "Type", false},            {"Comment", "Conversion", false}, {"Spare", "Swap", false},
        {"Note", "Name", false},          {"x:Comment", "Community_Name", false},
        {"Dscriptin", "Description", true}, {"Spam", "Swap", false},     {"Tpy", "Type", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(List_Name_Could_Mean(QString::fromLatin1(c.name), QString::fromLatin1(c.read)), c.could)
            << c.name << " for " << c.read;
}

// A row of a hundred thousand attributes no column reads is set against the names its row lacks
// cheaply first: the quick test rules out only names the misspelling rule would not take (names
// one or two letters off, in other letter case, behind a prefix, one the start of the other, beyond
// ASCII), and it does rule out names far off.
TEST(ListFileNames, TheQuickTestRulesOutOnlyWhatIsNoMisspelling)
{
    const QStringList reads = {"Enable", "Type", "Bit", "Description", "Community_Name", "IP_Address", "COB-ID", "On_Timer",
                               QString::fromUtf8("Größe")};
    QStringList names = {"enable", "x:Enable", "Eable", "Enabel", "Enalbe", "Enabled", "Dscriptin", "Desc", "Description2",
                         "Tpye", "Typ", "Bits", "Comment", "Note", "Tag", "Ty", "x:Comment", "a12345", "ip-adress",
                         "IPAddres", "cob_id", "y:x:TYPE", "", "x:", "On_Tmier", "Onn_Timer",
                         QString::fromUtf8("Énable"), QString::fromUtf8("ENABLÉ"), QString::fromUtf8("x:Grösse"),
                         QString::fromUtf8("GRÖSSE"), QString::fromUtf8("Grö"), QString::fromUtf8("\u212Aype")};
    // Every name one or two letters off each name read: left out, changed, added, swapped.
    for (const QString& read : reads) {
        QStringList once;
        for (qsizetype i = 0; i <= read.size(); ++i) {
            if (i < read.size()) once << QString(read).remove(i, 1) << QString(read).replace(i, 1, "q");
            once << QString(read).insert(i, "z");
            if (i + 1 < read.size()) once << read.left(i) + read[i + 1] + read[i] + read.mid(i + 2);
        }
        names << once;
        for (const QString& one : std::as_const(once)) names << QString(one).insert(one.size() / 2, "w") << one.left(one.size() - 1);
    }
    ListNameSieve sieve(reads);
    int ruledOut = 0;
    for (const QString& name : std::as_const(names)) {
        const QByteArray utf8 = name.toUtf8();
        sieve.Set_Name(utf8.constData());
        for (int i = 0; i < reads.size(); ++i) {
            const bool near = sieve.Near(i);
            if (List_Name_Could_Mean(name, reads[i])) {
                EXPECT_TRUE(near) << name.toStdString() << " for " << reads[i].toStdString();
            } else if (!near) {
                ++ruledOut;
            }
        }
    }
    EXPECT_GT(ruledOut, 0);
    // Far off by letters or by length: ruled out without the rule.
    const struct {
        const char* name;
        int read;
    } far[] = {{"a12345", 0}, {"Comment", 3}, {"Note", 3}, {"x:Comment", 4}, {"n47", 5}, {"Mnemonic", 0}};
    for (const auto& f : far) {
        sieve.Set_Name(f.name);
        EXPECT_FALSE(sieve.Near(f.read)) << f.name << " for " << reads[f.read].toStdString();
    }
}
