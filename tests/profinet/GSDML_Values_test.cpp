// Value conversion of GSDML attributes (integers of each width with their defaults, truth
// values, floats whatever the locale), value lists and the text lookup rules.

#include "GSDML_TestDoc.h"
#include "profinet/GSDML_Values.h"

#include <QLocale>
#include <clocale>
#include <string>
#include <gtest/gtest.h>

using namespace gsdml_test;

TEST(GSDMLValues, IntegerRule)
{
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    const Case cases[] = {
        {"0", 0}, {"42", 42}, {"  42", 42}, {"+7", 7}, {"-1", -1}, {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN}, {"0x101", 257}, {"0X101", 257}, {"$FF", 255}, {"xff", 255}, {"XFF", 255},
        {"0x7FFFFFFF", INT32_MAX}, {"0x80000000", INT32_MIN}, {"0xFFFFFFFF", -1}, {"$FFFFFFFF", -1},
        {"-0x10", -16}, {"0x00000000000000FF", 255},
        {"", std::nullopt}, {" ", std::nullopt}, {"42 ", std::nullopt}, {"4 2", std::nullopt}, {"abc", std::nullopt},
        {"0x", std::nullopt}, {"$", std::nullopt}, {"2147483648", std::nullopt}, {"4294967295", std::nullopt},
        {"0x100000000", std::nullopt}, {"1.5", std::nullopt}, {"1..4", std::nullopt}, {"\t1", std::nullopt},
        {"--1", std::nullopt}, {"0x-1", std::nullopt}, {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(GSDML_Int(c.text), c.value) << '"' << c.text << '"';
}

// One attribute text, read into fields of 32, 16 and 8 bits with the conversion default 1 (the
// module ident number), 0 (the minimum device interval) and 0 (the number of device-access ARs).
TEST(GSDMLValues, IntegerAttributesByWidthAndDefault)
{
    struct Case {
        const char* text;
        uint32_t as32;  // FModuleIdentNumber, d = 1
        uint16_t as16;  // FMinDeviceInterval, d = 0
        uint8_t as8;    // FNumberOfDeviceAccessAR, d = 0
    };
    const Case cases[] = {
        {"0x101", 257, 257, 1},       {"abc", 1, 0, 0},
        {"70000", 70000, 4464, 112},  {"300", 300, 300, 44},
        {"-1", 0xFFFFFFFF, 0xFFFF, 0xFF}, {"0xFFFFFFFF", 0xFFFFFFFF, 0xFFFF, 0xFF},
        {"4294967295", 1, 0, 0},      {"42 ", 1, 0, 0},
        {"", 1, 0, 0},                {" $1F", 31, 31, 31},
    };
    for (const Case& c : cases) {
        const std::string v = c.text;
        TGSDML g;
        ASSERT_TRUE(Decode(g, Doc("", Dap_List(Dap("ID=\"D\" ModuleIdentNumber=\"" + v + "\" MinDeviceInterval=\"" + v +
                                                   "\" NumberOfDeviceAccessAR=\"" + v + "\"")))));
        const TDeviceAccessPointItem& d = Process_Of(g).DeviceAccessPointList->DevAccPointItemList.at(0);
        EXPECT_EQ(d.FModuleIdentNumber, c.as32) << c.text;
        EXPECT_EQ(d.FMinDeviceInterval, c.as16) << c.text;
        EXPECT_EQ(d.FNumberOfDeviceAccessAR, c.as8) << c.text;
    }
    // Absent attributes keep the field's own default, not the conversion default.
    TGSDML g;
    ASSERT_TRUE(Decode(g, Doc()));
    EXPECT_EQ(Process_Of(g).DeviceAccessPointList->DevAccPointItemList.at(0).FModuleIdentNumber, 0u);
}

TEST(GSDMLValues, DeviceIdentityNumbers)
{
    struct Case {
        const char* attrs;
        uint16_t vendor, device;
    };
    const Case cases[] = {
        {R"(VendorID="42" DeviceID="0x0A01")", 42, 2561},
        {R"(VendorID="42 ")", 0, 1},
        {R"(DeviceID="word")", 0, 1},
        {R"(VendorID="0x1FFFF" DeviceID="-2")", 0xFFFF, 0xFFFE},
    };
    for (const Case& c : cases) {
        TGSDML g;
        ASSERT_TRUE(Decode(g, Doc_With_Process(Dap_List() + Texts(), "<ProfileHeader/>",
                                               std::string("<DeviceIdentity ") + c.attrs + "/>")));
        EXPECT_EQ(g.ProfileBody.DeviceIdentity.FVendorID, c.vendor) << c.attrs;
        EXPECT_EQ(g.ProfileBody.DeviceIdentity.FDeviceID, c.device) << c.attrs;
    }
}

TEST(GSDMLValues, TruthValues)
{
    struct Case {
        const char* text;
        bool value;
    };
    // &#9; and &#10; survive attribute normalisation as a tab and a line feed.
    const Case cases[] = {
        {"TRUE", true}, {"true", true}, {"True", true}, {" true ", true}, {"&#9;true&#10;", true}, {"tRuE", true},
        {"1", false}, {"yes", false}, {"false", false}, {"", false}, {"truee", false}, {"t rue", false},
    };
    for (const Case& c : cases) {
        TGSDML g;
        ASSERT_TRUE(Decode(g, Doc("", Dap_List(Dap(std::string("ID=\"D\" IOXS_Required=\"") + c.text + "\"")))));
        EXPECT_EQ(Process_Of(g).DeviceAccessPointList->DevAccPointItemList.at(0).FIOXS_Required, c.value) << c.text;
    }
}

// Floats of a description never depend on the user's number format.
TEST(GSDMLValues, FloatsIgnoreTheLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    // The point of the test is a locale whose decimal separator is a comma; scripts/setup makes
    // de_DE.UTF-8 for the tests. Without it the test would only repeat the C locale's case.
    const bool comma = (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE")) &&
                       std::string(std::localeconv()->decimal_point) == ",";
    if (!comma) std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_TRUE(comma) << "no locale with a decimal comma (de_DE.UTF-8) is installed: run scripts/setup --tests";
    const QLocale savedQt;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        const char* text;
        float value;
    };
    const Case cases[] = {{"1.5", 1.5f}, {" 2.25 ", 2.25f}, {"+3", 3.0f}, {"-0.5", -0.5f}, {"1e3", 1000.0f},
                          {"1,5", 0.0f}, {"abc", 0.0f}, {"", 0.0f}, {"inf", 0.0f}, {"nan", 0.0f}, {"1e40", 0.0f},
                          {"0x10", 0.0f}};
    for (const Case& c : cases) {
        TGSDML g;
        ASSERT_TRUE(Decode(g, Doc_With_Submodule(std::string(R"(<IOData/><PROFIenergy><EnergySavingModeList><EnergySavingModeItem PowerConsumption=")") +
                                                 c.text + R"("/></EnergySavingModeList></PROFIenergy>)")));
        EXPECT_FLOAT_EQ(The_Submodule(g)->PROFIenergy->EnergySavingModeList->EnergySavingModeItemList.at(0).FPowerConsumption,
                        c.value)
            << c.text;
    }
    QLocale::setDefault(savedQt);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(GSDMLValues, ValueListsOfNumbers)
{
    struct Case {
        const char* text;
        std::vector<int32_t> values;
    };
    const Case cases[] = {
        {"1 2 4 8 16", {1, 2, 4, 8, 16}},
        {"   16    32   ", {16, 32}},
        {"1..4 8", {8}},
        {"-1 0x10", {16}},
        {"", {}},
        {"0", {0}},
        {"1\t2 3", {3}},        // only the blank separates
        {"1 \t2", {1, 2}},      // a tab next to a blank is trimmed away
        {"2147483648 7", {7}},  // beyond the range: skipped
        {"$FFFFFFFF 5", {5}},   // negative as 32 bits: skipped
        {"word 5 6x", {5}},
    };
    for (const Case& c : cases) {
        TGSDML g;
        EXPECT_TRUE(g.GetValuesFromValueList(c.text));
        EXPECT_EQ(g.ArrValueList, c.values) << '"' << c.text << '"';
        EXPECT_EQ(Values_From_List(c.text), c.values);
    }
    // Each call empties the array first.
    TGSDML g;
    g.GetValuesFromValueList("1 2 3");
    g.GetValuesFromValueList("9");
    EXPECT_EQ(g.ArrValueList, std::vector<int32_t>{9});
}

TEST(GSDMLValues, TextLookupRules)
{
    TGSDML g;
    ASSERT_TRUE(Decode(g, Doc("", Dap_List(),
                              Texts(R"(<Text TextId="T_A" Value="first"/><Text TextId="T_B" Value="bee"/><Text TextId="T_A" Value="second"/>)"
                                    R"(<Text Value="no id"/><Text TextId="t_b" Value="lower"/><Text TextId="T_Empty" Value=""/>)",
                                    R"(<Language xml:lang="fr"><Text TextId="T_FR" Value="seulement"/><Text TextId="T_A" Value="premier"/></Language>)"))));
    struct Case {
        const char* id;
        const char* text;
    };
    const Case cases[] = {
        {"T_A", "first"},        // the first of two items wins
        {"T_B", "bee"},          // exact, case-sensitive
        {"t_b", "lower"},
        {"T_FR", "T_FR"},        // only the primary language is searched
        {"T_None", "T_None"},    // no text: the id itself
        {"", "no id"},           // an item without TextId answers the empty id
        {"T_Empty", ""},         // an empty text is a text
        {"T_A ", "T_A "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g.GetString_ExternalTextList(c.id), c.text) << c.id;
        EXPECT_EQ(g.Text(c.id), QString::fromUtf8(c.text));
    }
    // A second PrimaryLanguage is never read.
    TGSDML two;
    ASSERT_TRUE(Decode(two, Doc("", Dap_List(),
                                R"(<ExternalTextList><PrimaryLanguage><Text TextId="X" Value="1"/></PrimaryLanguage>)"
                                R"(<PrimaryLanguage><Text TextId="Y" Value="2"/></PrimaryLanguage></ExternalTextList>)")));
    EXPECT_EQ(two.GetString_ExternalTextList("X"), "1");
    EXPECT_EQ(two.GetString_ExternalTextList("Y"), "Y");
    // An empty tree answers every id with itself.
    const TGSDML empty;
    EXPECT_EQ(empty.GetString_ExternalTextList("T_A"), "T_A");
}

TEST(GSDMLValues, TextFieldsKeepTheirValueUnchanged)
{
    TGSDML g;
    ASSERT_TRUE(Decode(g, Doc("", Dap_List(Dap(R"(ID="  D 1 " PhysicalSlots="0..8 " FixedInSlots=" 2")")))));
    const TDeviceAccessPointItem& d = Process_Of(g).DeviceAccessPointList->DevAccPointItemList.at(0);
    EXPECT_EQ(d.FID, "  D 1 ");
    EXPECT_EQ(d.FPhysicalSlots, "0..8 ");
    EXPECT_EQ(d.FFixedInSlots, " 2");
    TGSDML none;
    ASSERT_TRUE(Decode(none, Doc()));
    EXPECT_EQ(Process_Of(none).DeviceAccessPointList->DevAccPointItemList.at(0).FFixedInSlots, "0");
}
