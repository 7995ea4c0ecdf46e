#include "descriptions/EditorRefusal.h"
#include "descriptions/SNMP_MIB.h"
#include "descriptions/SmiLint.h"
#include "descriptions/WriterFiles.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "lists/SNMP_Trap_List.h"
#include "support/WriterOutputs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The module's fixed lines as the maker's MIB has them, each to be ended by CR LF.
const char* const kHead[] = {
    "GATEWAY DEFINITIONS ::= BEGIN",
    "IMPORTS",
    "       MODULE-IDENTITY,OBJECT-TYPE,NOTIFICATION-TYPE",
    "         FROM SNMPv2-SMI",
    "         DisplayString, TimeStamp",
    "         FROM SNMPv2-TC",
    "         enterprises",
    "         FROM RFC1155-SMI;",
    "",
    "identity MODULE-IDENTITY",
    "    LAST-UPDATED \"201701310000Z\"",
    "    ORGANIZATION \"www.velanto.com\"",
    "    CONTACT-INFO",
    "\t \"Via Roma 10",
    "    20100 Milano (MI)",
    "    Italy",
    "    email:    info@velanto.com\"",
    "    DESCRIPTION",
    "\t\"MIB objects for agent module \"",
    "    REVISION     \"201701310000Z\"",
    "    DESCRIPTION",
    "\t\"Corrected notification \"",
    "    REVISION     \"200202060000Z\"",
    "    DESCRIPTION",
    "\t\"First draft\"",
    "    ::= { velanto 2 }",
    "velanto          OBJECT IDENTIFIER ::= { enterprises 55555 }",
    "gateway OBJECT IDENTIFIER::= { velanto 1 }",
    "application OBJECT IDENTIFIER::= { gateway 1 }",
    "data OBJECT IDENTIFIER::= { application 1 }",
    "hellostring OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data 1}",
    "countin  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data 2}",
    "countout  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-write STATUS current  DESCRIPTION \"\" ::= { data 3}",
};

QStringList Blocks(const char* dir, const char* access)
{
    QStringList out;
    for (int i = 1; i <= 8; ++i)
        out << QStringLiteral("buffer%1blk%2 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS %3 STATUS current "
                              "DESCRIPTION \"data block n.%2\" ::= { buffer%1 %2 }")
                   .arg(QLatin1String(dir))
                   .arg(i)
                   .arg(QLatin1String(access));
    return out;
}

