/*
 * Tests the export of the BACnet object lists to an EDE file. Create_EDE_File writes a CSV from
 * the project's general parameters and from its read and write object tables. The general
 * parameters are the device instance, the serial device instance, which of the two is used, and
 * the name-length setting. BACnet_EDE_File is the user's step: it checks the lists, asks for a
 * file name, and asks before replacing a file. Helpers build the two input XML files. Export
 * writes into the project, keeps a copy under outputs/ede, and runs every written file through
 * EDE_Problems, a check of the format made apart from the writer, so each test checks its own
 * expected bytes and the general rules together. A refusal is shown by one error message and by no
 * file being written or asked for.
 */
#include "descriptions/BACnet_EDE_File.h"
#include "descriptions/EditorRefusal.h"
#include "lists/BACnetSlaveSetAccess_List.h"
#include "platform/TextCodec.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "support/WriterOutputs.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>

namespace {
// The EDE file's own rules, checked apart from the writer: CR LF after every line, bytes that
// Windows-1252 defines, seven header lines, then object lines of eight ";"-separated fields
// whose last is empty, with unique key names and unique (type, instance) pairs, numbers where
// numbers belong. Returns what breaks them.
QStringList EDE_Problems(const QByteArray& bytes)
{
    QStringList problems;
    // The last line needs its CR LF as well; splitting then leaves one empty piece after it, which
    // the end of the function checks.
    if (!bytes.endsWith("\r\n")) problems << "the last line does not end with CR LF";
    // Scanned byte by byte before decoding, so a lone LF or a lone CR is found even where the
    // split on CR LF below would hide it.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\n' && (i == 0 || bytes[i - 1] != '\r')) problems << "a line ends without CR";
        if (b == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')) problems << "a CR without LF";
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) problems << "a byte Windows-1252 does not define";
    }
    // After a final CR LF the split ends with an empty item, so seven header lines give at least
    // eight items.
    const QStringList lines = Decode_Windows1252(bytes).split("\r\n");
    if (lines.size() < 8) return problems << "fewer than seven header lines";
    // Only the start of each header line is fixed; the layout version must be exactly 2.
    const char* const heads[] = {"PROJECT_NAME;", "VERSION_OF_REFERENCEFILE;", "TIMESTAMP_OF_LAST_CHANGE;",
                                 "AUTHOR_OF_LAST_CHANGE;", "VERSION_OF_LAYOUT;2;", "# mandatory;", "# keyname;"};
    for (int i = 0; i < 7; ++i) {
        if (!lines[i].startsWith(QLatin1String(heads[i]))) problems << "header line " + QString::number(i + 1);
        // Seven semicolons mean eight fields, the last one empty after the final semicolon.
        if (lines[i].count(';') != 7) problems << "header line " + QString::number(i + 1) + " has not eight fields";
    }
    QSet<QString> keys, objects;
    // From the eighth item up to the one before the empty tail, each item is one object line.
    for (qsizetype i = 7; i + 1 < lines.size(); ++i) {
        const QStringList f = lines[i].split(';');
        const QString where = "line " + QString::number(i + 1);
        // Fields are not quoted: a CSV reader would take a double quote as the start of one.
        if (lines[i].contains('"')) problems << where + ": a double quote, which a CSV reader takes as quoting";
        // A line of eight fields with an empty last one ends in a semicolon, as the header lines
        // do; a line that fails this is not checked further.
        if (f.size() != 8 || !f[7].isEmpty()) {
            problems << where + ": not eight fields with the last empty";
            continue;
        }
        bool ok1, ok2, ok3;
        // Fields 1, 3 and 4 are device instance, object type and object instance, and each must
        // convert as an unsigned number; a minus sign or other characters make ok false.
        const uint device = f[1].toUInt(&ok1);
        const uint type = f[3].toUInt(&ok2);
        f[4].toUInt(&ok3);
        // 4194302 is the highest device instance accepted; the refusal cases below use 4194303.
        if (!ok1 || device > 4194302) problems << where + ": device instance";
        if (!ok2 || type > 1023 || !ok3) problems << where + ": object type or instance";
        if (!f[6].isEmpty() && f[6].toUInt() > 65535) problems << where + ": unit";
        // A unit, when present, must be a plain decimal number up to 65535: converting it and
        // printing it back must give the same text. So "062" (printed back as "62") or "0x3E"
        // (which fails to convert and prints as "0") counts as not a number.
        if (!f[6].isEmpty() && QString::number(f[6].toUInt()) != f[6]) problems << where + ": unit not a number";
        // All object lines are checked against one pair of sets, so key names and (type, instance)
        // pairs are unique across both tables. The sets are filled only after the checks, so a
        // line is not compared with itself.
        if (f[0].isEmpty() || keys.contains(f[0])) problems << where + ": key name empty or used twice";
        if (objects.contains(f[3] + "/" + f[4])) problems << where + ": type and instance used twice";
        keys.insert(f[0]);
        objects.insert(f[3] + "/" + f[4]);
    }
    // Any text after the final CR LF would leave a non-empty last item.
    if (!lines.last().isEmpty()) problems << "text after the last line end";
    return problems;
}

