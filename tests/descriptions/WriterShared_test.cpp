#include "descriptions/BACnet_EDE_File.h"
#include "descriptions/Eds.h"
#include "descriptions/EtherCAT_ESI_File.h"
#include "descriptions/IOLinkSlaveIODD.h"
#include "descriptions/LineWriter.h"
#include "descriptions/SNMP_MIB.h"
#include "descriptions/WriterFiles.h"
#include "descriptions/XmlEscape.h"
#include "lists/ListEditor.h"
#include "support/TestContext.h"
#include "text/Language.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <tuple>

namespace {
struct LineCase {
    const char* name;
    File_Charset charset;
    QString field;        // one field between the fixed texts "a;" and ";z"
    QByteArray expected;  // the whole file, or empty when the field is refused
    char32_t refused = 0;
};
}  // namespace

TEST(LineWriter, EncodesEachLineToTheCharsetAndEndsItWithCrLf)
{
    const LineCase cases[] = {
        {"ascii", File_Charset::Ascii, "plain 1", "head\r\na;plain 1;z\r\n"},
        {"ascii refuses e acute", File_Charset::Ascii, QString::fromUtf8("caf\u00e9"), {}, 0xE9},
        {"1252 latin-1 range", File_Charset::Windows1252, QString::fromUtf8("caf\u00e9 \u00b5"),
         QByteArray("head\r\na;caf\xe9 \xb5;z\r\n")},
        {"1252 euro and quotes", File_Charset::Windows1252, QString::fromUtf8("\u20ac\u201c\u0178"),
         QByteArray("head\r\na;\x80\x93\x9f;z\r\n")},
        {"1252 refuses greek", File_Charset::Windows1252, QString::fromUtf8("\u03a9"), {}, 0x3A9},
        {"1252 refuses an undefined C1 byte", File_Charset::Windows1252, QString(QChar(0x81)), {}, 0x81},
        {"utf8 astral", File_Charset::Utf8, QString::fromUtf8("\u03a9\U0001F600"),
         QByteArray("head\r\na;\xce\xa9\xf0\x9f\x98\x80;z\r\n")},
        {"utf8 refuses half a pair", File_Charset::Utf8, QString(QChar(0xD800)) + "x", {}, 0xD800},
        {"line feed in a field", File_Charset::Utf8, "a\nb", {}, 0x0A},
        {"carriage return in a field", File_Charset::Windows1252, "a\rb", {}, 0x0D},
        {"empty field", File_Charset::Ascii, "", "head\r\na;;z\r\n"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        Line_Writer w(c.charset);
        w.Line("head");
        w.Line({{"a;", {}}, {c.field, "Table 1, row 7, Name"}, {";z", {}}});
        EXPECT_EQ(w.Line_Count(), 2);
        if (c.expected.isEmpty()) {
            ASSERT_FALSE(w.Ok());
            EXPECT_EQ(w.Refusal()->field, "Table 1, row 7, Name");
            EXPECT_EQ(w.Refusal()->character, c.refused);
            EXPECT_EQ(w.Refusal()->line, 2);
        } else {
            EXPECT_TRUE(w.Ok());
            EXPECT_EQ(w.Bytes(), c.expected);
        }
    }
}

// Every character of a field reaches a UTF-8 file as the list holds it, a U+FEFF at the start
// of a field or inside it too (it is no byte-order mark there).
TEST(LineWriter, Utf8KeepsEveryCharacterOfAField)
{
    const QString fields[] = {
        QStringLiteral("\uFEFF"),
        QStringLiteral("\uFEFFname"),
        QStringLiteral("na\uFEFFme"),
        QStringLiteral("A\u00e9\u20ac\uFEFF\uFFFD\U0001F600\u0001z"),
    };
    for (const QString& field : fields) {
        SCOPED_TRACE(field.toStdString());
        Line_Writer w(File_Charset::Utf8);
        w.Line({{field, "Table 1, row 1, Name"}});
        ASSERT_TRUE(w.Ok());
        EXPECT_EQ(w.Bytes(), field.toUtf8() + "\r\n");
        // Read back as a UTF-8 reader reads text inside a file: a U+FEFF is a character there.
        QStringDecoder decode(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
        EXPECT_EQ(QString(decode(w.Bytes())), field + "\r\n");
        EXPECT_FALSE(decode.hasError());
    }
    Line_Writer w(File_Charset::Utf8);
    w.Line({{"a", {}}, {QStringLiteral("\uFEFF"), "f"}, {QStringLiteral("\uFEFF"), "g"}});
    EXPECT_EQ(w.Bytes(), QByteArray("a\xef\xbb\xbf\xef\xbb\xbf\r\n"));
}

TEST(LineWriter, KeepsTheFirstRefusal)
{
    Line_Writer w(File_Charset::Ascii);
    w.Line({{QString::fromUtf8("\u00e9"), "first"}});
    w.Line({{QString::fromUtf8("\u00fc"), "second"}});
    ASSERT_TRUE(w.Refusal());
    EXPECT_EQ(w.Refusal()->field, "first");
    EXPECT_EQ(w.Refusal()->line, 1);
}

TEST(XmlEscape, ReadsBackUnchangedInElementTextAndAttributes)
{
    const QString texts[] = {
        "",
        "plain",
        " lead and trail ",
        "<tag> & \"quoted\" 'single' ]]>",
        "line1\nline2\r\nline3\rend",
        "tab\there",
        QString::fromUtf8("\u00e9\u20ac\U0001F600"),
        "&amp; already escaped",
        QStringLiteral("\uFEFFlead mark"),  // a character of the text, no byte-order mark
    };
    // Read back as a UTF-8 reader reads text inside a file: a U+FEFF at its start is kept.
    const auto utf8 = [](const char* s) {
        return QString(QStringDecoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom)(QByteArray(s)));
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        QString attr, body;
        ASSERT_TRUE(Xml_Escape(text, Xml_Escape_Place::Attribute, attr));
        ASSERT_TRUE(Xml_Escape(text, Xml_Escape_Place::Text, body));
        // Written as one line, the escaped text never breaks it.
        EXPECT_FALSE(attr.contains('\n') || attr.contains('\r'));
        EXPECT_FALSE(body.contains('\n') || body.contains('\r'));
        const QByteArray file = ("<r a=\"" + attr + "\">" + body + "</r>\r\n").toUtf8();
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(file.constData(), size_t(file.size()), pugi::parse_default | pugi::parse_ws_pcdata));
        const pugi::xml_node r = doc.child("r");
        EXPECT_EQ(utf8(r.attribute("a").value()), text);
        EXPECT_EQ(utf8(r.child_value()), text);
    }
}

