/*
 * Checks the lenient number readers and the conversions that clamp to 32-bit integers.
 * ParseUnsigned gathers the digits wherever they sit in the text. ParseReal and ParseRealDouble
 * give 0 for values their type cannot hold. RoundToInt32 and SaturateToInt32 clamp to the int32
 * range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/numbers.hpp"

namespace amplora::core {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Digits are collected across other characters, so "9e9" reads as 99. Any value above 2147483647
// gives 0 rather than a clamped value.
TEST(ParseUnsigned, LargestValueAndBeyond) {
    struct Case {
        std::string text;
        std::int32_t value;
    };
    const Case cases[] = {
        {"2147483647", kMax},
        {"-2147483647", kMax},  // signs are ignored
        {"-2147483648", 0},
        {"000000000000000000002147483647", kMax},  // leading zeros do not count as size
        {"21474836470", 0},
        {"1" + std::string(30, '0'), 0},
        {std::string(5000, '9'), 0},
        {"tag2147483647x", kMax},
        {"9e9", 99},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseUnsigned(c.text), c.value) << c.text;
}

// Values too large for the result type give 0, not infinity. A value too small for double also
// gives 0.
TEST(ParseReal, LargeAndTinyValues) {
    EXPECT_FLOAT_EQ(ParseReal("1" + std::string(30, '0')), 1e30f);
    EXPECT_EQ(ParseReal("1" + std::string(39, '0')), 0.0f);  // beyond single precision
    EXPECT_EQ(ParseReal(std::string(400, '9')), 0.0f);       // beyond double precision
    EXPECT_DOUBLE_EQ(ParseRealDouble("1" + std::string(300, '0')), 1e300);
    EXPECT_EQ(ParseRealDouble("." + std::string(400, '0') + "1"), 0.0);  // below the smallest
    EXPECT_FLOAT_EQ(ParseReal("2147483647"), 2147483647.0f);
    EXPECT_FLOAT_EQ(ParseReal("1e30"), 130.0f);  // the exponent letter is no digit
}

// Finite values beyond the range and infinity clamp to the nearest int32 limit, and NaN gives 0.
TEST(RoundToInt32, HeldWithinTheWholeNumbers) {
    EXPECT_EQ(RoundToInt32(2.5), 2);  // half to even
    EXPECT_EQ(RoundToInt32(3.5), 4);
    EXPECT_EQ(RoundToInt32(-7.5), -8);
    EXPECT_EQ(RoundToInt32(2147483647.0), kMax);
    EXPECT_EQ(RoundToInt32(1e30), kMax);
    EXPECT_EQ(RoundToInt32(-1e30), kMin);
    EXPECT_EQ(RoundToInt32(std::numeric_limits<double>::infinity()), kMax);
    EXPECT_EQ(RoundToInt32(std::nan("")), 0);
    EXPECT_EQ(SaturateToInt32(std::int64_t{kMax} + 200), kMax);
    EXPECT_EQ(SaturateToInt32(std::int64_t{kMin} - 1), kMin);
    EXPECT_EQ(SaturateToInt32(-5), -5);
}

}  // namespace
}  // namespace amplora::core
