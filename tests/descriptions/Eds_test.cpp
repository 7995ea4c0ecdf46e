#include "descriptions/EditorRefusal.h"
#include "descriptions/Eds.h"
#include "descriptions/FormatChecks.h"
#include "lists/Set_PDO_List.h"
#include "lists/Set_SDO_Server_List.h"
#include "support/TestFiles.h"
#include "text/Language.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines) out += l.toLatin1() + "\r\n";
    return out;
}

// The lists of a project, written by hand as the editors would save them: a received PDO row
// needs its byte positions and time-out, a transmitted one its positions and send time, an SDO
// server row the positions of its bytes.
class EdsTest : public testing::Test {
protected:
    void SetUp() override { t.Open_Project(QStringLiteral("P")); }

    void Pdo(const QByteArray& xml) { Write_All(t.ctx.state.Files.File_PDO_CANopen, xml); }
    void Sdo(const QByteArray& xml) { Write_All(t.ctx.state.Files.File_SDO_Server_CANopen, xml); }
    EDS_Read Read() { return Read_EDS_Lists(t.ctx); }
    // Both lists afresh: an empty text leaves that list out.
    void Lists(const QByteArray& pdo, const QByteArray& sdo)
    {
        QFile::remove(t.ctx.state.Files.File_PDO_CANopen);
        QFile::remove(t.ctx.state.Files.File_SDO_Server_CANopen);
        if (!pdo.isEmpty()) Pdo(pdo);
        if (!sdo.isEmpty()) Sdo(sdo);
    }

    static QByteArray Receive(const QByteArray& cobId, const QByteArray& dimension = "1", const QByteArray& more = {})
    {
        return "<row COB-ID=\"" + cobId + "\" Dimension=\"" + dimension +
               "\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"2\" TimeOut=\"0\"" + more + "/>";
    }
    static QByteArray Transmit(const QByteArray& cobId, const QByteArray& dimension = "2")
    {
        return "<row COB-ID=\"" + cobId + "\" Dimension=\"" + dimension +
               "\" Address_B1=\"0\" Address_B2=\"1\" Send_Time=\"100\" On_Change=\"N\"/>";
    }
    static QByteArray Object(const QByteArray& index, const QByteArray& sub, const QByteArray& bytes)
    {
        return "<row Index=\"" + index + "\" SubIndex=\"" + sub + "\" NByte=\"" + bytes +
               "\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"2\" Address_B4=\"3\"/>";
    }
    static QByteArray Pdo_Rows(int receive, int transmit, const QByteArray& extraReceive = {})
    {
        QByteArray xml = "<PDO_CANopen><Receive_PDO>";
        for (int i = 0; i < receive; ++i) xml += Receive("0x" + QByteArray::number(0x200 + i, 16));
        xml += extraReceive + "</Receive_PDO><Transmit_PDO>";
        for (int i = 0; i < transmit; ++i) xml += Transmit(QByteArray::number(0x181 + i));
        return xml + "</Transmit_PDO></PDO_CANopen><!--SW_VERSION = 1.001-->";
    }

    TestContext t;
    const TLangList& texts = t.ctx.Lang_List;
    const QDateTime clock{QDate(2025, 3, 5), QTime(13, 7)};
};

QStringList Section(const QStringList& lines, const QString& name)
{
    const qsizetype at = lines.indexOf(QLatin1Char('[') + name + QLatin1Char(']'));
    if (at < 0) return {QStringLiteral("<none>")};
    QStringList out;
    for (qsizetype i = at + 1; i < lines.size() && !lines[i].isEmpty() && !lines[i].startsWith(QLatin1Char('[')); ++i)
        out << lines[i];
    return out;
}

}  // namespace

