/*
 * Checks the 2048-byte parameter block: Init_Parameter_Block resets it to the layout's defaults,
 * Read_General_Parameters puts each settings key at its offset, and Write_Parameter_Block copies
 * the block into a buffer and closes it with a byte-sum checksum. The helpers build expected
 * blocks by hand from the layout and recompute the checksum, so each comparison covers all 2048
 * bytes. Every block goes through Init, then optionally Read, then Write, in that order, because
 * Read and Write work on what Init left.
 */
#include "ImageTestSupport.h"
#include "image/ImageError.h"
#include "image/ParameterBlock.h"
#include "text/Language.h"

#include <gtest/gtest.h>

namespace {

TLangList& Texts()
{
    // A function-local static is initialised once, on first call, and is then shared by every test
    // that builds a block from keys.
    static TLangList list = [] {
        TLangList l;
        l.Load_Default_Lang();
        return l;
    }();
    return list;
}

// The block of a compile without "ParGen.xml", field by field from the layout (before the
// checksum).
std::vector<uint8_t> Default_Block()
{
    Bytes b;
    // The 32-bit and 16-bit values are little-endian, as Set_U32 writes them.
    b.U32(250000).U32(0).U32(0).U32(9600).U16(0).U16(0).Fill(20, 0);  // 0..39
    b.Raw({192, 168, 2, 205}).Raw({255, 255, 255, 0}).Raw({255, 255, 255, 255});  // 40..51
    b.U16(5000).U16(10001).U16(10001).U16(0).U32(9600);  // 52..63
    // This pads the block to 2048 bytes; the last four stay zero until Close puts the checksum
    // there.
    b.Fill(2048 - 64, 0);
    return b.Vec();
}

void Set_U32(std::vector<uint8_t>& v, size_t at, uint32_t x)
{
    // Byte i holds bits 8i to 8i+7, so 0x0007F404 becomes 04 F4 07 00.
    for (int i = 0; i < 4; ++i) v[at + size_t(i)] = uint8_t(x >> (8 * i));
}

void Close(std::vector<uint8_t>& v)
{
    // A uint32_t cannot overflow here, because the largest sum is 2044 x 255 = 521220.
    uint32_t sum = 0;
    for (size_t i = 0; i < 2044; ++i) sum += v[i];
    Set_U32(v, 2044, sum);
}

std::vector<uint8_t> Written(TParameter_Block& block)
{
    // The buffer is filled with 0xEE, so any byte that Write touches outside the block shows up.
    std::vector<uint8_t> buffer(4096, 0xEE);
    // Write returns the end offset, not the length: 100 + 2048 = 2148.
    EXPECT_EQ(Write_Parameter_Block(block, 100, buffer), 2148u);
    EXPECT_EQ(buffer[99], 0xEE);
    EXPECT_EQ(buffer[2148], 0xEE);
    // Only the block's own 2048 bytes are returned, so comparisons index from 0.
    return {buffer.begin() + 100, buffer.begin() + 2148};
}

TEST(ParameterBlock, DefaultsMatchTheLayoutAndCloseWithTheByteSum)
{
    TParameter_Block block;
    block.bytes.fill(0x5A);  // nothing of an earlier build survives Init
    Init_Parameter_Block(block);
    std::vector<uint8_t> expected = Default_Block();
    Close(expected);
    EXPECT_BYTES(expected, Written(block));
}

TEST(ParameterBlock, ChecksumIsTheByteSumOfTheFirst2044Bytes)
{
    TParameter_Block block;
    // Write is called without Init, so the checksum is computed over whatever the block holds, and
    // it replaces the last four 0xFF bytes.
    block.bytes.fill(0xFF);
    // 2044 x 255 = 521220 = 0x0007F404, the largest possible sum
    const std::vector<uint8_t> out = Written(block);
    EXPECT_EQ(Hex(&out[2044], 4), "04 F4 07 00");
}

General_Parameters Keys(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    General_Parameters keys;
    // Keys are read as Latin-1 and values as UTF-8, so a value can carry non-ASCII text such as é.
    for (const auto& [k, v] : entries) keys.insert(QString::fromLatin1(k), QString::fromUtf8(v));
    return keys;
}

std::vector<uint8_t> Read(const General_Parameters& keys)
{
    TParameter_Block block;
    // Init comes first, and Read then writes its own default for each key missing from the map;
    // these defaults differ from Init's.
    Init_Parameter_Block(block);
    Read_General_Parameters(block, keys, Texts());
    return Written(block);
}

TEST(ParameterBlock, AnEmptyFileGivesEveryKeysOwnDefault)
{
    // Starting from Init's layout, only Read's own defaults change: master address, mask and
    // gateway at 40, both port words at 54 and 56 (502, F6 01 little-endian), the slave's address,
    // mask and gateway at 304, and the name of station at 680.
    std::vector<uint8_t> expected = Default_Block();
    const uint8_t master[] = {192, 168, 0, 10, 255, 255, 255, 0, 255, 255, 255, 255};
    std::copy(std::begin(master), std::end(master), expected.begin() + 40);
    expected[54] = 0xF6, expected[55] = 0x01, expected[56] = 0xF6, expected[57] = 0x01;
    const uint8_t slave[] = {192, 168, 0, 5, 255, 255, 255, 0, 255, 255, 255, 255};
    std::copy(std::begin(slave), std::end(slave), expected.begin() + 304);
    const char name[] = "devicename1";
    std::copy(name, name + 11, expected.begin() + 680);
    Close(expected);
    EXPECT_BYTES(expected, Read({}));
}

// Each case holds a key set, the offset where its field starts and the bytes expected there; the
// what field is the case's printed name.
struct FieldCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> keys;
    size_t offset;
    std::vector<uint8_t> bytes;
};

