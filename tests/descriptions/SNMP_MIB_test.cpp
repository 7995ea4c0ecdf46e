#include "descriptions/SNMP_MIB.h"
#include "descriptions/SmiLint.h"
#include "descriptions/WriterFiles.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "support/WriterOutputs.h"

#include <QDir>
#include <QFile>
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

// A trap list file: rows as (Enable, Type, Description) for each section.
struct Row {
    const char* enable;
    const char* type;
    QString description;
};
QByteArray Trap_File(const std::vector<Row>& read, const std::vector<Row>& write)
{
    QByteArray out = "<SNMP_Trap><SNMP_Trap_Read>";
    for (const Row& r : read)
        out += "<row Enable=\"" + QByteArray(r.enable) + "\" Community_Name=\"public\" Type=\"" + r.type +
               "\" Description=\"" + r.description.toUtf8() + "\" Mnemonic=\"m\"/>";
    out += "</SNMP_Trap_Read><SNMP_Trap_Write>";
    for (const Row& r : write)
        out += "<row Enable=\"" + QByteArray(r.enable) + "\" Type=\"" + r.type + "\" Description=\"" +
               r.description.toUtf8() + "\"/>";
    out += "</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.001-->";
    return out;
}

// Runs the MIB step into <project>/name and returns the file's bytes.
QByteArray Run_Step(TestContext& t, const QString& name)
{
    const QString path = QDir(t.ctx.state.Project_Path).filePath(name);
    t.dialogs.Choose(path);
    Create_MIB_File(t.ctx);
    return Read_All(With_Default_Suffix(path, "mib"));
}

// Keeps the module for inspection and has smilint check it.
void Check_With_Smilint(const QString& name, const QByteArray& mib)
{
    Keep_Output("mib", name, mib);
    const QString out = Smilint(QDir(Writer_Output_Dir("mib")).filePath(name));
    EXPECT_EQ(out, "") << name.toStdString();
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
    // an empty description takes the generated name; a write row gives no notification.
    Write_All(t.ctx.state.Files.File_SNMP_Trap,
              Trap_File({{"Y", "int", "temp1"}, {"N", "INT", "skipped"}, {"y", "String", ""}},
                        {{"N", "INT", "off"}, {"Y", "Int", "setPoint"}, {"Y", "Float", ""}}));
    const QByteArray mib = Run_Step(t, "rows.mib");
    const QByteArray expected = Module(
        {"temp1 OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION \"temp1\" ::= { bufferinval 1 }",
         "bufferinval2 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"\" ::= { bufferinval 2 }"},
        {"setPoint OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-write STATUS current DESCRIPTION \"setPoint\" ::= { bufferoutval 1 }",
         "bufferoutval2 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"\" ::= { bufferoutval 2 }"},
        {"trapval1 NOTIFICATION-TYPE STATUS current DESCRIPTION \"temp1\" ::= { trapsval 1 }",
         "trapval2 NOTIFICATION-TYPE STATUS current DESCRIPTION \"\" ::= { trapsval 2 }"});
    EXPECT_EQ(mib, expected);
    EXPECT_EQ(t.ctx.state.MIB_Read_List, QStringList({"temp1", ""}));
    EXPECT_EQ(t.ctx.state.MIB_Write_List, QStringList({"setPoint", ""}));
    EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
    Check_With_Smilint("rows.mib", mib);
}

TEST(SNMP_MIB, LongestAndFullTablesPassTheChecker)
{
    TestContext t;
    t.Open_Project("P");
    std::vector<Row> read, write;
    const QString longest = "a" + QString(63, 'B');  // 64 characters
    read.push_back({"Y", "INT", longest});
    for (int i = 2; i <= 256; ++i) read.push_back({"Y", i % 2 ? "INT" : "String", i % 5 ? "r" + QString::number(i) : ""});
    for (int i = 1; i <= 256; ++i) write.push_back({"Y", "INT", i % 7 ? "w" + QString::number(i) : ""});
    Write_All(t.ctx.state.Files.File_SNMP_Trap, Trap_File(read, write));
    const QByteArray mib = Run_Step(t, "full.mib");
    EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
    EXPECT_EQ(mib.count("\r\n"), 56 + 256 * 3);
    Check_With_Smilint("full.mib", mib);
}