// Receive and transmit PDOs and SDO objects (unsorted sub-indexes, a lone sub-index 0, a
// two-digit sub-index), byte for byte.
TEST_F(EdsTest, PdosAndSdoObjectsMatchTheGoldenFile)
{
    Pdo("<PDO_CANopen><Receive_PDO>" + Receive("0x201", "2", " Mnemonic=\"in\"") + "</Receive_PDO><Transmit_PDO>" +
        Transmit("$181", " 1") + "</Transmit_PDO></PDO_CANopen>");
    Sdo("<SDO_Server_CANopen><SDO_Read>" + Object("0x2000", "3", "2") + Object("8192", "1", "1") + Object("0x3000", "0", "2") +
        "</SDO_Read><SDO_Write>" + Object("0x2000", "2", "4") + Object("0x2100", "26", "1") + "</SDO_Write></SDO_Server_CANopen>");
    const EDS_Read read = Read();
    ASSERT_TRUE(read.refusal.isEmpty()) << read.refusal.toStdString();
    EXPECT_TRUE(read.skipped.isEmpty());
    const QByteArray written = Bytes(EDS_Lines(read.data, clock));
    EXPECT_EQ(written, Read_All(QStringLiteral(MARVANE_FIXTURES "/descriptions/eds_pdo_sdo.eds")));
    const QStringList problems = Check_EDS(written);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EdsTest, WithoutListFilesTheFixedObjectsCloseTheFile)
{
    const EDS_Read read = Read();
    ASSERT_TRUE(read.refusal.isEmpty());
    const QStringList lines = EDS_Lines(read.data, clock);
    EXPECT_EQ(Section(lines, QStringLiteral("OptionalObjects")).first(), QStringLiteral("SupportedObjects=8"));
    EXPECT_EQ(Section(lines, QStringLiteral("ManufacturerObjects")), QStringList{QStringLiteral("SupportedObjects=0")});
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.mid(lines.size() - 3),
              (QStringList{QStringLiteral("AccessType=rw"), QStringLiteral("PDOMapping=0"), QString()}));
    EXPECT_EQ(lines[lines.size() - 7], QStringLiteral("[1280sub3]"));
    EXPECT_TRUE(Check_EDS(Bytes(lines)).isEmpty()) << Check_EDS(Bytes(lines)).join(QLatin1Char('\n')).toStdString();
}

TEST_F(EdsTest, ObjectListsNamePdoObjectsInTheirGroups)
{
    Pdo(Pdo_Rows(2, 1));
    const EDS_Read read = Read();
    const QStringList optional = Section(EDS_Lines(read.data, clock), QStringLiteral("OptionalObjects"));
    EXPECT_EQ(optional.first(), QStringLiteral("SupportedObjects=17"));
    EXPECT_EQ(optional.mid(9), (QStringList{QStringLiteral("9=0x1400"), QStringLiteral("10=0x1401"),
                                            QStringLiteral("11=0x1600"), QStringLiteral("12=0x1601"),
                                            QStringLiteral("13=0x1800"), QStringLiteral("14=0x1A00"),
                                            QStringLiteral("15=0x7000"), QStringLiteral("16=0x7001"),
                                            QStringLiteral("17=0x7050")}));
}

TEST_F(EdsTest, PdoEntryNamesAndMappingValues)
{
    EDS_Data data;
    for (int i = 0; i < 10; ++i) data.EDS_Receive_PDO.push_back({uint32_t(0x201 + i), 3});
    const QStringList lines = EDS_Lines(data, clock);
    EXPECT_EQ(Section(lines, QStringLiteral("1400sub1")).filter(QStringLiteral("DefaultValue")),
              QStringList{QStringLiteral("DefaultValue=0x00000201")});
    EXPECT_EQ(Section(lines, QStringLiteral("1600")).first(), QStringLiteral("SubNumber=4"));
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(Section(lines, QStringLiteral("1600sub%1").arg(k)).filter(QStringLiteral("DefaultValue")),
                  QStringList{QStringLiteral("DefaultValue=0x70000") + QString::number(k) + QStringLiteral("08")});
    EXPECT_EQ(Section(lines, QStringLiteral("7000sub3")).first(), QStringLiteral("ParameterName=b3"));
    EXPECT_EQ(Section(lines, QStringLiteral("7007sub1")).first(), QStringLiteral("ParameterName=j1"));
    EXPECT_EQ(Section(lines, QStringLiteral("7009sub2")).first(), QStringLiteral("ParameterName=i2"));
    EXPECT_TRUE(Check_EDS(Bytes(lines)).isEmpty());
}