TEST(XmlEscape, RefusesWhatXmlCannotHold)
{
    const struct {
        QString text;
        char32_t bad;
    } cases[] = {
        {QString("a") + QChar(0x01) + "b", 0x01},
        {QString("a") + QChar(0x1B), 0x1B},
        {QString(QChar(0xFFFE)), 0xFFFE},
        {QString(QChar(0xDC00)) + "x", 0xDC00},
        {QString(QChar(0)), 0},
    };
    for (const auto& c : cases) {
        for (Xml_Escape_Place place : {Xml_Escape_Place::Text, Xml_Escape_Place::Attribute}) {
            QString out = "stale";
            char32_t bad = 0xABCD;
            EXPECT_FALSE(Xml_Escape(c.text, place, out, &bad));
            EXPECT_EQ(bad, c.bad);
            EXPECT_TRUE(out.isEmpty());
        }
    }
}

TEST(WriterFiles, SaveDialogOpensInTheProjectFolderAndAddsItsExtension)
{
    TestContext t;
    const QString project = t.Open_Project("P");
    t.dialogs.Choose(project + "/traps").Choose(project + "/traps.MIB").Cancel();
    EXPECT_EQ(Ask_Save_File(t.ctx, SaveMIB), project + "/traps.mib");
    EXPECT_EQ(Ask_Save_File(t.ctx, SaveMIB), project + "/traps.MIB");
    EXPECT_EQ(Ask_Save_File(t.ctx, SaveMIB), "");
    ASSERT_EQ(t.dialogs.Requests().size(), 3u);
    EXPECT_EQ(t.dialogs.Requests()[0].start, project);
    EXPECT_EQ(t.dialogs.Requests()[0].kind.filter, "Management Information Base (*.mib)");
    // The EDE dialog adds nothing: the step appends ".csv" by its own rule.
    t.dialogs.Choose(project + "/objects.txt");
    EXPECT_EQ(Ask_Save_File(t.ctx, SD1), project + "/objects.txt");
}

