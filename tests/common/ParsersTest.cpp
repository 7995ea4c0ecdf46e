#include "common/Parsers.h"
#include "platform/Trim.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
}

TEST(Trim, RemovesBlanksAndControlCharactersOnly)
{
    EXPECT_EQ(Trim_Blanks(u" \t\r\n x y \x01"), QStringLiteral("x y"));
    EXPECT_EQ(Trim_Blanks(u""), QString());
    EXPECT_EQ(Trim_Blanks(u"   "), QString());
    // A no-break space is not a blank of the rule.
    EXPECT_EQ(Trim_Blanks(u"\u00A0x"), QStringLiteral("\u00A0x"));
    EXPECT_EQ(Trim_Blanks(std::string_view(" \t\x01x y\r\n")), std::string_view("x y"));
    EXPECT_EQ(Trim_Blanks(std::string_view("\xc2\xa0x ")), std::string_view("\xc2\xa0x"));
    EXPECT_EQ(Trim_Blanks(std::string_view("  ")), std::string_view());
}

TEST(Split_IP_Address, Table)
{
    struct Case {
        const char* text;
        bool ok;
        const char* a;
        const char* b;
        const char* c;
        const char* d;
    };
    const Case cases[] = {
        {"192.168.2.205", true, "192", "168", "2", "205"},
        {"  192 . 168 .2 .  205 ", true, "192", "168", "2", "205"},
        {"0.0.0.0", true, "0", "0", "0", "0"},
        {"255.255.255.255", true, "255", "255", "255", "255"},
        {"010.1.1.1", true, "010", "1", "1", "1"},
        {"192.168.2", false, "192", "168", "", ""},
        {"1.2.3.4.5", false, "1", "2", "3", "4.5"},
        {"256.1.1.1", false, "256", "1", "1", "1"},
        {"1.2.3.", false, "1", "2", "3", ""},
        {"1..3.4", false, "1", "", "3", "4"},
        {"-1.2.3.4", false, "-1", "2", "3", "4"},
        {"+1.2.3.4", false, "+1", "2", "3", "4"},
        {"0x0A.0.0.1", false, "0x0A", "0", "0", "1"},
        {"$A.0.0.1", false, "$A", "0", "0", "1"},
        {"1 2.0.0.1", false, "1 2", "0", "0", "1"},
        {"99999999999999999999.1.1.1", false, "99999999999999999999", "1", "1", "1"},
        {"", false, "", "", "", ""},
        {"nothing", false, "", "", "", ""},
    };
    for (const Case& k : cases) {
        QString a, b, c, d;
        EXPECT_EQ(Split_IP_Address(S(k.text), a, b, c, d), k.ok) << k.text;
        EXPECT_EQ(a, S(k.a)) << k.text;
        EXPECT_EQ(b, S(k.b)) << k.text;
        EXPECT_EQ(c, S(k.c)) << k.text;
        EXPECT_EQ(d, S(k.d)) << k.text;
    }
}

