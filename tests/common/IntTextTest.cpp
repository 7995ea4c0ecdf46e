/*
 * Table-driven tests for Parse_Int, Parse_Decimal_Int, Parse_UInt32, Parse_Int_Bits32,
 * Parse_Int64_Bits and Int_Or. Check_Table feeds each row through both the std::string_view and
 * the QString overload of one reader, passed in as a generic lambda. It checks that each result is
 * present or absent as the row expects, and compares values only where both exist. Rows store the
 * expected value as an optional int64_t, so one Case type covers signed and unsigned 32-bit
 * results.
 */
#include "common/IntText.h"

#include <gtest/gtest.h>

namespace {
// Short alias so that refused rows read as None in the tables.
constexpr std::optional<int64_t> None = std::nullopt;

struct Case {
    const char* text;
    // int64_t is wide enough for both INT32_MIN and 4294967295, so signed and unsigned readers
    // share this table type.
    std::optional<int64_t> value;
};

// The rule read through both entry points (UTF-8 view and QString) must agree.
template <typename Parse>
void Check_Table(const char* name, Parse parse, std::initializer_list<Case> cases)
{
    for (const Case& k : cases) {
        const auto a = parse(std::string_view(k.text));
        // fromUtf8 decodes multi-byte rows, such as the full-width digit, into the characters the
        // QString overload should see.
        const auto b = parse(QString::fromUtf8(k.text));
        // Presence is checked on its own so that a missing or unexpected result is reported
        // clearly; the value is then compared only when both optionals hold one, never
        // dereferencing an empty optional.
        EXPECT_EQ(a.has_value(), k.value.has_value()) << name << " \"" << k.text << "\"";
        EXPECT_EQ(b.has_value(), k.value.has_value()) << name << " \"" << k.text << "\" (QString)";
        if (a && k.value) {
            // Widening to int64_t lets unsigned results such as 4294967295 compare exactly with
            // the row value.
            EXPECT_EQ(int64_t(*a), *k.value) << name << " \"" << k.text << "\"";
        }
        if (b && k.value) {
            EXPECT_EQ(int64_t(*b), *k.value) << name << " \"" << k.text << "\" (QString)";
        }
    }
}
}  // namespace

TEST(IntText, Parse_Int)
{
    // The generic lambda picks the right overload for each argument type, which a bare overloaded
    // function name could not do as a template argument.
    Check_Table("Parse_Int", [](auto t) { return Parse_Int(t); },
                {
                    {"0", 0},
                    {"123", 123},
                    {"   42", 42},
                    {"+7", 7},
                    {"-7", -7},
                    {"00012", 12},
                    {"000000000000000000000000000001", 1},
                    {"$1F", 31},
                    {"$1f", 31},
                    {"x10", 16},
                    {"X10", 16},
                    {"0x10", 16},
                    {"0X10", 16},
                    {"  -$10", -16},
                    {"+0x7FFFFFFF", 2147483647},
                    {"2147483647", 2147483647},
                    {"-2147483648", -2147483648LL},
                    {"-$80000000", -2147483648LL},
                    {"2147483648", None},
                    {"-2147483649", None},
                    {"$80000000", None},
                    {"$FFFFFFFF", None},
                    {"99999999999999999999999", None},
                    {"", None},
                    {"   ", None},
                    {"$", None},
                    {"0x", None},
                    {"0X", None},
                    {"x", None},
                    {"-", None},
                    {"+", None},
                    {"12 ", None},
                    {"1 2", None},
                    {"\t5", None},
                    {"1.0", None},
                    {"1e3", None},
                    {"0x1G", None},
                    {"$-1", None},
                    {"--1", None},
                    {"+-1", None},
                    {"- 1", None},
                    {"1_000", None},
                    {"\xef\xbc\x91", None},  // a full-width digit
                });
    // A NUL after the digit is refused by the QString overload; a const char* row could not hold
    // this case because the text would end at the NUL.
    EXPECT_FALSE(Parse_Int(QStringLiteral("5\u0000")).has_value());
}

TEST(IntText, Parse_Decimal_Int_RefusesTheHexadecimalForms)
{
    Check_Table("Parse_Decimal_Int", [](auto t) { return Parse_Decimal_Int(t); },
                {
                    {"  -42", -42},
                    {"+7", 7},
                    {"0", 0},
                    {"0010", 10},
                    {"2147483647", 2147483647},
                    {"-2147483648", -2147483648LL},
                    {"2147483648", None},
                    {"$10", None},
                    {"0x10", None},
                    {"x1", None},
                    {"1A", None},
                    {"", None},
                    {"12 ", None},
                });
}

