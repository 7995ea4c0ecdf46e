/*
 * Checks Encode_Value, which parses a text by the encoding of a named data type and writes it into
 * a record at a byte offset, and for bit types also at a bit offset and length. Each case starts
 * from a given record and compares the whole record afterwards, so the bytes written and the
 * neighbours left alone are both checked. The cases show that multi-byte numbers are written
 * big-endian, that text that does not parse or is too large leaves the record unchanged, and that
 * bytes falling outside the record are dropped while the rest are written.
 */
#include "ImageTestSupport.h"
#include "image/RecordEncoding.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The defaults for bitOffset and bitLength give one bit at bit 0; the non-bit cases pass them
// unchanged.
struct ValueCase {
    const char* dataType;
    const char* value;
    int64_t byteOffset;
    std::vector<uint8_t> before;
    std::vector<uint8_t> after;
    int64_t bitOffset = 0;
    int64_t bitLength = 1;
};

std::ostream& operator<<(std::ostream& os, const ValueCase& c)
{
    // The case prints as its type, value and offset, so each generated test shows which case
    // failed.
    return os << c.dataType << " \"" << c.value << "\" at " << c.byteOffset;
}

class EncodeValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(EncodeValue, WritesTheTypesBytes)
{
    const ValueCase& c = GetParam();
    // The test works on a copy, because the case from GetParam is shared and its before bytes must
    // stay as given.
    std::vector<uint8_t> data = c.before;
    // Encoding_Of maps the type name to an encoding; an unknown, empty or differently cased name
    // gives one that writes nothing.
    Encode_Value(Encoding_Of(QString::fromLatin1(c.dataType)), QString::fromUtf8(c.value), data, c.byteOffset,
                 c.bitOffset, c.bitLength);
    EXPECT_EQ(Hex(c.after), Hex(data));
}

// Zero records show which bytes get written; AA4 shows that bytes not written keep their value.
const std::vector<uint8_t> Z4 = {0, 0, 0, 0};
const std::vector<uint8_t> Z8 = {0, 0, 0, 0, 0, 0, 0, 0};
const std::vector<uint8_t> AA4 = {0xAA, 0xAA, 0xAA, 0xAA};

// Unsigned16 0x1234 at offset 2 gives 12 34 in bytes 2 and 3. Values may be decimal or 0x- or
// $-hexadecimal, with leading blanks. $1FF as Unsigned8_S keeps its low byte FF, but a value past
// 64 bits writes nothing. 0x11223344 at offset 2 of four bytes writes its first two bytes 11 22;
// at offset -2 it writes its last two, 33 44.
INSTANTIATE_TEST_SUITE_P(
    Integers, EncodeValue,
    ::testing::Values(
        ValueCase{"Unsigned8", "200", 1, Z4, {0, 0xC8, 0, 0}},
        ValueCase{"Integer8", "-1", 0, Z4, {0xFF, 0, 0, 0}},
        ValueCase{"Boolean", "1", 3, Z4, {0, 0, 0, 1}},
        ValueCase{"Unsigned8_S", "$1FF", 0, Z4, {0xFF, 0, 0, 0}},
        ValueCase{"Unsigned16", "0x1234", 2, AA4, {0xAA, 0xAA, 0x12, 0x34}},
        ValueCase{"Integer16", "-2", 0, Z4, {0xFF, 0xFE, 0, 0}},
        ValueCase{"Integer16_S", "  300", 1, Z4, {0, 0x01, 0x2C, 0}},
        ValueCase{"Unsigned16_S", "65535", 0, Z4, {0xFF, 0xFF, 0, 0}},
        ValueCase{"Unsigned32", "4294967295", 0, Z4, {0xFF, 0xFF, 0xFF, 0xFF}},
        ValueCase{"Integer32", "-2147483648", 0, Z4, {0x80, 0, 0, 0}},
        ValueCase{"Unsigned32", "0x01020304", 0, Z4, {1, 2, 3, 4}},
        ValueCase{"Integer64", "-2", 0, Z8, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}},
        ValueCase{"Integer64", "-9223372036854775808", 0, Z8, {0x80, 0, 0, 0, 0, 0, 0, 0}},
        ValueCase{"Unsigned64", "18446744073709551615", 0, Z8, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        ValueCase{"Unsigned64", "0x0102030405060708", 0, Z8, {1, 2, 3, 4, 5, 6, 7, 8}},
        // a text that is no number writes nothing
        ValueCase{"Unsigned16", "12a", 0, AA4, AA4},
        ValueCase{"Unsigned64", "18446744073709551616", 0, Z8, Z8},
        // bytes outside the record are dropped, the rest written
        ValueCase{"Unsigned32", "0x11223344", 2, Z4, {0, 0, 0x11, 0x22}},
        ValueCase{"Unsigned32", "0x11223344", -2, Z4, {0x33, 0x44, 0, 0}},
        ValueCase{"Unsigned16", "1", 4, Z4, Z4}));

