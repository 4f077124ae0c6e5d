#pragma once
// The one place where report numbers become text: format masks, shortest forms, number fields
// and print zones. Whole-number rounding is half to even throughout.
#include <cstdint>
#include <string>
#include <string_view>

namespace amplora::core {

// Shortest plain decimal text that reads back as the same value ("66.666664", "50", "0.5").
std::string ShortestText(float value);
std::string ShortestText(double value);

// Formats with a mask of '#' (optional digit), '0' (required digit), '.' and ',' (thousands
// grouping), e.g. "##.0", "###", "0.0###", "##,###". Optional integer digits are left out, so
// "##.0" writes 0.5 as ".5" and "###" writes 0 as an empty text. The number is rounded, half to
// even, from its shortest decimal form.
std::string FormatMask(float value, std::string_view mask);
std::string FormatMask(double value, std::string_view mask);
std::string FormatMask(std::int64_t value, std::string_view mask);

// A number as an item of a report line: a sign place (space or '-'), the digits, one space.
std::string NumberField(std::int64_t value);
inline std::string NumberField(std::int32_t value) { return NumberField(std::int64_t{value}); }
std::string NumberField(float value);

// Builds a report line whose items after the first start at the next print zone
// (zones every 14 columns).
class ZoneLine {
  public:
    static constexpr std::size_t kZoneWidth = 14;
    ZoneLine& Add(std::string_view item);
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
    std::size_t lastStart_ = 0;
    bool empty_ = true;
};

}  // namespace amplora::core