// Wraps the given general-parameter settings in their root element, followed by a version comment.
QByteArray ParGen(const QByteArray& inner) { return "<Par_Gen>" + inner + "</Par_Gen><!--SW_VERSION = 1.108-->"; }

// One object row: its Data_Type text, its Eng_Unit text as the cell holds it, and its Mnemonic,
// which the file uses as object name and description.
struct Obj {
    const char* type;
    QString unit;
    QString mnemonic;
};
// Builds the object list file with one row for each object of each table. Position, bit, length
// and swap are the same in every row. The texts go in as UTF-8 without escaping, so a case can
// pass entities such as &quot; or &#10; through the Mnemonic.
QByteArray Objects(const std::vector<Obj>& read, const std::vector<Obj>& write)
{
    QByteArray out = "<BACnet_Slave><BACnet_in_Read>";
    const auto rows = [&out](const std::vector<Obj>& objs) {
        for (const Obj& o : objs)
            out += "<row Data_Type=\"" + QByteArray(o.type) + "\" Eng_Unit=\"" + o.unit.toUtf8() +
                   "\" Position=\"0\" Bit=\"0\" Length=\"1\" Swap=\"N\" Mnemonic=\"" + o.mnemonic.toUtf8() + "\"/>";
    };
    rows(read);
    out += "</BACnet_in_Read><BACnet_in_Write>";
    rows(write);
    out += "</BACnet_in_Write></BACnet_Slave><!--SW_VERSION = 1.001-->";
    return out;
}

// The seven header lines byte for byte as the writer must produce them for project Plant1. It is
// also the whole file of a project without objects.
const QByteArray kHeader =
    "PROJECT_NAME; Velanto--Plant1;;;;;;\r\n"
    "VERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n"
    "TIMESTAMP_OF_LAST_CHANGE;09:05:03 04/03/2025;;;;;;\r\n"
    "AUTHOR_OF_LAST_CHANGE;Velanto;;;;;;\r\n"
    "VERSION_OF_LAYOUT;2;;;;;;\r\n"
    "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;\r\n"
    "# keyname;device obj.-instance;object-name;object-type;object-instance;description;unit-code;\r\n";

// Exports into the project through the writer's entry and returns the file (kept under
// outputs/ede as name).
QByteArray Export(TestContext& t, const QString& name)
{
    // Calls the writer directly, not the user's step, so no file dialog or replace question takes
    // part.
    const QString path = QDir(t.ctx.state.Project_Path).filePath(name);
    Create_EDE_File(t.ctx, path);
    const QByteArray bytes = Read_All(path);
    // A refused export writes nothing, which Read_All reports as "<missing>". Only a file that was
    // written is kept and checked for the format; the caller compares the bytes returned.
    if (bytes != "<missing>") {
        Keep_Output("ede", name, bytes);
        EXPECT_EQ(EDE_Problems(bytes), QStringList()) << name.toStdString();
    }
    return bytes;
}
}  // namespace

TEST(BACnet_EDE, HeaderOnlyWithoutObjects)
{
    // With a device instance and no object list, the file is the header alone and nothing is shown
    // to the user.
    TestContext t;
    t.Open_Project("Plant1");
    Write_All(t.ctx.state.Files.File_ParGen, ParGen("<BACnet_DEV_IDE>1234</BACnet_DEV_IDE>"));
    EXPECT_EQ(Export(t, "header.csv"), kHeader);
    EXPECT_TRUE(t.prompt.Empty());
}

TEST(BACnet_EDE, EachObjectTypeCountsItsOwnInstancesAcrossBothTables)
{
    // Instances are counted per object type, first through the read table and then through the
    // write table. Analog Value gets 0 and 1 in the read table and 2 for av3 in the write table,
    // while each other type starts at 0. The key name is device instance, mnemonic and instance
    // joined by underscores, as in 1234_av3_2. With BACnet_Type 0 the device instance 1234 is
    // used, not the serial one, 99. A type text with blanks or in other letter case is still known
    // (" binary value " gives 5). Unit texts with a blank or in hexadecimal ("$3E" is 62, "0x5F"
    // is 95) are written as decimal numbers.
    TestContext t;
    t.Open_Project("Plant1");
    Write_All(t.ctx.state.Files.File_ParGen, ParGen("<BACnet_Type>0</BACnet_Type><BACnet_DEV_IDE>1234</BACnet_DEV_IDE>"
                                                    "<BACnet_Ser_DEV_IDE>99</BACnet_Ser_DEV_IDE>"));
    Write_All(t.ctx.state.Files.File_BACnet_Slave,
              Objects({{"Analog Value", "62", "av1"},
                       {"Analog Input", "0", "ai1"},
                       {"Analog Value", " 62", "av2"},
                       {"Multi State Value", "95", "msv"},
                       {" binary value ", "95", "bv"},
                       {"Multi State Input", "95", "msi"},
                       {"Positive Integer Value", "0x5F", "piv"}},
                      {{"Analog Value", "$3E", "av3"}, {"Multi State Output", "95", "mso"}, {"Binary Out", "95", "bo"}}));
    const QByteArray expected = kHeader +
                                "1234_av1_0;1234;av1;2;0;av1;62;\r\n"
                                "1234_ai1_0;1234;ai1;0;0;ai1;0;\r\n"
                                "1234_av2_1;1234;av2;2;1;av2;62;\r\n"
                                "1234_msv_0;1234;msv;19;0;msv;95;\r\n"
                                "1234_bv_0;1234;bv;5;0;bv;95;\r\n"
                                "1234_msi_0;1234;msi;13;0;msi;95;\r\n"
                                "1234_piv_0;1234;piv;48;0;piv;95;\r\n"
                                "1234_av3_2;1234;av3;2;2;av3;62;\r\n"
                                "1234_mso_0;1234;mso;14;0;mso;95;\r\n"
                                "1234_bo_0;1234;bo;4;0;bo;95;\r\n";
    EXPECT_EQ(Export(t, "counters.csv"), expected);
    // Exporting again numbers from 0 again.
    EXPECT_EQ(Export(t, "counters.csv"), expected);
    EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
}