// Named by what it shows, so that the test's name stays the same from run to run.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.what; }

class ParameterBlockField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ParameterBlockField, LandsAtItsOffset)
{
    const FieldCase& c = GetParam();
    General_Parameters keys;
    for (const auto& [k, v] : c.keys) keys.insert(QString::fromLatin1(k), QString::fromUtf8(v));
    const std::vector<uint8_t> out = Read(keys);
    EXPECT_EQ(Hex(&out[c.offset], c.bytes.size()), Hex(c.bytes)) << c.what;
    // The checksum is checked too, against the sum of the bytes written, so every case also shows
    // that the sum follows the changed field.
    uint32_t sum = 0;
    for (size_t i = 0; i < 2044; ++i) sum += out[i];
    EXPECT_EQ(Hex(&out[2044], 4), Hex(Bytes().U32(sum).Vec())) << c.what;
}

// An octet of 300 keeps its low byte (300 - 256 = 44). Text that is not a number, is empty or has
// a trailing blank keeps the default, and a $ prefix means hexadecimal. A gateway is written only
// when its EN_GAT flag is exactly "1"; otherwise the field stays FF FF FF FF. A port of 65537
// keeps its low 16 bits (1). A 32-character name fills the field with no terminator, and é becomes
// the single byte E9.
INSTANTIATE_TEST_SUITE_P(
    Keys, ParameterBlockField,
    ::testing::Values(
        FieldCase{"master address", {{"PROFINET_Master_IP1", "10"}, {"PROFINET_Master_IP2", "1"}, {"PROFINET_Master_IP3", "2"}, {"PROFINET_Master_IP4", "3"}}, 40, {10, 1, 2, 3}},
        FieldCase{"octet 300 keeps its low byte", {{"PROFINET_Master_IP1", "300"}}, 40, {44, 168, 0, 10}},
        FieldCase{"octet no number, empty, blank after", {{"PROFINET_Master_SM1", "abc"}, {"PROFINET_Master_SM2", ""}, {"PROFINET_Master_SM3", "7 "}}, 44, {255, 255, 255, 0}},
        FieldCase{"hexadecimal octet", {{"PROFINET_Master_SM4", "$F0"}}, 44, {255, 255, 255, 0xF0}},
        FieldCase{"master gateway used", {{"PROFINET_Master_EN_GAT", "1"}, {"PROFINET_Master_GAT4", "254"}}, 48, {192, 168, 0, 254}},
        FieldCase{"master gateway off", {{"PROFINET_Master_EN_GAT", "0"}, {"PROFINET_Master_GAT1", "10"}}, 48, {255, 255, 255, 255}},
        FieldCase{"master gateway flag other than 1", {{"PROFINET_Master_EN_GAT", "true"}}, 48, {255, 255, 255, 255}},
        FieldCase{"slave gateway used", {{"Modbus_TCP_Slave_EN_GAT", "1"}, {"Modbus_TCP_Slave_GAT1", "10"}, {"Modbus_TCP_Slave_GAT2", "1"}, {"Modbus_TCP_Slave_GAT3", "2"}, {"Modbus_TCP_Slave_GAT4", "3"}}, 312, {0x0A, 0x01, 0x02, 0x03}},
        FieldCase{"slave gateway flag missing", {{"Modbus_TCP_Slave_GAT1", "10"}}, 312, {255, 255, 255, 255}},
        FieldCase{"slave address and mask", {{"Modbus_TCP_Slave_IP4", "99"}, {"Modbus_TCP_Slave_SM3", "0"}}, 304, {192, 168, 0, 99, 255, 255, 0, 0}},
        FieldCase{"port 502 twice", {{"Modbus_TCP_Slave_Port", "502"}}, 54, {0xF6, 0x01, 0xF6, 0x01}},
        FieldCase{"port keeps its low 16 bits", {{"Modbus_TCP_Slave_Port", "65537"}}, 54, {0x01, 0x00, 0x01, 0x00}},
        FieldCase{"port no number", {{"Modbus_TCP_Slave_Port", "http"}}, 54, {0xF6, 0x01, 0xF6, 0x01}},
        FieldCase{"read input registers", {{"Modbus_TCP_Slave_Read_Input_Register", "1"}}, 58, {0x01, 0x00}},
        FieldCase{"read input registers zero", {{"Modbus_TCP_Slave_Read_Input_Register", "0"}}, 58, {0x00, 0x00}},
        FieldCase{"read input registers word true", {{"Modbus_TCP_Slave_Read_Input_Register", "true"}}, 58, {0x00, 0x00}},
        FieldCase{"name of four characters", {{"PROFINET_Master_NAME_STA", "plc1"}}, 680, Bytes().Text("plc1", 32).Vec()},
        FieldCase{"empty name element", {{"PROFINET_Master_NAME_STA", ""}}, 680, Bytes().Fill(32, 0).Vec()},
        FieldCase{"name of 32 characters, no terminator", {{"PROFINET_Master_NAME_STA", "abcdefghijklmnopqrstuvwxyz012345"}}, 680, Bytes().Text("abcdefghijklmnopqrstuvwxyz012345", 32).U8(0).Vec()},
        FieldCase{"Latin-1 character", {{"PROFINET_Master_NAME_STA", "\xC3\xA9t"}}, 680, Bytes().Raw({0xE9, 't'}).Fill(30, 0).Vec()}));

