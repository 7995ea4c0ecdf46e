/*
 * Tests the Profibus GSD writer: GSD_Lines turns a pair of byte counts into lines, Bytes ends each
 * with CR LF, and Check_GSD plays the DP master that must find no problem in the result. The tests
 * compare a golden file byte for byte, pick out Module= and header lines to compare module splits
 * and lengths, check which counts Check_GSD_Counts refuses, and check how GSD_File_Name adds the
 * suffix.
 */
#include "descriptions/FormatChecks.h"
#include "descriptions/Profibus_GSD.h"
#include "support/TestFiles.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const QStringList& lines)
{
    // Every line, the last one included, is ended by CR LF, so the result matches a file whose
    // final line is terminated.
    QByteArray out;
    for (const QString& l : lines) out += l.toLatin1() + "\r\n";
    return out;
}

QString Line_After(const QStringList& lines, const QString& prefix)
{
    for (const QString& l : lines)
        if (l.startsWith(prefix)) return l.mid(prefix.size());
    // A sentinel rather than an empty string, so a missing line fails the comparison instead of
    // matching an empty value.
    return QStringLiteral("<none>");
}

QStringList Module_Lines(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines)
        if (l.startsWith(QStringLiteral("Module="))) out << l;
    return out;
}

}  // namespace

// The worked example: 100 bytes of DP inputs, 10 of DP outputs, byte for byte.
TEST(ProfibusGsd, WorkedExampleMatchesTheGoldenFile)
{
    const QByteArray golden = Read_All(QStringLiteral(MARVANE_FIXTURES "/descriptions/gsd_out100_in10.gsd"));
    // Stops the test here if the fixture cannot be read, instead of reporting a misleading byte
    // mismatch.
    ASSERT_NE(golden, QByteArray("<missing>"));
    const QByteArray written = Bytes(GSD_Lines({10, 100}));
    EXPECT_EQ(written, golden);
    EXPECT_TRUE(Check_GSD(written).isEmpty()) << Check_GSD(written).join(QLatin1Char('\n')).toStdString();
}

TEST(ProfibusGsd, ModulesFollowTheByteCounts)
{
    // The first count gives DO modules (0x82) and the second gives DI modules (0x42);
    // Max_Input_Len follows `out` and Max_Output_Len follows `in`. Each module holds up to 64
    // bytes and stores the length minus one: 20 gives 0x13, and 244 = 3×64 + 52, so the fourth
    // module is 0x33. The last byte is the port number.
    struct Case {
        int in, out;
        QStringList modules;
        int maxModule;
    };
    const Case cases[] = {
        {0, 64, {QStringLiteral("Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01")}, 1},
        {0, 65,
         {QStringLiteral("Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01"),
          QStringLiteral("Module=\"DI  (PORT2)    \" 0x42,0x00,0x00,0x02")},
         2},
        {0, 20, {QStringLiteral("Module=\"DI  (PORT1)    \" 0x42,0x13,0x00,0x01")}, 1},
        {1, 0, {QStringLiteral("Module=\"DO  (PORT1)    \" 0x82,0x00,0x00,0x01")}, 1},
        {244, 244,
         {QStringLiteral("Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01"),
          QStringLiteral("Module=\"DI  (PORT2)    \" 0x42,0x3F,0x00,0x02"),
          QStringLiteral("Module=\"DI  (PORT3)    \" 0x42,0x3F,0x00,0x03"),
          QStringLiteral("Module=\"DI  (PORT4)    \" 0x42,0x33,0x00,0x04"),
          QStringLiteral("Module=\"DO  (PORT5)    \" 0x82,0x3F,0x00,0x05"),
          QStringLiteral("Module=\"DO  (PORT6)    \" 0x82,0x3F,0x00,0x06"),
          QStringLiteral("Module=\"DO  (PORT7)    \" 0x82,0x3F,0x00,0x07"),
          QStringLiteral("Module=\"DO  (PORT8)    \" 0x82,0x33,0x00,0x08")},
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "in " << c.in << " out " << c.out);
        const QStringList lines = GSD_Lines({c.in, c.out});
        EXPECT_EQ(Module_Lines(lines), c.modules);
        EXPECT_EQ(Line_After(lines, QStringLiteral("Max_Module=")), QString::number(c.maxModule));
        EXPECT_EQ(Line_After(lines, QStringLiteral("Max_Input_Len=")), QString::number(c.out));
        EXPECT_EQ(Line_After(lines, QStringLiteral("Max_Output_Len=")), QString::number(c.in));
        // Checks only the Slot line of the last module, whose number equals Max_Module.
        EXPECT_EQ(Line_After(lines, QStringLiteral("Slot(") + QString::number(c.maxModule) + QStringLiteral(") = ")),
                  QStringLiteral("\"Slot %1\" %1 %1").arg(c.maxModule));
        const QStringList problems = Check_GSD(Bytes(lines));
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    }
}

// Every pair of counts that the writer accepts gives a file that a DP master takes.
TEST(ProfibusGsd, EveryAcceptedCountPassesTheDpCheck)
{
    // Steps of 61 and 47 sample the range, from 0 up to GSD_Max_Bytes, instead of trying every
    // pair; pairs the count check refuses are skipped.
    for (int in = 0; in <= GSD_Max_Bytes; in += 61) {
        for (int out = 0; out <= GSD_Max_Bytes; out += 47) {
            if (Check_GSD_Counts({in, out}) != 0) continue;
            const QStringList problems = Check_GSD(Bytes(GSD_Lines({in, out})));
            ASSERT_TRUE(problems.isEmpty()) << in << "/" << out << ": " << problems.join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST(ProfibusGsd, CountsOutsideTheDpLimitsAreRefused)
{
    struct Case {
        int in, out, text;
    };
    // A text of 0 means the counts are accepted. Both counts zero gives 981, while any count above
    // 244 or below zero gives 980.
    const Case cases[] = {{0, 0, 981}, {245, 10, 980}, {10, 300, 980}, {-1, 5, 980},
                          {244, 244, 0}, {0, 1, 0},    {1, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(Check_GSD_Counts({c.in, c.out}), c.text) << c.in << "/" << c.out;
    // The checker that stands for a master refuses what the writer refuses.
    EXPECT_FALSE(Check_GSD(Bytes(GSD_Lines({0, 300}))).isEmpty());
    EXPECT_FALSE(Check_GSD(Bytes(GSD_Lines({0, 0}))).isEmpty());
}

TEST(ProfibusGsd, FileNameRule)
{
    // The suffix is added unless the last path component already ends in ".gsd" in any letter
    // case. ".gsdx" does not count, and ".gsd" in a directory name does not count either.
    const std::pair<const char*, const char*> cases[] = {
        {"/p/station.gsd", "/p/station.gsd"},      {"/p/STATION.GSD", "/p/STATION.GSD"},
        {"/p/station", "/p/station.gsd"},          {"/p/a.gsd.gsd", "/p/a.gsd.gsd.gsd"},
        {"/p/station.gsdx", "/p/station.gsdx.gsd"}, {"/p/Station.Gsd", "/p/Station.Gsd"},
        {"/p/old.gsd/station.gsd", "/p/old.gsd/station.gsd"},
    };
    for (const auto& [chosen, expected] : cases)
        EXPECT_EQ(GSD_File_Name(QString::fromUtf8(chosen)), QString::fromUtf8(expected)) << chosen;
}
