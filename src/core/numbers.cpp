/*
 * Reads numbers from free text by collecting digits and at most one decimal point, then converting
 * with the standard library. Text that gives no usable value reads as 0. RoundToInt32 and
 * SaturateToInt32 instead clamp to the 32-bit range.
 */
#include "core/numbers.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace amplora::core {

namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

std::int32_t ParseUnsigned(std::string_view text) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c)) continue;
        value = value * 10 + (c - '0');
        // The check runs after every digit. The value is at most 2147483647 before the next value
        // * 10 + 9, so the int64 never overflows. "99999999999" gives 0.
        if (value > kMax) return 0;
    }
    return static_cast<std::int32_t>(value);
}

double ParseRealDouble(std::string_view text) {
    std::string collected;
    bool pointSeen = false;
    bool digitSeen = false;
    for (char c : text) {
        if (IsDigit(c)) {
            collected.push_back(c);
            digitSeen = true;
        } else if ((c == ',' || c == '.') && !pointSeen) {
            pointSeen = true;
            // Later separators are skipped, so "1.2.3" reads 1.23. A leading separator gets "0."
            // so that ".5" is converted as "0.5".
            collected += digitSeen ? "." : "0.";
        }
    }
    if (!digitSeen) return 0.0;
    double value = 0.0;
    std::from_chars(collected.data(), collected.data() + collected.size(), value);
    return std::isfinite(value) ? value : 0.0;
}

float ParseReal(std::string_view text) {
    const double value = ParseRealDouble(text);
    // A number too large for a single-precision real is no usable value.
    return value > std::numeric_limits<float>::max() ? 0.0f : static_cast<float>(value);
}

std::int32_t RoundToInt32(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    // nearbyint follows the current rounding mode, half to even by default: 2.5 gives 2 and 3.5
    // gives 4. Clamping in double before the cast keeps the conversion defined for 1e12 or -inf.
    return static_cast<std::int32_t>(std::clamp(std::nearbyint(value), kLow, kHigh));
}

std::int32_t SaturateToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int64_t LeadingWholeNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
    bool digits = false, point = false;
    // Reading stops at the first character that is neither a digit nor the first point. "+.5"
    // reads 0.5 and rounds to 0, and "-" alone has no digit and gives 0.
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c))
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            break;
        number += c;
    }
    if (!digits) return 0;
    const double value = std::nearbyint(std::strtod(number.c_str(), nullptr));  // rounds half to even
    return static_cast<std::int64_t>(std::clamp(value, -1e9, 1e9));
}

}  // namespace amplora::core