TEST(BACnet_EDE, NamesAreCutAt16Or32AndTheSerialDeviceHasItsOwnInstance)
{
    // Names are cut to 16 characters, or to 32 when BACnet_Desc_Chars_Limit is 1, both in
    // object-name and in description; the key name keeps the whole mnemonic. With BACnet_Type 1
    // the serial device instance, here the highest accepted, replaces the device instance in the
    // key name and the device field.
    TestContext t;
    t.Open_Project("Plant1");
    const QString m20 = "Boiler_Temperature_1";           // 20 characters
    const QString m40 = QString::fromUtf8("\u20ac") + QString(39, 'x');  // 40, the euro sign first
    Write_All(t.ctx.state.Files.File_BACnet_Slave, Objects({{"Analog Input", "62", m20}, {"Analog Input", "62", m40}}, {}));

    Write_All(t.ctx.state.Files.File_ParGen, ParGen("<BACnet_DEV_IDE>1234</BACnet_DEV_IDE>"));
    QByteArray bytes = Export(t, "short.csv");
    // The euro sign is one character in the list and the single byte 0x80 in the Windows-1252
    // file, so a cut at 16 characters is also a cut at 16 bytes.
    QByteArray euro = "\x80" + QByteArray(39, 'x');
    EXPECT_EQ(bytes, kHeader + "1234_Boiler_Temperature_1_0;1234;Boiler_Temperatu;0;0;Boiler_Temperatu;62;\r\n" +
                         "1234_" + euro + "_1;1234;" + euro.left(16) + ";0;1;" + euro.left(16) + ";62;\r\n");
    // The names are whole in the list and cut in the file: the user is told which, once written.
    QStringList warnings = t.prompt.Texts(Prompt::Kind::Warning);
    // One warning for the whole export, with the limit and each cut name by its row, written
    // whole.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(" 16 ")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains("row 1: " + m20)) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains("row 2: " + m40)) << warnings[0].toStdString();
    t.prompt.Clear_Messages();

    Write_All(t.ctx.state.Files.File_ParGen,
              ParGen("<BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>1234</BACnet_DEV_IDE>"
                     "<BACnet_Ser_DEV_IDE>4194302</BACnet_Ser_DEV_IDE><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>"));
    bytes = Export(t, "long.csv");
    EXPECT_EQ(bytes, kHeader + "4194302_Boiler_Temperature_1_0;4194302;Boiler_Temperature_1;0;0;Boiler_Temperature_1;62;\r\n" +
                         "4194302_" + euro + "_1;4194302;" + euro.left(32) + ";0;1;" + euro.left(32) + ";62;\r\n");
    warnings = t.prompt.Texts(Prompt::Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(" 32 ")) << warnings[0].toStdString();
    EXPECT_FALSE(warnings[0].contains(m20)) << "20 characters fit in 32";
    EXPECT_TRUE(warnings[0].contains("row 2: " + m40)) << warnings[0].toStdString();
}

TEST(BACnet_EDE, ASecondExportInheritsNothingFromTheFirst)
{
    // Each export reads the project's settings afresh. The first project's 32-character setting
    // and device instance must not carry over, so the second project's names are cut at 16.
    TestContext t;
    t.Open_Project("Plant1");
    Write_All(t.ctx.state.Files.File_BACnet_Slave, Objects({{"Analog Input", "0", "Boiler_Temperature_1"}}, {}));
    Write_All(t.ctx.state.Files.File_ParGen,
              ParGen("<BACnet_DEV_IDE>1234</BACnet_DEV_IDE><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>"));
    EXPECT_NE(Export(t, "first.csv"), "<missing>");

    // The next project has the instance but not the long names: names are cut at 16.
    t.Open_Project("Plant2");
    Write_All(t.ctx.state.Files.File_BACnet_Slave, Objects({{"Analog Input", "0", "Boiler_Temperature_1"}}, {}));
    Write_All(t.ctx.state.Files.File_ParGen, ParGen("<BACnet_DEV_IDE>77</BACnet_DEV_IDE>"));
    EXPECT_TRUE(Export(t, "second.csv").endsWith("77_Boiler_Temperature_1_0;77;Boiler_Temperatu;0;0;Boiler_Temperatu;0;\r\n"));

    // A project without communication settings has no device instance: nothing is written,
    // rather than the earlier project's instance.
    t.Open_Project("Plant3");
    // Plant3 gets no general-parameter file, so there is no device instance to fall back on.
    EXPECT_EQ(Export(t, "third.csv"), "<missing>");
    ASSERT_EQ(t.prompt.Count(Prompt::Kind::Error), 1);
    EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Error).front(), Fill_Text(t.ctx.Text(2063), {QString()}));
}