TEST(SNMP_MIB, NamesThatWouldBreakTheModuleAreRefusedNamingTableAndRow)
{
    const struct {
        const char* name;
        std::vector<Row> read, write;
        QStringList mustMention;
    } cases[] = {
        {"65 characters", {{"Y", "INT", "a" + QString(64, 'b')}}, {}, {"SNMP Read", "Row 1"}},
        {"upper-case first", {{"N", "INT", "x"}, {"Y", "INT", "Temp"}}, {}, {"SNMP Read", "Row 2", "Temp"}},
        {"hyphen", {}, {{"Y", "INT", "set-point"}}, {"SNMP Write", "Row 1"}},
        {"fixed name", {}, {{"Y", "INT", "data"}}, {"SNMP Write", "Row 1", "data"}},
        {"imported name in another case", {{"Y", "INT", "enterPrises"}}, {}, {"SNMP Read", "enterprises"}},
        {"notification name", {{"Y", "INT", "a"}, {"Y", "INT", "trapval1"}}, {}, {"SNMP Read", "Row 2", "trapval1"}},
        {"generated name", {{"Y", "INT", "bufferinval2"}, {"Y", "INT", ""}}, {}, {"SNMP Read", "Row 1"}},
        {"block name in another case", {{"Y", "INT", "bufferOutBlk3"}}, {}, {"SNMP Read", "bufferoutblk3"}},
        {"same name in both tables", {{"Y", "INT", "level"}}, {{"N", "INT", ""}, {"Y", "INT", "level"}},
         {"SNMP Write", "Row 2", "level"}},
        {"names differing in case only", {{"Y", "INT", "tempA"}, {"Y", "INT", "tempa"}}, {}, {"SNMP Read", "Row 2"}},
        {"non-ASCII", {{"Y", "INT", QString::fromUtf8("temp\u00e9")}}, {}, {"SNMP Read", "Row 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestContext t;
        t.Open_Project("P");
        Write_All(t.ctx.state.Files.File_SNMP_Trap, Trap_File(c.read, c.write));
        EXPECT_EQ(Run_Step(t, "bad.mib"), "<missing>");
        ASSERT_EQ(t.prompt.Count(Prompt::Kind::Error), 1);
        const QString message = t.prompt.Texts(Prompt::Kind::Error).front();
        for (const QString& m : c.mustMention) EXPECT_TRUE(message.contains(m)) << message.toStdString();
    }
}

TEST(SNMP_MIB, MoreThan256EnabledRowsAreRefused)
{
    TestContext t;
    t.Open_Project("P");
    std::vector<Row> write;
    for (int i = 1; i <= 257; ++i) write.push_back({"Y", "INT", ""});
    Write_All(t.ctx.state.Files.File_SNMP_Trap, Trap_File({}, write));
    EXPECT_EQ(Run_Step(t, "big.mib"), "<missing>");
    ASSERT_EQ(t.prompt.Count(Prompt::Kind::Error), 1);
    EXPECT_TRUE(t.prompt.Texts().front().contains("SNMP Write"));
    EXPECT_TRUE(t.prompt.Texts().front().contains("257"));
}

TEST(SNMP_MIB, CancelOrNoWritesNothingAndReadsNothing)
{
    TestContext t;
    const QString project = t.Open_Project("P");
    // A damaged list file would be reported if it were read.
    Write_All(t.ctx.state.Files.File_SNMP_Trap, "<SNMP_Trap><SNMP_Trap_Read>");
    t.dialogs.Cancel();
    Create_MIB_File(t.ctx);
    EXPECT_TRUE(t.prompt.Empty());

    Write_All(project + "/old.mib", "keep me");
    t.dialogs.Choose(project + "/old.mib");
    t.prompt.No(t.ctx.Text(905));
    Create_MIB_File(t.ctx);
    EXPECT_EQ(Read_All(project + "/old.mib"), "keep me");
    EXPECT_EQ(t.prompt.Count(Prompt::Kind::Error), 0);

    // Yes goes on; the damaged list file is told and the old file stays.
    t.dialogs.Choose(project + "/old.mib");
    t.prompt.Yes(t.ctx.Text(905));
    Create_MIB_File(t.ctx);
    EXPECT_EQ(Read_All(project + "/old.mib"), "keep me");
    ASSERT_EQ(t.prompt.Count(Prompt::Kind::Error), 1);
    EXPECT_TRUE(t.prompt.Texts(Prompt::Kind::Error).front().contains("SNMP_Trap.xml"));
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