TEST(WriterFiles, ExportNames)
{
    EXPECT_EQ(EDE_File_Name("/p/objects"), "/p/objects.csv");
    EXPECT_EQ(EDE_File_Name("/p/objects.CsV"), "/p/objects.CsV");
    EXPECT_EQ(EDE_File_Name("/p/objects.txt"), "/p/objects.txt.csv");
    EXPECT_EQ(EDS_File_Name("/p/node"), "/p/node.eds");
    EXPECT_EQ(EDS_File_Name("/p/node.EDS"), "/p/node.EDS");
}

TEST(WriterFiles, OverwriteQuestionOnlyForAnExistingFile)
{
    TestContext t;
    const QString project = t.Open_Project("P");
    const QString path = project + "/x.mib";
    EXPECT_TRUE(Confirm_Overwrite(t.ctx, path));
    EXPECT_TRUE(t.prompt.Empty());
    Write_All(path, "old");
    t.prompt.No(t.ctx.Text(905)).Yes(t.ctx.Text(905));
    EXPECT_FALSE(Confirm_Overwrite(t.ctx, path));
    EXPECT_TRUE(Confirm_Overwrite(t.ctx, path));
}

TEST(WriterFiles, ARefusedCharacterNamesItsFieldAndWritesNothing)
{
    TestContext t;
    const QString project = t.Open_Project("P");
    const QString path = project + "/out.csv";
    Write_All(path, "old file");
    Line_Writer w(File_Charset::Windows1252);
    w.Line({{"x;", {}}, {QString::fromUtf8("\u4e2d"), "BACnet in Read, row 2, Mnemonic"}});
    EXPECT_FALSE(Save_Lines(t.ctx, w, path));
    ASSERT_EQ(t.prompt.Texts(Prompt::Kind::Error).size(), 1);
    const QString message = t.prompt.Texts(Prompt::Kind::Error).front();
    EXPECT_TRUE(message.contains("BACnet in Read, row 2, Mnemonic")) << message.toStdString();
    EXPECT_TRUE(message.contains("U+4E2D")) << message.toStdString();
    EXPECT_EQ(Read_All(path), "old file");

    t.prompt.Clear_Messages();
    Line_Writer ok(File_Charset::Windows1252);
    ok.Line("x;y");
    EXPECT_TRUE(Save_Lines(t.ctx, ok, path));
    EXPECT_EQ(Read_All(path), "x;y\r\n");
    // A folder that does not exist: the save fails, the user is told.
    EXPECT_FALSE(Save_Lines(t.ctx, ok, project + "/missing/out.csv"));
    EXPECT_EQ(t.prompt.Count(Prompt::Kind::Error), 1);
}