TEST(BACnet_EDE, FieldsThatWouldBreakTheFileAreRefused)
{
    const struct {
        const char* name;
        QByteArray parGen;
        std::vector<Obj> read, write;
        QString project;
        QStringList mustMention;
    } cases[] = {
        {"semicolon in the project name", "<BACnet_DEV_IDE>1</BACnet_DEV_IDE>", {}, {}, "Plant;1", {"project name"}},
        {"double quote in the project name", "<BACnet_DEV_IDE>1</BACnet_DEV_IDE>", {}, {}, "Plant\"1", {"project name"}},
        {"unit that is no number", "<BACnet_DEV_IDE>1</BACnet_DEV_IDE>", {{"Analog Input", "6;2", "a"}}, {}, "P",
         {"Error row 1!! [BACnet in Read] Eng. Unit must be between 0 and 65535", "\"6;2\""}},
        {"unit out of range", "<BACnet_DEV_IDE>1</BACnet_DEV_IDE>", {{"Analog Input", "65536", "a"}}, {}, "P",
         {"Eng. Unit", "65536"}},
        {"device instance beyond the last", "<BACnet_DEV_IDE>4194303</BACnet_DEV_IDE>", {}, {}, "P", {"4194303"}},
        {"device instance with a semicolon", "<BACnet_DEV_IDE>12;3</BACnet_DEV_IDE>", {}, {}, "P", {"12;3"}},
        {"negative device instance", "<BACnet_DEV_IDE>-1</BACnet_DEV_IDE>", {}, {}, "P", {"-1"}},
        {"empty device instance", "<BACnet_DEV_IDE></BACnet_DEV_IDE>", {}, {}, "P", {"\"\""}},
        {"unknown data type", "<BACnet_DEV_IDE>1</BACnet_DEV_IDE>", {{"Analog Input", "1", "a"}, {"Pulse Converter", "1", "b"}},
         {}, "P", {"BACnet in Read, row 2", "Pulse Converter"}},
        {"same key twice", "<BACnet_DEV_IDE>1</BACnet_DEV_IDE>", {{"Analog Input", "1", "t"}}, {{"Analog Out", "1", "t"}}, "P",
         {"Error! BACnet in Read, row 1 and BACnet in Write, row 1 have equal Mnemonics (\"t\")", "instance 0",
          "key name \"1_t_0\""}},
        {"character outside Windows-1252", "<BACnet_DEV_IDE>1</BACnet_DEV_IDE>",
         {{"Analog Input", "1", QString::fromUtf8("\u03a9")}}, {}, "P", {"BACnet in Read, row 1, Mnemonic", "U+03A9"}},
    };
    // Each case breaks one field, in the project name, the device instance or a row, so that the
    // line would break or a value would leave its range. The export then writes nothing and shows
    // one error containing every listed text. In "same key twice", Analog Input t and Analog Out t
    // each get instance 0 of their own type, so both would give key name 1_t_0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestContext t;
        // The project name is written into PROJECT_NAME, so a semicolon or a double quote in it is
        // refused like a bad cell.
        t.Open_Project(c.project);
        Write_All(t.ctx.state.Files.File_ParGen, ParGen(c.parGen));
        Write_All(t.ctx.state.Files.File_BACnet_Slave, Objects(c.read, c.write));
        EXPECT_EQ(Export(t, "bad.csv"), "<missing>");
        ASSERT_EQ(t.prompt.Count(Prompt::Kind::Error), 1);
        const QString message = t.prompt.Texts().front();
        for (const QString& m : c.mustMention) EXPECT_TRUE(message.contains(m)) << message.toStdString();
    }
}

