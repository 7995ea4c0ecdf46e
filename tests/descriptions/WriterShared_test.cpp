#include "descriptions/LineWriter.h"
#include "descriptions/WriterFiles.h"
#include "descriptions/XmlEscape.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <pugixml.hpp>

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
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        QString attr, body;
        ASSERT_TRUE(Xml_Escape(text, Xml_Place::Attribute, attr));
        ASSERT_TRUE(Xml_Escape(text, Xml_Place::Text, body));
        // Written as one line, the escaped text never breaks it.
        EXPECT_FALSE(attr.contains('\n') || attr.contains('\r'));
        EXPECT_FALSE(body.contains('\n') || body.contains('\r'));
        const QByteArray file = ("<r a=\"" + attr + "\">" + body + "</r>\r\n").toUtf8();
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(file.constData(), size_t(file.size()), pugi::parse_default | pugi::parse_ws_pcdata));
        const pugi::xml_node r = doc.child("r");
        EXPECT_EQ(QString::fromUtf8(r.attribute("a").value()), text);
        EXPECT_EQ(QString::fromUtf8(r.child_value()), text);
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
        for (Xml_Place place : {Xml_Place::Text, Xml_Place::Attribute}) {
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