TEST_F(EdsTest, CreationTimeOnTheTwelveHourClock)
{
    const std::pair<QTime, const char*> cases[] = {{QTime(12, 30), "12:30PM"}, {QTime(0, 5), "12:05AM"},
                                                   {QTime(13, 7), "01:07PM"},  {QTime(11, 59), "11:59AM"},
                                                   {QTime(23, 59), "11:59PM"}};
    for (const auto& [time, text] : cases) EXPECT_EQ(EDS_Time(time), QLatin1String(text));
    EXPECT_EQ(EDS_Date(QDate(2025, 3, 5)), QStringLiteral("03-05-2025"));
    const QStringList info = Section(EDS_Lines({}, clock), QStringLiteral("FileInfo"));
    EXPECT_EQ(info.first(), QStringLiteral("FileName=PROFINET_Master_CANopen.eds"));
    EXPECT_TRUE(info.contains(QStringLiteral("CreationTime=01:07PM")));
    EXPECT_TRUE(info.contains(QStringLiteral("ModificationDate=03-05-2025")));
}

// What the file cannot describe although the editors accept it, and a list file that is not
// well-formed: refused in the writer's words.
TEST_F(EdsTest, ListsTheFileCannotDescribeAreRefused)
{
    const struct {
        const char* name;
        QByteArray pdo, sdo;
        int refusal;
    } cases[] = {
        {"pair listed twice across the tables", {},
         "<SDO_Server_CANopen><SDO_Read>" + Object("0x2000", "1", "1") + "</SDO_Read><SDO_Write>" + Object("0x2000", "$01", "2") +
             "</SDO_Write></SDO_Server_CANopen>",
         958},
        {"sub-index 0 beside another", {},
         "<SDO_Server_CANopen><SDO_Read>" + Object("0x2000", "0", "1") + Object("0x2000", "1", "1") +
             "</SDO_Read></SDO_Server_CANopen>",
         924},
        {"list file that is not well-formed", "<PDO_CANopen><Receive_PDO>", {}, 982},
        {"sub-index 0xFF, the object's structure", {},
         "<SDO_Server_CANopen><SDO_Read>" + Object("0x2000", "1", "1") + "</SDO_Read><SDO_Write>" + Object("0x2000", "255", "2") +
             "</SDO_Write></SDO_Server_CANopen>",
         3592},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lists(c.pdo, c.sdo);
        const EDS_Read read = Read();
        const QString head = texts[c.refusal].left(texts[c.refusal].indexOf(QLatin1Char('%')));
        EXPECT_TRUE(read.refusal.startsWith(head)) << read.refusal.toStdString();
    }
}

// Sub-index FFh of an object describes its structure: an application variable there (which the
// SDO server editor takes) is refused naming the row; 0xFE is still described.
TEST_F(EdsTest, AVariableOnSubIndexFFIsRefusedNamingItsRow)
{
    Lists({}, "<SDO_Server_CANopen><SDO_Read>" + Object("0x2001", "0xFE", "4") + "</SDO_Read><SDO_Write>" +
                  Object("0x2000", "1", "1") + Object("0x2000", "$ff", "2") + "</SDO_Write></SDO_Server_CANopen>");
    EXPECT_EQ(Read().refusal, QStringLiteral("Error! [SDO in Write] row 2: the object 0x2000 has the SubIndex 0xFF, which "
                                             "CANopen keeps in every object for the object's data type and object code, so a "
                                             "CANopen master reading it there would not get this variable. Give the object a "
                                             "SubIndex from 0x00 to 0xFE in the SDO server list. The EDS file was not written."));
    Lists({}, "<SDO_Server_CANopen><SDO_Read>" + Object("0x2001", "0xFE", "4") + "</SDO_Read></SDO_Server_CANopen>");
    const EDS_Read read = Read();
    EXPECT_EQ(read.refusal, QString());
    const QStringList lines = EDS_Lines(read.data, clock);
    EXPECT_EQ(Section(lines, QStringLiteral("2001")).first(), QStringLiteral("SubNumber=2"));
    EXPECT_TRUE(Section(lines, QStringLiteral("2001sub0")).contains(QStringLiteral("DefaultValue=0xFE")));
    EXPECT_TRUE(Check_EDS(Bytes(lines)).isEmpty());
}

