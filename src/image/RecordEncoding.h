#pragma once
#include <QString>
#include <cstdint>
#include <vector>

// Encoding of one device parameter into the data of its parameter record, by its GSDML data
// type. Multi-byte values are big-endian, as PROFINET records are; a byte that would fall outside
// the record is never written.

enum class Value_Encoding {
    None,        // a data type that is not encoded
    Int8,        // low byte of the integer
    Int16,       // low 16 bits, most significant first
    Int32,
    Int64,
    Float32,     // IEEE 754 single, most significant first
    Float64,
    String,      // one byte per character, no length, no terminator
    OctetString, // comma-separated byte values
    Bit,         // one bit in the byte at the offset
    BitArea,     // a field of BitLength bits in the byte at the offset
};

// The encoding of a GSDML data-type name (compared exactly, case included).
Value_Encoding Encoding_Of(const QString& dataType);

// `Write_String_Value`: one byte per character from byteOffset on. The caller has made sure that
// every character fits in 8 bits.
void Write_String_Value(const QString& value, std::vector<uint8_t>& data, int64_t byteOffset);

// `Write_OctetString_Value`: each comma-separated item, trimmed, that is an integer 0-255 goes to
// the next byte; other items use no byte.
void Write_OctetString_Value(const QString& value, std::vector<uint8_t>& data, int64_t byteOffset);

// Encodes the value (already trimmed, not empty) into data. bitOffset and bitLength matter only
// for the bit encodings. A value that is no number where a number is needed writes nothing. A
// value wider than its bit field writes its low bits into the field, and a field's bits beyond its
// byte are dropped, so that it never changes the neighbouring bits.
void Encode_Value(Value_Encoding encoding, const QString& value, std::vector<uint8_t>& data, int64_t byteOffset,
                  int64_t bitOffset = 0, int64_t bitLength = 1);

// The number of bytes Encode_Value writes for the value from its byte offset on (1 for the bit
// encodings, 0 for a data type that is not encoded), so that a value
// whose bytes would fall outside its record can be told rather than cut.
int64_t Encoded_Byte_Count(Value_Encoding encoding, const QString& value);

// True when every character of the text fits in one byte.
bool Is_Eight_Bit(const QString& text);
