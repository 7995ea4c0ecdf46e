/*
 * Turns the text of one parameter value into bytes of a PROFINET parameter record. Encoding_Of
 * maps a GSDML data-type name to a Value_Encoding, Encoded_Byte_Count tells how many bytes that
 * value will take so the caller can check the record's bounds first, and Encode_Value parses the
 * text and writes those bytes. Every write goes through Put_Byte, which drops any index outside
 * the vector, so an out-of-range offset leaves the record as it was instead of failing. Octet
 * strings go through the same Octets_Of when counted and when written, so the count matches the
 * bytes.
 */
#include "image/RecordEncoding.h"

#include "common/IntText.h"
#include "common/Parsers.h"
#include "platform/Trim.h"

#include <cstring>

Value_Encoding Encoding_Of(const QString& dataType)
{
    // Several data-type names share one encoding, e.g. Boolean and Unsigned8_S both take one byte.
    static const struct {
        const char* name;
        Value_Encoding encoding;
    } table[] = {
        {"Integer8", Value_Encoding::Int8},         {"Unsigned8", Value_Encoding::Int8},
        {"Boolean", Value_Encoding::Int8},          {"Unsigned8_S", Value_Encoding::Int8},
        {"Integer16", Value_Encoding::Int16},       {"Unsigned16", Value_Encoding::Int16},
        {"Integer16_S", Value_Encoding::Int16},     {"Unsigned16_S", Value_Encoding::Int16},
        {"Integer32", Value_Encoding::Int32},       {"Unsigned32", Value_Encoding::Int32},
        {"Integer64", Value_Encoding::Int64},       {"Unsigned64", Value_Encoding::Int64},
        {"Float32", Value_Encoding::Float32},       {"Float64", Value_Encoding::Float64},
        {"VisibleString", Value_Encoding::String},  {"UnicodeString8", Value_Encoding::String},
        {"61131_STRING", Value_Encoding::String},   {"61131_WSTRING", Value_Encoding::String},
        {"OctetString", Value_Encoding::OctetString}, {"OctetString_S", Value_Encoding::OctetString},
        {"Bit", Value_Encoding::Bit},               {"BitArea", Value_Encoding::BitArea},
    };
    // Linear scan with an exact, case-sensitive match; a name not in the table falls through to
    // None.
    for (const auto& row : table)
        if (dataType == QLatin1String(row.name)) return row.encoding;
    return Value_Encoding::None;
}

bool Is_Eight_Bit(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 0xFF) return false;
    return true;
}

namespace {
void Put_Byte(std::vector<uint8_t>& data, int64_t at, uint8_t value)
{
    // Negative indexes and indexes at or past the end are ignored, which is what keeps every
    // encoding inside its record.
    if (at >= 0 && at < int64_t(data.size())) data[size_t(at)] = value;
}

// The low `bytes` bytes of value, most significant first.
void Put_Big_Endian(std::vector<uint8_t>& data, int64_t at, uint64_t value, int bytes)
{
    // For value 0x12345 in 2 bytes at offset 10: data[10] = 0x23, data[11] = 0x45; bits above the
    // width are lost.
    for (int i = 0; i < bytes; ++i) Put_Byte(data, at + i, uint8_t(value >> (8 * (bytes - 1 - i))));
}
}  // namespace

void Write_String_Value(const QString& value, std::vector<uint8_t>& data, int64_t byteOffset)
{
    // The cast keeps only the low byte of each character, which is why the caller checks
    // Is_Eight_Bit first.
    for (qsizetype i = 0; i < value.size(); ++i) Put_Byte(data, byteOffset + i, uint8_t(value[i].unicode()));
}

namespace {
// The items of an octet-string text that are stored, in order: each integer 0-255.
std::vector<uint8_t> Octets_Of(const QString& value)
{
    std::vector<uint8_t> octets;
    for (const QString& item : value.split(QLatin1Char(','))) {
        // An item that is no number reads as -1, so it fails the range test below.
        const int32_t v = Int_Or(Trim_Blanks(item), -1);
        // Text "1, 300, x,7" yields {1, 7}: 300 is out of range and x is no number.
        if (v >= 0 && v <= 255) octets.push_back(uint8_t(v));
    }
    return octets;
}
}  // namespace

void Write_OctetString_Value(const QString& value, std::vector<uint8_t>& data, int64_t byteOffset)
{
    int64_t n = 0;
    // Dropped items leave no gap: the next valid octet takes the next byte.
    for (const uint8_t octet : Octets_Of(value)) Put_Byte(data, byteOffset + n++, octet);
}