// A Mnemonic with what would split or join the fields of a line: the object editor saves it (the
// gateway reads the list, not a CSV reader), and the export refuses it in its own words, naming
// the row and what the cell holds, before it asks for a file.
TEST(BACnet_EDE, MnemonicsThatWouldSplitTheFieldsAreRefusedByTheExportOnly)
{
    const struct {
        const char* name;
        std::vector<Obj> read, write;
        QString field, cell;
    } cases[] = {
        {"semicolon", {{"Analog Input", "1", "a"}}, {{"Analog Out", "1", "a;b"}}, "BACnet in Write, row 1, Mnemonic",
         "[BACnet in Write] Row 1, column \"Mnemonic\" holds \"a;b\"."},
        // A CSV reader takes a double quote as the start of a quoted field and joins the fields up
        // to the next one.
        {"double quote", {{"Analog Input", "1", "a"}, {"Analog Input", "1", "&quot;Temp"}}, {}, "BACnet in Read, row 2, Mnemonic",
         "[BACnet in Read] Row 2, column \"Mnemonic\" holds \"\"Temp\"."},
        {"double quote at the end", {}, {{"Analog Value", "1", "Temp&quot;"}}, "BACnet in Write, row 1, Mnemonic",
         "[BACnet in Write] Row 1, column \"Mnemonic\" holds \"Temp\"\"."},
        {"line feed", {{"Analog Input", "1", "a&#10;b"}}, {}, "BACnet in Read, row 1, Mnemonic",
         "[BACnet in Read] Row 1, column \"Mnemonic\" holds \"a\nb\"."},
        {"carriage return", {{"Analog Input", "1", "a&#13;b"}}, {}, "BACnet in Read, row 1, Mnemonic",
         "[BACnet in Read] Row 1, column \"Mnemonic\" holds \"a\rb\"."},
    };
    // The same list is first confirmed in the object editor, which must save it. BACnet_EDE_File
    // must then refuse it before any file dialog opens.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestContext t;
        const QString project = t.Open_Project("P");
        Write_All(t.ctx.state.Files.File_ParGen, ParGen("<BACnet_DEV_IDE>1</BACnet_DEV_IDE>"));
        Write_All(t.ctx.state.Files.File_BACnet_Slave, Objects(c.read, c.write));
        // The user confirms the list in the editor, then exports it.
        EXPECT_EQ(Editor_Refusal_At_OK(t, BACnetSlaveSetAccess_Decl()), QString()) << "the editor saves the list";
        t.prompt.Clear_Messages();
        BACnet_EDE_File(t.ctx);
        EXPECT_TRUE(t.dialogs.Requests().empty()) << "a refused list asks for no file";
        const QStringList errors = t.prompt.Texts(Prompt::Kind::Error);
        ASSERT_EQ(errors.size(), 1);
        // The message starts with text 2061 filled with the field's place, then the line naming
        // what the cell holds, with the entity turned into its character.
        EXPECT_TRUE(errors[0].startsWith(Fill_Text(t.ctx.Text(2061), {c.field}) + "\n" + c.cell)) << errors[0].toStdString();
        EXPECT_TRUE(QDir(project).entryList({"*.csv"}, QDir::Files).isEmpty());
    }
}

