#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The compiled PROFINET network: one slot per device of the network file (0-9), laid out and
// serialized as bank2.bin. The image's own structure is little-endian; the data of the
// expected-submodule and IO-CR entries is big-endian, as PROFINET IO lays those blocks out.

constexpr int PROFINET_Max_Devices = 10;
constexpr uint32_t Network_Load_Address = 0x50000;  // where the updater writes bank2.bin

// One position entry: where a submodule's bytes lie in the gateway's input or output area.
struct TPosition_Rule {
    int32_t Start = 0;
    int32_t Quantity = 0;
    int32_t Offset = 0;
    int32_t Options = 0;  // bit 0: Status, bit 1: Word_Pos
};

// One device record.
struct TPROFINET_Master_Rule {
    std::array<uint8_t, 4> IP_Address{};
    int32_t Pos_Add_In = 0;
    std::vector<TPosition_Rule> Pos_In_Arr;
    int32_t Pos_Add_Out = 0;
    std::vector<TPosition_Rule> Pos_Out_Arr;
    std::array<uint8_t, 32> PROFINET_Device_Name{};
    uint16_t PROFINET_Len_In = 0;
    uint16_t PROFINET_Len_Out = 0;
    uint32_t Time_Poll = 0;
    uint32_t Options = 0;  // bit 0: NewSessionSPI, bit 2: ResetDataOnFail
    uint16_t LocalIndex = 1;
    uint16_t spare = 0;
};

// One expected-submodule entry (one per slot of a device).
struct TESMB_API_Description {
    uint16_t Len = 0;
    uint16_t NumerofApi = 0;
    std::vector<uint8_t> Data;
    uint32_t Address = 0;
};

struct TDevice_ESMB {
    std::vector<TESMB_API_Description> Device_ESMB;
    uint32_t Address = 0;
};

// One IO communication relation.
struct TIOCR_API_Description {
    uint16_t Len = 0;
    uint16_t IOCR = 0;  // 1 input CR, 2 output CR
    uint16_t FrameID = 0;
    uint16_t SendClockFactor = 0;
    uint16_t ReductionRate = 0;
    uint16_t WatchDogRatio = 0;
    uint16_t DataHoldFactor = 0;
    uint16_t IOCRTagHeader = 0;
    uint16_t Num_Api = 0;
    std::vector<uint8_t> Data;
    uint32_t Address = 0;
};

struct TDevice_IOCR {
    std::vector<TIOCR_API_Description> Device_IOCR;
    uint32_t Address = 0;
};

// One parameter-record write.
struct TData_Prm_Description {
    uint32_t Len = 0;
    uint32_t API = 0;
    uint16_t Slot = 0;
    uint16_t Subslot = 0;
    uint16_t Index = 0;
    std::vector<uint8_t> Data;  // Len bytes
    uint32_t Address = 0;
};

struct TDevice_wr_Data {
    std::vector<TData_Prm_Description> Device_Data;
    uint32_t Address = 0;
};

struct TNetwork_Tables {
    std::array<TPROFINET_Master_Rule, PROFINET_Max_Devices> PROFINET_Rules;
    std::array<TDevice_wr_Data, PROFINET_Max_Devices> Wr_Data_Tables;
    std::array<TDevice_ESMB, PROFINET_Max_Devices> ESMB_Tables;
    std::array<TDevice_IOCR, PROFINET_Max_Devices> IOCR_Tables;
    uint32_t Rules_Table_Address = 0;
    uint32_t Wr_Data_Table_Address = 0;
    uint32_t ESMB_Table_Address = 0;
    uint32_t IOCR_Table_Address = 0;
};

// Sizes of the fixed parts of the image.
namespace Image_Size {
constexpr uint32_t Header = 16;
constexpr uint32_t Device_Record = 60;
constexpr uint32_t Position_Entry = 16;
constexpr uint32_t Record_Head = 14;   // Len, API, Slot, Subslot, Index
constexpr uint32_t ESMB_Head = 4;      // Len, NumerofApi
constexpr uint32_t IOCR_Head = 18;     // nine 16-bit fields
}  // namespace Image_Size

// `Init_Network_Tables`: every slot empty, every address 0, LocalIndex 1.
void Init_Network_Tables(TNetwork_Tables& tables);

// The layout pass: sets every address (table, slot, entry and position-list addresses) as the
// load address plus the file offset of its target. Returns the image length in bytes; the
// addresses are meaningful only when it fits the image buffer.
uint64_t Layout_Network_Image(TNetwork_Tables& tables, uint32_t base);

// `Write_Network_Image`: serializes the laid-out tables into buffer from position on and returns
// the position after the image. Writing past the buffer is a programming error
// (std::out_of_range): the build checks the layout's length against the buffer first.
size_t Write_Network_Image(const TNetwork_Tables& tables, size_t position, std::span<uint8_t> buffer);