namespace {
enum class Where { Save_Dialog, Folder_Picker };

// A writer that reads a list, with one of its list's sections written by hand: where the rows
// go (the text before and after them), two rows the editor accepts, and what the writer needs
// beside the list.
struct List_Writer {
    const char* name;
    QString ProjectFiles::*list;
    const char* listName;
    QByteArray before, after;  // around the rows of the section
    const char* section;       // the section's path as the editor names it
    const char* table;         // the editor's "[table] " before a message about the table; empty: one table
    QByteArray first, second;  // rows, each "<row .../>"
    const char* output;        // the file written, in the folder given to run
    bool asks;                 // asks before replacing an existing output (answered Yes)
    Where where;               // how the step asks where to write
    void (*run)(TestContext& t);  // the step as the main window runs it
    QByteArray parGen = {};    // the settings file's keys; empty: no settings file
};

const List_Writer kList_Writers[] = {
    {"EDE", &ProjectFiles::File_BACnet_Slave, "BACnet_Slave.xml", "<BACnet_Slave><BACnet_in_Read>",
     "</BACnet_in_Read><BACnet_in_Write/></BACnet_Slave>", "BACnet_in_Read", "[BACnet in Read] ",
     "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"0\" Length=\"4\" Swap=\"N\" Mnemonic=\"Temp1\"/>",
     "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"4\" Bit=\"0\" Length=\"4\" Swap=\"N\" Mnemonic=\"Temp2\"/>",
     "objects.csv", true, Where::Save_Dialog, [](TestContext& t) { BACnet_EDE_File(t.ctx); },
     "<BACnet_DEV_IDE>1</BACnet_DEV_IDE>"},
    {"ESI", &ProjectFiles::File_EtherCAT_Slave, "EtherCAT_Slave.xml",
     "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>",
     "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/></EtherCAT_Slave_Variables></EtherCAT_Slave>",
     "EtherCAT_Slave_Variables/EtherCAT_Slave_To_Master", "[Slave To Master] ",
     "<row Enable=\"Y\" Type=\"UInt32\" Length=\"4\" Name=\"temp1\"/>",
     "<row Enable=\"Y\" Type=\"UInt32\" Length=\"4\" Name=\"temp2\"/>", "slave.xml", true, Where::Save_Dialog,
     [](TestContext& t) { Create_ESI_File(t.ctx); }},
    {"EDS", &ProjectFiles::File_PDO_CANopen, "PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO>",
     "</Receive_PDO><Transmit_PDO/></PDO_CANopen>", "Receive_PDO", "[Receive PDO] ",
     "<row COB-ID=\"0x201\" Dimension=\"1\" Address_B1=\"0\" TimeOut=\"0\"/>",
     "<row COB-ID=\"0x202\" Dimension=\"1\" Address_B1=\"1\" TimeOut=\"0\"/>", "node.eds", false, Where::Save_Dialog,
     [](TestContext& t) { Create_EDS_File(t.ctx); }},
    {"IODD", &ProjectFiles::File_IOLink_Slave, "IOLink_Slave.xml", "<IOLinkSlave><Variables>",
     "</Variables><Process_Data><Process_Data_Input/><Process_Data_Output/></Process_Data></IOLinkSlave>", "Variables",
     "[Variables] ",
     "<row Enable=\"Y\" Index=\"60\" Name=\"temp1\" Access=\"Read Only\" Length=\"8\" Gradient=\"1\" Offset=\"0\" "
     "UnitCode=\"1000\" DefaultValue=\"0\" PositionRead=\"0\" StartBitRead=\"0\" PositionWrite=\"0\" StartBitWrite=\"0\"/>",
     "<row Enable=\"Y\" Index=\"61\" Name=\"temp2\" Access=\"Read Only\" Length=\"8\" Gradient=\"1\" Offset=\"0\" "
     "UnitCode=\"1000\" DefaultValue=\"0\" PositionRead=\"1\" StartBitRead=\"0\" PositionWrite=\"1\" StartBitWrite=\"0\"/>",
     "Velanto-GWQ409-20250304-IODD1.1.zip", true, Where::Folder_Picker, [](TestContext& t) { Create_IODD_Package(t.ctx); }},
    {"MIB", &ProjectFiles::File_SNMP_Trap, "SNMP_Trap.xml", "<SNMP_Trap><SNMP_Trap_Read>",
     "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>", "SNMP_Trap_Read", "[SNMP Read] ",
     "<row Enable=\"Y\" Community_Name=\"public\" Type=\"INT\" On_Change=\"N\" On_Command=\"N\" On_Timer=\"N\" Time=\"\" "
     "Position=\"0\" Bit=\"0\" NumBits=\"4\" Description=\"temp1\" IP_Address=\"127.0.0.1\" Conversion=\"None\" Mnemonic=\"m\"/>",
     "<row Enable=\"Y\" Community_Name=\"public\" Type=\"INT\" On_Change=\"N\" On_Command=\"N\" On_Timer=\"N\" Time=\"\" "
     "Position=\"0\" Bit=\"4\" NumBits=\"4\" Description=\"temp2\" IP_Address=\"127.0.0.1\" Conversion=\"None\" Mnemonic=\"m\"/>",
     "traps.mib", true, Where::Save_Dialog, [](TestContext& t) { Create_MIB_File(t.ctx); }},
};

// The row with `inner` inside it, as a hand edit or a merge may leave them; `element` is the name
// the row is spelled with.
QByteArray Nested(const QByteArray& row, const QByteArray& inner, const QByteArray& element)
{
    return row.chopped(2) + ">" + inner + "</" + element + ">";
}

// A row as spelled with another element name: the readers take every element in a row's place
// as a row.
QByteArray Spelled(const QByteArray& row, const QByteArray& element)
{
    return "<" + element + row.mid(QByteArrayLiteral("<row").size());
}
}  // namespace

