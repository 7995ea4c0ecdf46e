// List files as the user may have them: hand-made, written by other tools, damaged. Nothing in
// them is lost without the user being told, and a file the lists do not show whole is replaced
// only on Yes.
#include "lists/IOLinkSlave_List.h"
#include "lists/ListEditor.h"
#include "lists/ListFile.h"
#include "lists/PROFINET_Master_List.h"
#include "lists/SNMP_Trap_List.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QFile>
#include <sstream>
#include <gtest/gtest.h>

namespace {
using Kind = Prompt::Kind;

// A valid enabled row of the slave list with the given Mnemonic bytes.
QByteArray Slave_Row(const QByteArray& mnemonic)
{
    return "<row Enable='Y' IP_Address='192.168.1.10' Start_Input='0' Num_Input='10' Start_Output='0' "
           "Num_Output='20' Time_Poll='100' PROFINET_Name_of_Station='dev1' PROFINET_Num_Input='4' "
           "PROFINET_Num_Output='8' Mnemonic='" +
           mnemonic + "'/>";
}

const QString kReplace =
    "The list file holds parts that this list does not show (see the message when the list was opened). "
    "Replace it with this list?";

// The lists of the cases: rows under the root (false), one section per table (true), nested sections.
enum List : int { kSlave = 0, kSnmp = 1, kIOLink = 2 };

ListEditorDecl Decl_Of(int list)
{
    return list == kIOLink ? IOLink_Slave_Decl() : list == kSnmp ? SNMP_Trap_Decl() : PROFINET_Master_Decl();
}

const QString& File_Of(const TestContext& t, int list)
{
    const ProjectFiles& files = t.ctx.state.Files;
    return list == kIOLink ? files.File_IOLink_Slave : list == kSnmp ? files.File_SNMP_Trap : files.File_PROFINET_Master;
}

// SNMP trap rows that the checks skip (no Enable), told apart by their Community Name.
QByteArray Traps(int from, int to)
{
    QByteArray rows;
    for (int i = from; i <= to; ++i) rows += "<row Community_Name='c" + QByteArray::number(i) + "'/>";
    return rows;
}

// The text that ends each warning about rows in a part the list does not read.
const QString kAsks = " They are not shown, and the list window's OK button asks before it drops them.";

struct Case {
    const char* name;
    int list;              // false: the slave list (rows under the root); true: the SNMP trap list (two sections); or kIOLink
    QByteArray bytes;
    int table, row, col;   // a cell and what it shows
    QString shown;
    QStringList warnings;  // what the user is told at the opening
    bool asks;             // OK asks before replacing the file
    QString question = kReplace;  // what it asks; "%1" in the texts stands for the file's path
};
}  // namespace

