/*
 * Checks parameter values, typed as text, against their data type and allowed values before they
 * go into a record. Whole numbers are read as sign and magnitude, so every 64-bit type, signed or
 * unsigned, can be compared with its bounds without overflow. Decimals are read in the C locale
 * with a comma taken as the point. Param_Value_Fits picks the check by data type,
 * Param_Value_Allowed then tests whole numbers against the AllowedValues ranges, and
 * Discrete_Item_Offered joins both for a named value.
 */
#include "profinet/PROFINET_Param_Value.h"

#include "common/IntText.h"
#include "common/Parsers.h"
#include "platform/Trim.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A whole number of the integer text rule as sign and magnitude, wide enough for every
// 64-bit type: nullopt when the text is none.
struct Whole {
    bool negative;
    uint64_t magnitude;
};
std::optional<Whole> Parse_Whole(const QString& text)
{
    const std::optional<uint64_t> bits = Parse_Int64_Bits(text);
    if (!bits) return std::nullopt;
    // The sign is taken from the trimmed text; for a negative value the magnitude is then
    // recovered by negating the bits.
    const bool negative = Trim_Blanks(text).startsWith(QLatin1Char('-'));
    if (!negative) return Whole{false, *bits};
    // The bits of a negative value are its two's complement.
    return Whole{true, uint64_t(0) - *bits};
}

bool Whole_Within(const QString& text, int64_t low, uint64_t high)
{
    const std::optional<Whole> w = Parse_Whole(text);
    if (!w) return false;
    // A negative value needs a negative low bound. -(low + 1) + 1 gives |low| without negating low
    // itself, which would overflow for the int64 minimum. For Integer8, low = -128 gives 127 + 1 =
    // 128, so -128 passes and -129 does not.
    if (w->negative) return low < 0 && w->magnitude <= uint64_t(-(low + 1)) + 1;
    return w->magnitude <= high;
}