// A Mnemonic with a character that Windows-1252 has not (a U+FEFF that starts it among them): the
// export refuses it naming the field and the character before it asks for a file or whether to
// replace one, and an earlier file stays as it was.
TEST(BACnet_EDE, CharactersTheFileCannotHoldAreRefusedBeforeAskingForAFile)
{
    const struct {
        std::vector<Obj> read, write;
        QString field, character;
    } cases[] = {
        {{{"Analog Input", "1", "a"}, {"Analog Input", "1", QString(QChar(0xFEFF)) + "Temp"}}, {}, "BACnet in Read, row 2, Mnemonic",
         "U+FEFF"},
        {{}, {{"Analog Out", "1", QString::fromUtf8("Pump \u03a9")}}, "BACnet in Write, row 1, Mnemonic", "U+03A9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character.toStdString());
        TestContext t;
        const QString project = t.Open_Project("P");
        // An earlier objects.csv stands for a file the user could have chosen to replace; it must
        // come through unchanged.
        Write_All(project + "/objects.csv", "earlier");
        Write_All(t.ctx.state.Files.File_ParGen, ParGen("<BACnet_DEV_IDE>1</BACnet_DEV_IDE>"));
        Write_All(t.ctx.state.Files.File_BACnet_Slave, Objects(c.read, c.write));
        EXPECT_EQ(Editor_Refusal_At_OK(t, BACnetSlaveSetAccess_Decl()), QString()) << "the editor saves the list";
        t.prompt.Clear_Messages();
        BACnet_EDE_File(t.ctx);
        EXPECT_TRUE(t.dialogs.Requests().empty()) << "a refused list asks for no file";
        // The only message is text 971 filled with the field and the character in U+ notation, so
        // no question about replacing a file was asked either.
        EXPECT_EQ(t.prompt.Texts(), QStringList{Fill_Text(t.ctx.Text(971), {c.field, c.character})});
        EXPECT_EQ(Read_All(project + "/objects.csv"), "earlier");
    }
}

TEST(BACnet_EDE, StepAddsCsvAndAsksBeforeReplacingAFile)
{
    // The chosen name "objects" gets ".csv" added, and the dialog starts in the project folder
    // with the CSV filter. An existing file whose name ends in ".CSV" in capitals is then kept on
    // No and on Cancel, and replaced only on Yes to text 905.
    TestContext t;
    const QString project = t.Open_Project("Plant1");
    Write_All(t.ctx.state.Files.File_ParGen, ParGen("<BACnet_DEV_IDE>1234</BACnet_DEV_IDE>"));
    // Sets the name the next file dialog returns.
    t.dialogs.Choose(project + "/objects");
    BACnet_EDE_File(t.ctx);
    EXPECT_EQ(Read_All(project + "/objects.csv"), kHeader);
    ASSERT_EQ(t.dialogs.Requests().size(), 1u);
    EXPECT_EQ(t.dialogs.Requests()[0].kind.filter, "CSV (MS-DOS) (*.csv)");
    EXPECT_EQ(t.dialogs.Requests()[0].start, project);

    Write_All(project + "/objects.CSV", "keep");
    for (auto answer : {Prompt::Answer::No, Prompt::Answer::Cancel}) {
        t.dialogs.Choose(project + "/objects.CSV");
        t.prompt.Answer_Next(answer, t.ctx.Text(905));
        BACnet_EDE_File(t.ctx);
        EXPECT_EQ(Read_All(project + "/objects.CSV"), "keep");
    }
    t.dialogs.Choose(project + "/objects.CSV");
    t.prompt.Yes(t.ctx.Text(905));
    BACnet_EDE_File(t.ctx);
    EXPECT_EQ(Read_All(project + "/objects.CSV"), kHeader);
    EXPECT_EQ(t.prompt.Count(Prompt::Kind::Error), 0);
}

TEST(BACnet_EDE, StepWithoutADeviceInstanceRefusesBeforeAskingForAFile)
{
    // The general-parameter file was never written, so there is no device instance: the step
    // refuses before the file dialog and leaves no CSV in the project.
    TestContext t;
    const QString project = t.Open_Project("Plant1");
    BACnet_EDE_File(t.ctx);  // the communication settings were never saved
    EXPECT_TRUE(t.dialogs.Requests().empty());
    ASSERT_EQ(t.prompt.Count(Prompt::Kind::Error), 1);
    EXPECT_TRUE(t.prompt.Texts().front().contains("device instance")) << t.prompt.Texts().front().toStdString();
    EXPECT_TRUE(QDir(project).entryList({"*.csv"}, QDir::Files).isEmpty());
}

namespace {
// Builds a row with each placement field given, for the cases that break one of them; the Mnemonic
// is "m" in every row.
QByteArray Object_Row(const char* type, const char* unit, const char* position, const char* bit, const char* length)
{
    return QByteArray("<row Data_Type=\"") + type + "\" Eng_Unit=\"" + unit + "\" Position=\"" + position + "\" Bit=\"" +
           bit + "\" Length=\"" + length + "\" Swap=\"N\" Mnemonic=\"m\"/>";
}
}  // namespace

// Rows that the object editor refuses at OK, edited into the list by hand: the export refuses
// them in the editor's own words, as its OK shows them, and names the cell's text where the check
// is about one cell.
TEST(BACnet_EDE, RowsTheObjectEditorRefusesAreRefusedInItsWords)
{
    const struct {
        const char* name;
        QByteArray read, write;
        int row, text;      // the editor's row message: "Error row " + row + text
        const char* after;  // what follows the text ("1499")
        QString cell;       // the line naming the cell's text; empty: none
    } cases[] = {
        {"empty unit", Object_Row("Analog Input", "", "0", "0", "1"), {}, 1, 2033, "",
         "[BACnet in Read] Row 1, column \"Eng. Unit\" holds \"\"."},
        {"unit above 65535", {}, Object_Row("Analog Out", "1", "0", "0", "4") + Object_Row("Analog Out", "65536", "4", "0", "4"),
         2, 2047, "", "[BACnet in Write] Row 2, column \"Eng. Unit\" holds \"65536\"."},
        {"position past the data area", Object_Row("Analog Input", "1", "1500", "0", "1"), {}, 1, 2034, "1499",
         "[BACnet in Read] Row 1, column \"Position\" holds \"1500\"."},
        {"length beyond the type's", Object_Row("Analog Input", "1", "0", "0", "5"), {}, 1, 2035, "", {}},
        {"access door of two bytes", {}, Object_Row("Access Door", "1", "0", "0", "2"), 1, 2056, "", {}},
        {"binary object without a bit", Object_Row("Binary Input", "1", "0", "", "1"), {}, 1, 2045, "",
         "[BACnet in Read] Row 1, column \"Start Bit\" holds \"\"."},
        {"object past the last byte", Object_Row("Large Analog Value", "1", "1495", "0", "8"), {}, 1, 2046, "", {}},
    };
    // Each case holds one row the editor refuses. The expected error is text 972 naming the list
    // file, then the editor's row message, then the cell line when the fault is in one cell. The
    // row message is text 2032, the row number, the case's text and what follows it. In "object
    // past the last byte", position 1495 with length 8 takes bytes 1495 to 1502, past 1499.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestContext t;
        t.Open_Project("P");
        Write_All(t.ctx.state.Files.File_ParGen, ParGen("<BACnet_DEV_IDE>1</BACnet_DEV_IDE>"));
        Write_All(t.ctx.state.Files.File_BACnet_Slave, "<BACnet_Slave><BACnet_in_Read>" + c.read + "</BACnet_in_Read><BACnet_in_Write>" +
                                                            c.write + "</BACnet_in_Write></BACnet_Slave>");
        EXPECT_EQ(Export(t, "refused.csv"), "<missing>");
        const QString words = t.ctx.Text(2032) + QString::number(c.row) + t.ctx.Text(c.text) + QLatin1String(c.after);
        QString expected = Fill_Text(t.ctx.Text(972), {"BACnet_Slave.xml"}) + "\n" + words;
        if (!c.cell.isEmpty()) expected += "\n" + c.cell;
        EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Error), QStringList{expected});
        // Editor_Refusal_At_OK must return the same row message, so the export and the editor
        // refuse in the same words.
        EXPECT_EQ(Editor_Refusal_At_OK(t, BACnetSlaveSetAccess_Decl()), words);
    }
}

