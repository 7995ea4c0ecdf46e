/*
 * Tests for the integer readers at the edges of their ranges and for the double reader. The 32-bit
 * readers are checked at their limits in decimal and hexadecimal. Parse_Int64_Bits is checked
 * across both the signed and unsigned 64-bit ranges, with results compared as raw uint64_t bit
 * patterns. Str_To_Double is checked for precision, for either decimal mark, and for leaving its
 * output alone on failure.
 */
#include "common/IntText.h"
#include "common/Parsers.h"

#include <gtest/gtest.h>

namespace {

// The narrower readers keep their bounds now that the digit loop checks before each step.
TEST(IntTextBounds, ThirtyTwoBitReadersKeepTheirLimits)
{
    EXPECT_EQ(Parse_Int(std::string_view("2147483647")), 2147483647);
    EXPECT_EQ(Parse_Int(std::string_view("-2147483648")), INT32_MIN);
    // One past INT32_MAX is refused, even though it would fit in 32 unsigned bits.
    EXPECT_EQ(Parse_Int(std::string_view("2147483648")), std::nullopt);
    EXPECT_EQ(Parse_Int(std::string_view("$7FFFFFFF")), 2147483647);
    EXPECT_EQ(Parse_Int(std::string_view("$80000000")), std::nullopt);
    EXPECT_EQ(Parse_Int(std::string_view("-$80000000")), INT32_MIN);
    EXPECT_EQ(Parse_UInt32(std::string_view("4294967295")), 4294967295u);
    EXPECT_EQ(Parse_UInt32(std::string_view("4294967296")), std::nullopt);
    // A negative decimal reads as its 32-bit two's-complement pattern, so -1 gives all ones.
    EXPECT_EQ(Parse_UInt32(std::string_view("-1")), 4294967295u);
    EXPECT_EQ(Parse_UInt32(std::string_view("99999999999999999999999")), std::nullopt);
}

TEST(Parse_Int64_Bits, ReadsTheWholeSignedAndUnsignedRange)
{
    struct Case {
        const char* text;
        std::optional<uint64_t> bits;
    };
    const Case cases[] = {
        {"0", 0},
        {" -1", UINT64_MAX},
        {"-9223372036854775808", uint64_t(1) << 63},
        {"-9223372036854775809", std::nullopt},
        {"9223372036854775807", INT64_MAX},
        {"18446744073709551615", UINT64_MAX},
        {"18446744073709551616", std::nullopt},
        {"0xFFFFFFFFFFFFFFFF", UINT64_MAX},
        {"$10000000000000000", std::nullopt},
        {"x1F", 31},
        {"+12", 12},
        {"12 ", std::nullopt},
        {"0x", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse_Int64_Bits(std::string_view(c.text)), c.bits) << c.text;
    // The QString overload follows the same rule: -2 is all ones minus one.
    EXPECT_EQ(Parse_Int64_Bits(QStringLiteral("-2")), UINT64_MAX - 1);
}

TEST(Str_To_Double, KeepsDoublePrecisionAndEitherMark)
{
    double v = 7;
    EXPECT_TRUE(Str_To_Double(QStringLiteral("0.1"), v));
    EXPECT_EQ(v, 0.1);
    EXPECT_TRUE(Str_To_Double(QStringLiteral(" -1,25e2 "), v));
    EXPECT_EQ(v, -125.0);
    EXPECT_TRUE(Str_To_Double(QStringLiteral("1e300"), v));  // beyond a float, fine as a double
    EXPECT_EQ(v, 1e300);
    // v is reset so that the loop can show that every refused text leaves v unchanged.
    v = 7;
    for (const char* bad : {"", "1.2.3", "abc", "1e999", "inf", "nan", "1,5x"})
        EXPECT_FALSE(Str_To_Double(QString::fromLatin1(bad), v)) << bad;
    EXPECT_EQ(v, 7);
    float f = 0;
    // A float reader given a value beyond float range fails, and the next line expects 1.0f in the
    // output afterwards rather than its prior 0.
    EXPECT_FALSE(Str_To_Float(QStringLiteral("1e300"), QLatin1Char('.'), f));
    EXPECT_EQ(f, 1.0f);
}

}  // namespace