std::optional<double> Decimal_Of(const QString& text)
{
    QString t = Trim_Blanks(text);
    // A comma is taken as the point, so "1,5" reads as 1.5. The C locale keeps the reading the
    // same whatever the system locale is.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    // Infinity and NaN count as no number.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool Is_Decimal(const QString& text, bool single)
{
    const std::optional<double> v = Decimal_Of(text);
    // Float32 also needs the value to fit a single; Float64 takes any finite double.
    return v && (!single || Single_Fit_Of(*v) == Single_Fit::Fits);
}
// A whole number as a signed 64-bit value; nullopt when it is none or does not fit.
std::optional<int64_t> Whole_Int64(const QString& text)
{
    const std::optional<Whole> w = Parse_Whole(text);
    if (!w) return std::nullopt;
    if (!w->negative) {
        // A positive magnitude above 2^63 - 1 does not fit. A negative one may reach 2^63, the
        // int64 minimum, which is negated in unsigned arithmetic to keep clear of signed overflow.
        if (w->magnitude > uint64_t(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return int64_t(w->magnitude);
    }
    if (w->magnitude > uint64_t(std::numeric_limits<int64_t>::max()) + 1) return std::nullopt;
    return int64_t(uint64_t(0) - w->magnitude);
}

// The bounds of a whole-number data type; nullopt for the other types.
struct Range {
    int64_t low;
    uint64_t high;
};
std::optional<Range> Whole_Range(const TParam& param)
{
    const QString& type = param.FDataType;
    static const struct {
        const char* type;
        int64_t low;
        uint64_t high;
    } ranges[] = {
        {"Integer8", -128, 127},
        {"Unsigned8", 0, 255},
        {"Unsigned8_S", 0, 255},
        {"Boolean", 0, 255},
        {"Integer16", -32768, 32767},
        {"Integer16_S", -32768, 32767},
        {"Unsigned16", 0, 65535},
        {"Unsigned16_S", 0, 65535},
        {"Integer32", std::numeric_limits<int32_t>::min(), uint64_t(std::numeric_limits<int32_t>::max())},
        {"Unsigned32", 0, std::numeric_limits<uint32_t>::max()},
        {"Integer64", std::numeric_limits<int64_t>::min(), uint64_t(std::numeric_limits<int64_t>::max())},
        {"Unsigned64", 0, std::numeric_limits<uint64_t>::max()},
        {"Bit", 0, 1},
    };
    for (const auto& r : ranges)
        if (type == QLatin1String(r.type)) return Range{r.low, r.high};
    if (type == QLatin1String("BitArea")) {
        // The width is clamped to 0..32 so that the shift stays defined. A width of 3 gives 0..7,
        // a width of 0 gives 0..0, and 32 or more gives 0..0xFFFFFFFF.
        const int width = std::clamp(param.FBitLength, 0, 32);
        return Range{0, width >= 32 ? 0xFFFFFFFFu : (uint64_t(1) << width) - 1};
    }
    return std::nullopt;
}

}  // namespace

bool Param_Value_Too_Small(const TParam& param, const QString& value)
{
    if (param.FDataType != QLatin1String("Float32")) return false;
    const std::optional<double> v = Decimal_Of(value);
    return v && Single_Fit_Of(*v) == Single_Fit::Too_Small;
}

bool Param_Value_Fits(const TParam& param, const QString& value)
{
    const QString v = Trim_Blanks(value);
    // An empty value passes, since the default is sent in its place (Param_Sent_Value).
    if (v.isEmpty()) return true;
    const QString& type = param.FDataType;
    // Whole-number types, Bit and BitArea are checked first, against the bounds from Whole_Range;
    // a Boolean takes any byte.
    if (const std::optional<Range> r = Whole_Range(param)) return Whole_Within(v, r->low, r->high);
    if (type == QLatin1String("Float32")) return Is_Decimal(v, true);
    if (type == QLatin1String("Float64")) return Is_Decimal(v, false);
    if (type == QLatin1String("VisibleString") || type == QLatin1String("UnicodeString8") ||
        type == QLatin1String("61131_STRING") || type == QLatin1String("61131_WSTRING")) {
        // The record takes the low 8 bits of each character: anything wider would change.
        if (std::any_of(v.begin(), v.end(), [](QChar c) { return c.unicode() > 0xFF; })) return false;
        // A length of 0 or less sets no limit on the character count.
        return param.FLength <= 0 || v.size() <= param.FLength;
    }
    if (type == QLatin1String("OctetString") || type == QLatin1String("OctetString_S")) {
        const QStringList items = v.split(QLatin1Char(','));
        // One byte per item: more items than the field's length would overwrite what follows it.
        if (param.FLength > 0 && items.size() > param.FLength) return false;
        // Each item is trimmed, so "1, 2,255" passes as three bytes while an item of 256 fails.
        return std::all_of(items.begin(), items.end(), [](const QString& item) { return Whole_Within(Trim_Blanks(item), 0, 255); });
    }
    // Data types not named above are not checked here and pass.
    return true;
}

namespace {
// The readable entries of an `AllowedValues` text ("0..3 5 7") as ranges; entries that are no
// numbers are left out.
std::vector<std::pair<int64_t, int64_t>> Allowed_Ranges(const QString& allowedValues)
{
    std::vector<std::pair<int64_t, int64_t>> ranges;
    for (const QString& entry : Trim_Blanks(allowedValues).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // An entry without ".." is a single value read as both bounds: "0..3 5" gives (0,3) and
        // (5,5).
        const qsizetype dots = entry.indexOf(QLatin1String(".."));
        const QString lowText = dots < 0 ? entry : entry.left(dots);
        const QString highText = dots < 0 ? entry : entry.mid(dots + 2);
        const std::optional<int64_t> low = Whole_Int64(lowText), high = Whole_Int64(highText);
        // An entry in which either bound is not an int64 is dropped silently.
        if (low && high) ranges.emplace_back(*low, *high);
    }
    return ranges;
}

bool In_Ranges(const std::vector<std::pair<int64_t, int64_t>>& ranges, int64_t value)
{
    return std::any_of(ranges.begin(), ranges.end(), [value](const auto& r) { return r.first <= value && value <= r.second; });
}
}  // namespace

bool Allowed_Values_Contain(const QString& allowedValues, int64_t value)
{
    if (Trim_Blanks(allowedValues).isEmpty()) return true;
    return In_Ranges(Allowed_Ranges(allowedValues), value);
}

bool Param_Value_Allowed(const TParam& param, const QString& value)
{
    const QString v = Trim_Blanks(value);
    // Only whole-number types are restricted; float and string values pass here.
    if (v.isEmpty() || !Whole_Range(param)) return true;
    // Only a text with a readable entry restricts: one of none would refuse every value.
    const auto ranges = Allowed_Ranges(param.FAllowedValues);
    if (ranges.empty()) return true;
    const std::optional<int64_t> number = Whole_Int64(v);
    // Once readable ranges exist, a value that is not an int64 (an Unsigned64 above 2^63 - 1, for
    // example) is refused.
    return number && In_Ranges(ranges, *number);
}

bool Discrete_Item_Offered(const TParam& param, const TDiscreteItem& item)
{
    return Param_Value_Fits(param, QString::number(item.FValue)) &&
           Allowed_Values_Contain(param.FAllowedValues, item.FValue);
}

QString Param_Sent_Value(const TParam& param)
{
    const QString value = Trim_Blanks(param.FValue);
    // A blank own value falls back to the trimmed default.
    return value.isEmpty() ? Trim_Blanks(param.FDefaultValue) : value;
}
