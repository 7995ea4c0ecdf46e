/*
 * Lays the PROFINET network tables out as an image and writes them into a byte buffer.
 * Layout_Network_Image gives each table, device list and entry its absolute address, starting just
 * after the header at base, and returns the image length. Write_Network_Image then writes the
 * header's four table addresses and the four tables in the same order, storing the addresses the
 * layout set, so the layout must run first. Every byte goes through a little-endian writer that
 * throws std::out_of_range instead of passing the buffer's end.
 */
#include "image/NetworkTables.h"

#include <stdexcept>

void Init_Network_Tables(TNetwork_Tables& tables)
{
    // Resets every rule, entry list and table address to its default value.
    tables = TNetwork_Tables{};
}

uint64_t Layout_Network_Image(TNetwork_Tables& tables, uint32_t base)
{
    // Addresses are 32-bit in the image; the running value is kept wider so that a network too
    // large for the buffer is measured rather than wrapped.
    uint64_t a = uint64_t(base) + Image_Size::Header;
    // The device rules table begins right after the header and holds one fixed-size record per
    // slot, used or not.
    tables.Rules_Table_Address = uint32_t(a);
    a += uint64_t(PROFINET_Max_Devices) * Image_Size::Device_Record;
    for (auto& rule : tables.PROFINET_Rules) {
        // The address is cut to 32 bits for the image, while the running total keeps counting past
        // 32 bits.
        rule.Pos_Add_In = int32_t(uint32_t(a));
        // The extra entry is the 0xFF terminator written by Write_Position_List, so a rule with 2
        // input positions reserves 3 entries here.
        a += uint64_t(Image_Size::Position_Entry) * (rule.Pos_In_Arr.size() + 1);
        rule.Pos_Add_Out = int32_t(uint32_t(a));
        a += uint64_t(Image_Size::Position_Entry) * (rule.Pos_Out_Arr.size() + 1);
    }

    tables.Wr_Data_Table_Address = uint32_t(a);
    // One 4-byte address per device slot, whether or not the slot is used.
    a += 4 * PROFINET_Max_Devices;
    for (auto& device : tables.Wr_Data_Tables) {
        device.Address = uint32_t(a);
        // Each record address plus a closing 0, so a device with 3 records reserves 16 bytes
        // before its records.
        a += 4 * (device.Device_Data.size() + 1);
        for (auto& record : device.Device_Data) {
            record.Address = uint32_t(a);
            // Each record takes its fixed head plus its variable data bytes.
            a += Image_Size::Record_Head + record.Data.size();
        }
    }

    tables.ESMB_Table_Address = uint32_t(a);
    a += 4 * PROFINET_Max_Devices;
    for (auto& device : tables.ESMB_Tables) {
        device.Address = uint32_t(a);
        a += 4 * (device.Device_ESMB.size() + 1);
        for (auto& entry : device.Device_ESMB) {
            entry.Address = uint32_t(a);
            a += Image_Size::ESMB_Head + entry.Data.size();
        }
    }

    tables.IOCR_Table_Address = uint32_t(a);
    a += 4 * PROFINET_Max_Devices;
    for (auto& device : tables.IOCR_Tables) {
        device.Address = uint32_t(a);
        a += 4 * (device.Device_IOCR.size() + 1);
        for (auto& entry : device.Device_IOCR) {
            entry.Address = uint32_t(a);
            a += Image_Size::IOCR_Head + entry.Data.size();
        }
    }
    // Returns the length counted from base, so the caller can compare it with the capacity even
    // when it exceeds 32 bits.
    return a - base;
}

namespace {
// Little-endian writer over the image buffer that never writes past it.
class Image_Writer {
public:
    Image_Writer(std::span<uint8_t> buffer, size_t position) : buffer_(buffer), pos_(position) {}