QByteArray Module(const QStringList& readLines, const QStringList& writeLines, const QStringList& trapLines)
{
    QStringList lines;
    for (const char* l : kHead) lines << QString::fromLatin1(l);
    lines << "bufferin OBJECT IDENTIFIER::= { data 4 }" << Blocks("in", "read-only")
          << " bufferinval OBJECT IDENTIFIER::= { bufferin 9 }" << readLines
          << "bufferout OBJECT IDENTIFIER::= { data 5 }" << Blocks("out", "read-write")
          << " bufferoutval OBJECT IDENTIFIER::= { bufferout 9 }" << writeLines
          << "traps OBJECT IDENTIFIER::= { application 2 }" << " trapsval OBJECT IDENTIFIER::= { traps 1 }"
          << trapLines << "END";
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

// A row of a trap list as the SNMP trap editor saves one: community "public", position 0, bit 0,
// four bits or bytes, conversion "None" (read rows: no trigger, IP address 127.0.0.1), with the
// given Enable, Type and Description; `change` replaces the text of other attributes.
struct Row {
    const char* enable;
    const char* type;
    QString description;
    std::vector<std::pair<QByteArray, QByteArray>> change = {};
};
QByteArray Row_Xml(const Row& r, bool read)
{
    std::vector<std::pair<QByteArray, QByteArray>> attributes = {{"Enable", r.enable}, {"Community_Name", "public"}, {"Type", r.type}};
    if (read) attributes.insert(attributes.end(), {{"On_Change", "N"}, {"On_Command", "N"}, {"On_Timer", "N"}, {"Time", ""}});
    attributes.insert(attributes.end(), {{"Position", "0"}, {"Bit", "0"}, {"NumBits", "4"}, {"Description", r.description.toUtf8()}});
    if (read) attributes.push_back({"IP_Address", "127.0.0.1"});
    attributes.insert(attributes.end(), {{"Conversion", "None"}, {"Mnemonic", "m"}});
    for (const auto& [name, text] : r.change)
        for (auto& a : attributes)
            if (a.first == name) a.second = text;
    QByteArray out = "<row";
    for (const auto& [name, text] : attributes) out += " " + name + "=\"" + text + "\"";
    return out + "/>";
}
QByteArray Trap_File(const std::vector<Row>& read, const std::vector<Row>& write)
{
    QByteArray out = "<SNMP_Trap><SNMP_Trap_Read>";
    for (const Row& r : read) out += Row_Xml(r, true);
    out += "</SNMP_Trap_Read><SNMP_Trap_Write>";
    for (const Row& r : write) out += Row_Xml(r, false);
    out += "</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.001-->";
    return out;
}

// The refusal of a list the editor does not accept: text 972 naming the list file, then the
// editor's words.
QString List_Refused(TestContext& t, const QString& words) { return Fill_Text(t.ctx.Text(972), {"SNMP_Trap.xml"}) + "\n" + words; }

// Runs the MIB step into <project>/name and returns the file's bytes.
QByteArray Run_Step(TestContext& t, const QString& name)
{
    const QString path = QDir(t.ctx.state.Project_Path).filePath(name);
    t.dialogs.Choose(path);
    Create_MIB_File(t.ctx);
    return Read_All(With_Default_Suffix(path, "mib"));
}

// Runs the MIB step in a new project with the trap list file; the step refuses the lists before it
// asks where to write, and writes no module.
void Expect_Nothing_Written(TestContext& t, const QByteArray& trapFile)
{
    t.Open_Project("P");
    Write_All(t.ctx.state.Files.File_SNMP_Trap, trapFile);
    Create_MIB_File(t.ctx);
    EXPECT_TRUE(t.dialogs.Requests().empty()) << "a refused list asks for no file";
    EXPECT_TRUE(QDir(t.ctx.state.Project_Path).entryList({"*.mib"}, QDir::Files).isEmpty());
}

// Keeps the module for inspection, has smilint check it and net-snmp load it; every name given
// is an object net-snmp then knows.
void Check_With_Smilint(const QString& name, const QByteArray& mib, const QStringList& objects = {})
{
    Keep_Output("mib", name, mib);
    const QString path = QDir(Writer_Output_Dir("mib")).filePath(name);
    const QString out = Smilint(path);
    EXPECT_EQ(out, "") << name.toStdString();
    QStringList known;
    EXPECT_EQ(Net_Snmp_Load(path, &known), "") << name.toStdString();
    for (const QString& object : QStringList{"gateway", "hellostring", "trapsval"} + objects)
        EXPECT_TRUE(known.contains(object)) << name.toStdString() << ": " << object.toStdString();
}
}  // namespace

TEST(SNMP_MIB, WithoutAListFileTheModuleHoldsTheFixedLinesOnly)
{
    TestContext t;
    t.Open_Project("P");
    const QByteArray mib = Run_Step(t, "fixed");
    EXPECT_EQ(mib, Module({}, {}, {}));
    EXPECT_EQ(mib.count("\r\n"), 56);
    EXPECT_EQ(mib.count('\n'), 56);
    EXPECT_TRUE(t.prompt.Empty());
    ASSERT_EQ(t.dialogs.Requests().size(), 1u);
    EXPECT_EQ(t.dialogs.Requests()[0].kind.filter, "Management Information Base (*.mib)");
    EXPECT_EQ(t.dialogs.Requests()[0].start, t.ctx.state.Project_Path);
    EXPECT_TRUE(QFile::exists(t.ctx.state.Project_Path + "/fixed.mib"));  // the dialog's extension
    Check_With_Smilint("fixed.mib", mib);
}

