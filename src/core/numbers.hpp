#pragma once
// Lenient readers for every numeric text field and option value: signs and stray characters
// are ignored, so "Tm 60-65" reads 6065 and "-1,5" reads 1.5.
#include <cstdint>
#include <string_view>

namespace amplora::core {

// The digits of the text read as one number; 0 when there is none or it exceeds 2147483647.
std::int32_t ParseUnsigned(std::string_view text);
// The digits with the first ',' or '.' as decimal point; 0 when there is no digit.
float ParseReal(std::string_view text);
// The same reading kept in double precision, for the reaction conditions.
double ParseRealDouble(std::string_view text);

// A real rounded half to even to a whole number, held within the 32-bit range (a value beyond
// it becomes the nearest end); not-a-number gives 0. For positions and sizes computed in reals.
std::int32_t RoundToInt32(double value);
// A whole number held within the 32-bit range.
std::int32_t SaturateToInt32(std::int64_t value);

// The leading decimal number of a window box's text, sign included, rounded half to even to a
// whole number ("12 nt" reads 12, "-5" reads -5, "7.5" reads 8); 0 when the text does not start
// with one. Kept within +-1e9.
std::int64_t LeadingWholeNumber(std::string_view text);

}  // namespace amplora::core