// The bytes a writer's step leaves in output for the list file's bytes; "<missing>" when it writes
// none. The step is told where to write only when `answer`: otherwise it must ask nothing.
QByteArray Written(const List_Writer& w, const QByteArray& list, TestContext& t, const QString& output, bool answer)
{
    Write_All(t.ctx.state.Files.*w.list, list);
    if (!w.parGen.isEmpty()) Write_All(t.ctx.state.Files.File_ParGen, "<Par_Gen>" + w.parGen + "</Par_Gen>");
    if (answer) t.dialogs.Choose(w.where == Where::Folder_Picker ? QFileInfo(output).path() : output);
    w.run(t);
    return Read_All(output);
}

// A list file holding rows in a part that its editor does not show (a section twice, misnamed or
// misplaced, an element beside the sections, a second document element, a row holding elements)
// shows only part of what it holds in its editor (which warns about it). Every writer that reads
// such a list refuses it in the editor's words, naming the part, before it asks where to write,
// and writes nothing: no new file, and an earlier one stays as it was. Such a part without rows
// hides nothing: the list is written as if the part were not there. Texts inside or between the
// rows of a section the list reads are refused the same way (the list shows none of them), blanks
// not: they indent the file. A row is found whatever its element is called, as the readers take it, and so is a row that holds a text instead of
// attributes; a row holding only an empty element hides no row, and the refusal names what it
// holds; empty rows in a hidden part hide nothing.
//
// One test per writer, spelling of the rows and output (new or over an earlier file), so that
// they run side by side.
class WriterFilesLayout : public ::testing::TestWithParam<std::tuple<size_t, const char*, bool>> {};

