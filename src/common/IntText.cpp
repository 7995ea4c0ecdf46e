/*
 * Parse_Wide reads the form that all the readers share: blanks, then a sign, then a base prefix,
 * then digits. It returns a sign, a magnitude no larger than the caller's limit, and whether the
 * number was hexadecimal. Each public reader then applies its own range and turns the magnitude
 * into its result type. The QString overloads convert the text to UTF-8 and call the string_view
 * form, so a non-ASCII character is never a digit.
 */
#include "common/IntText.h"

namespace {
// Returns -1 for a character that is no digit, or that is a digit too large for the base: 'a' in
// base 10 gives 10, which is not below 10, so -1.
int Digit(char c, int base)
{
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else return -1;
    return v < base ? v : -1;
}

// Reads the rule's form into a sign and a magnitude no larger than limit; the check comes before
// each step so that no limit (up to 2^64 - 1) can overflow the arithmetic.
struct Wide {
    bool negative;
    uint64_t magnitude;
    bool hex;
};
std::optional<Wide> Parse_Wide(std::string_view s, uint64_t limit)
{
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < s.size() && s[i] == '$') { base = 16; ++i; }
    else if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) { base = 16; ++i; }
    else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) { base = 16; i += 2; }
    // An empty text, a lone sign or a lone prefix ("", "-", "$") is no number.
    if (i >= s.size()) return std::nullopt;
    uint64_t value = 0;
    for (; i < s.size(); ++i) {
        const int d = Digit(s[i], base);
        if (d < 0) return std::nullopt;
        // value * base + d stays within limit exactly when value <= (limit - d) / base, and d is
        // at most 15, so the subtraction cannot wrap. With limit 2147483648 and value 214748364, d
        // 8 passes, since (2147483648 - 8) / 10 = 214748364, while d 9 fails.
        if (value > (limit - uint64_t(d)) / uint64_t(base)) return std::nullopt;
        value = value * uint64_t(base) + uint64_t(d);
    }
    return Wide{negative, value, base == 16};
}
}  // namespace

std::optional<int32_t> Parse_Int(std::string_view text)
{
    // Decimal allows -2147483648; hexadecimal up to $7FFFFFFF in magnitude as well.
    const auto v = Parse_Wide(text, 2147483648ULL);
    // The magnitude 2^31 is accepted only with a minus sign.
    if (!v || (!v->negative && v->magnitude > uint64_t(INT32_MAX))) return std::nullopt;
    // The negation is done in 64 bits, so that -2147483648 does not overflow on its way.
    return v->negative ? int32_t(-int64_t(v->magnitude)) : int32_t(v->magnitude);
}

std::optional<int32_t> Parse_Int(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return Parse_Int(std::string_view(utf8.constData(), size_t(utf8.size())));
}

std::optional<int32_t> Parse_Decimal_Int(std::string_view text)
{
    const auto v = Parse_Wide(text, 2147483648ULL);
    // The text is read once to learn whether it is hexadecimal, and once more by Parse_Int for the
    // value.
    if (!v || v->hex) return std::nullopt;
    return Parse_Int(text);
}

std::optional<int32_t> Parse_Decimal_Int(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return Parse_Decimal_Int(std::string_view(utf8.constData(), size_t(utf8.size())));
}

std::optional<uint32_t> Parse_UInt32(std::string_view text)
{
    const auto v = Parse_Wide(text, 4294967295ULL);
    // A negative value is one that the signed rule reads, taken modulo 2^32.
    if (!v || (v->negative && v->magnitude > 2147483648ULL)) return std::nullopt;
    // A negative magnitude wraps: "-1" gives 0 - 1, which is 4294967295 once cut to 32 bits.
    return v->negative ? uint32_t(0 - v->magnitude) : uint32_t(v->magnitude);
}

std::optional<uint32_t> Parse_UInt32(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return Parse_UInt32(std::string_view(utf8.constData(), size_t(utf8.size())));
}

std::optional<int32_t> Parse_Int_Bits32(std::string_view text)
{
    const auto v = Parse_Wide(text, 4294967295ULL);
    if (!v) return std::nullopt;
    if (!v->hex) {
        // Decimal within the signed range, as Parse_Int reads it (without reading the text again).
        if (v->negative ? v->magnitude > 2147483648ULL : v->magnitude > uint64_t(INT32_MAX)) return std::nullopt;
        return v->negative ? int32_t(-int64_t(v->magnitude)) : int32_t(v->magnitude);
    }
    if (v->negative && v->magnitude > 2147483648ULL) return std::nullopt;
    const uint32_t bits = uint32_t(v->magnitude);
    // The hexadecimal bits are taken as they stand: "$FFFFFFFF" gives -1, and "-$1" also gives -1.
    return v->negative ? int32_t(0 - bits) : int32_t(bits);
}

std::optional<int32_t> Parse_Int_Bits32(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return Parse_Int_Bits32(std::string_view(utf8.constData(), size_t(utf8.size())));
}

std::optional<uint64_t> Parse_Int64_Bits(std::string_view text)
{
    const auto v = Parse_Wide(text, UINT64_MAX);
    if (!v) return std::nullopt;
    if (!v->negative) return v->magnitude;
    // A negative value may reach -2^63; "-1" gives UINT64_MAX.
    if (v->magnitude > (uint64_t(1) << 63)) return std::nullopt;
    return 0 - v->magnitude;
}

std::optional<uint64_t> Parse_Int64_Bits(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return Parse_Int64_Bits(std::string_view(utf8.constData(), size_t(utf8.size())));
}