// Floats are written as IEEE-754 big-endian, so 1.5 is 3F C0 00 00. A comma is taken as the
// decimal point, a value outside the single range writes nothing, and subnormal values are kept
// rather than written as zero.
INSTANTIATE_TEST_SUITE_P(
    Floats, EncodeValue,
    ::testing::Values(
        ValueCase{"Float32", "1.5", 0, Z4, {0x3F, 0xC0, 0, 0}},
        ValueCase{"Float32", "1,5", 0, Z4, {0x3F, 0xC0, 0, 0}},
        ValueCase{"Float32", "-2.5e1", 0, Z4, {0xC1, 0xC8, 0, 0}},
        ValueCase{"Float32", "1e39", 0, Z4, Z4},  // beyond a single: nothing
        ValueCase{"Float32", "abc", 0, AA4, AA4},
        ValueCase{"Float64", "0.1", 0, Z8, {0x3F, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A}},
        ValueCase{"Float64", "-1,25", 0, Z8, {0xBF, 0xF4, 0, 0, 0, 0, 0, 0}},
        // the smallest numbers each type holds are sent as such, not as 0
        ValueCase{"Float32", "1.5e-45", 0, Z4, {0, 0, 0, 0x01}},
        // the largest single as it is usually printed (a little above it, rounding to it)
        ValueCase{"Float32", "3.4028235e38", 0, Z4, {0x7F, 0x7F, 0xFF, 0xFF}},
        ValueCase{"Float32", "-3.4028235e38", 0, Z4, {0xFF, 0x7F, 0xFF, 0xFF}},
        ValueCase{"Float64", "5e-324", 0, Z8, {0, 0, 0, 0, 0, 0, 0, 0x01}}));

// Strings write one byte per character from the offset, é as E9, with no terminator, and are cut
// at the record's end (abcdefghij at 6 of 8 keeps ab). OctetString takes a comma list, trims
// blanks and skips each entry that is empty, negative, over 255 or not a number; the kept values
// are packed one after another, so "1, 2 ,300,x,5" gives 1 2 5.
INSTANTIATE_TEST_SUITE_P(
    Texts, EncodeValue,
    ::testing::Values(
        ValueCase{"VisibleString", "AB", 1, Z4, {0, 'A', 'B', 0}},
        ValueCase{"UnicodeString8", "xyz", 0, AA4, {'x', 'y', 'z', 0xAA}},
        ValueCase{"61131_STRING", "\xC3\xA9", 0, Z4, {0xE9, 0, 0, 0}},
        ValueCase{"61131_WSTRING", "abcdefghij", 6, Z8, {0, 0, 0, 0, 0, 0, 'a', 'b'}},
        ValueCase{"OctetString", "1, 2 ,300,x,5", 0, AA4, {1, 2, 5, 0xAA}},
        ValueCase{"OctetString_S", "0x10,$20", 3, Z4, {0, 0, 0, 0x10}},
        ValueCase{"OctetString", "-1,,7", 0, Z4, {7, 0, 0, 0}}));

