/*
 * Builds the 2048-byte general parameter block that becomes bank1.bin. Init_Parameter_Block lays
 * down the layout's defaults, Read_General_Parameters then overwrites the PROFINET master and
 * Modbus TCP slave fields from the ParGen keys, and Write_Parameter_Block stores the checksum and
 * copies the bytes into the output buffer. Every multi-byte field goes through the little-endian
 * Put_U16 and Put_U32 helpers on the block's byte array. General_Parameter_Keys names the same
 * keys the reader consults, so the two change together. In this file only the name of station can
 * make the reader throw.
 */
#include "image/ParameterBlock.h"

#include "common/IntText.h"
#include "common/MessageLines.h"
#include "image/ImageError.h"
#include "image/ImageTexts.h"
#include "text/Language.h"

#include <algorithm>
#include <stdexcept>

// Stores the value least significant byte first: 10001 (0x2711) becomes 0x11, then 0x27. The
// offset is used as given, so callers pass offsets that leave room within the 2048 bytes.
void TParameter_Block::Put_U16(size_t offset, uint16_t value)
{
    bytes[offset] = uint8_t(value);
    bytes[offset + 1] = uint8_t(value >> 8);
}

void TParameter_Block::Put_U32(size_t offset, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i) bytes[offset + i] = uint8_t(value >> (8 * i));
}

// Reassembles a little-endian value, the inverse of Put_U32.
uint32_t TParameter_Block::Get_U32(size_t offset) const
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= uint32_t(bytes[offset + i]) << (8 * i);
    return v;
}

void Init_Parameter_Block(TParameter_Block& block)
{
    // Zeroing first leaves every byte the layout gives no default at 0, the checksum slot included
    // until Write_Parameter_Block fills it.
    block.bytes.fill(0);
    // Offsets 0, 12, 52 and 60 get fixed values here that Read_General_Parameters never
    // overwrites.
    block.Put_U32(0, 250000);
    block.Put_U32(12, 9600);
    const uint8_t masterIp[4] = {192, 168, 2, 205};
    const uint8_t mask[4] = {255, 255, 255, 0};
    std::copy(masterIp, masterIp + 4, block.bytes.begin() + Block_Offset::Master_IP);
    std::copy(mask, mask + 4, block.bytes.begin() + Block_Offset::Master_SM);
    // An all-255 gateway is also what Read_Gateway writes when the gateway is not enabled.
    std::fill_n(block.bytes.begin() + Block_Offset::Master_GAT, 4, uint8_t(255));
    block.Put_U16(52, 5000);
    // The port goes to both offsets, and Read_General_Parameters keeps the two copies equal the
    // same way.
    block.Put_U16(Block_Offset::Slave_Port, 10001);
    block.Put_U16(Block_Offset::Slave_Port_Copy, 10001);
    block.Put_U32(60, 9600);
}

namespace {
// The keys read, each named once here.
namespace Key {
constexpr const char* Master_IP = "PROFINET_Master_IP";  // octets: the prefix of the keys ...1 to ...4
constexpr const char* Master_SM = "PROFINET_Master_SM";
constexpr const char* Master_GAT = "PROFINET_Master_GAT";
constexpr const char* Master_EN_GAT = "PROFINET_Master_EN_GAT";
constexpr const char* Master_Name = "PROFINET_Master_NAME_STA";
constexpr const char* Slave_IP = "Modbus_TCP_Slave_IP";
constexpr const char* Slave_SM = "Modbus_TCP_Slave_SM";
constexpr const char* Slave_GAT = "Modbus_TCP_Slave_GAT";
constexpr const char* Slave_EN_GAT = "Modbus_TCP_Slave_EN_GAT";
constexpr const char* Slave_Port = "Modbus_TCP_Slave_Port";
constexpr const char* Slave_Input_Register = "Modbus_TCP_Slave_Read_Input_Register";
}  // namespace Key

// One key's integer value, or its default when the key is missing or its text is no number.
int32_t Key_Int(const General_Parameters& keys, const char* key, int32_t fallback)
{
    const auto it = keys.constFind(QString::fromLatin1(key));
    return it == keys.constEnd() ? fallback : Int_Or(*it, fallback);
}

bool Key_Is_One(const General_Parameters& keys, const char* key)
{
    const auto it = keys.constFind(QString::fromLatin1(key));
    // Only the exact text "1" counts as on; "true", " 1" or a missing key all read as off.
    return it != keys.constEnd() && *it == QLatin1String("1");
}

// Four octets "<prefix>1" ... "<prefix>4", each kept to its low byte.
void Read_Octets(TParameter_Block& block, size_t offset, const General_Parameters& keys, const char* prefix,
                 const int (&defaults)[4])
{
    for (int i = 0; i < 4; ++i) {
        // Builds "<prefix>1" through "<prefix>4", e.g. "PROFINET_Master_IP1".
        const QByteArray key = QByteArray(prefix) + QByteArray::number(i + 1);
        // The cast keeps the low byte, so a stored 300 becomes 44.
        block.bytes[offset + size_t(i)] = uint8_t(Key_Int(keys, key.constData(), defaults[i]));
    }
}

void Read_Gateway(TParameter_Block& block, size_t offset, const General_Parameters& keys, const char* prefix,
                  const char* enableKey)
{
    static constexpr int gatewayDefault[4] = {192, 168, 0, 1};
    Read_Octets(block, offset, keys, prefix, gatewayDefault);
    // When the enable key is not "1", the octets just read are overwritten with 255.255.255.255.
    if (!Key_Is_One(keys, enableKey)) std::fill_n(block.bytes.begin() + offset, 4, uint8_t(255));
}
}  // namespace