// The editor's capacity is the export's: with 32-character names the tables hold 1000 objects.
TEST(BACnet_EDE, MoreObjectsThanTheEditorHoldsAreRefused)
{
    // With the 32-character setting a table holds at most 1000 objects. The 1001 rows of the write
    // table are refused with text 916 naming the file and text 942 naming the table, the count and
    // the limit. This is the only error, although every row's mnemonic is "m".
    TestContext t;
    t.Open_Project("P");
    Write_All(t.ctx.state.Files.File_ParGen,
              ParGen("<BACnet_DEV_IDE>1</BACnet_DEV_IDE><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>"));
    QByteArray rows;
    for (int i = 0; i < 1001; ++i) rows += Object_Row("Analog Value", "1", "0", "0", "4");
    Write_All(t.ctx.state.Files.File_BACnet_Slave, "<BACnet_Slave><BACnet_in_Read/><BACnet_in_Write>" + rows +
                                                        "</BACnet_in_Write></BACnet_Slave>");
    EXPECT_EQ(Export(t, "too_many.csv"), "<missing>");
    EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Error),
              QStringList{Fill_Text(t.ctx.Text(916), {"BACnet_Slave.xml"}) + "\n" +
                          Fill_Text(t.ctx.Text(942), {"[BACnet in Write] ", "1001", "1000"})});
}

// Rows below a row without a Data Type are not part of the list (the editor's OK would not save
// them): refused, naming both rows, rather than described or dropped without a word.
TEST(BACnet_EDE, RowsBelowAnEmptyDataTypeAreRefused)
{
    TestContext t;
    t.Open_Project("P");
    Write_All(t.ctx.state.Files.File_ParGen, ParGen("<BACnet_DEV_IDE>1</BACnet_DEV_IDE>"));
    // The row with a blank Data_Type is row 2 and the row after it is row 3; the message names
    // both, with the column Data Type.
    Write_All(t.ctx.state.Files.File_BACnet_Slave,
              "<BACnet_Slave><BACnet_in_Read>" + Object_Row("Analog Input", "1", "0", "0", "1") + "<row Data_Type=\" \"/>" +
                  Object_Row("Analog Input", "1", "1", "0", "1") + "</BACnet_in_Read><BACnet_in_Write/></BACnet_Slave>");
    EXPECT_EQ(Export(t, "dropped.csv"), "<missing>");
    EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Error),
              QStringList{Fill_Text(t.ctx.Text(972), {"BACnet_Slave.xml"}) + "\n" +
                          Fill_Text(t.ctx.Text(974), {"[BACnet in Read] ", "2", "Data Type", "3"})});
}

// A name saved in Latin-1 by another tool: the editor shows it as Windows-1252, and the file
// carries what the editor shows.
TEST(BACnet_EDE, ANameThatIsNotUtf8IsWrittenAsTheEditorShowsIt)
{
    TestContext t;
    t.Open_Project("Plant1");
    Write_All(t.ctx.state.Files.File_ParGen, ParGen("<BACnet_DEV_IDE>1234</BACnet_DEV_IDE>"));
    // The Mnemonic holds the byte 0xE9 alone, which is not valid UTF-8.
    Write_All(t.ctx.state.Files.File_BACnet_Slave,
              "<BACnet_Slave><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"0\" "
              "Length=\"2\" Swap=\"N\" Mnemonic=\"caf\xE9\"/></BACnet_in_Read><BACnet_in_Write/></BACnet_Slave>");
    // The file carries that same byte, which is the character the editor shows when it reads the
    // name as Windows-1252.
    EXPECT_EQ(Export(t, "latin1.csv"), kHeader + "1234_caf\xE9_0;1234;caf\xE9;0;0;caf\xE9;62;\r\n");
    // The export shows none of the editor's messages of its showing.
    EXPECT_TRUE(t.prompt.Empty()) << t.prompt.Texts().join('|').toStdString();
    // After the export, the editor shows the same bytes as "café", the name the file carries.
    ListEditor editor(t.ctx, BACnetSlaveSetAccess_Decl());
    editor.Show();
    EXPECT_EQ(editor.Cell(0, 1, 7), QString::fromUtf8("caf\u00e9"));
}

