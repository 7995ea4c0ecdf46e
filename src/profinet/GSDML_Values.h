#pragma once
// Value conversions of GSDML attribute texts. Locale-independent and allocation-free: they run for
// every attribute of a description.

#include <cstdint>
#include <optional>
#include <string_view>

// The integer rule of GSDML attributes (Parse_Int_Bits32 of common/IntText.h): decimal within the
// signed 32-bit range, or hexadecimal after "$", "x", "X", "0x" or "0X" taken bit for bit up to
// eight F digits (FFFFFFFF is -1); anything else is no number.
std::optional<int32_t> GSDML_Int(std::string_view text);

// Keeps the low bits of a converted value that fit the field (8, 16 or 32 bits).
template <class Field>
Field GSDML_Cut(int32_t value)
{
    if constexpr (sizeof(Field) == 4 && Field(-1) < Field(0))
        return value;
    else
        return static_cast<Field>(static_cast<uint32_t>(value));
}

// Blanks and control characters (up to 0x20) removed at both ends: Trim_Blanks of platform/Trim.h.
std::string_view GSDML_Trim(std::string_view text);

// A decimal number with "." as its mark (blanks around it, sign and exponent allowed), whatever
// the user's locale; nullopt for anything else, also for values beyond float range.
std::optional<float> GSDML_Float(std::string_view text);
