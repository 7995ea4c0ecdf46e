/*
 * Converts trimmed GSDML attribute texts into integers and floats, passing the integer rule and
 * the trimming on to shared helpers.
 */
#include "profinet/GSDML_Values.h"

#include "common/IntText.h"
#include "platform/Trim.h"

#include <charconv>
#include <cmath>

std::optional<int32_t> GSDML_Int(std::string_view text) { return Parse_Int_Bits32(text); }

std::string_view GSDML_Trim(std::string_view text) { return Trim_Blanks(text); }

std::optional<float> GSDML_Float(std::string_view text)
{
    std::string_view t = Trim_Blanks(text);
    // std::from_chars refuses a leading '+', so one is dropped here; a second, as in "++1", still
    // fails.
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    if (t.empty() || t[0] == '+') return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    // Trailing text such as "1.5x" fails: the whole text must be consumed.
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    // from_chars also reads "inf" and "nan", which are no numbers of a description.
    if (!std::isfinite(v) || std::fabs(v) > 3.4028234663852886e38) return std::nullopt;
    return float(v);
}