void Read_General_Parameters(TParameter_Block& block, const General_Parameters& keys, const TLangList& texts)
{
    static constexpr int masterIp[4] = {192, 168, 0, 10};
    static constexpr int slaveIp[4] = {192, 168, 0, 5};
    static constexpr int mask[4] = {255, 255, 255, 0};

    // An octet whose key is missing takes the default passed here, not the byte
    // Init_Parameter_Block left in the block.
    Read_Octets(block, Block_Offset::Master_IP, keys, Key::Master_IP, masterIp);
    Read_Octets(block, Block_Offset::Master_SM, keys, Key::Master_SM, mask);
    Read_Gateway(block, Block_Offset::Master_GAT, keys, Key::Master_GAT, Key::Master_EN_GAT);

    // The name goes to the gateway byte for byte; one that the field cannot hold as it is would
    // make the master answer to another name, so the build stops instead.
    const auto name = keys.constFind(QLatin1String(Key::Master_Name));
    // A missing key gives "devicename1"; a key that is present but empty gives an all-zero field.
    const QString station = name == keys.constEnd() ? QStringLiteral("devicename1") : *name;
    const bool eightBit = std::all_of(station.begin(), station.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    // A name of exactly 32 characters is accepted and fills the field with no terminating zero.
    if (size_t(station.size()) > Block_Offset::Master_Name_Size || !eightBit)
        throw Image_Build_Error{Fill_Text(texts[Image_Text::Bad_Master_Name], {Quoted(texts, station)})};
    // Clearing the field first means a shorter name is followed by zeros, not by an earlier name's
    // bytes.
    std::fill_n(block.bytes.begin() + Block_Offset::Master_Name, Block_Offset::Master_Name_Size, uint8_t(0));
    for (qsizetype i = 0; i < station.size(); ++i)
        block.bytes[Block_Offset::Master_Name + size_t(i)] = uint8_t(station[i].unicode());

    Read_Octets(block, Block_Offset::Slave_IP, keys, Key::Slave_IP, slaveIp);
    Read_Octets(block, Block_Offset::Slave_SM, keys, Key::Slave_SM, mask);
    Read_Gateway(block, Block_Offset::Slave_GAT, keys, Key::Slave_GAT, Key::Slave_EN_GAT);

    // Cast to 16 bits, so a value of 70000 would be stored as 4464.
    const auto port = uint16_t(Key_Int(keys, Key::Slave_Port, 502));
    block.Put_U16(Block_Offset::Slave_Port, port);
    block.Put_U16(Block_Offset::Slave_Port_Copy, port);
    block.Put_U16(Block_Offset::Slave_Options, Key_Is_One(keys, Key::Slave_Input_Register) ? 1 : 0);
}

QStringList General_Parameter_Keys()
{
    QStringList out;
    // Six octet prefixes times four keys each, then five single keys: 29 names in all.
    for (const char* octets : {Key::Master_IP, Key::Master_SM, Key::Master_GAT, Key::Slave_IP, Key::Slave_SM, Key::Slave_GAT})
        for (int i = 1; i <= 4; ++i) out << QLatin1String(octets) + QString::number(i);
    for (const char* key : {Key::Master_EN_GAT, Key::Master_Name, Key::Slave_EN_GAT, Key::Slave_Port, Key::Slave_Input_Register})
        out << QLatin1String(key);
    return out;
}

uint32_t Parameter_Block_Checksum(const TParameter_Block& block)
{
    uint32_t sum = 0;
    // The sum is at most 2044 × 255 = 521220, so 32 bits cannot overflow; the checksum's own four
    // bytes are left out.
    for (size_t i = 0; i < Block_Offset::Checksum; ++i) sum += block.bytes[i];
    return sum;
}

size_t Write_Parameter_Block(TParameter_Block& block, size_t position, std::span<uint8_t> buffer)
{
    // Testing position > size first keeps size - position from wrapping around as unsigned.
    if (position > buffer.size() || buffer.size() - position < Parameter_Block_Size)
        throw std::out_of_range("parameter block buffer too short");
    // The checksum is stored into the block itself before copying, so the caller's block matches
    // what was written; changing the block afterwards needs another write.
    block.Put_U32(Block_Offset::Checksum, Parameter_Block_Checksum(block));
    std::copy(block.bytes.begin(), block.bytes.end(), buffer.begin() + std::ptrdiff_t(position));
    return position + Parameter_Block_Size;
}
