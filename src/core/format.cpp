/*
 * Turns numbers into report text. Shortest gives the shortest fixed-notation decimal that reads
 * back as the same value. ApplyMask then rounds that text digit by digit, so no further binary
 * rounding enters, and lays it out by the counts ParseMask takes from the mask. NumberField builds
 * fixed-shape items, and ZoneLine places items on 14-column zones.
 */
#include "core/format.hpp"

#include <charconv>
#include <cmath>

namespace amplora::core {

namespace {

// Non-finite values give "0", and so does a fixed text that does not fit the 128-byte buffer.
template <typename Real>
std::string Shortest(Real value) {
    if (!std::isfinite(value)) return "0";
    if (value == 0) value = 0;  // no "-0"
    char buffer[128];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

struct Mask {
    int minIntegerDigits = 0;
    bool grouping = false;
    bool hasPoint = false;
    int requiredDecimals = 0;
    int totalDecimals = 0;
};

// "##,##0.0#" gives minIntegerDigits 1, grouping on, requiredDecimals 1 and totalDecimals 2. A '0'
// after a '#' makes every decimal place up to it required, so ".#0" gives 2 and 2.
Mask ParseMask(std::string_view mask) {
    Mask m;
    const auto point = mask.find('.');
    const std::string_view integer = mask.substr(0, point);
    for (char c : integer) {
        if (c == '0') ++m.minIntegerDigits;
        if (c == ',') m.grouping = true;
    }
    if (point != std::string_view::npos) {
        m.hasPoint = true;
        for (char c : mask.substr(point + 1)) {
            if (c == '0') m.requiredDecimals = ++m.totalDecimals;
            if (c == '#') ++m.totalDecimals;
        }
    }
    return m;
}

// Rounds a plain decimal text ("-12.345") to `decimals` places, half to even, and applies the
// mask's digit rules.
std::string ApplyMask(std::string decimal, const Mask& m) {
    bool negative = false;
    if (!decimal.empty() && decimal[0] == '-') {
        negative = true;
        decimal.erase(0, 1);
    }
    const auto point = decimal.find('.');
    std::string integer = decimal.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : decimal.substr(point + 1);

    // Rounding works on the decimal digits, half to even. "2.345" to two places has next '5',
    // nothing nonzero beyond and kept last digit '4', which is even, so it gives "2.34"; "2.355"
    // gives "2.36".
    if (static_cast<int>(fraction.size()) > m.totalDecimals) {
        const char next = fraction[static_cast<std::size_t>(m.totalDecimals)];
        const bool beyond = fraction.find_first_not_of('0', static_cast<std::size_t>(m.totalDecimals) + 1) !=
                            std::string::npos;
        fraction.resize(static_cast<std::size_t>(m.totalDecimals));
        std::string digits = integer + fraction;
        const char last = digits.empty() ? '0' : digits.back();
        // With no decimals kept, the last integer digit decides the parity: "2.5" gives "2" and
        // "3.5" gives "4".
        const bool up = next > '5' || (next == '5' && (beyond || (last - '0') % 2 == 1));
        if (up) {
            // Integer and fraction are joined so a carry can run into the integer part. "9.96" to
            // one place is "99" rounded up to "100", then split back into "10" and "0".
            int i = static_cast<int>(digits.size()) - 1;
            for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i)
                digits[static_cast<std::size_t>(i)] = '0';
            if (i < 0)
                digits.insert(digits.begin(), '1');
            else
                ++digits[static_cast<std::size_t>(i)];
        }
        integer = digits.substr(0, digits.size() - fraction.size());
        fraction = digits.substr(digits.size() - fraction.size());
    }
    // Rounding can leave zeros: "1.2004" with "0.0##" rounds to "1.200", which is trimmed to the
    // one required place, "1.2".
    while (static_cast<int>(fraction.size()) > m.requiredDecimals && fraction.back() == '0')
        fraction.pop_back();
    while (static_cast<int>(fraction.size()) < m.requiredDecimals) fraction.push_back('0');

    // Leading zeros beyond the required integer digits are not written.
    const auto firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? "" : integer.substr(firstNonZero);
    while (static_cast<int>(integer.size()) < m.minIntegerDigits) integer.insert(integer.begin(), '0');
    // Commas go in from the right every three digits: "1234567" gets them at 4 and then 1, giving
    // "1,234,567".
    if (m.grouping)
        for (int i = static_cast<int>(integer.size()) - 3; i > 0; i -= 3)
            integer.insert(static_cast<std::size_t>(i), ",");

    // The sign is dropped when the rounded result is all zeros, so "-0.001" with "0.0" writes
    // "0.0".
    const bool zero = integer.find_first_not_of("0,") == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    std::string out = (negative && !zero) ? "-" : "";
    out += integer;
    if (m.hasPoint) out += "." + fraction;
    return out;
}

}  // namespace

std::string ShortestText(float value) {
    return Shortest(value);
}
std::string ShortestText(double value) {
    return Shortest(value);
}

std::string FormatMask(float value, std::string_view mask) {
    return ApplyMask(Shortest(value), ParseMask(mask));
}
std::string FormatMask(double value, std::string_view mask) {
    return ApplyMask(Shortest(value), ParseMask(mask));
}
std::string FormatMask(std::int64_t value, std::string_view mask) {
    return ApplyMask(std::to_string(value), ParseMask(mask));
}

// The buffer holds the sign place, at most 20 digits of a 64-bit magnitude and the trailing space.
// Negating in unsigned keeps the lowest int64 value exact. -42 gives "-42 " and 7 gives " 7 ".
std::string NumberField(std::int64_t value) {
    // Built in place: digest reports write millions of these.
    char text[24];
    text[0] = value < 0 ? '-' : ' ';
    const std::uint64_t magnitude =
        value < 0 ? -static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char* end = std::to_chars(text + 1, text + sizeof text - 1, magnitude).ptr;
    *end++ = ' ';
    return std::string(text, end);
}

std::string NumberField(float value) {
    std::string digits = Shortest(value);
    // A negative shortest form already starts with '-', which fills the sign place.
    if (!digits.empty() && digits[0] == '-') return digits + " ";
    return " " + digits + " ";
}

ZoneLine& ZoneLine::Add(std::string_view item) {
    if (!empty_) {
        // At least one blank between items: an item that fills its zone pushes the next one on.
        std::size_t start = (text_.size() + kZoneWidth) / kZoneWidth * kZoneWidth;
        if (start <= lastStart_) start = lastStart_ + kZoneWidth;
        text_.resize(start, ' ');
        lastStart_ = start;
    }
    empty_ = false;
    text_ += item;
    return *this;
}

}  // namespace amplora::core