TEST(Decode_IP_Address, Table)
{
    struct Case {
        const char* text;
        bool error;
        uint8_t bytes[4];
    };
    const Case cases[] = {
        {"192.168.2.205", false, {192, 168, 2, 205}},
        {"10.0.0", true, {10, 0, 0, 0}},
        {"10.1.2.300", true, {10, 1, 2, 0}},
        {"1.2.3.4.5", true, {1, 2, 3, 0}},
        {"a.2.3.4", true, {0, 2, 3, 4}},
        // Blanks around parts read as Split_IP_Address reads them.
        {" 192 . 168 .2 .205 ", false, {192, 168, 2, 205}},
        {"10", true, {0, 0, 0, 10}},
        {"0x10.1.1.1", true, {0, 1, 1, 1}},
        {"", true, {0, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        uint8_t b[4] = {7, 7, 7, 7};
        EXPECT_EQ(Decode_IP_Address(S(k.text), b[0], b[1], b[2], b[3]), k.error) << k.text;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(b[i], k.bytes[i]) << k.text << " byte " << i;
    }
}

TEST(Decode_IP_Address, AgreesWithSplitOnEveryValidAddress)
{
    for (const char* text : {"1.2.3.4", " 9 .  8. 7 .6", "255.0.255.0", "001.002.003.004"}) {
        QString a, b, c, d;
        ASSERT_TRUE(Split_IP_Address(S(text), a, b, c, d)) << text;
        uint8_t x[4];
        EXPECT_FALSE(Decode_IP_Address(S(text), x[0], x[1], x[2], x[3])) << text;
        EXPECT_EQ(int(x[0]), a.toInt());
        EXPECT_EQ(int(x[1]), b.toInt());
        EXPECT_EQ(int(x[2]), c.toInt());
        EXPECT_EQ(int(x[3]), d.toInt());
    }
}

TEST(Str_Is_True, Table)
{
    struct Case {
        const char* text;
        bool result;
    };
    const Case cases[] = {{"true", true}, {"TRUE", true}, {" True\t", true}, {"\ntrue\r", true}, {"tRuE", true},
                          {"tr\x15" "e", false}, {"TRU\x05", false},
                          {"1", false},   {"yes", false}, {"", false},       {"tru e", false},
                          {"truee", false}, {"false", false}};
    for (const Case& k : cases) {
        EXPECT_EQ(Str_Is_True(S(k.text)), k.result) << k.text;
        EXPECT_EQ(Str_Is_True(std::string_view(k.text)), k.result) << k.text;
    }
    // Letters that are not ASCII never pass, whatever their case mapping.
    EXPECT_FALSE(Str_Is_True(QStringLiteral("TRUÉ")));
    EXPECT_FALSE(Str_Is_True(std::string_view("trUÅ")));
}

TEST(Get_Decimal_Separator, IsCommaOrPoint)
{
    const QChar c = Get_Decimal_Separator();
    EXPECT_TRUE(c == QLatin1Char(',') || c == QLatin1Char('.'));
}

TEST(Str_To_Float, Table)
{
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    const Case cases[] = {
        {"1.5", true, 1.5f},     {"1,5", true, 1.5f},    {" -2,25 ", true, -2.25f}, {"+3", true, 3.0f},
        {"1e3", true, 1000.0f},  {"2,5E-1", true, 0.25f}, {",5", true, 0.5f},       {"7.", true, 7.0f},
        {"abc", false, 1.0f},    {"", false, 1.0f},       {"1.2.3", false, 1.0f},   {"1,000.5", false, 1.0f},
        {"1 5", false, 1.0f},    {"inf", false, 1.0f},    {"nan", false, 1.0f},     {"1e39", false, 1.0f},
        {"0x10", false, 1.0f},   {"-", false, 1.0f},      {".", false, 1.0f},       {"1e", false, 1.0f},
    };
    for (QChar sep : {QLatin1Char(','), QLatin1Char('.')})
        for (const Case& k : cases) {
            float v = -99.0f;
            EXPECT_EQ(Str_To_Float(S(k.text), sep, v), k.ok) << k.text << " sep " << sep.toLatin1();
            EXPECT_FLOAT_EQ(v, k.value) << k.text;
        }
}

TEST(Check_KNX_Address, Table)
{
    struct Case {
        const char* text;
        bool group;
        bool allowZero;
        bool wrong;
    };
    const Case cases[] = {
        // group addresses
        {"0/0", true, false, true},
        {"0/1", true, false, false},
        {"31/2047", true, false, false},
        {"31/2048", true, false, true},
        {"32/1", true, false, true},
        {"31/7/255", true, false, false},
        {" 1 / 2 / 3 ", true, false, false},
        {"32/0/1", true, false, true},
        {"1/8/1", true, false, true},
        {"1/1/256", true, false, true},
        {"0/0/0", true, false, true},
        {"0/0/0", true, true, true},
        {"1/2/3/4", true, false, true},
        {"1.2", true, false, true},
        {"1/x", true, false, true},
        {"1/", true, false, true},
        {"0", true, false, true},
        {"1", true, false, false},
        {"65535", true, false, false},
        {"65536", true, false, true},
        // Parts follow the integer text rule: hexadecimal counts, its value is checked.
        {"$10", true, false, false},
        {"0x1F/$7FF", true, false, false},
        {"$20/1", true, false, true},
        {"$F.$F.$FF", false, false, false},
        {"$10.1.1", false, false, true},
        {"1.1.$", false, false, true},
        // individual addresses
        {"15.15.255", false, false, false},
        {"1.1.1", false, false, false},
        {"0.0.0", false, false, true},
        {"0.0.0", false, true, false},
        {"16.0.1", false, false, true},
        {"1.16.1", false, false, true},
        {"1.1.256", false, false, true},
        {"1.1.1.1", false, false, true},
        {"1/2", false, false, true},
        {"1.2", false, false, true},
        {"0", false, false, true},
        {"65535", false, false, false},
        {"-1.1.1", false, false, true},
        {"", false, false, true},
        {"", true, false, true},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Check_KNX_Address(S(k.text), k.group, k.allowZero), k.wrong)
            << k.text << (k.group ? " group" : " individual") << (k.allowZero ? " zero allowed" : "");
}

TEST(Has_No_Dot, Table)
{
    EXPECT_TRUE(Has_No_Dot(S("1/2/3")));
    EXPECT_TRUE(Has_No_Dot(S("")));
    EXPECT_FALSE(Has_No_Dot(S("1.2.3")));
    EXPECT_FALSE(Has_No_Dot(S(".")));
}

// What a description gives as its DNS name, and the name of station a new device is offered:
// one a device takes wherever only the letter case or the length stands in the way.
TEST(Proposed_Name_Of_Station, Table)
{
    const struct {
        const char* dns;
        const char* proposed;
        bool fits;
    } cases[] = {
        {"FENA", "fena", true},                        // real descriptions give capitals
        {"RSL400P", "rsl400p", true},
        {"SIMOCODEproVPN2", "simocodeprovpn2", true},
        {"js-rpi.pilot", "js-rpi.pilot", true},         // already fitting: unchanged
        {"  Io-Dev.Line2 ", "io-dev.line2", true},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789", "abcdefghijklmnopqrstuvwxyz-0123", true},  // 37: cut to 31
        {"alpha-compact-with-a-name-longer-than-31", "alpha-compact-with-a-name-longe", true},
        {"station-number-twenty-nine-ab.-cd", "station-number-twenty-nine-ab", true},  // cut, then no ".-" at the end
        {"Pump_A", "pump_a", false},                     // "_": still warned, not hidden
        {"\xc3\x9cNIT-A", "\xc3\x9cnit-a", false},             // only A..Z are lowered
        {"", "", false},
        // What no device can be sent is not proposed: a character a description could not hold,
        // read as U+FFFD, or any other beyond one byte.
        {"IO\xef\xbf\xbd" "Dev", "iodev", true},
        {"\xef\xbf\xbd\xef\xbf\xbd", "", false},
        {"pump-\xce\xa9-2", "pump--2", true},
        {" \xef\xbf\xbd ab", "ab", true},
    };
    for (const auto& c : cases) {
        const QString proposed = Proposed_Name_Of_Station(S(c.dns));
        EXPECT_EQ(proposed, S(c.proposed)) << c.dns;
        EXPECT_EQ(Device_Name_Of_Station_Fits(proposed), c.fits) << c.dns;
    }
}

// A new device is offered a name no device of the network holds, as the network's check
// compares names; the number added stays within 31 characters, and the cut leaves no "-" or "."
// before it.
TEST(Proposed_Name_Of_Station, NoNameOfTheNetworkTwice)
{
    const QString long40 = S("alpha-compact-with-a-name-longer-than-31");  // cuts to "...-longe"
    const struct {
        QString dns;
        QStringList taken;
        const char* proposed;
    } cases[] = {
        {S("FENA"), {}, "fena"},
        {S("FENA"), {S("fena")}, "fena-1"},
        {S("FENA"), {S("fena"), S("fena-1")}, "fena-2"},
        {S("FENA"), {S(" Fena "), S("FENA-1"), S("other")}, "fena-2"},  // compared trimmed, any case
        {S("FENA"), {S("fena-1")}, "fena"},
        {long40, {S("alpha-compact-with-a-name-longe")}, "alpha-compact-with-a-name-lon-1"},
        {long40, {S("alpha-compact-with-a-name-longe"), S("alpha-compact-with-a-name-lon-1")},
         "alpha-compact-with-a-name-lon-2"},
        // Cutting for the number leaves the stem ending in "-" or ".": taken off.
        {S("abcdefghijklmnopqrstuvwxyz12-.XYZW"), {S("abcdefghijklmnopqrstuvwxyz12-.x")}, "abcdefghijklmnopqrstuvwxyz12-1"},
        {S(""), {S("")}, ""},  // no name: left for the network's check
    };
    for (const auto& c : cases) {
        const QString proposed = Proposed_Name_Of_Station(c.dns, c.taken);
        EXPECT_EQ(proposed, S(c.proposed)) << c.dns.toStdString();
        EXPECT_LE(proposed.size(), 31);
    }
    // Ten devices of one description with a long name: ten names, all of which a device takes.
    QStringList names;
    for (int i = 0; i < 10; ++i) names << Proposed_Name_Of_Station(long40, names);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 10);
    for (const QString& n : names) EXPECT_TRUE(Device_Name_Of_Station_Fits(n)) << n.toStdString();
}

TEST(Calc_IOLink_Min_Cycle_Time, Table)
{
    // Expected values from t = (bytesIn * 12 + bytesOut * 14 + 61) * bit time, encoded by hand.
    // Independent encoder of the time-base table, used to check the boundaries below.
    auto encode = [](int64_t t, int& us) -> int {
        auto up = [](int64_t n, int64_t s) { return (n + s - 1) / s; };
        if (t <= 400000) { us = 400; return 4; }
        if (t <= 6300000) { us = int(up(t, 100000) * 100); return int(up(t, 100000)); }
        if (t <= 6400000) { us = 6400; return 64; }
        if (t <= 31600000) { const int64_t m = up(t - 6400000, 400000); us = int(6400 + 400 * m); return int(64 + m); }
        if (t <= 32000000) { us = 32000; return 128; }
        if (t <= 132800000) { const int64_t m = up(t - 32000000, 1600000); us = int(32000 + 1600 * m); return int(128 + m); }
        us = 132800;
        return 191;
    };
    int us = 0;
    EXPECT_EQ(Calc_IOLink_Min_Cycle_Time(S("COM2"), 16, 16, us), 0x1E);
    EXPECT_EQ(us, 3000);
    EXPECT_EQ(Calc_IOLink_Min_Cycle_Time(S("COM3"), 0, 0, us), 0x04);
    EXPECT_EQ(us, 400);
    EXPECT_EQ(Calc_IOLink_Min_Cycle_Time(S(" com2 "), 16, 16, us), 0x1E);
    EXPECT_EQ(us, 3000);
    // COM1, nothing: 61 * 208,330 = 12,708,130 ns -> 64 + ceil(6,308,130 / 400,000) = 64 + 16.
    EXPECT_EQ(Calc_IOLink_Min_Cycle_Time(S("COM1"), 0, 0, us), 80);
    EXPECT_EQ(us, 6400 + 16 * 400);
    // An unknown mode counts as COM1.
    EXPECT_EQ(Calc_IOLink_Min_Cycle_Time(S("USB"), 0, 0, us), 80);
    // Bits round up to whole bytes: 1 bit in = 1 byte; COM3: (12 + 61) * 4,340 = 316,820 -> 400 us.
    EXPECT_EQ(Calc_IOLink_Min_Cycle_Time(S("COM3"), 1, 0, us), 4);
    // COM1 with 256 bytes each way: (3072 + 3584 + 61) * 208,330 = 1,399,352,610 ns: the top step.
    EXPECT_EQ(Calc_IOLink_Min_Cycle_Time(S("COM1"), 2048, 2048, us), 0xBF);
    EXPECT_EQ(us, 132800);
    // Every size through all three modes agrees with the table.
    for (const char* mode : {"COM1", "COM2", "COM3"})
        for (int in = 0; in <= 2048; in += 37)
            for (int out = 0; out <= 2048; out += 53) {
                const int64_t bit = QString::fromLatin1(mode) == QLatin1String("COM2") ? 26040
                                    : QString::fromLatin1(mode) == QLatin1String("COM3") ? 4340 : 208330;
                const int64_t t = (int64_t((in + 7) / 8) * 12 + int64_t((out + 7) / 8) * 14 + 61) * bit;
                int expectUs = 0;
                const int code = encode(t, expectUs);
                ASSERT_EQ(Calc_IOLink_Min_Cycle_Time(S(mode), in, out, us), code) << mode << " " << in << " " << out;
                ASSERT_EQ(us, expectUs);
            }
}

TEST(Calc_IOLink_Min_Cycle_Time, Boundaries)
{
    // COM3 bit time 4,340 ns; pick byte counts whose t lands on both sides of step edges.
    // t = (12 i + 14 o + 61) * 4340. i = 0, o = 2: 89 * 4340 = 386,260 <= 400,000 -> 4.
    int us = 0;
    EXPECT_EQ(Calc_IOLink_Min_Cycle_Time(S("COM3"), 0, 16, us), 4);
    EXPECT_EQ(us, 400);
    // i = 0, o = 3: 103 * 4340 = 447,020 -> ceil(4.4702) = 5, 500 us.
    EXPECT_EQ(Calc_IOLink_Min_Cycle_Time(S("COM3"), 0, 24, us), 5);
    EXPECT_EQ(us, 500);
}

TEST(List_COM_Ports, ListsPortsWithADeviceInOrder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir r(root.path());
    r.mkpath(QStringLiteral("sys"));
    r.mkpath(QStringLiteral("dev"));
    auto port = [&](const QString& name, bool device, const char* type) {
        r.mkpath(QStringLiteral("sys/") + name);
        if (device) r.mkpath(QStringLiteral("sys/%1/device").arg(name));
        if (type) {
            QFile f(r.filePath(QStringLiteral("sys/%1/type").arg(name)));
            f.open(QIODevice::WriteOnly);
            f.write(type);
        }
        QFile node(r.filePath(QStringLiteral("dev/") + name));
        node.open(QIODevice::WriteOnly);
    };
    port(QStringLiteral("ttyS10"), true, "4\n");
    port(QStringLiteral("ttyS2"), true, "4\n");
    port(QStringLiteral("ttyS3"), true, "0\n");   // legacy port without a UART
    port(QStringLiteral("ttyS4"), true, nullptr); // type unreadable
    port(QStringLiteral("ttyUSB1"), true, nullptr);
    port(QStringLiteral("ttyUSB0"), true, nullptr);
    port(QStringLiteral("ttyACM0"), true, nullptr);
    port(QStringLiteral("tty5"), true, nullptr);        // a console, not a serial port
    port(QStringLiteral("ttyUSB7"), false, nullptr);    // no device behind it
    port(QStringLiteral("ttyUSBx"), true, nullptr);
    r.mkpath(QStringLiteral("sys/ttyACM3/device"));      // no device node
    const QString dev = r.filePath(QStringLiteral("dev"));
    EXPECT_EQ(List_COM_Ports(r.filePath(QStringLiteral("sys")), dev),
              (QStringList{dev + "/ttyS2", dev + "/ttyS10", dev + "/ttyUSB0", dev + "/ttyUSB1", dev + "/ttyACM0"}));
    EXPECT_TRUE(List_COM_Ports(r.filePath(QStringLiteral("missing")), dev).isEmpty());
}

TEST(List_COM_Ports, SystemListHasOnlySerialDevicePaths)
{
    for (const QString& p : List_COM_Ports())
        EXPECT_TRUE(p.startsWith(QLatin1String("/dev/tty"))) << p.toStdString();
}
