#include "descriptions/Eds.h"
#include "descriptions/FormatChecks.h"
#include "support/TestFiles.h"
#include "text/Language.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines) out += l.toLatin1() + "\r\n";
    return out;
}

class EdsTest : public testing::Test {
protected:
    void SetUp() override { texts.Load_Default_Lang(); }

    QString Pdo(const QByteArray& xml)
    {
        Write_All(dir.filePath(QStringLiteral("PDO_CANopen.xml")), xml);
        return dir.filePath(QStringLiteral("PDO_CANopen.xml"));
    }
    QString Sdo(const QByteArray& xml)
    {
        Write_All(dir.filePath(QStringLiteral("SDO_Server_CANopen.xml")), xml);
        return dir.filePath(QStringLiteral("SDO_Server_CANopen.xml"));
    }
    QString None() const { return dir.filePath(QStringLiteral("absent.xml")); }

    static QByteArray Pdo_Rows(int receive, int transmit, const QByteArray& extraReceive = {})
    {
        QByteArray xml = "<PDO_CANopen><Receive_PDO>";
        for (int i = 0; i < receive; ++i) xml += "<row COB-ID=\"0x" + QByteArray::number(0x200 + i, 16) + "\" Dimension=\"1\"/>";
        xml += extraReceive + "</Receive_PDO><Transmit_PDO>";
        for (int i = 0; i < transmit; ++i) xml += "<row COB-ID=\"" + QByteArray::number(0x180 + i) + "\" Dimension=\"2\"/>";
        return xml + "</Transmit_PDO></PDO_CANopen><!--SW_VERSION = 1.001-->";
    }

    QTemporaryDir dir;
    TLangList texts;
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
    const EDS_Read read = Read_EDS_Lists(
        Pdo("<PDO_CANopen><Receive_PDO><row COB-ID=\"0x201\" Dimension=\"2\" Mnemonic=\"in\"/></Receive_PDO>"
            "<Transmit_PDO><row COB-ID=\"$181\" Dimension=\" 1\"/></Transmit_PDO></PDO_CANopen>"),
        Sdo("<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" SubIndex=\"3\" NByte=\"2\"/>"
            "<row Index=\"8192\" SubIndex=\"1\" NByte=\"1\"/><row Index=\"0x3000\" SubIndex=\"0\" NByte=\"2\"/></SDO_Read>"
            "<SDO_Write><row Index=\"0x2000\" SubIndex=\"2\" NByte=\"4\"/><row Index=\"0x2100\" SubIndex=\"26\" NByte=\"1\"/>"
            "</SDO_Write></SDO_Server_CANopen>"),
        texts);
    ASSERT_TRUE(read.refusal.isEmpty()) << read.refusal.toStdString();
    EXPECT_TRUE(read.skipped.isEmpty());
    const QByteArray written = Bytes(EDS_Lines(read.data, clock));
    EXPECT_EQ(written, Read_All(QStringLiteral(MARVANE_FIXTURES "/descriptions/eds_pdo_sdo.eds")));
    const QStringList problems = Check_EDS(written);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EdsTest, WithoutListFilesTheFixedObjectsCloseTheFile)
{
    const EDS_Read read = Read_EDS_Lists(None(), None(), texts);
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
    const EDS_Read read = Read_EDS_Lists(Pdo(Pdo_Rows(2, 1)), None(), texts);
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

// What the list files may hold that the file cannot describe: refused, or left out and told.
TEST_F(EdsTest, ListRowsThatCannotBeDescribed)
{
    struct Case {
        const char* name;
        QByteArray pdo;
        QByteArray sdo;
        int refusal;                  // text number, 0 for none
        QStringList skippedContains;  // one entry per skipped row
    };
    const Case cases[] = {
        {"pair listed twice across the tables", {},
         "<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\"/></SDO_Read><SDO_Write>"
         "<row Index=\"0x2000\" SubIndex=\"$01\" NByte=\"2\"/></SDO_Write></SDO_Server_CANopen>",
         983, {}},
        {"sub-index 0 beside another", {},
         "<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" SubIndex=\"0\" NByte=\"1\"/>"
         "<row Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\"/></SDO_Read></SDO_Server_CANopen>",
         984, {}},
        {"31 receive PDOs", Pdo_Rows(31, 0), {}, 0, {QStringLiteral("[Receive PDO] row 31")}},
        {"dimension 9 and 0", Pdo_Rows(1, 0, "<row COB-ID=\"1\" Dimension=\"9\"/><row COB-ID=\"2\" Dimension=\"0\"/>"), {}, 0,
         {QStringLiteral("[Receive PDO] row 2"), QStringLiteral("[Receive PDO] row 3")}},
        {"index outside the manufacturer area (0x2000-0x5FFF kept) and unreadable rows", {},
         "<SDO_Server_CANopen><SDO_Read><row Index=\"0x1FFF\" SubIndex=\"1\" NByte=\"1\"/>"
         "<row Index=\"abc\" SubIndex=\"1\" NByte=\"1\"/><row Index=\"0x2000\" SubIndex=\"0x100\" NByte=\"1\"/>"
         "<row Index=\"0x6000\" SubIndex=\"1\" NByte=\"1\"/></SDO_Read><SDO_Write>"
         "<row Index=\"0x2001\" SubIndex=\"1\" NByte=\"1\"/><row Index=\"0x5FFF\" SubIndex=\"1\" NByte=\"1\"/>"
         "</SDO_Write></SDO_Server_CANopen>",
         0,
         {QStringLiteral("[SDO in Read] row 1"), QStringLiteral("[SDO in Read] row 2"),
          QStringLiteral("[SDO in Read] row 3"), QStringLiteral("[SDO in Read] row 4")}},
        {"list file that is not well-formed", "<PDO_CANopen><Receive_PDO>", {}, 982, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EDS_Read read = Read_EDS_Lists(c.pdo.isEmpty() ? None() : Pdo(c.pdo),
                                             c.sdo.isEmpty() ? None() : Sdo(c.sdo), texts);
        if (c.refusal) {
            const QString head = texts[c.refusal].left(texts[c.refusal].indexOf(QLatin1Char('%')));
            EXPECT_TRUE(read.refusal.startsWith(head)) << read.refusal.toStdString();
            continue;
        }
        EXPECT_TRUE(read.refusal.isEmpty()) << read.refusal.toStdString();
        ASSERT_EQ(read.skipped.size(), c.skippedContains.size()) << read.skipped.join(QLatin1Char('\n')).toStdString();
        for (qsizetype i = 0; i < read.skipped.size(); ++i)
            EXPECT_TRUE(read.skipped[i].startsWith(c.skippedContains[i])) << read.skipped[i].toStdString();
        const QByteArray written = Bytes(EDS_Lines(read.data, clock));
        EXPECT_TRUE(Check_EDS(written).isEmpty()) << Check_EDS(written).join(QLatin1Char('\n')).toStdString();
    }
}

// A lone sub-index 0 is a variable of its own, not a record.
TEST_F(EdsTest, LoneSubIndexZeroIsAPlainVariable)
{
    const EDS_Read read = Read_EDS_Lists(
        None(), Sdo("<SDO_Server_CANopen><SDO_Write><row Index=\"0x4000\" SubIndex=\"0\" NByte=\"4\"/></SDO_Write>"
                    "</SDO_Server_CANopen>"),
        texts);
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