int64_t Encoded_Byte_Count(Value_Encoding encoding, const QString& value)
{
    switch (encoding) {
    case Value_Encoding::None:
        return 0;
    case Value_Encoding::Int8:
    case Value_Encoding::Bit:
    case Value_Encoding::BitArea:
        return 1;
    case Value_Encoding::Int16:
        return 2;
    case Value_Encoding::Int32:
    case Value_Encoding::Float32:
        return 4;
    case Value_Encoding::Int64:
    case Value_Encoding::Float64:
        return 8;
    case Value_Encoding::String:
        // One byte per character, matching Write_String_Value.
        return value.size();
    case Value_Encoding::OctetString:
        return int64_t(Octets_Of(value).size());
    }
    // Reached only for a value outside the enumerators.
    return 0;
}

void Encode_Value(Value_Encoding encoding, const QString& value, std::vector<uint8_t>& data, int64_t byteOffset,
                  int64_t bitOffset, int64_t bitLength)
{
    switch (encoding) {
    case Value_Encoding::None:
        return;
    case Value_Encoding::Int8:
    case Value_Encoding::Int16:
    case Value_Encoding::Int32:
    case Value_Encoding::Int64: {
        const auto v = Parse_Int64_Bits(value);
        // Text that does not parse leaves the record untouched.
        if (!v) return;
        const int bytes = encoding == Value_Encoding::Int8    ? 1
                          : encoding == Value_Encoding::Int16 ? 2
                          : encoding == Value_Encoding::Int32 ? 4
                                                              : 8;
        Put_Big_Endian(data, byteOffset, *v, bytes);
        return;
    }
    case Value_Encoding::Float32: {
        // Either decimal mark is taken, whatever the user's locale says.
        float f = 0;
        if (!Str_To_Float(value, Get_Decimal_Separator(), f)) return;
        uint32_t bits;
        // memcpy takes the float's bit pattern; 1.0f gives 0x3F800000, written 3F 80 00 00.
        std::memcpy(&bits, &f, sizeof bits);
        Put_Big_Endian(data, byteOffset, bits, 4);
        return;
    }
    case Value_Encoding::Float64: {
        // Read at double precision: a 64-bit value must not lose digits on the way.
        double d = 0;
        if (!Str_To_Double(value, d)) return;
        uint64_t bits;
        // 1.0 gives 0x3FF0000000000000, written most significant byte first.
        std::memcpy(&bits, &d, sizeof bits);
        Put_Big_Endian(data, byteOffset, bits, 8);
        return;
    }
    case Value_Encoding::String:
        Write_String_Value(value, data, byteOffset);
        return;
    case Value_Encoding::OctetString:
        Write_OctetString_Value(value, data, byteOffset);
        return;
    case Value_Encoding::Bit:
    case Value_Encoding::BitArea: {
        const auto v = Parse_Int(value);
        // Both bit encodings touch exactly one byte, so it must lie inside the record.
        if (!v || byteOffset < 0 || byteOffset >= int64_t(data.size())) return;
        // The field lies in this one byte; bits of it beyond the byte, and value bits beyond the
        // field's width, are dropped rather than spilled into neighbouring bits: a value wider
        // than its field sends its low bits (the build tells which value that is).
        if (bitOffset < 0 || bitOffset > 7) return;
        const int64_t width = encoding == Value_Encoding::Bit ? 1 : bitLength;
        if (width <= 0) return;
        // Capping at 32 bits keeps the shift below 64, and the value is also cut to 32 bits.
        const uint64_t fieldMask = width >= 32 ? 0xFFFFFFFFULL : ((uint64_t(1) << width) - 1);
        const auto mask = uint8_t((fieldMask << bitOffset) & 0xFF);
        // With bitOffset 2, bitLength 3 and value 13: fieldMask 7, mask 0x1C, bits 0x14; a byte of
        // 0xFF becomes 0xF7.
        const auto bits = uint8_t(((uint64_t(uint32_t(*v)) & fieldMask) << bitOffset) & 0xFF);
        uint8_t& byte = data[size_t(byteOffset)];
        // Bits outside the mask keep their old values; with bitOffset 6 and width 4 only the mask
        // 0xC0 survives the & 0xFF.
        byte = uint8_t((byte & ~mask) | bits);
        return;
    }
    }
}