TEST(SNMP_MIB, EnabledRowsGiveObjectsAndNotifications)
{
    TestContext t;
    t.Open_Project("P");
    // Read rows 1 and 3 enabled (row 2 not); "int" in any case is INTEGER, "String" is not;
    // an empty description (the editor allows one) takes the generated name; a write row gives
    // no notification.
    Write_All(t.ctx.state.Files.File_SNMP_Trap,
              Trap_File({{"Y", "int", "temp1"}, {"N", "INT", "skipped"}, {"y", "String", ""}},
                        {{"N", "INT", "off"}, {"Y", "Int", "setPoint"}, {"Y", "Float", "spare"}}));
    const QByteArray mib = Run_Step(t, "rows.mib");
    const QByteArray expected = Module(
        {"temp1 OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION \"temp1\" ::= { bufferinval 1 }",
         "bufferinval2 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"\" ::= { bufferinval 2 }"},
        {"setPoint OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-write STATUS current DESCRIPTION \"setPoint\" ::= { bufferoutval 1 }",
         "spare OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"spare\" ::= { bufferoutval 2 }"},
        {"trapval1 NOTIFICATION-TYPE STATUS current DESCRIPTION \"temp1\" ::= { trapsval 1 }",
         "trapval2 NOTIFICATION-TYPE STATUS current DESCRIPTION \"\" ::= { trapsval 2 }"});
    EXPECT_EQ(mib, expected);
    EXPECT_EQ(t.ctx.state.MIB_Read_List, QStringList({"temp1", ""}));
    EXPECT_EQ(t.ctx.state.MIB_Write_List, QStringList({"setPoint", "spare"}));
    EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
    Check_With_Smilint("rows.mib", mib, {"temp1", "bufferinval2", "setPoint", "spare", "trapval1", "trapval2"});
}

TEST(SNMP_MIB, LongestAndFullTablesPassTheChecker)
{
    TestContext t;
    t.Open_Project("P");
    std::vector<Row> read, write;
    const QString longest = "a" + QString(63, 'B');  // 64 characters
    read.push_back({"Y", "INT", longest});
    for (int i = 2; i <= 256; ++i) read.push_back({"Y", i % 2 ? "INT" : "String", "r" + QString::number(i)});
    // The one empty description that the editor allows.
    for (int i = 1; i <= 256; ++i) write.push_back({"Y", "INT", i != 200 ? "w" + QString::number(i) : ""});
    Write_All(t.ctx.state.Files.File_SNMP_Trap, Trap_File(read, write));
    const QByteArray mib = Run_Step(t, "full.mib");
    EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
    EXPECT_EQ(mib.count("\r\n"), 56 + 256 * 3);
    EXPECT_TRUE(mib.contains("\r\nbufferoutval200 OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-write STATUS current "
                             "DESCRIPTION \"\" ::= { bufferoutval 200 }\r\n"));
    Check_With_Smilint("full.mib", mib, {longest, "r256", "w256", "bufferoutval200", "trapval256"});
}