TEST_P(WriterFilesLayout, ListsOfAnUnexpectedLayoutAreRefusedByEveryWriter)
{
    const List_Writer& w = kList_Writers[std::get<0>(GetParam())];
    const QByteArray root = w.before.mid(1, w.before.indexOf('>') - 1);
    const QStringList path = QString::fromLatin1(w.section).split('/');
    const QByteArray last = path.last().toLatin1(), open = "<" + last + ">", close = "</" + last + ">";
    ASSERT_TRUE(w.before.endsWith(open) && w.after.startsWith(close));
    const QByteArray head = w.before.chopped(open.size()), tail = w.after.mid(close.size());
    // A part beside the section, at its level, and its path as the messages name it.
    const auto beside = [&](const QString& name) {
        return QString::fromLatin1(root) + "/" + (path.mid(0, path.size() - 1) << name).join('/');
    };
    const QByteArray upper = last.toUpper(), lastS = last + "s";
    const QString reads = QString::fromLatin1(root) + "/" + QString::fromLatin1(w.section);
    // The element that holds the section.
    const QString holder = (QStringList{QString::fromLatin1(root)} << path.mid(0, path.size() - 1)).join('/');
    TestContext reference;
    reference.Open_Project("P");
    const auto text = [&](int number, std::initializer_list<QString> words) { return Fill_Text(reference.ctx.Text(number), words); };
    const QString table = QString::fromLatin1(w.table), section = QString::fromLatin1(w.section);
    const QString folder = reference.Path("out");
    QDir().mkpath(folder);
    const QByteArray expected = Written(w, w.before + w.first + w.second + w.after, reference,
                                        QDir(folder).filePath(QString::fromLatin1(w.output)), true);
    ASSERT_NE(expected, "<missing>") << w.name << ": " << reference.prompt.Texts().join('|').toStdString();
    const QByteArray element = std::get<1>(GetParam());
    const QByteArray first = Spelled(w.first, element), second = Spelled(w.second, element);
    const QByteArray whole = head + open + first + second + close + tail;
    const QString rowPath = reads + "/" + QString::fromLatin1(element);
    const struct {
        const char* name;
        QByteArray list;
        QString words;    // the editor's warning; empty: none, the output is written as for the whole list
        int lead = 916;   // the writers' first line; 0: the words are told in a warning and the output is
                          // written as for the whole list (the part holds no row data)
    } layouts[] = {
        {"whole", whole, {}},
        {"section twice", head + open + first + close + open + second + close + tail, text(947, {table, section})},
        {"an empty section twice", head + open + first + second + close + open + close + tail, {}},
        {"a section twice holding only empty rows", head + open + first + second + close + open + "<" + element + "/><" +
                                                        element + "></" + element + ">" + close + tail, {}},
        // An element of text only would show as an empty row, which adds no row to a list: told, written.
        {"a section twice whose row holds only a text", head + open + first + second + close + open + "<" + element +
                                                            "> kept &amp; typed </" + element + ">" + close + tail,
         text(947, {table, section}), 0},
        {"row holding a row", w.before + Nested(first, second, element) + w.after,
         text(948, {table, "1", rowPath + "/" + QString::fromLatin1(element), "1"})},
        {"second row holding an empty element", w.before + first + Nested(second, "<Note/>", element) + w.after,
         text(948, {table, "2", rowPath + "/Note", "0"}), 0},
        {"a row holding elements with a comment and an instruction, no row",
         w.before + Nested(first, "<Note><!-- c --></Note><Spare><?pi kept?></Spare>", element) + second + w.after,
         text(948, {table, "1", rowPath + "/Note", "0"}), 0},
        // Inside a row, an element's text may be meant as a cell.
        {"a row holding an element of text", w.before + Nested(first, "<Note>hall B</Note>", element) + second + w.after,
         text(948, {table, "1", rowPath + "/Note", "1"})},
        {"a row holding a text", w.before + Nested(first, "kept &amp; typed", element) + second + w.after,
         text(3553, {table, "1", "1"}), 3556},
        {"texts between rows", w.before + first + "<![CDATA[kept]]>" + second + " typed " + w.after,
         text(3554, {table, reads, "1", "2"}), 3556},
        {"blanks in and between rows, as indenting leaves them",
         w.before + "\n    " + Nested(first, "  ", element) + "\n    " + Nested(second, "<![CDATA[\t]]>", element) + "\n  " +
             w.after, {}},
        {"section in other letter case", head + "<" + upper + ">" + first + second + "</" + upper + ">" + tail, text(3530, {table, beside(upper), "2", reads})},
        {"an empty section in other letter case", head + open + first + second + close + "<" + upper + "/>" + tail, {}},
        {"section at another level", head + "<Old>" + open + first + second + close + "</Old>" + tail, text(3530, {table, beside("Old"), "2", reads})},
        {"an empty section at another level", head + "<Old>" + open + close + "</Old>" + open + first + second + close + tail, {}},
        {"an element beside the sections", head + open + first + close + "<" + lastS + ">" + second + "</" + lastS + ">" + tail,
         text(3531, {beside(lastS), "1"})},
        {"an element beside the sections holding no row", head + "<" + lastS + "><Note/></" + lastS + ">" + open + first +
                                                               second + close + tail, {}},
        {"a row of text only straight in the document element", "<" + root + "><" + element + ">kept</" + element + ">" +
                                                                  w.before.mid(root.size() + 2) + first + second + w.after,
         text(3532, {QString::fromLatin1(root), "1"}), 0},
        {"an element of text beside the sections", head + "<Note>x</Note>" + open + first + second + close + tail,
         text(3532, {holder, "1"}), 0},
        {"an element holding elements of text beside the sections",
         head + open + first + second + close + "<Notes><Note>x</Note><Note>y</Note></Notes>" + tail,
         text(3531, {beside("Notes"), "2"}), 0},
        {"an element of text and a row beside the sections", head + "<Note>x</Note>" + open + first + close + second + tail,
         text(3532, {holder, "2"})},
        {"rows straight in the document element", "<" + root + ">" + second + w.before.mid(root.size() + 2) + first + w.after,
         text(3532, {QString::fromLatin1(root), "1"})},
        {"a second document element", head + open + first + close + tail + "<" + root + ">" + second + "</" + root + ">",
         text(3533, {QString::fromLatin1(root), "1", QString::fromLatin1(root)})},
        {"an empty second document element", whole + "<" + root + "/>", {}},
        // Texts beside the sections: the list shows none of them. An XML declaration is no such
        // part.
        {"texts beside the sections", head + "<![CDATA[kept]]>" + open + first + second + close + " typed " + tail,
         text(3548, {holder, "2"}), 3550},
        // Processing instructions and a document type declaration hold no row data: the editor
        // tells them, the writers write as without them.
        {"a processing instruction in a row", w.before + Nested(first, "<?pi kept?>", element) + second + w.after, {}},
        {"a document type declaration and a processing instruction", "<!DOCTYPE " + root + " SYSTEM \"l.dtd\">" + whole +
                                                                       "<?xml-stylesheet href=\"l.xsl\"?>", {}},
        {"a text beside the sections and a row holding an element", head + "kept" + open + Nested(first, "<Note/>", element) +
                                                                         second + close + tail,
         text(948, {table, "1", rowPath + "/Note", "0"}) + "\n" + text(3548, {holder, "1"}), 3550},
        {"an XML declaration and the version comment", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + whole +
                                                           "<!--SW_VERSION = 1.108-->", {}},
        {"a second document element holding only a text", whole + "<" + root + "><![CDATA[kept]]></" + root + ">",
         text(3533, {QString::fromLatin1(root), "1", QString::fromLatin1(root)}), 0},
    };
    const bool earlier = std::get<2>(GetParam());
    for (const auto& layout : layouts) {
        SCOPED_TRACE(std::string(w.name) + ", rows spelled " + element.toStdString() + ", " + layout.name +
                     (earlier ? ", over an earlier file" : ""));
        TestContext t;
        t.Open_Project("P");
        const QString folder = t.Path("out");
        QDir().mkpath(folder);
        const QString output = QDir(folder).filePath(QString::fromLatin1(w.output));
        if (earlier) Write_All(output, "earlier");
        const bool refused = !layout.words.isEmpty() && layout.lead != 0;
        if (earlier && w.asks && !refused) t.prompt.Yes(t.ctx.Text(905));
        const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        const QByteArray written = Written(w, layout.list, t, output, !refused);
        if (!refused) {
            EXPECT_TRUE(t.prompt.Texts(Prompt::Kind::Error).isEmpty()) << t.prompt.Texts().join('|').toStdString();
            // What the editor tells is told before anyone is asked where to write, in its words.
            EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Warning), layout.words.isEmpty() ? QStringList() : QStringList{layout.words});
            EXPECT_TRUE(written == expected) << "every row is written";
            continue;
        }
        const QString refusal = Fill_Text(t.ctx.Text(layout.lead), {QString::fromLatin1(w.listName)}) + "\n" +
                                layout.words;
        EXPECT_EQ(t.prompt.Texts().join('|').toStdString(), refusal.toStdString()) << "one error, no question";
        EXPECT_TRUE(t.dialogs.Requests().empty()) << "nothing asked where to write";
        EXPECT_EQ(written, earlier ? "earlier" : "<missing>");
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, WriterFilesLayout,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kList_Writers)),
                                            ::testing::Values("row", "Row", "item", "x:row"), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<WriterFilesLayout::ParamType>& info) {
                             std::string element = std::get<1>(info.param);
                             std::replace(element.begin(), element.end(), ':', '_');
                             return std::string(kList_Writers[std::get<0>(info.param)].name) + "_" + element +
                                    (std::get<2>(info.param) ? "_over_an_earlier_file" : "");
                         });