// Rows that the PDO or SDO server editor refuses at OK, edited into the files by hand: the writer
// refuses them in the editor's own words (as its OK shows them), naming the cell's text where the
// check is about one cell, and the step asks for no file.
TEST_F(EdsTest, RowsTheEditorsRefuseAreRefusedInTheirWords)
{
    const auto row_error = [&](int rowText, int row, int text, const QString& after = {}) {
        return texts[rowText] + QString::number(row) + texts[text] + after;
    };
    const struct {
        const char* name;
        QByteArray pdo, sdo;
        QString editorWords;
        QString cell;  // what the message names after the editor's words; empty: nothing
        int lead = 972;  // the writer's words before the editor's: 916 where the editor's OK would drop rows
    } cases[] = {
        {"COB-ID with the top bit set", Pdo_Rows(1, 0, Receive("0x80000201")), {}, row_error(2868, 2, 2869),
         "[Receive PDO] Row 2, column \"COB-ID\" holds \"0x80000201\"."},
        {"COB-ID that is no number", Pdo_Rows(0, 1).replace("COB-ID=\"385\"", "COB-ID=\"abc\""), {},
         row_error(2868, 1, 2880), "[Transmit PDO] Row 1, column \"COB-ID\" holds \"abc\"."},
        {"negative COB-ID", "<PDO_CANopen><Receive_PDO>" + Receive("-1") + "</Receive_PDO><Transmit_PDO/></PDO_CANopen>", {},
         row_error(2868, 1, 2869), "holds \"-1\"."},
        {"dimension 9", Pdo_Rows(1, 0, Receive("0x301", "9")), {}, row_error(2868, 2, 2870), "holds \"9\"."},
        {"dimension 0", Pdo_Rows(0, 0, Receive("0x302", "0")), {}, row_error(2868, 1, 2870), "holds \"0\"."},
        {"31 receive PDOs: the editor holds 30", Pdo_Rows(31, 0), {},
         Fill_Text(texts[942], {QStringLiteral("[Receive PDO] "), QStringLiteral("31"), QStringLiteral("30")}), {}, 916},
        {"index below the manufacturer area", {},
         "<SDO_Server_CANopen><SDO_Read>" + Object("0x1FFF", "1", "1") + "</SDO_Read></SDO_Server_CANopen>",
         row_error(3050, 1, 3051), "[SDO in Read] Row 1, column \"Index\" holds \"0x1FFF\"."},
        {"index above the manufacturer area", {},
         "<SDO_Server_CANopen><SDO_Read>" + Object("0x6000", "1", "1") + "</SDO_Read></SDO_Server_CANopen>",
         row_error(3050, 1, 3051), "[SDO in Read] Row 1, column \"Index\" holds \"0x6000\"."},
        {"sub-index above 0xFF", {},
         "<SDO_Server_CANopen><SDO_Read/><SDO_Write>" + Object("0x2000", "1", "1") + Object("0x2000", "0x100", "1") +
             "</SDO_Write></SDO_Server_CANopen>",
         row_error(3050, 2, 3059), "holds \"0x100\"."},
        {"three bytes", {}, "<SDO_Server_CANopen><SDO_Read>" + Object("0x2000", "1", "3") + "</SDO_Read></SDO_Server_CANopen>",
         row_error(3050, 1, 3053), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lists(c.pdo, c.sdo);
        t.prompt.Clear_Messages();
        Create_EDS_File(t.ctx);
        EXPECT_TRUE(t.dialogs.Requests().empty()) << "a refused list asks for no file";
        const QStringList errors = t.prompt.Texts(Prompt::Kind::Error);
        ASSERT_EQ(errors.size(), 1);
        const QString list = c.pdo.isEmpty() ? QStringLiteral("SDO_Server_CANopen.xml") : QStringLiteral("PDO_CANopen.xml");
        QString expected = Fill_Text(texts[c.lead], {list}) + QLatin1Char('\n') + c.editorWords;
        EXPECT_TRUE(errors[0].startsWith(expected)) << errors[0].toStdString();
        if (!c.cell.isEmpty()) {
            EXPECT_TRUE(errors[0].endsWith(c.cell)) << errors[0].toStdString();
        } else {
            EXPECT_EQ(errors[0], expected);
        }
        // The editor itself says the same at OK (its file then stays as it is).
        if (c.editorWords.startsWith(QStringLiteral("Error row "))) {
            EXPECT_EQ(Editor_Refusal_At_OK(t, c.pdo.isEmpty() ? Set_SDO_Server_Access_Decl() : Set_PDO_Access_Decl()),
                      c.editorWords);
        }
    }
}

// PDOs that a CAN network cannot carry: two of one table on one COB-ID (compared as numbers,
// however they are typed), and COB-IDs that CANopen keeps for its other services. The PDO editor
// saves them (the list configures the gateway); the writer refuses them in its own words, naming
// the table, the rows and what they hold, and asks for no file.
TEST_F(EdsTest, PdosANetworkCannotCarryAreRefusedByTheWriterOnly)
{
    const auto restricted = [&](const char* table, int row, const char* cobId, const char* range, const char* typed) {
        return Fill_Text(texts[3571], {QLatin1String(table), QString::number(row), QLatin1String(cobId), QLatin1String(range)}) +
               "\n[" + table + "] Row " + QString::number(row) + ", column \"COB-ID\" holds \"" + typed + "\".";
    };
    const auto tx = [](const QByteArray& rows) { return Pdo_Rows(0, 0).replace("<Transmit_PDO>", "<Transmit_PDO>" + rows); };
    const struct {
        const char* name;
        QByteArray pdo;
        QString refusal;
    } cases[] = {
        {"two transmit PDOs on one COB-ID", tx(Transmit("0x181") + Transmit("385")),
         Fill_Text(texts[3570], {QStringLiteral("Transmit PDO"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0x181")}) +
             "\n[Transmit PDO] Row 1, column \"COB-ID\" holds \"0x181\".\n[Transmit PDO] Row 2, column \"COB-ID\" holds \"385\"."},
        {"two receive PDOs on one COB-ID, the second typed otherwise", Pdo_Rows(3, 0, Receive("$201")),
         Fill_Text(texts[3570], {QStringLiteral("Receive PDO"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("0x201")}) +
             "\n[Receive PDO] Row 2, column \"COB-ID\" holds \"0x201\".\n[Receive PDO] Row 4, column \"COB-ID\" holds \"$201\"."},
        {"receive COB-ID 0", Pdo_Rows(0, 0, Receive("0x000")), restricted("Receive PDO", 1, "0x000", "0x000-0x07F", "0x000")},
        {"receive COB-ID at the top of the network management area", Pdo_Rows(1, 0, Receive("0x07F")),
         restricted("Receive PDO", 2, "0x07F", "0x000-0x07F", "0x07F")},
        {"transmit COB-ID just above the time stamp", tx(Transmit("0x101")), restricted("Transmit PDO", 1, "0x101", "0x101-0x180", "0x101")},
        {"transmit COB-ID 0x180 typed in decimal", tx(Transmit("384")), restricted("Transmit PDO", 1, "0x180", "0x101-0x180", "384")},
        {"receive COB-ID of an SDO server", Pdo_Rows(0, 0, Receive("0x581")), restricted("Receive PDO", 1, "0x581", "0x581-0x5FF", "0x581")},
        {"receive COB-ID at the top of the SDO server area", Pdo_Rows(0, 0, Receive("0x5ff")),
         restricted("Receive PDO", 1, "0x5FF", "0x581-0x5FF", "0x5ff")},
        {"receive COB-ID of an SDO client", Pdo_Rows(0, 0, Receive("0x67F")), restricted("Receive PDO", 1, "0x67F", "0x601-0x67F", "0x67F")},
        {"receive COB-ID 0x6E0", Pdo_Rows(0, 0, Receive("0x6E0")), restricted("Receive PDO", 1, "0x6E0", "0x6E0-0x6FF", "0x6E0")},
        {"transmit COB-ID of a heartbeat", tx(Transmit("0x701")), restricted("Transmit PDO", 1, "0x701", "0x701-0x7FF", "0x701")},
        {"receive COB-ID of the LSS area", Pdo_Rows(0, 0, Receive("0x7E5")), restricted("Receive PDO", 1, "0x7E5", "0x701-0x7FF", "0x7E5")},
        {"receive COB-ID 0x7FF typed in decimal", Pdo_Rows(0, 0, Receive("2047")), restricted("Receive PDO", 1, "0x7FF", "0x701-0x7FF", "2047")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lists(c.pdo, {});
        // The user confirms the list in the editor, then exports it.
        EXPECT_EQ(Editor_Refusal_At_OK(t, Set_PDO_Access_Decl()), QString()) << "the editor saves the list";
        t.prompt.Clear_Messages();
        Create_EDS_File(t.ctx);
        EXPECT_TRUE(t.dialogs.Requests().empty()) << "a refused list asks for no file";
        EXPECT_EQ(t.prompt.Texts(Prompt::Kind::Error), QStringList{c.refusal});
    }

    // The free COB-IDs at the edges of the restricted ones pass, and a receive and a transmit PDO
    // may share one (they are told apart by their direction).
    QByteArray receive;
    for (const char* cobId : {"0x080", "0x100", "0x181", "0x580", "0x600", "0x680", "0x6DF", "0x700"}) receive += Receive(cobId);
    Lists("<PDO_CANopen><Receive_PDO>" + receive + "</Receive_PDO><Transmit_PDO>" + Transmit("385") +
              "</Transmit_PDO></PDO_CANopen>",
          {});
    const EDS_Read read = Read();
    EXPECT_TRUE(read.refusal.isEmpty()) << read.refusal.toStdString();
    EXPECT_EQ(read.data.EDS_Receive_PDO.size(), 8u);
    EXPECT_EQ(read.data.EDS_Transmit_PDO.size(), 1u);
    const QStringList problems = Check_EDS(Bytes(EDS_Lines(read.data, clock)));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

// A cell of any length is quoted cut in the refusal, saying so: the message stays one a box shows.
TEST_F(EdsTest, ARefusalQuotesALongCellCut)
{
    const QByteArray cobId(100000, '9');
    Lists("<PDO_CANopen><Receive_PDO>" + Receive(cobId) + "</Receive_PDO><Transmit_PDO/></PDO_CANopen>", {});
    Create_EDS_File(t.ctx);
    const QStringList errors = t.prompt.Texts(Prompt::Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].endsWith("[Receive PDO] Row 1, column \"COB-ID\" holds \"" + QString(80, QLatin1Char('9')) +
                                   QString::fromUtf8("\u2026 [cut here: the text has 100000 characters]\".")))
        << errors[0].left(2000).toStdString();
    EXPECT_LT(errors[0].size(), 1000);
}

// The manufacturer area is kept to its edges: its first and its last index are described.
TEST_F(EdsTest, TheFirstAndTheLastManufacturerIndexAreKept)
{
    Sdo("<SDO_Server_CANopen><SDO_Read>" + Object("0x2000", "1", "1") + "</SDO_Read><SDO_Write>" + Object("0x5FFF", "1", "1") +
        "</SDO_Write></SDO_Server_CANopen>");
    const EDS_Read read = Read();
    EXPECT_TRUE(read.refusal.isEmpty()) << read.refusal.toStdString();
    EXPECT_TRUE(read.skipped.isEmpty()) << read.skipped.join('|').toStdString();
    const QStringList lines = EDS_Lines(read.data, clock);
    EXPECT_FALSE(Section(lines, QStringLiteral("2000")).isEmpty());
    EXPECT_FALSE(Section(lines, QStringLiteral("5FFF")).isEmpty());
}

// A lone sub-index 0 is a variable of its own, not a record.
TEST_F(EdsTest, LoneSubIndexZeroIsAPlainVariable)
{
    Sdo("<SDO_Server_CANopen><SDO_Write>" + Object("0x4000", "0", "4") + "</SDO_Write></SDO_Server_CANopen>");
    const EDS_Read read = Read();
    const QStringList lines = EDS_Lines(read.data, clock);
    EXPECT_EQ(Section(lines, QStringLiteral("4000")),
              (QStringList{QStringLiteral("ParameterName=Application Variable"), QStringLiteral("ObjectType=0x7"),
                           QStringLiteral("DataType=0x0007"), QStringLiteral("LowLimit=0x00000000"),
                           QStringLiteral("HighLimit=0xFFFFFFFF"), QStringLiteral("DefaultValue=0x00000000"),
                           QStringLiteral("AccessType=rw"), QStringLiteral("PDOMapping=0")}));
    EXPECT_FALSE(lines.contains(QStringLiteral("[4000sub0]")));
    EXPECT_TRUE(Check_EDS(Bytes(lines)).isEmpty());
}

// The checker itself, on a small data sheet written here from the format's rules, and on the
// faults it must find.
TEST(EdsCheck, AcceptsAStandardSheetAndFindsFaults)
{
    const QByteArray sheet = Read_All(QStringLiteral(MARVANE_FIXTURES "/descriptions/example_io_module.eds"));
    ASSERT_NE(sheet, QByteArray("<missing>"));
    EXPECT_TRUE(Check_EDS(sheet).isEmpty()) << Check_EDS(sheet).join(QLatin1Char('\n')).toStdString();

    const std::pair<QByteArray, QByteArray> faults[] = {
        {"[1018]\r\nSubNumber=5", "[1018]\r\nSubNumber=6"},           // sub-sections missing
        {"[6000sub0]\r\nParameterName=Number of Inputs\r\nObjectType=0x7\r\nDataType=0x0005",
         "[6000sub0]\r\nParameterName=Number of Inputs\r\nObjectType=0x7\r\nDataType=0x0006"},  // sub 0 not UNSIGNED8
        {"AccessType=rww", "AccessType=rx"},                           // no such access type
        {"[1001]\r\n", "[1001]\r\nParameterName=again\r\n"},          // a key twice
        {"3=0x1018\r\n", "3=0x1018\r\n\r\n[1000]\r\n"},               // a section twice
        {"2=0x6000", "2=0x6100"},                                      // listed without its section
        {"\r\n", "\n"},                                                // LF alone
    };
    for (const auto& [from, to] : faults) {
        QByteArray damaged = sheet;
        ASSERT_TRUE(damaged.contains(from)) << from.constData();
        damaged.replace(damaged.indexOf(from), from.size(), to);
        EXPECT_FALSE(Check_EDS(damaged).isEmpty()) << "not found: " << to.constData();
    }
}

// The checker finds the PDOs a CAN network cannot carry, however they got into a sheet: two of one
// direction on one COB-ID, and a COB-ID that CANopen keeps for its other services.
TEST(EdsCheck, FindsPdosOnOneCobIdAndRestrictedCobIds)
{
    const QDateTime clock{QDate(2025, 3, 5), QTime(13, 7)};
    const struct {
        const char* name;
        std::vector<EDS_PDO> receive, transmit;
        bool fine;
    } cases[] = {
        {"own COB-IDs, one shared across the directions", {{0x201, 1}, {0x181, 2}}, {{0x181, 1}, {0x182, 1}}, true},
        {"two transmit PDOs on 0x181", {}, {{0x181, 1}, {0x181, 2}}, false},
        {"two receive PDOs on 0x201", {{0x201, 1}, {0x201, 1}}, {}, false},
        {"a heartbeat COB-ID", {}, {{0x701, 1}}, false},
        {"COB-ID 0", {{0x000, 1}}, {}, false},
        {"an SDO COB-ID", {{0x601, 1}}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EDS_Data data;
        data.EDS_Receive_PDO = c.receive;
        data.EDS_Transmit_PDO = c.transmit;
        EXPECT_EQ(Check_EDS(Bytes(EDS_Lines(data, clock))).isEmpty(), c.fine);
    }
}

// The messages name the rows: both rows of a pair listed twice and the sub-index 0 beside others.
// (A row with an Index, SubIndex or N Byte that is not valid is refused before, in the editor's words.)
TEST_F(EdsTest, MessagesNameTheRows)
{
    Lists({}, "<SDO_Server_CANopen><SDO_Read>" + Object("0x2000", "2", "1") + Object("0x2001", "1", "1") +
                  Object("0x2000", "1", "1") + "</SDO_Read><SDO_Write>" + Object("8192", "0x01", "2") +
                  "</SDO_Write></SDO_Server_CANopen>");
    EXPECT_EQ(Read().refusal, QStringLiteral("Error! The SDO server list holds index 0x2000, sub-index 0x01 twice "
                                             "([SDO in Read] row 3 and [SDO in Write] row 1): the EDS file was not written."));

    Lists({}, "<SDO_Server_CANopen><SDO_Read>" + Object("0x3000", "1", "1") + "</SDO_Read><SDO_Write>" +
                  Object("0x2000", "1", "1") + Object("0x3000", "0", "1") + "</SDO_Write></SDO_Server_CANopen>");
    EXPECT_EQ(Read().refusal, QStringLiteral("Error! The SDO server object 0x3000 has a sub-index 0 ([SDO in Write] row 2) "
                                             "beside other sub-indexes: the EDS file was not written."));
}