TEST(SNMP_MIB, NamesThatWouldBreakTheModuleAreRefusedNamingTableAndRow)
{
    const struct {
        const char* name;
        std::vector<Row> read, write;
        QStringList mustMention;
    } cases[] = {
        {"65 characters", {{"Y", "INT", "a" + QString(64, 'b')}}, {}, {"SNMP Read", "Row 1"}},
        {"fixed name", {}, {{"Y", "INT", "data"}}, {"SNMP Write", "Row 1", "data"}},
        {"notification name", {{"Y", "INT", "a"}, {"Y", "INT", "trapval1"}}, {}, {"SNMP Read", "Row 2", "trapval1"}},
        {"generated name", {{"Y", "INT", "bufferinval2"}, {"Y", "INT", ""}}, {}, {"SNMP Read", "Row 1"}},
        {"block name in another case", {{"Y", "INT", "bufferOutBlk3"}}, {}, {"SNMP Read", "bufferoutblk3"}},
        {"names differing in case only", {{"Y", "INT", "tempA"}, {"Y", "INT", "tempa"}}, {}, {"SNMP Read", "Row 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestContext t;
        Expect_Nothing_Written(t, Trap_File(c.read, c.write));
        ASSERT_EQ(t.prompt.Count(Prompt::Kind::Error), 1);
        const QString message = t.prompt.Texts(Prompt::Kind::Error).front();
        for (const QString& m : c.mustMention) EXPECT_TRUE(message.contains(m)) << message.toStdString();
    }
}

// Hand-edited rows that the SNMP trap editor's OK refuses: the MIB step refuses them too, in the
// editor's words, and writes nothing.
TEST(SNMP_MIB, RowsTheEditorRefusesAreRefusedInItsWords)
{
    const struct {
        const char* name;
        std::vector<Row> read, write;
        int row;       // the editor's row message: "Error row " + row + text; 0: the text alone
        int text;
        QString cell;  // the lines naming the cells' texts; empty: none
    } cases[] = {
        {"community name with a blank", {{"Y", "INT", "a", {{"Community_Name", "pub lic"}}}}, {}, 1, 1476, {}},
        {"type blank", {{"Y", "", "a"}}, {}, 1, 1461, "[SNMP Read] Row 1, column \"Type\" holds \"\"."},
        {"timer without a time", {{"N", "INT", "x"}, {"Y", "INT", "a", {{"On_Timer", "y"}, {"Time", "0"}}}}, {}, 2, 1462,
         "[SNMP Read] Row 2, column \"Time (ms)\" holds \"0\"."},
        {"IP address out of range", {{"Y", "INT", "a", {{"IP_Address", "300.1.1.1"}}}}, {}, 1, 1468, {}},
        {"string after bit 0", {}, {{"Y", "String", "a", {{"Bit", "3"}}}}, 1, 1472, {}},
        {"65 bits", {}, {{"Y", "Int", "a", {{"NumBits", "65"}}}}, 1, 1473,
         "[SNMP Write] Row 1, column \"Num Bits/Bytes\" holds \"65\"."},
        {"conversion missing", {}, {{"Y", "INT", "a", {{"Conversion", ""}}}}, 1, 1486,
         "[SNMP Write] Row 1, column \"Conversion\" holds \"\"."},
        {"upper-case first", {{"N", "INT", "x"}, {"Y", "INT", "Temp"}}, {}, 2, 1477, {}},
        {"hyphen", {}, {{"Y", "INT", "set-point"}}, 1, 1479, {}},
        {"non-ASCII", {{"Y", "INT", QString::fromUtf8("temp\u00e9")}}, {}, 1, 1477, {}},
        // Two equal Descriptions: both rows are named.
        {"same name in both tables", {{"Y", "INT", "level"}}, {{"N", "INT", ""}, {"Y", "INT", "level"}}, 0, 1480,
         "[SNMP Read] Row 1, column \"Description\" holds \"level\".\n"
         "[SNMP Write] Row 2, column \"Description\" holds \"level\"."},
        {"same name in one table", {{"Y", "INT", "a"}, {"N", "INT", "b"}, {"Y", "INT", "b"}, {"Y", "INT", "a"}}, {}, 0, 1480,
         "[SNMP Read] Row 1, column \"Description\" holds \"a\".\n"
         "[SNMP Read] Row 4, column \"Description\" holds \"a\"."},
        {"two empty descriptions", {{"Y", "INT", ""}}, {{"Y", "INT", ""}}, 0, 1480,
         "[SNMP Read] Row 1, column \"Description\" holds \"\".\n"
         "[SNMP Write] Row 1, column \"Description\" holds \"\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestContext t;
        Expect_Nothing_Written(t, Trap_File(c.read, c.write));
        const QString words = (c.row ? t.ctx.Text(1460) + QString::number(c.row) : QString()) + t.ctx.Text(c.text);
        const QString expected = List_Refused(t, words) + (c.cell.isEmpty() ? QString() : "\n" + c.cell);
        EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Error), QStringList{expected});
        EXPECT_EQ(Editor_Refusal_At_OK(t, SNMP_Trap_Decl()), words);
    }
}

// A description saved in Windows-1252 by another program reads as the editor shows it ("tempé"):
// the module cannot name it, and the refusal names its row rather than a replaced character.
TEST(SNMP_MIB, DescriptionNotInUtf8IsRefusedByItsRow)
{
    TestContext t;
    QByteArray file = Trap_File({{"Y", "INT", "ok"}, {"Y", "INT", "tempXX"}}, {});
    file.replace("tempXX", "temp\xE9");
    Expect_Nothing_Written(t, file);
    const QString words = t.ctx.Text(1460) + "2" + t.ctx.Text(1477);
    EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Error), QStringList{List_Refused(t, words)});
    EXPECT_EQ(Editor_Refusal_At_OK(t, SNMP_Trap_Decl()), words);
}