// Every object needs a name, and the objects of one device need names of their own once cut to
// the device's length. Both rows are named, and the message says when the 32-character setting
// would keep the two names apart.
TEST(BACnet_EDE, EmptyNamesAndNamesThatCutToTheSameAreRefused)
{
    const QString hint = "With \"BACnet description up to 32 chars\" checked in the communication settings "
                         "(names of 32 characters instead of 16) the two names would differ.";
    const struct {
        const char* name;
        bool longNames;
        std::vector<Obj> read, write;
        QString error;
    } cases[] = {
        {"empty mnemonic", false, {{"Analog Input", "1", "a"}, {"Analog Value", "95", ""}}, {},
         "Error! BACnet in Read, row 2: the Mnemonic is empty, but every object of the EDE file needs an object name. "
         "Nothing was written."},
        {"blank mnemonic", false, {}, {{"Analog Out", "1", "   "}},
         "Error! BACnet in Write, row 1: the Mnemonic is empty, but every object of the EDE file needs an object name. "
         "Nothing was written."},
        {"two names alike in their first 16", false,
         {{"Analog Input", "1", "TemperatureSensor1"}, {"Analog Input", "1", "TemperatureSensor2"}}, {},
         "Error! BACnet in Read, row 1 (\"TemperatureSensor1\") and BACnet in Read, row 2 (\"TemperatureSensor2\") both give "
         "the object name \"TemperatureSenso\" in the EDE file, and the objects of one device need names of their own. "
         "Nothing was written. " + hint},
        {"one long name twice, in both tables", false,
         {{"Analog Input", "1", "x"}, {"Analog Input", "1", "Raumtemperatur_Halle3"}}, {{"Analog Out", "1", "Raumtemperatur_Halle3"}},
         "Error! BACnet in Read, row 2 (\"Raumtemperatur_Halle3\") and BACnet in Write, row 1 (\"Raumtemperatur_Halle3\") both "
         "give the object name \"Raumtemperatur_H\" in the EDE file, and the objects of one device need names of their own. "
         "Nothing was written."},
        {"two names alike in their first 32, long names", true,
         {{"Analog Input", "1", QString(32, 'n') + "_a"}}, {{"Analog Out", "1", QString(32, 'n') + "_b"}},
         "Error! BACnet in Read, row 1 (\"" + QString(32, 'n') + "_a\") and BACnet in Write, row 1 (\"" + QString(32, 'n') +
             "_b\") both give the object name \"" + QString(32, 'n') +
             "\" in the EDE file, and the objects of one device need names of their own. Nothing was written."},
    };
    // Each case is refused with exactly one message and no file. The hint about the 32-character
    // setting is added only when the two names differ within 32 characters. TemperatureSensor1 and
    // TemperatureSensor2 both cut at 16 to "TemperatureSenso" and get the hint. Equal names, or
    // names alike in their first 32, would stay equal at 32 and get none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestContext t;
        t.Open_Project("P");
        Write_All(t.ctx.state.Files.File_ParGen,
                  ParGen(QByteArray("<BACnet_DEV_IDE>1</BACnet_DEV_IDE>") +
                         (c.longNames ? "<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>" : "")));
        Write_All(t.ctx.state.Files.File_BACnet_Slave, Objects(c.read, c.write));
        EXPECT_EQ(Export(t, "bad.csv"), "<missing>");
        EXPECT_EQ(t.prompt.Texts(), QStringList{c.error});
    }

    // Names that differ within the first 16 characters are fine, however alike they end.
    TestContext t;
    t.Open_Project("P");
    Write_All(t.ctx.state.Files.File_ParGen, ParGen("<BACnet_DEV_IDE>1</BACnet_DEV_IDE>"));
    // Letter case counts: "Sensor1" and "sensor1" are different names, and as Analog Inputs they
    // get instances 0 and 1.
    Write_All(t.ctx.state.Files.File_BACnet_Slave, Objects({{"Analog Input", "1", "Sensor1"}, {"Analog Input", "1", "sensor1"}}, {}));
    EXPECT_TRUE(Export(t, "fine.csv").endsWith("1_Sensor1_0;1;Sensor1;0;0;Sensor1;1;\r\n1_sensor1_1;1;sensor1;0;1;sensor1;1;\r\n"));
    EXPECT_TRUE(t.prompt.Empty());
}

// Many cut names: the warning names the first ones and counts the rest, and its details name
// every one.
TEST(BACnet_EDE, TheWarningAboutCutNamesStaysShort)
{
    TestContext t;
    t.Open_Project("P");
    Write_All(t.ctx.state.Files.File_ParGen, ParGen("<BACnet_DEV_IDE>1</BACnet_DEV_IDE>"));
    std::vector<Obj> read;
    QStringList rows;
    for (int i = 1; i <= 2000; ++i) {
        // The row number is padded with zeros to four digits, so the names sort and print alike
        // from 0001 to 2000, and each is longer than 16 characters.
        const QString name = QStringLiteral("%1_Boiler_Temperature").arg(i, 4, 10, QLatin1Char('0'));  // 24 characters
        read.push_back({"Analog Input", "1", name});
        rows << "BACnet in Read, row " + QString::number(i) + ": " + name;
    }
    Write_All(t.ctx.state.Files.File_BACnet_Slave, Objects(read, {}));
    EXPECT_NE(Export(t, "many.csv"), "<missing>");
    ASSERT_EQ(t.prompt.Count(Prompt::Kind::Warning), 1);
    const ScriptedPrompt::Message& told = t.prompt.Messages().back();
    const QString lead = "The EDE file was written. The device takes object names of at most 16 characters: these names "
                         "were cut to that length in the file (the list keeps them whole):";
    // The warning names the first seven rows and counts the other 1993 (2000 − 7); its details
    // list every row.
    EXPECT_EQ(told.text, lead + "\n" + rows.mid(0, 7).join('\n') + "\n... and 1993 more: Show Details lists them all.");
    EXPECT_EQ(told.details, lead + "\n" + rows.join('\n'));
}