    void U8(uint8_t v)
    {
        // The check runs per byte, so a U16 or U32 near the end can be partly written before the
        // throw.
        if (pos_ >= buffer_.size()) throw std::out_of_range("network image exceeds its buffer");
        buffer_[pos_++] = v;
    }
    void U16(uint16_t v)
    {
        U8(uint8_t(v));
        U8(uint8_t(v >> 8));
    }
    void U32(uint32_t v)
    {
        // Writes the low byte first.
        for (int i = 0; i < 4; ++i) U8(uint8_t(v >> (8 * i)));
    }
    template <typename Bytes>
    void Copy(const Bytes& bytes)
    {
        for (const uint8_t b : bytes) U8(b);
    }
    size_t Position() const { return pos_; }

private:
    std::span<uint8_t> buffer_;
    size_t pos_;
};

void Write_Position_List(Image_Writer& out, const std::vector<TPosition_Rule>& list)
{
    for (const auto& entry : list) {
        out.U32(uint32_t(entry.Start));
        out.U32(uint32_t(entry.Quantity));
        out.U32(uint32_t(entry.Offset));
        out.U32(uint32_t(entry.Options));
    }
    // Writes a terminator of one entry's size in 0xFF bytes, matching the extra entry the layout
    // reserves.
    for (uint32_t i = 0; i < Image_Size::Position_Entry; ++i) out.U8(0xFF);
}

// The arrangement shared by the three per-device tables: ten slot addresses, then per slot its
// entry addresses closed by 0, each followed by the slot's entries.
template <typename Device, typename Entries, typename WriteEntry>
void Write_Slot_Table(Image_Writer& out, const std::array<Device, PROFINET_Max_Devices>& devices, Entries entries,
                      WriteEntry writeEntry)
{
    // All slot addresses come first, then each slot's address list and entries in the same slot
    // order.
    for (const auto& device : devices) out.U32(device.Address);
    for (const auto& device : devices) {
        for (const auto& entry : entries(device)) out.U32(entry.Address);
        // A 0 ends the slot's address list, and an empty slot writes only this 0.
        out.U32(0);
        for (const auto& entry : entries(device)) writeEntry(entry);
    }
}

size_t Write_Device_Rules(const TNetwork_Tables& tables, Image_Writer& out)
{
    // Writes one record per slot in slot order, the same order the layout followed.
    for (const auto& rule : tables.PROFINET_Rules) {
        out.Copy(rule.IP_Address);
        out.U32(uint32_t(rule.Pos_Add_In));
        out.U32(uint32_t(rule.Pos_Add_Out));
        out.Copy(rule.PROFINET_Device_Name);
        out.U16(rule.PROFINET_Len_In);
        out.U16(rule.PROFINET_Len_Out);
        out.U32(rule.Time_Poll);
        out.U32(rule.Options);
        out.U16(rule.LocalIndex);
        out.U16(rule.spare);
    }
    // Each rule's input list is followed by its output list, which is where Pos_Add_In and
    // Pos_Add_Out point.
    for (const auto& rule : tables.PROFINET_Rules) {
        Write_Position_List(out, rule.Pos_In_Arr);
        Write_Position_List(out, rule.Pos_Out_Arr);
    }
    return out.Position();
}

size_t Write_Device_Wr_Data(const TNetwork_Tables& tables, Image_Writer& out)
{
    Write_Slot_Table(
        out, tables.Wr_Data_Tables, [](const TDevice_wr_Data& d) -> const auto& { return d.Device_Data; },
        [&out](const TData_Prm_Description& r) {
            out.U32(r.Len);
            out.U32(r.API);
            out.U16(r.Slot);
            out.U16(r.Subslot);
            out.U16(r.Index);
            out.Copy(r.Data);
        });
    return out.Position();
}

size_t Write_Device_ESMB(const TNetwork_Tables& tables, Image_Writer& out)
{
    Write_Slot_Table(
        out, tables.ESMB_Tables, [](const TDevice_ESMB& d) -> const auto& { return d.Device_ESMB; },
        [&out](const TESMB_API_Description& e) {
            out.U16(e.Len);
            out.U16(e.NumerofApi);
            out.Copy(e.Data);
        });
    return out.Position();
}

size_t Write_Device_IOCR(const TNetwork_Tables& tables, Image_Writer& out)
{
    Write_Slot_Table(
        out, tables.IOCR_Tables, [](const TDevice_IOCR& d) -> const auto& { return d.Device_IOCR; },
        [&out](const TIOCR_API_Description& e) {
            // Writes the nine 16-bit header fields in this fixed order before the entry's data.
            for (const uint16_t v : {e.Len, e.IOCR, e.FrameID, e.SendClockFactor, e.ReductionRate, e.WatchDogRatio,
                                     e.DataHoldFactor, e.IOCRTagHeader, e.Num_Api})
                out.U16(v);
            out.Copy(e.Data);
        });
    return out.Position();
}
}  // namespace

// position is a buffer offset where the header starts, while the addresses written inside are
// absolute and based on base. Returns the buffer offset just past the last byte written.
size_t Write_Network_Image(const TNetwork_Tables& tables, size_t position, std::span<uint8_t> buffer)
{
    Image_Writer out(buffer, position);
    out.U32(tables.Rules_Table_Address);
    out.U32(tables.Wr_Data_Table_Address);
    out.U32(tables.ESMB_Table_Address);
    out.U32(tables.IOCR_Table_Address);
    Write_Device_Rules(tables, out);
    Write_Device_Wr_Data(tables, out);
    Write_Device_ESMB(tables, out);
    return Write_Device_IOCR(tables, out);
}