// The editor's tables hold 256 rows each: a file with more is refused, as many as are enabled.
TEST(SNMP_MIB, MoreRowsThanTheEditorHoldsAreRefused)
{
    std::vector<Row> allEnabled, lastEnabled;
    for (int i = 1; i <= 257; ++i) {
        allEnabled.push_back({"Y", "INT", "w" + QString::number(i)});
        lastEnabled.push_back({i < 257 ? "N" : "Y", "INT", "r" + QString::number(i)});
    }
    const struct {
        const char* name;
        std::vector<Row> read, write;
        const char* table;
    } cases[] = {
        {"257 enabled write rows", {}, allEnabled, "[SNMP Write] "},
        {"only row 257 enabled", lastEnabled, {}, "[SNMP Read] "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestContext t;
        Expect_Nothing_Written(t, Trap_File(c.read, c.write));
        EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Error),
                  QStringList{Fill_Text(t.ctx.Text(916), {"SNMP_Trap.xml"}) + "\n" +
                              Fill_Text(t.ctx.Text(942), {c.table, "257", "256"})});
    }
}

TEST(SNMP_MIB, CancelOrNoWritesNothing)
{
    TestContext t;
    const QString project = t.Open_Project("P");
    Write_All(t.ctx.state.Files.File_SNMP_Trap, Trap_File({{"Y", "INT", "temp1"}}, {}));
    t.dialogs.Cancel();
    Create_MIB_File(t.ctx);
    EXPECT_TRUE(t.prompt.Empty());
    EXPECT_TRUE(QDir(project).entryList({"*.mib"}, QDir::Files).isEmpty());

    Write_All(project + "/old.mib", "keep me");
    t.dialogs.Choose(project + "/old.mib");
    t.prompt.No(t.ctx.Text(905));
    Create_MIB_File(t.ctx);
    EXPECT_EQ(Read_All(project + "/old.mib"), "keep me");
    EXPECT_EQ(t.prompt.Count(Prompt::Kind::Error), 0);
}

// A list the step cannot write from is told before the save dialog and the overwrite question:
// the user is asked nothing for a module that is not written.
TEST(SNMP_MIB, AListItCannotWriteIsRefusedBeforeAnyQuestion)
{
    const QByteArray damaged = "<SNMP_Trap><SNMP_Trap_Read>";
    const QByteArray reserved = Trap_File({{"Y", "INT", "current"}}, {});
    for (const QByteArray& file : {damaged, reserved}) {
        TestContext t;
        const QString project = t.Open_Project("P");
        Write_All(project + "/old.mib", "keep me");
        Write_All(t.ctx.state.Files.File_SNMP_Trap, file);
        Create_MIB_File(t.ctx);
        EXPECT_TRUE(t.dialogs.Requests().empty());
        EXPECT_EQ(t.prompt.Count(Prompt::Kind::Error), 1);
        EXPECT_EQ(t.prompt.Texts().size(), 1) << "no question";
        EXPECT_EQ(Read_All(project + "/old.mib"), "keep me");
    }
}

TEST(SNMP_MIB, UnfixedNotificationsAreWhatTheCheckerRejects)
{
    // The checker itself must see the faults the module avoids: a notification with a SYNTAX
    // clause and without NOTIFICATION-TYPE imported.
    QByteArray bad = Module({}, {}, {"trapval1 NOTIFICATION-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current "
                                     "DESCRIPTION \"\" ::= { trapsval 1 }"});
    bad.replace("OBJECT-TYPE,NOTIFICATION-TYPE", "OBJECT-TYPE");
    Keep_Output("mib", "unfixed-notification.mib", bad);
    EXPECT_NE(Smilint(QDir(Writer_Output_Dir("mib")).filePath("unfixed-notification.mib")), "");
}

// A Description that is a name SNMPv2-SMI defines ("internet", "zeroDotZero") or that the module
// imports would be found by a manager in place of the standard object, or the other way round.
// Every such name that a Description can spell, read from SNMPv2-SMI itself, is refused naming
// table, row and module.
TEST(SNMP_MIB, NamesThatTheStandardModulesDefineAreRefused)
{
    QFile smi(QDir(QStringLiteral(MARVANE_SMI_MODULES)).filePath(QStringLiteral("SNMPv2-SMI.mib")));
    ASSERT_TRUE(smi.open(QIODevice::ReadOnly)) << "scripts/setup --tests fetches the SMI base modules";
    QStringList names;
    static const QRegularExpression definition(
        QStringLiteral("^([a-z][A-Za-z0-9]*)[ \\t]+(OBJECT IDENTIFIER|OBJECT-IDENTITY|::=)"), QRegularExpression::MultilineOption);
    for (auto it = definition.globalMatch(QString::fromLatin1(smi.readAll())); it.hasNext();) names << it.next().captured(1);
    ASSERT_TRUE(names.contains(QStringLiteral("internet")) && names.contains(QStringLiteral("zeroDotZero")) &&
                names.contains(QStringLiteral("enterprises")))
        << names.join(' ').toStdString();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        TestContext t;
        Expect_Nothing_Written(t, Trap_File({{"Y", "INT", "temp"}}, {{"N", "INT", ""}, {"Y", "String", name}}));
        EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Error),
                  QStringList{Fill_Text(t.ctx.Text(3680), {"SNMP Write", "2", name, "SNMPv2-SMI"})});
    }
}

