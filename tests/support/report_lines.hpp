#pragma once
// Report lines built independently of the report code, for comparing whole reports.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace amplora::testing {

// Items in print zones (every 14 columns): each item after the first starts at the first zone
// start past the line's end.
inline std::string Zones(std::initializer_list<std::string> items) {
    std::string line;
    bool first = true;
    for (const std::string& item : items) {
        if (!first) line.resize((line.size() / 14 + 1) * 14, ' ');
        first = false;
        line += item;
    }
    return line;
}

// A number as a report item: sign place, digits, one blank.
inline std::string Field(std::int64_t value) {
    return (value < 0 ? "-" : " ") + std::to_string(std::llabs(value)) + " ";
}

// The report without its last line, the elapsed time " N sec" (checked for its form).
inline std::string WithoutElapsedSeconds(const std::string& report) {
    const auto cut = report.rfind("\r\n", report.size() - 3);
    EXPECT_NE(cut, std::string::npos);
    const std::string last = report.substr(cut + 2);
    EXPECT_TRUE(last.starts_with(" ") && last.ends_with(" sec\r\n")) << last;
    return report.substr(0, cut + 2);
}

}  // namespace amplora::testing