TEST(ParameterBlock, ANameOfStationTheFieldCannotHoldStopsTheBuild)
{
    for (const char* name : {"abcdefghijklmnopqrstuvwxyz0123456", "plc\xE2\x82\xAC"}) {
        // A fresh block for each name, so the check at 712 (680 + 32, just past the field) sees
        // only this name's write.
        TParameter_Block block;
        Init_Parameter_Block(block);
        try {
            Read_General_Parameters(block, Keys({{"PROFINET_Master_NAME_STA", name}}), Texts());
            ADD_FAILURE() << "accepted " << name;
        } catch (const Image_Build_Error& e) {
            EXPECT_TRUE(e.message.contains(QString::fromUtf8(name))) << e.message.toStdString();
        }
        // nothing was written past the field
        EXPECT_EQ(block.bytes[712], 0);
    }
}

TEST(ParameterBlock, WriteRefusesABufferTooShort)
{
    TParameter_Block block;
    Init_Parameter_Block(block);
    // 2047 bytes is one short of a block at offset 0; at offset 2049 a 4096-byte buffer ends one
    // byte early (2049 + 2048 = 4097).
    std::vector<uint8_t> buffer(2047);
    EXPECT_THROW(Write_Parameter_Block(block, 0, buffer), std::out_of_range);
    std::vector<uint8_t> big(4096);
    EXPECT_THROW(Write_Parameter_Block(block, 2049, big), std::out_of_range);
}

}  // namespace