// The names of the modules a manager loads beside the gateway's (SNMPv2-MIB, IF-MIB, RFC1213-MIB)
// and the roots of the tree: a module that takes one is read by smilint and net-snmp without a
// word, and the manager then finds the gateway's object where it asks for the standard one.
// net-snmp tells names apart by letter case, so "sysdescr" and "isO" are names of their own (below).
TEST(SNMP_MIB, NamesThatAManagerAlreadyKnowsAreRefusedNamingTheRow)
{
    enum Kind { Module_Name = 3680, Root = 3681 };
    const struct {
        const char* description;
        Kind kind;
        const char* where;  // the module that defines it (none for a root)
    } cases[] = {
        {"sysDescr", Module_Name, "SNMPv2-MIB"}, {"system", Module_Name, "SNMPv2-MIB"},
        {"snmp", Module_Name, "SNMPv2-MIB"},     {"snmpInPkts", Module_Name, "SNMPv2-MIB"},
        {"interfaces", Module_Name, "IF-MIB"},   {"ifIndex", Module_Name, "IF-MIB"},
        {"ifXTable", Module_Name, "IF-MIB"},     {"ianaifType", Module_Name, "IANAifType-MIB"},
        {"at", Module_Name, "RFC1213-MIB"},      {"ip", Module_Name, "RFC1213-MIB"},
        {"egp", Module_Name, "RFC1213-MIB"},     {"ccitt", Root, {}},
        {"iso", Root, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        TestContext t;
        Expect_Nothing_Written(t, Trap_File({{"Y", "INT", "temp"}, {"Y", "INT", c.description}}, {{"Y", "INT", "setPoint"}}));
        const QString description = QString::fromLatin1(c.description);
        EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Error),
                  QStringList{c.where ? Fill_Text(t.ctx.Text(c.kind), {"SNMP Read", "2", description, QString::fromLatin1(c.where)})
                                      : Fill_Text(t.ctx.Text(c.kind), {"SNMP Read", "2", description})});
    }
}

// Every name net-snmp knows once it has loaded those modules, read from net-snmp itself, that a
// Description could spell, is refused.
TEST(SNMP_MIB, EveryNodeNameOfTheModulesAManagerLoadsIsRefused)
{
    const QString tree = Net_Snmp_Run({}, {"-m", "SNMPv2-MIB:IF-MIB:RFC1213-MIB", "-Tz"});
    static const QRegularExpression descriptor(QStringLiteral("^\"([a-z][A-Za-z0-9]*)\"\\s"), QRegularExpression::MultilineOption);
    QStringList names;
    for (auto it = descriptor.globalMatch(tree); it.hasNext();) names << it.next().captured(1);
    ASSERT_TRUE(names.contains("sysDescr") && names.contains("ifIndex") && names.contains("ipRouteTable")) << tree.toStdString();
    TestContext t;
    for (const QString& name : names) {
        MIB_Lists lists;
        lists.write.push_back({name, false, 3});
        EXPECT_FALSE(Check_MIB_Names(t.ctx, lists).isEmpty()) << name.toStdString();
    }
}

