#pragma once
#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

// The one reader of whole numbers written as text (grid cells, attributes, element texts):
// leading blanks are skipped, then an optional "+" or "-", then decimal digits, or hexadecimal
// digits after "$", "x", "X", "0x" or "0X". Anything else (empty, a lone prefix, trailing
// characters, a value outside the signed 32-bit range) is not a number.
std::optional<int32_t> Parse_Int(std::string_view text);
std::optional<int32_t> Parse_Int(const QString& text);

// The same, with the default that the caller's file or check takes for a text that is no number.
inline int32_t Int_Or(const QString& text, int32_t fallback) { return Parse_Int(text).value_or(fallback); }
inline int32_t Int_Or(std::string_view text, int32_t fallback) { return Parse_Int(text).value_or(fallback); }

// The same rule without the hexadecimal forms: for checks that read a cell as a decimal number
// only ("$10" or "0x10" is then no number).
std::optional<int32_t> Parse_Decimal_Int(std::string_view text);
std::optional<int32_t> Parse_Decimal_Int(const QString& text);

// Unsigned 32-bit identifiers that we write ourselves in decimal: these read back whole, up to
// 4294967295 (hexadecimal up to $FFFFFFFF); a negative text that the rule above reads is taken
// modulo 2^32 ("-1" is 4294967295).
std::optional<uint32_t> Parse_UInt32(std::string_view text);
std::optional<uint32_t> Parse_UInt32(const QString& text);

// Device-description attributes: decimal as the rule above, but hexadecimal of up to eight digits
// is taken bit for bit ("$FFFFFFFF" is -1), as description files write 32-bit identifiers.
std::optional<int32_t> Parse_Int_Bits32(std::string_view text);
std::optional<int32_t> Parse_Int_Bits32(const QString& text);

// Values of 64-bit device parameters: the same rule, from -2^63 up to 2^64 - 1, so that every
// Integer64 and every Unsigned64 value reads; the result is the value's two's-complement bits.
std::optional<uint64_t> Parse_Int64_Bits(std::string_view text);
std::optional<uint64_t> Parse_Int64_Bits(const QString& text);
