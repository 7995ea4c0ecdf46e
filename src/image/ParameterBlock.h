#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

class TLangList;

// The gateway's general parameter area, written whole as bank1.bin: 2048 bytes, every multi-byte
// field little-endian, closed by the byte sum of the first 2044 bytes.
constexpr size_t Parameter_Block_Size = 2048;

// Offsets of the fields this model fills.
namespace Block_Offset {
constexpr size_t Master_IP = 40;
constexpr size_t Master_SM = 44;
constexpr size_t Master_GAT = 48;
constexpr size_t Slave_Port = 54;
constexpr size_t Slave_Port_Copy = 56;
constexpr size_t Slave_Options = 58;
constexpr size_t Input_Size = 116;
constexpr size_t Output_Size = 120;
constexpr size_t Slave_IP = 304;
constexpr size_t Slave_SM = 308;
constexpr size_t Slave_GAT = 312;
constexpr size_t Devices_Compiled = 640;
constexpr size_t Network_Address = 644;
constexpr size_t Master_Name = 680;
constexpr size_t Master_Name_Size = 32;
constexpr size_t Checksum = 2044;
}  // namespace Block_Offset

struct TParameter_Block {
    std::array<uint8_t, Parameter_Block_Size> bytes{};

    void Put_U16(size_t offset, uint16_t value);
    void Put_U32(size_t offset, uint32_t value);
    uint32_t Get_U32(size_t offset) const;
};

// The "ParGen.xml" keys as found in the file: element name -> element text. A key that is not
// in the map is missing from the file.
using General_Parameters = QHash<QString, QString>;

// `Init_Parameter_Block`: every byte to the default of the layout.
void Init_Parameter_Block(TParameter_Block& block);

// `Read_General_Parameters`: the PROFINET master's and Modbus TCP slave's fields from the keys of
// an existing "ParGen.xml" (a missing key or a text that is no number gives that key's default).
// A name of station that the 32-byte field cannot hold faithfully (longer, or a character beyond
// 8 bits) throws Image_Build_Error instead of sending a different name to the gateway.
void Read_General_Parameters(TParameter_Block& block, const General_Parameters& keys, const TLangList& texts);

// The keys that Read_General_Parameters reads.
QStringList General_Parameter_Keys();

// The byte sum of bytes 0-2043.
uint32_t Parameter_Block_Checksum(const TParameter_Block& block);

// `Write_Parameter_Block`: stores the checksum at 2044 and copies the 2048 bytes into buffer from
// position on; returns position + 2048. A buffer too short for it is a programming error (std::out_of_range).
size_t Write_Parameter_Block(TParameter_Block& block, size_t position, std::span<uint8_t> buffer);