// A module the program writes leaves the standard names to their modules, even when net-snmp
// reads it first: a manager asking for sysDescr or ifIndex gets the standard object. The same
// names in other letters are the gateway's own, and so are the names of the types and roots in
// other letters ("counter", "timestamp", "isO") and of the names the module imports ("enterPrises"):
// net-snmp finds every name by its exact spelling, and smilint passes them.
TEST(SNMP_MIB, AWrittenModuleLeavesTheStandardNamesToTheirModules)
{
    // The fault the check keeps out: a module that takes sysDescr, read first, shadows it.
    const QTemporaryDir shadowing;
    const QByteArray taking = Module({"sysDescr OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current "
                                      "DESCRIPTION \"sysDescr\" ::= { bufferinval 1 }"},
                                     {}, {"trapval1 NOTIFICATION-TYPE STATUS current DESCRIPTION \"\" ::= { trapsval 1 }"});
    Write_All(QDir(shadowing.path()).filePath("GATEWAY.mib"), taking);
    EXPECT_EQ(Net_Snmp_Run({shadowing.path()}, {"-m", "ALL", "-IR", "-On", "sysDescr"}), ".1.3.6.1.4.1.55555.1.1.1.4.9.1");

    TestContext t;
    t.Open_Project("P");
    const QStringList read = {"sysdescr", "counter", "gauge", "timestamp", "isO"};
    const QStringList write = {"ifindex", "macaddress", "rowstatus", "dateandtime", "iNTernet", "displaystring", "enterPrises"};
    std::vector<Row> readRows, writeRows;
    for (const QString& name : read) readRows.push_back({"Y", "INT", name});
    for (const QString& name : write) writeRows.push_back({"Y", "INT", name});
    Write_All(t.ctx.state.Files.File_SNMP_Trap, Trap_File(readRows, writeRows));
    const QByteArray mib = Run_Step(t, "standard-names-other-case.mib");
    EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
    Check_With_Smilint("standard-names-other-case.mib", mib, read + write);
    const QTemporaryDir alone;
    Write_All(QDir(alone.path()).filePath("GATEWAY.mib"), mib);
    std::vector<std::pair<QString, QString>> lookups = {
        {"sysDescr", ".1.3.6.1.2.1.1.1"}, {"ifIndex", ".1.3.6.1.2.1.2.2.1.1"}, {"internet", ".1.3.6.1"}, {"iso", ".1"}, {"enterprises", ".1.3.6.1.4.1"}};
    for (qsizetype k = 0; k < read.size(); ++k) lookups.emplace_back(read[k], ".1.3.6.1.4.1.55555.1.1.1.4.9." + QString::number(k + 1));
    for (qsizetype k = 0; k < write.size(); ++k) lookups.emplace_back(write[k], ".1.3.6.1.4.1.55555.1.1.1.5.9." + QString::number(k + 1));
    for (const auto& [name, oid] : lookups)
        EXPECT_EQ(Net_Snmp_Run({alone.path()}, {"-m", "ALL", "-IR", "-On", name}), oid) << name.toStdString();
}

// "current", "deprecated", "obsolete", "mandatory" and "optional" are valid descriptors that smilint
// takes, but net-snmp reads them as words of the SMI wherever they stand and refuses the whole
// module, so that no object of the gateway resolves. Such a Description is refused naming its row;
// the same word in other letters is a name net-snmp loads.
TEST(SNMP_MIB, WordsTheMibParsersReserveAreRefusedNamingTheRow)
{
    // The checker itself sees the fault: the module with such a name does not load.
    const QByteArray broken = Module({"current OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current "
                                      "DESCRIPTION \"current\" ::= { bufferinval 1 }"},
                                     {}, {"trapval1 NOTIFICATION-TYPE STATUS current DESCRIPTION \"current\" ::= { trapsval 1 }"});
    Keep_Output("mib", "reserved-word.mib", broken);
    EXPECT_TRUE(Net_Snmp_Load(QDir(Writer_Output_Dir("mib")).filePath("reserved-word.mib")).contains("current (is a reserved word)"));

    for (const char* word : {"current", "deprecated", "obsolete", "mandatory", "optional"}) {
        SCOPED_TRACE(word);
        TestContext t;
        Expect_Nothing_Written(t, Trap_File({{"Y", "INT", "temp"}}, {{"N", "INT", ""}, {"Y", "String", word}}));
        EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Error),
                  QStringList{Fill_Text(t.ctx.Text(3470), {"SNMP Write", "2", QString::fromLatin1(word)})});
    }
    TestContext t;
    t.Open_Project("P");
    Write_All(t.ctx.state.Files.File_SNMP_Trap, Trap_File({{"Y", "INT", "curRent"}}, {{"Y", "INT", "optionaL"}}));
    const QByteArray mib = Run_Step(t, "reserved-other-case.mib");
    EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
    Check_With_Smilint("reserved-other-case.mib", mib, {"curRent", "optionaL"});
}
