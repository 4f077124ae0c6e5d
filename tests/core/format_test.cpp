/*
 * Checks the text that reports print for numbers and lines: the shortest float text, masked
 * numbers, signed number fields, items placed at fixed print zones, and the bytes of the report
 * file. Each test calls one formatter with fixed inputs and compares the exact string, so any
 * change to spacing, rounding or line ends shows up here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/format.hpp"
#include "core/report_writer.hpp"

namespace amplora::core {
namespace {

// Single-precision values print with no exponent and no trailing zeros. 200/3 keeps the eight
// digits that single precision holds, and negative zero prints as 0.
TEST(ShortestText, SinglePrecision) {
    EXPECT_EQ(ShortestText(50.0f), "50");
    EXPECT_EQ(ShortestText(0.5f), "0.5");
    EXPECT_EQ(ShortestText(200.0f / 3.0f), "66.666664");
    EXPECT_EQ(ShortestText(-0.0f), "0");
    EXPECT_EQ(ShortestText(1e-7f), "0.0000001");
    EXPECT_EQ(ShortestText(59.85f), "59.85");
}

// In a mask, # gives a digit only when one is needed and 0 always gives one. A comma asks for
// thousands grouping, and rounding is half to even: 2.5 gives 2, 3.5 gives 4, and 0 under ###
// gives an empty string.
TEST(FormatMask, MasksUsedByReports) {
    struct Case {
        double value;
        const char* mask;
        const char* text;
    };
    const Case cases[] = {
        {59.849998, "##.0", "59.8"},
        {59.85, "##.0", "59.8"},
        {59.95, "##.0", "60.0"},
        {0.5, "##.0", ".5"},
        {0.04, "##.0", ".0"},
        {-3.26, "##.0", "-3.3"},
        {-0.04, "##.0", ".0"},
        {123.45, "###.0", "123.4"},
        {52.381, "###.0", "52.4"},
        {2.5, "###", "2"},
        {3.5, "###", "4"},
        {0, "###", ""},
        {87, "###", "87"},
        {1234, "####", "1234"},
        {0.5, "0.0###", "0.5"},
        {1.23456, "0.0###", "1.2346"},
        {2, "0.0###", "2.0"},
        {0.000001, "0.0####", "0.0"},
        {1.5, "0.00#", "1.50"},
        {0.6667, "0.00#", "0.667"},
        {0.05, "##0.0", "0.0"},
        {66.66667, "##0.0", "66.7"},
        {95.5, "##,0", "96"},
        {94.5, "###,0", "94"},
        {1234567, "##,###", "1,234,567"},
        {999.6, "##,###", "1,000"},
        {12, "##,###", "12"},
    };
    // The double nearest 59.85 lies just below it, so it rounds down to 59.8. The double for 59.95
    // lies just above, so it carries to 60.0. The value and mask are printed on a failure to tell
    // the cases apart.
    for (const auto& c : cases) EXPECT_EQ(FormatMask(c.value, c.mask), c.text) << c.value << " " << c.mask;
    EXPECT_EQ(FormatMask(59.85f, "##.0"), "59.8");  // rounded from the shortest form 59.85
    EXPECT_EQ(FormatMask(std::int64_t{23456}, "##,###"), "23,456");
}

// A field is a sign place (a space or a minus), then the digits, then one space: 12 gives " 12 "
// and -7 gives "-7 ".
TEST(NumberField, SignPlaceDigitsSpace) {
    EXPECT_EQ(NumberField(std::int64_t{12}), " 12 ");
    EXPECT_EQ(NumberField(std::int64_t{0}), " 0 ");
    EXPECT_EQ(NumberField(std::int64_t{-7}), "-7 ");
    EXPECT_EQ(NumberField(2.5f), " 2.5 ");
    EXPECT_EQ(NumberField(-0.25f), "-0.25 ");
}

TEST(ZoneLine, ItemsStartAtPrintZones) {
    // Zones begin every 14 columns, so "ab" is padded with 12 spaces to put "cd" at column 14.
    EXPECT_EQ(ZoneLine().Add("ab").Add("cd").Text(), "ab            cd");
    // An item that fills its zone is never glued to the next ("13R1_1028-1049" + "588bp").
    EXPECT_EQ(ZoneLine().Add("abcdefghijklm").Add("x").Text(), "abcdefghijklm x");
    // A 14-letter item ends exactly where the next zone starts, so the following item moves on to
    // column 28.
    EXPECT_EQ(ZoneLine().Add("abcdefghijklmn").Add("x").Text(),
              "abcdefghijklmn" + std::string(14, ' ') + "x");
    // 1 + 13 + 27 characters end at column 41, one short of the zone at 42, so a single space is
    // enough to reach it.
    EXPECT_EQ(ZoneLine().Add("a").Add(std::string(27, 'b')).Add("c").Text(),
              "a" + std::string(13, ' ') + std::string(27, 'b') + " c");
    EXPECT_EQ(ZoneLine().Add("abcdefghijklmno").Add("x").Text(), "abcdefghijklmno             x");
    // An empty item still takes up its whole zone.
    EXPECT_EQ(ZoneLine().Add("").Add("x").Text(), std::string(14, ' ') + "x");
    EXPECT_EQ(ZoneLine().Add("a").Add("").Add("b").Text(), "a" + std::string(27, ' ') + "b");
}

TEST(ReportWriter, WritesCrLfLinesAndTruncates) {
    const auto path = std::filesystem::temp_directory_path() / "amplora_report_writer_test.txt";
    {
        std::ofstream old(path);
        old << "old content that is longer than the new report";
    }
    ReportWriter report(path);
    report.WriteLine("Index\t\u00B0C");
    report.WriteLine();
    report.Close();
    // Binary mode keeps the CR bytes that a text-mode read could translate.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // The literal is split because a hex escape takes in every following hex digit, so "\xB0C"
    // would read as a single escape.
    EXPECT_EQ(bytes.str(),
              "Index\t\xC2\xB0"
              "C\r\n\r\n");
    std::filesystem::remove(path);
    EXPECT_THROW(ReportWriter(std::filesystem::temp_directory_path() / "no-such-folder" / "x.txt"),
                 FileError);
}

}  // namespace
}  // namespace amplora::core
