#include "profinet/GSDML_Values.h"

#include "common/IntText.h"

#include <charconv>
#include <cmath>

namespace {
// Whether the text has the hexadecimal form of the integer rule (after blanks and a sign).
bool Has_Hex_Prefix(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (i >= s.size()) return false;
    if (s[i] == '$' || s[i] == 'x' || s[i] == 'X') return true;
    return s[i] == '0' && i + 1 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X');
}
}  // namespace

std::optional<int32_t> GSDML_Int(std::string_view text)
{
    if (const auto v = Parse_Int(text)) return v;
    // Hexadecimal beyond 7FFFFFFF: identifiers and CRCs are unsigned 32-bit values.
    if (Has_Hex_Prefix(text))
        if (const auto u = Parse_UInt32(text)) return int32_t(*u);
    return std::nullopt;
}

std::string_view GSDML_Trim(std::string_view text)
{
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 0x20) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 0x20) --e;
    return text.substr(b, e - b);
}

bool GSDML_Is_True(std::string_view text)
{
    const std::string_view t = GSDML_Trim(text);
    if (t.size() != 4) return false;
    static constexpr char kUpper[] = "TRUE";
    for (size_t i = 0; i < 4; ++i) {
        char c = t[i];
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (c != kUpper[i]) return false;
    }
    return true;
}

std::optional<float> GSDML_Float(std::string_view text)
{
    std::string_view t = GSDML_Trim(text);
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    if (t.empty() || t[0] == '+') return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    // from_chars also reads "inf" and "nan", which are no numbers of a description.
    if (!std::isfinite(v) || std::fabs(v) > 3.4028234663852886e38) return std::nullopt;
    return float(v);
}
