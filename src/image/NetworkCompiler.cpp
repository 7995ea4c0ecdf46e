#include "image/NetworkCompiler.h"

#include "common/IntText.h"
#include "common/MessageLines.h"
#include "image/ImageError.h"
#include "image/ImageTexts.h"
#include "image/RecordEncoding.h"
#include "common/Parsers.h"
#include "platform/Trim.h"
#include "profinet/PROFINET_Network_File.h"
#include "profinet/PROFINET_Network_Project.h"
#include "profinet/PROFINET_Param_Value.h"
#include "text/Language.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

namespace {

constexpr uint32_t Max_Field_16 = 0xFFFF;

// One submodule's share of a cyclic frame: an IO data object (its data and one provider status
// byte) or a consumer status byte.
struct Frame_Object {
    bool io_data;
    int32_t size;
};

struct Sub_Lengths {
    int32_t in = 0;
    int32_t out = 0;
};

// The objects a submodule places in the input CR and in the output CR, in frame order.
std::vector<Frame_Object> Input_Objects(Sub_Lengths l)
{
    if (l.in == 0 && l.out == 0) return {{true, 1}};
    if (l.out == 0) return {{true, l.in + 1}};
    if (l.in == 0) return {{false, 1}};
    return {{true, l.in + 1}, {false, 1}};
}

std::vector<Frame_Object> Output_Objects(Sub_Lengths l)
{
    if (l.in == 0 && l.out == 0) return {{false, 1}};
    if (l.out == 0) return {{false, 1}};
    if (l.in == 0) return {{true, l.out + 1}};
    return {{false, 1}, {true, l.out + 1}};
}

int32_t Frame_Bytes(const std::vector<Frame_Object>& objects)
{
    int32_t n = 0;
    for (const auto& o : objects) n += o.size;
    return n;
}

bool Is_Module_Slot(const TNetFile_Slot& slot) { return !Trim_Blanks(slot.Module_ID).isEmpty(); }

bool Is_Counted(const TNetFile_Subslot& sub)
{
    return !Trim_Blanks(sub.Submodule_ID).isEmpty() && sub.ParameterizationDisallowed != QLatin1String("true");
}

void Put_BE16(std::vector<uint8_t>& d, uint32_t v)
{
    d.push_back(uint8_t(v >> 8));
    d.push_back(uint8_t(v));
}

void Put_BE32(std::vector<uint8_t>& d, uint32_t v)
{
    Put_BE16(d, v >> 16);
    Put_BE16(d, v & 0xFFFF);
}

void Add_API(std::vector<uint32_t>& list, uint32_t api)
{
    if (std::find(list.begin(), list.end(), api) == list.end()) list.push_back(api);
}

// Where in a device an attribute sits, for messages ("Slot 1 / Subslot 32768 / ParamGroup 1", the
// slot and subslot by the numbers the module window shows): made into text only when a message
// names it, not for every attribute read.
struct Where {
    int depth = 0;  // 0: the device itself, 1: a slot, 2: its subslot, 3: a record, 4: a parameter
    size_t at[4] = {};
    QString Text(const TNetFile_Device& dev) const
    {
        if (depth == 0 || !dev.Slots) return Network_Place({});
        const TNetFile_Slot& slot = dev.Slots->at(at[0]);
        const QString slotNumber = Network_Number(slot.SlotNumber, at[0]);
        if (depth == 1 || !slot.Subslots) return Network_Place({{"Slot", slotNumber}});
        const QString subslotNumber = Network_Number(slot.Subslots->at(at[1]).SubslotNumber, at[1]);
        switch (depth) {
        case 2: return Network_Place({{"Slot", slotNumber}, {"Subslot", subslotNumber}});
        case 3:
            return Network_Place({{"Slot", slotNumber}, {"Subslot", subslotNumber}, {"ParamGroup", QString::number(at[2] + 1)}});
        default:
            return Network_Place({{"Slot", slotNumber},
                                  {"Subslot", subslotNumber},
                                  {"ParamGroup", QString::number(at[2] + 1)},
                                  {"Param", QString::number(at[3] + 1)}});
        }
    }
};

QString Device_Label(const TNetFile_Device& dev, size_t i, const TLangList& texts) { return Network_Device_Label(dev, int(i), texts); }

// What the encoder sends of a value into a record of `size` bytes, found by encoding it into a
// record of zero bits and one of one bits: a bit written is the same in both. Empty when nothing
// is written; else the value the device reads from the bits written, as its data type reads it.
std::optional<QString> Sent_Value(Value_Encoding encoding, const QString& dataType, const QString& value, size_t size,
                                  int64_t byteOffset, int64_t bitOffset, int64_t bitLength)
{
    std::vector<uint8_t> zeros(size, 0x00);
    std::vector<uint8_t> ones(size, 0xFF);
    Encode_Value(encoding, value, zeros, byteOffset, bitOffset, bitLength);
    Encode_Value(encoding, value, ones, byteOffset, bitOffset, bitLength);
    std::vector<size_t> written;  // bytes with at least one bit written
    for (size_t k = 0; k < size; ++k)
        if (uint8_t(~(zeros[k] ^ ones[k])) != 0) written.push_back(k);
    if (written.empty()) return std::nullopt;

    QStringList bytes;
    for (const size_t k : written) bytes << QString::number(zeros[k]);
    switch (encoding) {
    case Value_Encoding::Bit:
    case Value_Encoding::BitArea: {
        const int64_t width = encoding == Value_Encoding::Bit ? 1 : bitLength;
        const uint64_t fieldMask = width >= 32 ? 0xFFFFFFFFULL : ((uint64_t(1) << width) - 1);
        return QString::number((uint64_t(zeros[size_t(byteOffset)]) >> bitOffset) & fieldMask);
    }
    case Value_Encoding::Int8:
    case Value_Encoding::Int16:
    case Value_Encoding::Int32:
    case Value_Encoding::Int64:
    case Value_Encoding::Float32:
    case Value_Encoding::Float64: {
        const int64_t count = Encoded_Byte_Count(encoding, value);
        if (int64_t(written.size()) != count) return bytes.join(QLatin1Char(','));  // cut by the record's end
        uint64_t bits = 0;
        for (const size_t k : written) bits = (bits << 8) | zeros[k];
        if (encoding == Value_Encoding::Float32) {
            float f;
            const auto u = uint32_t(bits);
            std::memcpy(&f, &u, sizeof f);
            return QString::number(double(f), 'g', 9);
        }
        if (encoding == Value_Encoding::Float64) {
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return QString::number(d, 'g', 17);
        }
        if (!dataType.startsWith(QLatin1String("Integer"))) return QString::number(bits);
        const int shift = int(64 - 8 * count);  // sign-extend from the type's width
        return QString::number(int64_t(bits << shift) >> shift);
    }
    case Value_Encoding::String: {
        QString text;
        for (const size_t k : written) text += QChar(zeros[k]);
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    case Value_Encoding::OctetString:
    case Value_Encoding::None:
        break;
    }
    return bytes.join(QLatin1Char(','));
}

// The compile of one network: its running values, the image budget and the reading rules.
class Compiler {
public:
    Compiler(TNetwork_Tables& tables, const TLangList& texts, size_t capacity)
        : tables_(tables), texts_(texts), capacity_(capacity)
    {
        // The fixed part: header, ten records, twenty list terminators, three slot tables.
        Charge(Image_Size::Header + PROFINET_Max_Devices * (Image_Size::Device_Record + 2 * Image_Size::Position_Entry) +
               3 * PROFINET_Max_Devices * 8);
    }

    void Compile_Device(const TNetFile_Device& dev, size_t i, const TCompile_Description& desc);

    uint32_t input_offset = 0;
    uint32_t output_offset = 0;
    QStringList warnings;  // description defaults that do not reach the device as written
    QStringList derived;   // values of the file that the description gives otherwise

private:
    [[noreturn]] void Fail_Attribute(const Where& where, const char* attribute) const
    {
        throw Image_Build_Error{
            Fill_Text(texts_[Image_Text::Bad_Attribute], {label_, where.Text(*device_), QString::fromLatin1(attribute)})};
    }
    [[noreturn]] void Fail_Too_Large() const
    {
        throw Image_Build_Error{Fill_Text(texts_[Image_Text::Device_Data_Too_Large], {label_})};
    }
    void Charge(uint64_t bytes)
    {
        used_ += bytes;
        if (used_ > capacity_)
            throw Image_Build_Error{Fill_Text(texts_[Image_Text::Image_Too_Large], {QString::number(capacity_)})};
    }

    int32_t Strict(const QString& text, const Where& where, const char* attribute) const
    {
        const auto v = Parse_Int(text);
        if (!v) Fail_Attribute(where, attribute);
        return *v;
    }
    uint32_t Strict_U32(const QString& text, const Where& where, const char* attribute) const
    {
        const auto v = Parse_UInt32(text);
        if (!v) Fail_Attribute(where, attribute);
        return *v;
    }
    // A data length: 0 when absent; a text that is no number, or a length that the 16-bit
    // fields of the image cannot carry, stops the build.
    int32_t Length(const QString& text, const Where& where, const char* attribute) const
    {
        if (text.isEmpty()) return 0;
        const int32_t v = Strict(text, where, attribute);
        if (v < 0 || uint32_t(v) > Max_Field_16 - 2) Fail_Attribute(where, attribute);
        return v;
    }
    Sub_Lengths Lengths(const TNetFile_Subslot& sub, const Where& where) const
    {
        return {Length(sub.Submodule_LenIN, where, "Submodule_LenIN"),
                Length(sub.Submodule_LenOUT, where, "Submodule_LenOUT")};
    }

    void Compile_Positions(const TNetFile_Device& dev, TPROFINET_Master_Rule& rule);
    void Compile_Submodules(const TNetFile_Device& dev, size_t i, const TCompile_Description& desc);
    void Compile_Timing(const TNetFile_Device& dev, size_t i, int32_t sendClock, int32_t reductionRadio);
    void Compile_Record_Data(const TNetFile_Device& dev, size_t i);
    void Convert_Value_By_DataType(const TNetFile_Param& param, std::vector<uint8_t>& data, const Where& where,
                                   int32_t slotNumber, int32_t subslotNumber);

    TNetwork_Tables& tables_;
    const TLangList& texts_;
    size_t capacity_;
    uint64_t used_ = 0;
    QString label_;
    const TNetFile_Device* device_ = nullptr;  // the device being compiled, whose places messages name
};

void Compiler::Compile_Device(const TNetFile_Device& dev, size_t i, const TCompile_Description& desc)
{
    const QString station = Trim_Blanks(dev.NameOfStation);
    label_ = Device_Label(dev, i, texts_);
    device_ = &dev;

    TPROFINET_Master_Rule& rule = tables_.PROFINET_Rules[i];

    // The gateway addresses the device by these bytes: an address that is not four numbers of
    // 0-255 would reach another device, so it stops the build.
    QString parts[4];
    if (!Split_IP_Address(dev.IPAddress, parts[0], parts[1], parts[2], parts[3]))
        throw Image_Build_Error{Fill_Text(texts_[Image_Text::Bad_IP_Address], {label_, Quoted(texts_, dev.IPAddress)})};
    for (size_t k = 0; k < 4; ++k) rule.IP_Address[k] = uint8_t(Int_Or(parts[k], 0));

    Compile_Positions(dev, rule);

    // The same for the name of station: the field holds 32 bytes of one byte per character.
    if (station.size() > qsizetype(rule.PROFINET_Device_Name.size()) || !Is_Eight_Bit(station))
        throw Image_Build_Error{Fill_Text(texts_[Image_Text::Bad_Station_Name], {label_, Quoted(texts_, station)})};
    for (qsizetype k = 0; k < station.size(); ++k) rule.PROFINET_Device_Name[size_t(k)] = uint8_t(station[k].unicode());

    const int32_t sendClock = Strict(dev.SendClock, Where{}, "SendClock");
    const int32_t reductionRadio = Strict(dev.ReductionRadio, Where{}, "ReductionRadio");
    rule.Time_Poll = uint32_t(reductionRadio) * 65536u + uint32_t(sendClock);
    rule.Options = (dev.NewSessionSPI == QLatin1String("1") ? 1u : 0u) +
                   (dev.ResetDataOnFail == QLatin1String("1") ? 4u : 0u);
    rule.LocalIndex = uint16_t(Int_Or(dev.ObjectUUID_LocalIndex, 1));
    rule.spare = 0;

    Compile_Submodules(dev, i, desc);
    Compile_Timing(dev, i, sendClock, reductionRadio);
    Compile_Record_Data(dev, i);

    // Built as the file holds them, but told: the network editor would show and save others.
    for (const TCompile_Derived& d : desc.Derived_Differences(dev)) {
        if (d.kind == TCompile_Derived::Kind::Lost_Module || d.kind == TCompile_Derived::Kind::Lost_Module_Emptied)
            derived << Fill_Text(texts_[d.kind == TCompile_Derived::Kind::Lost_Module ? Image_Text::Lost_Module_Built
                                                                                       : Image_Text::Lost_Module_Emptied_Built],
                                 {label_, d.where, Quoted(texts_, d.inFile)});
        else if (d.kind == TCompile_Derived::Kind::Read_Otherwise)
            derived << Fill_Text(texts_[Image_Text::Read_Otherwise_Built],
                                 {label_, d.where, d.attribute, Quoted(texts_, d.inFile), Quoted(texts_, d.described)});
        else if (d.kind == TCompile_Derived::Kind::Update_Time_Unoffered)
            derived << Fill_Text(texts_[Image_Text::Update_Time_Built], {label_, Quoted(texts_, d.inFile)});
        else if (d.inFile.isEmpty())
            derived << Fill_Text(texts_[Image_Text::Derived_Missing_Built],
                                 {label_, d.where, d.attribute, Quoted(texts_, d.described)});
        else
            derived << Fill_Text(texts_[Image_Text::Derived_Built],
                                 {label_, d.where, d.attribute, Quoted(texts_, d.inFile), Quoted(texts_, d.described)});
    }
}

void Compiler::Compile_Positions(const TNetFile_Device& dev, TPROFINET_Master_Rule& rule)
{
    uint32_t lenIn = 0;
    uint32_t lenOut = 0;
    if (dev.Slots) {
        for (size_t s = 0; s < dev.Slots->size(); ++s) {
            const TNetFile_Slot& slot = (*dev.Slots)[s];
            if (!Is_Module_Slot(slot) || !slot.Subslots) continue;
            for (size_t u = 0; u < slot.Subslots->size(); ++u) {
                const TNetFile_Subslot& sub = (*slot.Subslots)[u];
                if (!Is_Counted(sub)) continue;
                const Sub_Lengths l = Lengths(sub, Where{2, {s, u}});
                const int32_t options = (sub.Status == QLatin1String("Y") ? 1 : 0) +
                                        (sub.Word_Pos == QLatin1String("Y") ? 2 : 0);
                const int32_t qIn = Frame_Bytes(Input_Objects(l));
                const int32_t qOut = Frame_Bytes(Output_Objects(l));
                Charge(2 * Image_Size::Position_Entry);
                rule.Pos_In_Arr.push_back({0, qIn, int32_t(input_offset), options});
                rule.Pos_Out_Arr.push_back({0, qOut, int32_t(output_offset), options});
                input_offset += uint32_t(qIn);
                output_offset += uint32_t(qOut);
                lenIn += uint32_t(qIn);
                lenOut += uint32_t(qOut);
                // The device's lengths and frame offsets are 16-bit fields.
                if (lenIn > Max_Field_16 || lenOut > Max_Field_16) Fail_Too_Large();
            }
        }
    }
    rule.PROFINET_Len_In = uint16_t(lenIn);
    rule.PROFINET_Len_Out = uint16_t(lenOut);
}

void Compiler::Compile_Submodules(const TNetFile_Device& dev, size_t i, const TCompile_Description& desc)
{
    auto& entries = tables_.ESMB_Tables[i].Device_ESMB;
    entries.clear();
    if (!dev.Slots) return;
    for (size_t s = 0; s < dev.Slots->size(); ++s) {
        const TNetFile_Slot& slot = (*dev.Slots)[s];
        if (!Is_Module_Slot(slot)) continue;

        std::vector<size_t> counted;  // positions of the counted subslots
        if (slot.Subslots)
            for (size_t u = 0; u < slot.Subslots->size(); ++u)
                if (Is_Counted((*slot.Subslots)[u])) counted.push_back(u);

        std::vector<uint32_t> apis;
        uint32_t slotNumber = 0;
        uint32_t identNumber = 0;
        if (s == 0) {
            const auto dap = desc.Access_Point(dev.DeviceAccessPointID, dev.DeviceNameID, dev.DeviceName,
                                              dev.DeviceCategoryRef);
            if (!dap) continue;
            for (const uint32_t api : dap->Virtual_Submodule_APIs) Add_API(apis, api);
            if (dap->Has_System_Defined_Submodules) Add_API(apis, 0);
            slotNumber = uint32_t(Int_Or(dap->FixedInSlots, 0));
            identNumber = dap->ModuleIdentNumber;
        } else {
            if (const auto moduleApis = desc.Module_APIs(slot.Module_ID))
                for (const uint32_t api : *moduleApis) Add_API(apis, api);
            if (desc.Has_Submodule_List() && !counted.empty())
                for (const auto& sub : *slot.Subslots)
                    if (!sub.Submodule_ID.isEmpty())
                        if (const auto api = desc.Submodule_API(sub.Submodule_ID)) Add_API(apis, *api);
            slotNumber = uint32_t(Int_Or(slot.SlotNumber, 0));
            identNumber = Parse_UInt32(slot.ModuleIdentNumber).value_or(0);
        }
        // A slot whose description names no API (an unknown module, an access point without
        // submodules) is described under the default API 0, as PROFINET devices expect.
        if (apis.empty()) apis.push_back(0);

        // The submodule descriptions, the same under every API.
        std::vector<uint8_t> subs;
        for (const size_t u : counted) {
            const TNetFile_Subslot& sub = (*slot.Subslots)[u];
            const Sub_Lengths l = Lengths(sub, Where{2, {s, u}});
            Put_BE16(subs, uint32_t(Int_Or(sub.SubslotNumber, 0)) & 0xFFFF);
            Put_BE32(subs, Parse_UInt32(sub.Submodule_IdentNumber).value_or(0));
            Put_BE16(subs, (l.in > 0 ? 1u : 0u) | (l.out > 0 ? 2u : 0u));
            if (l.in > 0 || (l.in == 0 && l.out == 0)) {
                Put_BE16(subs, 1);
                Put_BE16(subs, uint32_t(l.in));
                subs.push_back(1);
                subs.push_back(1);
            }
            if (l.out > 0) {
                Put_BE16(subs, 2);
                Put_BE16(subs, uint32_t(l.out));
                subs.push_back(1);
                subs.push_back(1);
            }
            if (subs.size() > Max_Field_16) Fail_Too_Large();
        }
        const uint64_t length = uint64_t(apis.size()) * (14 + subs.size());
        if (length > Max_Field_16 || counted.size() > Max_Field_16) Fail_Too_Large();
        Charge(4 + Image_Size::ESMB_Head + length);

        TESMB_API_Description entry;
        for (const uint32_t api : apis) {
            Put_BE32(entry.Data, api);
            Put_BE16(entry.Data, slotNumber & 0xFFFF);
            Put_BE32(entry.Data, identNumber);
            Put_BE16(entry.Data, 0);
            Put_BE16(entry.Data, uint32_t(counted.size()));
            entry.Data.insert(entry.Data.end(), subs.begin(), subs.end());
        }
        entry.NumerofApi = uint16_t(apis.size());
        entry.Len = uint16_t(entry.Data.size());
        entries.push_back(std::move(entry));
    }
}

void Compiler::Compile_Timing(const TNetFile_Device& dev, size_t i, int32_t sendClock, int32_t reductionRadio)
{
    auto& crs = tables_.IOCR_Tables[i].Device_IOCR;
    crs.clear();
    if (!dev.Slots) return;

    // Every counted subslot's API, in order of first appearance; the subslots of module slots
    // are filed under their API at the same time, so each CR is one pass over its APIs.
    struct Placed {
        uint16_t slot;
        uint16_t subslot;
        Sub_Lengths lengths;
    };
    std::vector<uint32_t> apis;
    std::vector<std::vector<Placed>> byApi;
    for (size_t s = 0; s < dev.Slots->size(); ++s) {
        const TNetFile_Slot& slot = (*dev.Slots)[s];
        if (!slot.Subslots) continue;
        for (size_t u = 0; u < slot.Subslots->size(); ++u) {
            const TNetFile_Subslot& sub = (*slot.Subslots)[u];
            if (!Is_Counted(sub)) continue;
            const Where where{2, {s, u}};
            const uint32_t api = Strict_U32(sub.API, where, "API");
            const auto found = std::find(apis.begin(), apis.end(), api);
            const size_t k = size_t(found - apis.begin());
            if (found == apis.end()) {
                apis.push_back(api);
                byApi.emplace_back();
            }
            if (!Is_Module_Slot(slot)) continue;
            const auto slotNumber = uint16_t(Strict(slot.SlotNumber, Where{1, {s}}, "SlotNumber"));
            const auto subslotNumber = uint16_t(Strict(sub.SubslotNumber, where, "SubslotNumber"));
            byApi[k].push_back({slotNumber, subslotNumber, Lengths(sub, where)});
        }
    }
    if (apis.empty()) return;

    for (const bool input : {true, false}) {
        TIOCR_API_Description cr;
        cr.IOCR = input ? 1 : 2;
        cr.FrameID = input ? 0x8000 : 0xFFFF;
        cr.SendClockFactor = uint16_t(sendClock);
        cr.ReductionRate = uint16_t(reductionRadio);
        cr.WatchDogRatio = 3;
        cr.DataHoldFactor = 3;
        cr.IOCRTagHeader = 0xC000;
        cr.Num_Api = uint16_t(apis.size());
        uint32_t frameOffset = 0;
        for (size_t k = 0; k < apis.size(); ++k) {
            std::vector<uint8_t> ioData;
            std::vector<uint8_t> iocs;
            uint32_t nIoData = 0;
            uint32_t nIocs = 0;
            for (const Placed& p : byApi[k]) {
                for (const Frame_Object& o : input ? Input_Objects(p.lengths) : Output_Objects(p.lengths)) {
                    auto& list = o.io_data ? ioData : iocs;
                    Put_BE16(list, p.slot);
                    Put_BE16(list, p.subslot);
                    Put_BE16(list, frameOffset);
                    ++(o.io_data ? nIoData : nIocs);
                    frameOffset += uint32_t(o.size);
                }
            }
            Put_BE32(cr.Data, apis[k]);
            Put_BE16(cr.Data, nIoData);
            cr.Data.insert(cr.Data.end(), ioData.begin(), ioData.end());
            Put_BE16(cr.Data, nIocs);
            cr.Data.insert(cr.Data.end(), iocs.begin(), iocs.end());
            if (cr.Data.size() > Max_Field_16) Fail_Too_Large();
        }
        cr.Len = uint16_t(cr.Data.size());
        Charge(4 + Image_Size::IOCR_Head + cr.Data.size());
        crs.push_back(std::move(cr));
    }
}

void Compiler::Compile_Record_Data(const TNetFile_Device& dev, size_t i)
{
    auto& records = tables_.Wr_Data_Tables[i].Device_Data;
    records.clear();
    if (!dev.Slots) return;
    for (size_t s = 0; s < dev.Slots->size(); ++s) {
        const TNetFile_Slot& slot = (*dev.Slots)[s];
        const int32_t slotNumber = Strict(slot.SlotNumber, Where{1, {s}}, "SlotNumber");
        if (!slot.Subslots) continue;
        for (size_t u = 0; u < slot.Subslots->size(); ++u) {
            const TNetFile_Subslot& sub = (*slot.Subslots)[u];
            const Where subWhere{2, {s, u}};
            const int32_t subslotNumber = Strict(sub.SubslotNumber, subWhere, "SubslotNumber");
            const uint32_t api = Parse_UInt32(Trim_Blanks(sub.API)).value_or(0);
            if (!sub.Parameters) continue;
            for (size_t g = 0; g < sub.Parameters->size(); ++g) {
                const TNetFile_ParamGroup& group = (*sub.Parameters)[g];
                const Where where{3, {s, u, g}};
                const int32_t length = Strict(group.Length, where, "Length");
                // The record's data must fit the image; a length beyond it can only be wrong.
                if (length < 0 || size_t(length) > capacity_) Fail_Attribute(where, "Length");
                const int32_t index = Strict(group.Index, where, "Index");
                Charge(4 + Image_Size::Record_Head + uint64_t(length));

                TData_Prm_Description record;
                record.Len = uint32_t(length);
                record.API = api;
                record.Slot = uint16_t(slotNumber);
                record.Subslot = uint16_t(subslotNumber);
                record.Index = uint16_t(index);
                record.Data.assign(size_t(length), 0);

                if (!Trim_Blanks(group.DataConst).isEmpty()) {
                    const int32_t offset = Strict(group.DataByteOffset, where, "DataByteOffset");
                    Write_OctetString_Value(group.DataConst, record.Data, offset);
                }
                for (size_t p = 0; p < group.Params.size(); ++p)
                    Convert_Value_By_DataType(group.Params[p], record.Data,
                                              Where{4, {s, u, g, p}},
                                              slotNumber, subslotNumber);
                records.push_back(std::move(record));
            }
        }
    }
}

void Compiler::Convert_Value_By_DataType(const TNetFile_Param& param, std::vector<uint8_t>& data, const Where& where,
                                         int32_t slotNumber, int32_t subslotNumber)
{
    // A value in the network file is one the user chose; without one the description's default
    // is sent, which the user cannot correct.
    const QString typed = Trim_Blanks(param.Value);
    const bool fromDescription = typed.isEmpty();
    const QString value = fromDescription ? Trim_Blanks(param.DefaultValue) : typed;
    if (value.isEmpty() || param.DataType.isEmpty()) return;
    // A record without data is sent as it is: its parameters have no place to go, so where the
    // description places them does not matter. A value the user chose for one of them is not
    // sent, and they are told so.
    if (data.empty()) {
        if (!fromDescription)
            warnings << Fill_Text(texts_[Image_Text::Typed_Value_Without_Record],
                                  {label_, QString::number(slotNumber), QString::number(subslotNumber), param.Name, Quoted(texts_, value)});
        return;
    }
    const int32_t byteOffset = Strict(param.ByteOffset, where, "ByteOffset");
    const Value_Encoding encoding = Encoding_Of(param.DataType);
    int32_t bitOffset = 0;
    int32_t bitLength = 1;
    if (encoding == Value_Encoding::Bit || encoding == Value_Encoding::BitArea)
        bitOffset = Strict(param.BitOffset, where, "BitOffset");
    if (encoding == Value_Encoding::BitArea) bitLength = Strict(param.BitLength, where, "BitLength");
    // A value its type cannot carry (4 in a one-bit field, 300 in a byte, a word for a number, a
    // character beyond 8 bits) would reach the device as another value, or not at all.
    TParam check;
    check.FDataType = param.DataType;
    check.FBitLength = Int_Or(param.BitLength, 0);
    check.FLength = Int_Or(param.Length, 0);
    const bool eightBit = encoding != Value_Encoding::String || Is_Eight_Bit(value);
    const bool carried = eightBit && Param_Value_Fits(check, value);
    // Where its bytes or bits would fall outside the record (or its bits outside their byte), the
    // value would arrive cut short or not at all. The first attribute that puts it there.
    struct Attribute {
        const char* name;
        const QString* text;
    };
    std::optional<Attribute> outside;
    const auto Outside_Text = [](const Attribute& a) {
        return QString::fromLatin1(a.name) + QLatin1Char(' ') + Trim_Blanks(*a.text);
    };
    const bool bitField = encoding == Value_Encoding::Bit || encoding == Value_Encoding::BitArea;
    const int64_t bytes = Encoded_Byte_Count(encoding, value);
    // The field as placed: for numbers its size is fixed, so no value of the type fits where it
    // passes the record's end; a text, a byte list or a bit field's value may be shorter or smaller.
    const bool variable = encoding == Value_Encoding::String || encoding == Value_Encoding::OctetString;
    bool noValueFits = false;
    bool bitsPastByte = false;  // the value's bits reach past the byte, and nothing else is amiss
    if (bytes > 0 && (byteOffset < 0 || int64_t(byteOffset) + bytes > int64_t(data.size()))) {
        outside = Attribute{"ByteOffset", &param.ByteOffset};
        noValueFits = !variable || byteOffset < 0 || byteOffset >= int32_t(data.size());
    } else if (bitField && (bitOffset < 0 || bitOffset > 7)) {
        outside = Attribute{"BitOffset", &param.BitOffset};
        noValueFits = true;
    } else if (bitField && carried && (Parse_Int64_Bits(value).value_or(0) << bitOffset) > 0xFF) {
        outside = Attribute{"BitLength", &param.BitLength};
        bitsPastByte = true;
    }

    const QString shown = Quoted(texts_, value);  // as the messages below quote it
    // A bit field that reaches past its byte gets only its bits inside the byte; the device reads
    // the others from the record's own data, so the value it reads may not be the one sent.
    const int64_t width = encoding == Value_Encoding::BitArea ? bitLength : 1;
    const int64_t inside = 8 - int64_t(bitOffset);
    const bool fieldPassesByte = bitField && bitOffset >= 0 && bitOffset <= 7 && width > inside;
    const auto Inside_Byte_Text = [&](const QString& sent) {
        return Fill_Text(texts_[Image_Text::Default_Sent_Inside_Byte],
                         {QString::number(width), QString::number(inside), sent, QString::number(width - inside)});
    };
    // The same bytes are told the same words, whether the value is the user's or the description's.
    const auto Tell_Past_Byte = [&] {
        warnings << Fill_Text(texts_[Image_Text::Typed_Value_Past_Byte],
                              {label_, QString::number(slotNumber), QString::number(subslotNumber), param.Name, shown, Trim_Blanks(param.BitOffset),
                               Trim_Blanks(param.BitLength),
                               Inside_Byte_Text(Sent_Value(encoding, param.DataType, value, data.size(), byteOffset,
                                                           bitOffset, bitLength)
                                                    .value_or(shown))});
    };
    if (!fromDescription) {
        // What the user chose reaches the device whole or the build stops, telling them which.
        if (!eightBit) throw Image_Build_Error{Fill_Text(texts_[Image_Text::Bad_Value_Text], {label_, where.Text(*device_), shown})};
        if (!carried)
            throw Image_Build_Error{Fill_Text(texts_[Param_Value_Too_Small(check, value) ? Image_Text::Value_Too_Small
                                                                                          : Image_Text::Value_Does_Not_Fit],
                                              {label_, QString::number(slotNumber), QString::number(subslotNumber), param.Name, shown, param.DataType})};
        // Where no value fits, the user can only clear it (the default then lies there too and is
        // told as such); where a shorter one fits, they may choose it.
        if (outside)
            throw Image_Build_Error{Fill_Text(texts_[noValueFits ? Image_Text::Typed_Value_Outside_Record
                                                                 : Image_Text::Typed_Value_Too_Long],
                                              {label_, QString::number(slotNumber), QString::number(subslotNumber), param.Name, shown, Outside_Text(*outside),
                                               QString::number(data.size())})};
        // Its bits inside the byte carry the whole value, but the field's other bits are not the
        // user's to set: they are told, as a description's default there is.
        if (fieldPassesByte) Tell_Past_Byte();
    } else if (fieldPassesByte && carried && (!outside || bitsPastByte)) {
        // A default that its field carries, in a field that passes its byte: only the bits inside
        // the byte are sent (those beyond it, where it has any, are not), as for a chosen value.
        Tell_Past_Byte();
    } else if (outside || !carried) {
        // The maker's default is sent as far as the encoding and the record let it; the user
        // learns what the device receives instead of what the description says.
        const std::optional<QString> sent =
            Sent_Value(encoding, param.DataType, value, data.size(), byteOffset, bitOffset, bitLength);
        const QString what = !sent ? texts_[Image_Text::Default_Sends_Nothing]
                             : outside ? texts_[Image_Text::Default_Sent_In_Part]
                             : fieldPassesByte ? Inside_Byte_Text(*sent)
                                               : Fill_Text(texts_[Image_Text::Default_Sent_As], {Quoted(texts_, *sent)});
        if (outside)
            warnings << Fill_Text(texts_[Image_Text::Default_Outside_Record],
                                  {label_, QString::number(slotNumber), QString::number(subslotNumber), param.Name, shown, Outside_Text(*outside),
                                   QString::number(data.size()), what});
        else
            warnings << Fill_Text(texts_[Image_Text::Default_Not_Carried],
                                  {label_, QString::number(slotNumber), QString::number(subslotNumber), param.Name, shown, param.DataType, what});
    }
    // Bytes beyond the record, and bits beyond their byte, are never written.
    Encode_Value(encoding, value, data, byteOffset, bitOffset, bitLength);
}

}  // namespace

Network_Compile_Result Compile_PROFINET_Network(TNetwork_Tables& tables, TParameter_Block& block,
                                                const TNetFile& network, const QString& gsdmlFolder,
                                                const Description_Opener& openDescription, uint32_t base,
                                                size_t imageCapacity, const TLangList& texts)
{
    if (network.Devices.size() > size_t(PROFINET_Max_Devices))
        throw Image_Build_Error{
            Fill_Text(texts[Image_Text::Too_Many_Devices], {qlonglong(PROFINET_Max_Devices)})};

    Network_Compile_Result result;
    Compiler compiler(tables, texts, imageCapacity);
    // Each distinct description is opened (decoded) once per build, however many devices use it;
    // a file that did not open is not tried again either.
    std::map<QString, std::shared_ptr<const TCompile_Description>> opened;
    for (size_t i = 0; i < network.Devices.size(); ++i) {
        const TNetFile_Device& dev = network.Devices[i];
        const TCompile_Description* desc = nullptr;
        // Only a plain name of a file inside the project's GSDML folder is opened.
        const QString copy = GSDML_Copy_Path(gsdmlFolder, dev.GSDML_FileName);
        if (!dev.DeviceName.isEmpty() && !copy.isEmpty() && QFileInfo(copy).isFile()) {
            auto [at, fresh] = opened.try_emplace(dev.GSDML_FileName);
            if (fresh) {
                at->second = openDescription(gsdmlFolder, dev.GSDML_FileName);
                // Told once per description, however many devices use it.
                if (at->second)
                    if (const QString same = at->second->Same_Read_IDs(); !same.isEmpty())
                        result.Same_IDs << Fill_Text(texts[Image_Text::Same_Read_IDs_Built], {dev.GSDML_FileName, same});
            }
            desc = at->second.get();
        }
        if (!desc) {
            result.Left_Out << Device_Label(dev, i, texts);
            result.Left_Out_Positions.push_back(int(i));
            continue;
        }
        compiler.Compile_Device(dev, i, *desc);
        ++result.Devices_Compiled;
    }
    result.Input_Total = compiler.input_offset;
    result.Output_Total = compiler.output_offset;
    result.Warnings = compiler.warnings;
    result.Derived = compiler.derived;
    block.Put_U32(Block_Offset::Input_Size, result.Input_Total);
    block.Put_U32(Block_Offset::Output_Size, result.Output_Total);
    result.Image_Length = Layout_Network_Image(tables, base);
    return result;
}
