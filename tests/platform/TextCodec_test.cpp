// Windows-1252 to UTF-8 and the UTF-8 check, where their bulk steps over ASCII runs could go wrong:
// high bytes at the ends of the eight- and 32-byte steps, at the very start and end, long runs between.
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    std::string in;        // Windows-1252
    std::string expected;  // UTF-8, written out by hand
};

TEST(TextCodec, Windows1252BecomesUtf8WhereverTheHighBytesStand)
{
    const std::string a7(7, 'a'), a8(8, 'a'), a21(21, 'x'), a31(31, 'b'), a32(32, 'c'), a70(70, 'd');
    const Case cases[] = {
        {"", ""},
        {"plain ASCII, longer than one step of eight", "plain ASCII, longer than one step of eight"},
        {"\xE4", "\xC3\xA4"},
        {"\xE4" + a8 + "\xF6", "\xC3\xA4" + a8 + "\xC3\xB6"},
        {a7 + "\xFC" + a8, a7 + "\xC3\xBC" + a8},            // last byte of the first step
        {a8 + "\xDF", a8 + "\xC3\x9F"},                       // first byte of the second step, the end
        {a21 + "\x80" + a21 + "\x9F\xFF", a21 + "\xE2\x82\xAC" + a21 + "\xC5\xB8\xC3\xBF"},
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // undefined: their C1 points
        {"\x84\x93\x94\x96\x99", "\xE2\x80\x9E\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\x93\xE2\x84\xA2"},
        {"<a b=\"\xA0\xA9\"/>", "<a b=\"\xC2\xA0\xC2\xA9\"/>"},
        {a31 + "\xE4" + a32, a31 + "\xC3\xA4" + a32},           // last byte of the first 32-byte step
        {a32 + "\xA9", a32 + "\xC2\xA9"},                        // first byte after it, the end
        {a70 + "\x80" + a70 + "\xE4", a70 + "\xE2\x82\xAC" + a70 + "\xC3\xA4"},  // inside later steps
    };
    for (const Case& c : cases) {
        const QByteArray out = Windows1252_To_Utf8(QByteArray::fromStdString(c.in));
        EXPECT_EQ(out.toStdString(), c.expected) << c.in;
        EXPECT_TRUE(Is_Valid_Utf8(out)) << c.in;
    }
}

TEST(TextCodec, Utf8CheckFindsBrokenSequencesAfterLongAsciiRuns)
{
    // Runs shorter and longer than one step of 32 bytes.
    for (const size_t length : {size_t(16), size_t(40)}) {
        const std::string run(length, 'a');
        EXPECT_TRUE(Is_Valid_Utf8(QByteArray::fromStdString(run + "\xC3\xA4" + run + "\xE2\x82\xAC")));
        for (const std::string bad : {"\xE4", "\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF5\x80\x80\x80", "\xE2\x82"}) {
            EXPECT_FALSE(Is_Valid_Utf8(QByteArray::fromStdString(run + bad))) << bad;
            EXPECT_FALSE(Is_Valid_Utf8(QByteArray::fromStdString(bad + run))) << bad;
            EXPECT_FALSE(Is_Valid_Utf8(QByteArray::fromStdString(run.substr(0, 7) + bad + run))) << bad;
            EXPECT_FALSE(Is_Valid_Utf8(QByteArray::fromStdString(run.substr(0, 31) + bad + run))) << bad;
        }
    }
}

}  // namespace