// Where the list shows another text than its file holds (a text that is none of a column's
// choices, bytes that are not UTF-8), a refusal about that cell names what the file holds and why
// the list does not take it, rather than the text put in its place.
TEST(WriterFiles, ARefusedCellNamesWhatTheListFileHolds)
{
    const QStringList few = {"Read Only", "Write Only"};
    const QStringList many = Number_Texts(12);
    const auto only = [](const QStringList& choices) {
        return [choices](const QString& text) { return choices.contains(text) ? text : QString(); };
    };
    ListEditorDecl d;
    d.instance = "FCells";
    d.file = &ProjectFiles::File_KNX_SetAccess;
    d.root = "Cells";
    d.version = "1.000";
    d.rowErrorText = 1460;
    ListTable table;
    table.id = "Cells";
    table.rows = 4;
    table.enable = EnableRule::None;
    table.key = 1;
    table.columns = {Row_Number_Column(0), List_Column(0, 0, "Name", 50),
                     List_Column(0, 0, "Access", 50, QColor(), CellKind::DropDown).Pick(few),
                     List_Column(0, 0, "Bit", 50, QColor(), CellKind::DropDown).Pick(many),
                     List_Column(0, 0, "Code", 50).Fallback("auto"), List_Column(0, 0, "Plain", 50)};
    table.columns[2].read = only(few);
    table.columns[3].read = only(many);
    table.columns[5].read = [](const QString& text) { return text.trimmed(); };
    d.tables = {table};
    d.Controllo_dati = [](ListEditor& e) {
        for (int r = 1; r < e.Listed_End(0); ++r)
            if (e.Blank(0, r, 2) || e.Blank(0, r, 3) || !e.Is_Int32(0, r, 4) || e.Blank(0, r, 5)) return e.Row_Error(r, 1461);
        return true;
    };
    const QByteArray good = "<row Name=\"a\" Access=\"Read Only\" Bit=\"3\" Code=\"7\" Plain=\"p\"/>";
    const struct {
        const char* name;
        QByteArray row;  // the second row
        QString line;    // the line after the editor's words
    } cases[] = {
        {"none of a few choices", "<row Name=\"b\" Access=\"read only\" Bit=\"3\" Code=\"7\" Plain=\"p\"/>",
         "Row 2, column \"Access\": the list file holds \"read only\" there, which the list does not take: it is none of the "
         "column's choices (Read Only, Write Only)."},
        {"none of many choices", "<row Name=\"b\" Access=\"Read Only\" Bit=\"12\" Code=\"7\" Plain=\"p\"/>",
         "Row 2, column \"Bit\": the list file holds \"12\" there, which the list does not take: it is none of the column's "
         "choices."},
        {"not UTF-8", "<row Name=\"b\" Access=\"Read Only\" Bit=\"3\" Code=\"7\xb0\" Plain=\"p\"/>",
         QString::fromUtf8("Row 2, column \"Code\": the list file holds \"7\u00b0\" there, which the list does not take: its "
                           "bytes are not UTF-8, and the list shows \"auto\" in its place.")},
        {"read as another text", "<row Name=\"b\" Access=\"Read Only\" Bit=\"3\" Code=\"7\" Plain=\" \"/>",
         "Row 2, column \"Plain\": the list file holds \" \" there, which the list does not take: the list shows \"\" in "
         "its place."},
        {"empty in the file", "<row Name=\"b\" Access=\"\" Bit=\"3\" Code=\"7\" Plain=\"p\"/>",
         "Row 2, column \"Access\" holds \"\"."},
        // Quoted, a no-break space looks like the blank of the choice it is not: it is named.
        {"a blank that is not a plain blank", "<row Name=\"b\" Access=\"Read\xc2\xa0Only\" Bit=\"3\" Code=\"7\" Plain=\"p\"/>",
         QString::fromUtf8("Row 2, column \"Access\": the list file holds \"Read\u00a0Only\" there, which the list does not "
                           "take: it is none of the column's choices (Read Only, Write Only). The text that the file holds "
                           "there has characters that look like blanks or do not show: U+00A0.")},
        {"characters that do not show", "<row Name=\"b\" Access=\"Read Only\" Bit=\"3\" Code=\"7\xe2\x80\x8b\xc2\xa0\xe2\x80\x8b\" Plain=\"p\"/>",
         QString::fromUtf8("Row 2, column \"Code\" holds \"7\u200b\u00a0\u200b\". The text that the file holds there has "
                           "characters that look like blanks or do not show: U+200B, U+00A0.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestContext t;
        t.Open_Project("P");
        Write_All(t.ctx.state.Files.File_KNX_SetAccess, "<Cells>" + good + c.row + "</Cells>");
        ListEditor list(t.ctx, d);
        const ListRefusal refusal = Read_As_Editor(list, {});
        ASSERT_EQ(refusal.kind, ListRefusal::Kind::Check);
        EXPECT_EQ(List_Refusal_Text(t.ctx, list, refusal).toStdString(),
                  (Fill_Text(t.ctx.Text(972), {"KNX_SetAccess.xml"}) + "\n" + t.ctx.Text(1460) + "2" + t.ctx.Text(1461) + "\n" +
                   c.line)
                      .toStdString());
    }
}