// Only the field's bits in the byte at the offset change: BitArea 5 (101) at bit 3 with length 3
// in FF gives EF. A value wider than its field keeps its low bits, so 9 in three bits gives 1, and
// -1 fills the field. Bits past bit 7 are dropped (15 at bit 6 sets C0). A zero length, a bit
// offset outside 0..7, an offset past the record or a non-number writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Bits, EncodeValue,
    ::testing::Values(
        ValueCase{"Bit", "1", 1, {0, 0x81, 0, 0}, {0, 0x89, 0, 0}, 3},
        ValueCase{"Bit", "0", 1, {0, 0xFF, 0, 0}, {0, 0xF7, 0, 0}, 3},
        ValueCase{"BitArea", "5", 0, {0xFF, 0, 0, 0}, {0xEF, 0, 0, 0}, 3, 3},
        // a value wider than its field (a description's default: the build refuses a chosen
        // one) sends its low bits, and none of its other bits reach the neighbouring bits
        ValueCase{"Bit", "2", 0, {0xFF, 0, 0, 0}, {0xFE, 0, 0, 0}, 0},
        ValueCase{"Bit", "3", 0, {0x00, 0, 0, 0}, {0x01, 0, 0, 0}, 0},
        ValueCase{"Bit", "3", 0, {0x00, 0, 0, 0}, {0x04, 0, 0, 0}, 2},
        ValueCase{"BitArea", "9", 0, {0x00, 0, 0, 0}, {0x01, 0, 0, 0}, 0, 3},
        ValueCase{"BitArea", "15", 0, {0x00, 0, 0, 0}, {0x38, 0, 0, 0}, 3, 3},
        ValueCase{"BitArea", "-1", 0, {0x00, 0, 0, 0}, {0x38, 0, 0, 0}, 3, 3},
        // a field reaching past its byte keeps only its bits inside the byte
        ValueCase{"BitArea", "15", 2, {0, 0, 0x00, 0}, {0, 0, 0xC0, 0}, 6, 4},
        ValueCase{"BitArea", "1", 0, {0x00, 0, 0, 0}, {0x00, 0, 0, 0}, 0, 0},
        ValueCase{"Bit", "1", 0, {0x00, 0, 0, 0}, {0x00, 0, 0, 0}, 8},
        ValueCase{"Bit", "1", 0, {0x00, 0, 0, 0}, {0x00, 0, 0, 0}, -1},
        ValueCase{"Bit", "1", 4, Z4, Z4, 0},
        ValueCase{"Bit", "on", 0, Z4, Z4, 0}));

// TimeStamp, a lower-case name and an empty name all leave the record as it was.
INSTANTIATE_TEST_SUITE_P(
    Others, EncodeValue,
    ::testing::Values(
        ValueCase{"TimeStamp", "1", 0, AA4, AA4},
        ValueCase{"unsigned16", "1", 0, AA4, AA4},  // names are compared with their case
        ValueCase{"", "1", 0, AA4, AA4}));

TEST(EncodeValue, FloatsDoNotDependOnTheUsersLocale)
{
    const QLocale saved;
    // The German locale uses the comma as its decimal separator; both spellings must still give
    // 1.5, and the saved locale is set back afterwards.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const char* text : {"1.5", "1,5"}) {
        std::vector<uint8_t> data(4);
        Encode_Value(Value_Encoding::Float32, QString::fromLatin1(text), data, 0);
        EXPECT_EQ(Hex(data), "3F C0 00 00") << text;
    }
    QLocale::setDefault(saved);
}

TEST(EncodeValue, EmptyRecordTakesNothing)
{
    // An empty record has no byte at offset 0 for any type, so the vector must not grow.
    std::vector<uint8_t> data;
    for (const char* type : {"Unsigned8", "Float64", "VisibleString", "OctetString", "Bit"})
        Encode_Value(Encoding_Of(QString::fromLatin1(type)), QStringLiteral("1"), data, 0);
    EXPECT_TRUE(data.empty());
}

}  // namespace