TEST(IntText, Int_Or_TakesTheCallersDefault)
{
    // Int_Or returns the caller's default whenever the text is refused, including empty text.
    EXPECT_EQ(Int_Or(QStringLiteral("abc"), -1), -1);
    EXPECT_EQ(Int_Or(QStringLiteral(""), 60), 60);
    // A successful read ignores the default, and hexadecimal after a blank is accepted.
    EXPECT_EQ(Int_Or(QStringLiteral(" $10"), -1), 16);
    // A trailing non-digit refuses the whole text, so the default comes back rather than the
    // leading 12.
    EXPECT_EQ(Int_Or(std::string_view("12x"), 0), 0);
}

TEST(IntText, Parse_UInt32_ReadsIdentifiersWhole)
{
    // Negative decimals map to their 32-bit pattern only down to -2147483648; anything lower,
    // including -4294967295, is refused.
    Check_Table("Parse_UInt32", [](auto t) { return Parse_UInt32(t); },
                {
                    {"4294967295", 4294967295LL},
                    {"2147483648", 2147483648LL},
                    {"3000000000", 3000000000LL},
                    {"$FFFFFFFF", 4294967295LL},
                    {"0x80000000", 2147483648LL},
                    {"-1", 4294967295LL},
                    {"-2147483648", 2147483648LL},
                    {"4294967296", None},
                    {"$100000000", None},
                    {"-2147483649", None},
                    {"-4294967295", None},
                    {"", None},
                    {"1 ", None},
                });
    // Every value that we write in decimal reads back as itself.
    for (uint32_t v : {0u, 1u, 2147483647u, 2147483648u, 3735928559u, 4294967295u})
        EXPECT_EQ(Parse_UInt32(QString::number(v)), v);
}

TEST(IntText, Parse_Int_Bits32_TakesHexadecimalBitForBit)
{
    // Hexadecimal fills all 32 bits and reads back as a signed value, so $FFFFFFFF is -1. Decimal
    // stays within the signed range. A minus before a full-width hex value such as $FFFFFFFF is
    // refused.
    Check_Table("Parse_Int_Bits32", [](auto t) { return Parse_Int_Bits32(t); },
                {
                    {"$FFFFFFFF", -1},
                    {"0x80000000", -2147483648LL},
                    {"0x00000001", 1},
                    {"-$1", -1},
                    {"-$80000000", -2147483648LL},
                    {"-$FFFFFFFF", None},
                    {"$100000000", None},
                    {"2147483647", 2147483647},
                    {"2147483648", None},  // decimal keeps the signed range
                    {"-2147483648", -2147483648LL},
                    {"-2147483649", None},
                    {"4294967296", None},
                    {" +42", 42},
                    {"", None},
                    {"0x", None},
                });
}

TEST(IntText, Parse_Int64_Bits_ReadsEveryInteger64AndUnsigned64)
{
    // Converts the result to optional<uint64_t> so that each check below compares against plain
    // uint64_t constants, whatever optional type the reader returns.
    const auto bits = [](auto t) {
        const auto v = Parse_Int64_Bits(t);
        return v ? std::optional<uint64_t>(*v) : std::nullopt;
    };
    EXPECT_EQ(bits(std::string_view("18446744073709551615")), UINT64_MAX);
    EXPECT_EQ(bits(QStringLiteral("-1")), UINT64_MAX);
    EXPECT_EQ(bits(std::string_view("-9223372036854775808")), uint64_t(1) << 63);
    EXPECT_EQ(bits(std::string_view("$FFFFFFFFFFFFFFFF")), UINT64_MAX);
    // A leading blank with a 0x prefix and sixteen hex digits fills all 64 bits.
    EXPECT_EQ(bits(std::string_view(" 0x0123456789ABCDEF")), 0x0123456789ABCDEFULL);
    EXPECT_EQ(bits(std::string_view("-9223372036854775809")), std::nullopt);
    EXPECT_EQ(bits(std::string_view("18446744073709551616")), std::nullopt);
    // Seventeen hex digits overflow 64 bits and are refused rather than truncated.
    EXPECT_EQ(bits(std::string_view("$10000000000000000")), std::nullopt);
    EXPECT_EQ(bits(std::string_view("1 ")), std::nullopt);
}