TEST(ListFileDamage, WhatTheUserIsToldAndAskedForEachKindOfFile)
{
    const QString cafe = QStringLiteral("caf\u00e9");
    const Case cases[] = {
        {"UTF-8 as written by the lists", false, "<R>" + Slave_Row("caf\xc3\xa9") + "</R>", 0, 1, 11, cafe, {}, false},
        {"declared as Windows-1252: every text in that code page", false,
         "<?xml version='1.0' encoding='windows-1252'?><R>" + Slave_Row("caf\xe9 \x80 \xc3\xa9") + "</R>", 0, 1, 11,
         cafe + QStringLiteral(" \u20ac \u00c3\u00a9"), {}, false},
        {"declared as CP1252 (ANSI): 0x80-0x9F are signs and letters", false,
         "<?xml version=\"1.0\" encoding=\"CP1252\"?>\r\n<R>" + Slave_Row("M\xfcller \x80 \x93x\x94 \x9f") + "</R>", 0, 1,
         11, QStringLiteral("M\u00fcller \u20ac \u201cx\u201d \u0178"), {}, false},
        {"declared in an encoding the lists do not read: refused by its name, replaced only on Yes", false,
         "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><R>" + Slave_Row("caf\xe9 \xa4") + "</R>", 0, 1, 11, "",
         {"The list file could not be read (%1: the encoding \"ISO-8859-15\" that the file names is not supported; "
          "save it as UTF-8 or Windows-1252). The list opens empty; the list window's OK button asks before replacing the file."},
         true, "The list file could not be read when the list was opened. Replace it with this list?"},
        {"undeclared bytes that are not UTF-8: read as Windows-1252 and told", false,
         "<R>" + Slave_Row("caf\xe9") + "</R>", 0, 1, 11, cafe,
         {"Row 1, column \"Mnemonic\": the list file holds texts that are not UTF-8 (number of such cells: 1). They "
          "were read as Windows-1252, and the list window's OK button saves them as UTF-8. Check them before you "
          "press it."},
         false},
        {"rows inside an extra element", false, "<R><Group>" + Slave_Row("m") + "</Group></R>", 0, 1, 2, "",
         {"Row 1 of the list file holds elements of its own, the first of them R/Group/row (number of rows inside them: 1): "
          "they are not shown, and the list window's OK "
          "button replaces the file with what is shown after asking; its Cancel button keeps the file."},
         true},
        {"a section twice", true,
         "<SNMP_Trap><SNMP_Trap_Read><row Community_Name='a'/></SNMP_Trap_Read>"
         "<SNMP_Trap_Read><row Community_Name='b'/></SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>",
         0, 1, 2, "a",
         {"[SNMP Read] The list file holds the section SNMP_Trap_Read twice: only the first is shown, and the list "
          "window's OK button replaces the file with what is shown after asking; its Cancel button keeps the file."},
         true},
        // Rows in parts that the list does not read: told at the opening, and OK asks before it
        // drops them. Such a part without rows or comments hides nothing: nothing is told or asked.
        {"a section in other letter case, holding rows", kSnmp,
         "<SNMP_Trap><SNMP_Trap_read>" + Traps(1, 1) + "</SNMP_Trap_read><SNMP_Trap_Write/></SNMP_Trap>", 0, 1, 2, "",
         {"[SNMP Read] The list file holds rows in SNMP_Trap/SNMP_Trap_read (number of rows: 1), where this list does "
          "not read them: it reads this table's rows from SNMP_Trap/SNMP_Trap_Read." + kAsks,
          "The list file has no section SNMP_Trap_Read: its table opens empty."},
         true},
        {"a process-data section straight under the document element, holding rows", kIOLink,
         "<IOLinkSlave><Variables/><Process_Data_Input><row Enable='Y' Name='pd' Length='8'/></Process_Data_Input>"
         "<Process_Data><Process_Data_Input/><Process_Data_Output/></Process_Data></IOLinkSlave>",
         1, 1, 2, "",
         {"[Process Data - Input] The list file holds rows in IOLinkSlave/Process_Data_Input (number of rows: 1), where "
          "this list does not read them: it reads this table's rows from IOLinkSlave/Process_Data/Process_Data_Input." +
          kAsks},
         true},
        {"an element beside the sections, holding rows", kSnmp,
         "<SNMP_Trap><SNMP_Trap_Read>" + Traps(1, 1) + "</SNMP_Trap_Read><SNMP_Trap_Reads>" + Traps(2, 3) +
             "</SNMP_Trap_Reads><SNMP_Trap_Write/></SNMP_Trap>",
         0, 1, 2, "c1",
         {"The list file holds rows in SNMP_Trap/SNMP_Trap_Reads (number of rows: 2), an element that this list does "
          "not read." + kAsks},
         true},
        {"a row deep inside an element beside the sections", kSnmp,
         "<SNMP_Trap><SNMP_Trap_Read>" + Traps(1, 1) + "</SNMP_Trap_Read>" + QByteArray("<a>").repeated(100000) + Traps(2, 2) +
             QByteArray("</a>").repeated(100000) + "<SNMP_Trap_Write/></SNMP_Trap>",
         0, 1, 2, "c1",
         {"The list file holds rows in SNMP_Trap/a (number of rows: 1), an element that this list does not read." + kAsks},
         true},
        {"rows straight in the document element of a list of sections", kSnmp,
         "<SNMP_Trap>" + Traps(2, 2) + "<SNMP_Trap_Read>" + Traps(1, 1) + "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>",
         0, 1, 2, "c1",
         {"The list file holds rows straight in SNMP_Trap (number of rows: 1), where this list reads none." + kAsks},
         true},
        {"a second document element holding rows", kSlave,
         "<R>" + Slave_Row("m") + "</R><!--SW_VERSION = 1.108--><R>" + Slave_Row("n") + "</R>", 0, 1, 11, "m",
         {"The list file holds rows in a second document element, R (number of rows: 1); this list reads only the "
          "first, R." + kAsks},
         true},
        {"an empty section twice", kSnmp,
         "<SNMP_Trap><SNMP_Trap_Read>" + Traps(1, 1) + "</SNMP_Trap_Read><SNMP_Trap_Read/><SNMP_Trap_Write/>"
         "<SNMP_Trap_Write></SNMP_Trap_Write></SNMP_Trap>",
         0, 1, 2, "c1", {}, false},
        // ...but one that holds a comment: OK would drop the comment with it.
        {"a second section holding only a comment", kSnmp,
         "<SNMP_Trap><SNMP_Trap_Read>" + Traps(1, 1) + "</SNMP_Trap_Read><SNMP_Trap_Read/><SNMP_Trap_Write/>"
         "<SNMP_Trap_Write><!-- none --></SNMP_Trap_Write></SNMP_Trap>",
         0, 1, 2, "c1",
         {"SNMP_Trap: a second element \"SNMP_Trap_Write\" is not read; only the first one is.\n"
          "The list file holds parts that this list does not read (number of parts: 1, listed above). The list "
          "window's OK button asks before it drops them; its Cancel button keeps the file."},
         true},
        {"an empty section in other letter case, and one at another level", kSnmp,
         "<SNMP_Trap><SNMP_Trap_read/><SNMP_Trap_Read>" + Traps(1, 1) + "</SNMP_Trap_Read><Old><SNMP_Trap_Write/></Old>"
         "<SNMP_Trap_Write/></SNMP_Trap>",
         0, 1, 2, "c1", {}, false},
        {"an element beside the sections that holds no row", kSnmp,
         "<SNMP_Trap><SNMP_Trap_Read>" + Traps(1, 1) + "</SNMP_Trap_Read><Notes><Note/></Notes><SNMP_Trap_Write/></SNMP_Trap>",
         0, 1, 2, "c1", {}, false},
        {"an empty second document element", kSlave, "<R>" + Slave_Row("m") + "</R><R/>", 0, 1, 11, "m", {}, false},
        // Texts in or between the rows of a section the list reads: the list shows none of them,
        // so they are told at the opening and OK asks before it drops them. Blanks are no text.
        {"a text inside a row, and one between rows", kSnmp,
         "<SNMP_Trap><SNMP_Trap_Read><row Community_Name='c1'/><row Community_Name='c2'>kept &amp; typed</row>x" + Traps(3, 3) +
             "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>",
         0, 2, 2, "c2",
         {"[SNMP Read] Row 2 of the list file holds a text of its own (number of texts in or between rows: 2): such texts "
          "are not shown, and the list window's OK button replaces the file with what is shown after asking; its Cancel "
          "button keeps the file."},
         true},
        {"a text between the rows of a section", kSnmp,
         "<SNMP_Trap><SNMP_Trap_Read>" + Traps(1, 1) + "\n  note\n  " + Traps(2, 2) + "</SNMP_Trap_Read><SNMP_Trap_Write>" +
             Traps(3, 3) + "</SNMP_Trap_Write></SNMP_Trap>",
         0, 2, 2, "c2",
         {"[SNMP Read] The list file holds a text in SNMP_Trap/SNMP_Trap_Read after row 1, between rows (number of texts in "
          "or between rows: 1): such texts are not shown, and the list window's OK button replaces the file with what is "
          "shown after asking; its Cancel button keeps the file."},
         true},
        {"a CDATA section before the rows under the document element", kSlave,
         "<R><![CDATA[old rows]]>" + Slave_Row("m") + "</R>", 0, 1, 11, "m",
         {"The list file holds a text in R before its first row (number of texts in or between rows: 1): such texts are not "
          "shown, and the list window's OK button replaces the file with what is shown after asking; its Cancel button "
          "keeps the file."},
         true},
        {"blanks in and between rows, as indenting leaves them", kSnmp,
         "<SNMP_Trap>\r\n\t<SNMP_Trap_Read>\n    " + Traps(1, 1) + "\n    <row Community_Name='c2'>  </row>\n  "
         "<row Community_Name='c3'><![CDATA[ \t]]></row>\n  </SNMP_Trap_Read>\n  <SNMP_Trap_Write/>\n</SNMP_Trap>\n",
         0, 3, 2, "c3", {}, false},
        // Texts beside the sections, processing instructions and a document type declaration:
        // the list shows none of them either (the last two are told as every file tells them).
        // An XML declaration is no such part.
        {"texts straight in the document element of a list of sections", kSnmp,
         "<SNMP_Trap>\n  old rows\n  <SNMP_Trap_Read>" + Traps(1, 1) + "</SNMP_Trap_Read><![CDATA[kept]]><SNMP_Trap_Write/>\n</SNMP_Trap>",
         0, 1, 2, "c1",
         {"The list file holds a text in SNMP_Trap, beside the sections that this list reads (number of such texts: 2): such "
          "texts are not shown, and the list window's OK button replaces the file with what is shown after asking; its Cancel "
          "button keeps the file."},
         true},
        {"a text in an element that holds nested sections", kIOLink,
         "<IOLinkSlave><Variables/><Process_Data><Process_Data_Input/>spare<Process_Data_Output/></Process_Data></IOLinkSlave>",
         1, 1, 2, "",
         {"The list file holds a text in IOLinkSlave/Process_Data, beside the sections that this list reads (number of such "
          "texts: 1): such texts are not shown, and the list window's OK button replaces the file with what is shown after "
          "asking; its Cancel button keeps the file."},
         true},
        {"a document type declaration and processing instructions", kSlave,
         "<?xml version=\"1.0\"?>\n<!DOCTYPE R SYSTEM \"r.dtd\">\n<?xml-stylesheet type=\"text/xsl\" href=\"r.xsl\"?>\n<R>" +
             Slave_Row("m") + "<?pi?></R>",
         0, 1, 11, "m",
         {"PROFINET_Master.xml: the document type declaration <!DOCTYPE R SYSTEM \"r.dtd\"> is not read.\n"
          "PROFINET_Master.xml: the processing instruction <?xml-stylesheet type=\"text/xsl\" href=\"r.xsl\"?> is not read.\n"
          "R: the processing instruction <?pi?> is not read.\n"
          "The list file holds parts that this list does not read (number of parts: 3, listed above). The list "
          "window's OK button asks before it drops them; its Cancel button keeps the file."},
         true},
        {"a processing instruction in a row", kSnmp,
         "<SNMP_Trap><SNMP_Trap_Read><row Community_Name='c1'><?app keep this?></row></SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>",
         0, 1, 2, "c1",
         {"SNMP_Trap/SNMP_Trap_Read/row[1]: the processing instruction <?app keep this?> is not read.\n"
          "The list file holds parts that this list does not read (number of parts: 1, listed above). The list "
          "window's OK button asks before it drops them; its Cancel button keeps the file."},
         true},
        {"an XML declaration, blanks beside the sections and the version comment", kSnmp,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SNMP_Trap>\n  <SNMP_Trap_Read>" + Traps(1, 1) +
             "</SNMP_Trap_Read>\n  <SNMP_Trap_Write/>\n</SNMP_Trap><!--SW_VERSION = 1.108-->",
         0, 1, 2, "c1", {}, false},
        // Rows beyond a full table: OK asks before it drops them.
        {"more rows than the table holds", kSnmp,
         "<SNMP_Trap><SNMP_Trap_Read>" + Traps(1, 257) + "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>", 0, 256, 2,
         "c256",
         {"[SNMP Read] The list file holds 257 rows, the table only 256: the rows beyond are not shown, and the list window's OK button asks before "
          "it drops them."},
         true,
         "[SNMP Read] The list file holds 257 rows, the table only 256: the rows beyond row 256 are not in the table and "
         "are dropped if the file is saved now. Save anyway?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestContext t;
        t.Open_Project("P");
        ListEditor editor(t.ctx, Decl_Of(c.list));
        const QString& file = File_Of(t, c.list);
        Write_All(file, c.bytes);
        editor.Show();
        QStringList warnings;
        for (const QString& w : c.warnings) warnings << QString(w).replace(QLatin1String("%1"), file);
        EXPECT_EQ(t.prompt.Texts(Kind::Warning), warnings);
        EXPECT_EQ(editor.Cell(c.table, c.row, c.col), c.shown);
        t.prompt.Clear_Messages();
        if (c.asks) {
            t.prompt.No(c.question);
            EXPECT_FALSE(editor.OK());
            EXPECT_EQ(Read_All(file), c.bytes);
            t.prompt.Yes(c.question);
        }
        EXPECT_TRUE(editor.OK());
        EXPECT_TRUE(t.prompt.Texts(Kind::Error).isEmpty()) << t.prompt.Texts().join('|').toStdString();
        // What was shown is what is stored now, in UTF-8; the next opening asks nothing.
        ListEditor again(t.ctx, Decl_Of(c.list));
        t.prompt.Clear_Messages();
        again.Show();
        EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
        EXPECT_EQ(again.Cell(c.table, c.row, c.col), c.shown);
    }
}

TEST(ListFileDamage, CharactersAListFileCannotHoldAreRefusedNamingRowColumnAndCharacter)
{
    struct Control {
        bool snmp;
        int table, row, col;
        QString text;
        QString error;  // empty: stored
    };
    const Control cases[] = {
        {false, 0, 1, 11, QStringLiteral("a\u0001b"),
         "Error row 1: the column \"Mnemonic\" holds the character U+0001, which the list file cannot store."},
        {false, 0, 2, 8, QStringLiteral("dev\u001b"),
         "Error row 2: the column \"Name of Station\" holds the character U+001B, which the list file cannot store."},
        // Not control characters: the two noncharacters XML excludes, and each half of a pair alone.
        {true, 1, 1, 9, QStringLiteral("m\uffff"),
         "[SNMP Write] Error row 1: the column \"Mnemonic\" holds the character U+FFFF, which the list file cannot "
         "store."},
        {false, 0, 1, 11, QStringLiteral("m\ufffe"),
         "Error row 1: the column \"Mnemonic\" holds the character U+FFFE, which the list file cannot store."},
        {false, 0, 1, 11, QString(QChar(0xD800)) + "x",
         "Error row 1: the column \"Mnemonic\" holds the character U+D800, which the list file cannot store."},
        {false, 0, 1, 11, "x" + QString(QChar(0xDC00)),
         "Error row 1: the column \"Mnemonic\" holds the character U+DC00, which the list file cannot store."},
        // A whole pair is one character that the file holds: the bad one after it is named.
        {false, 0, 2, 8, QStringLiteral("\U0001F600\u0007"),
         "Error row 2: the column \"Name of Station\" holds the character U+0007, which the list file cannot store."},
        // Tabs and line breaks are stored and read back as they are.
        {false, 0, 1, 11, QStringLiteral("a\tb\r\nc\nd"), ""},
    };
    for (const Control& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TestContext t;
        t.Open_Project("P");
        ListEditor editor(t.ctx, c.snmp ? SNMP_Trap_Decl() : PROFINET_Master_Decl());
        const QString& file = c.snmp ? t.ctx.state.Files.File_SNMP_Trap : t.ctx.state.Files.File_PROFINET_Master;
        editor.Show();
        GridModel& g = editor.Grid(c.table);
        for (int r = 1; r <= 2; ++r) {
            if (c.snmp) {
                // Disabled rows: stored, not checked.
                g.Set_Text(r, 1, "N");
                g.Set_Text(r, 2, QString("c%1").arg(r));
            } else {
                const QStringList row = {"Y", "192.168.1.1" + QString::number(r), "0", "1", "0", "1", "100", "dev", "1", "1", "m"};
                for (int col = 0; col < row.size(); ++col) g.Set_Text(r, col + 1, row[col]);
            }
        }
        g.Set_Text(c.row, c.col, c.text);
        if (c.error.isEmpty()) {
            EXPECT_TRUE(editor.OK());
            ListEditor again(t.ctx, c.snmp ? SNMP_Trap_Decl() : PROFINET_Master_Decl());
            again.Show();
            EXPECT_EQ(again.Cell(c.table, c.row, c.col), c.text);
        } else {
            EXPECT_FALSE(editor.OK());
            EXPECT_EQ(t.prompt.Texts(Kind::Error), QStringList{c.error});
            EXPECT_FALSE(QFile::exists(file));
        }
    }
}

// A list saved by its editor and then indented by hand (as `xmllint --format` does: a declaration,
// each element on a line of its own, two blanks a level) is the same list: the blanks between its
// elements are no data, and nothing is told at the next opening.
TEST(ListFileDamage, AnIndentedListOpensWithoutAWord)
{
    for (const int list : {kSlave, kSnmp}) {
        SCOPED_TRACE(list);
        TestContext t;
        t.Open_Project("P");
        ListEditor editor(t.ctx, Decl_Of(list));
        editor.Show();
        GridModel& g = editor.Grid(0);
        const QStringList row = list == kSnmp ? QStringList{"N", " c 1 ", "", "", "", "", "", "", "  "}
                                              : QStringList{"Y", "192.168.1.11", "0", "1", "0", "1", "100", "dev", "1", "1", "  "};
        for (int col = 0; col < row.size(); ++col) g.Set_Text(1, col + 1, row[col]);
        ASSERT_TRUE(editor.OK()) << t.prompt.Texts().join('|').toStdString();
        const QString& file = File_Of(t, list);
        pugi::xml_document doc;
        const QByteArray saved = Read_All(file);
        ASSERT_TRUE(doc.load_buffer(saved.constData(), size_t(saved.size())));
        std::ostringstream out;
        doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
        Write_All(file, "<?xml version=\"1.0\"?>\n" + QByteArray::fromStdString(out.str()));
        ListEditor again(t.ctx, Decl_Of(list));
        t.prompt.Clear_Messages();
        again.Show();
        EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
        for (int col = 0; col < row.size(); ++col) EXPECT_EQ(again.Cell(0, 1, col + 1), row[col]) << col;
    }
}

// A list file that holds its section very many times (a tool that appended instead of
// replacing): every further section with its row is told, and the check looks at each once.
TEST(ListFileDamage, EverySecondSectionOfAVeryLongFileIsTold)
{
    constexpr int kSections = 200000;
    const QByteArray file = "<Root>" + QByteArray("<Traps><row Community_Name='c'/></Traps>").repeated(kSections) + "</Root>";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(file.constData(), size_t(file.size())));
    const std::vector<ListLayoutIssue> issues = List_File_Layout_Issues(doc, {QStringList{"Traps"}});
    ASSERT_EQ(issues.size(), size_t(kSections - 1));
    for (const ListLayoutIssue& issue : issues) {
        ASSERT_EQ(issue.kind, ListLayoutIssue::Kind::Second_Section);
        ASSERT_EQ(issue.rows, 1);
    }
}
