// The overview picture's raster: clipped lines and boxes, digit labels, and the two file forms
// read back byte by byte (BMP) and through the PNG library's own reader.
#include "core/raster.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>

#include "core/file_error.hpp"
#include "core/numbers.hpp"
#include "support/test_support.hpp"

namespace amplora::core {
namespace {

std::uint32_t Little(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count; i-- > 0;) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

TEST(Raster, LinesCoverBothEndsAndAreClippedAtTheEdges) {
    Raster picture(20, 10);
    picture.DrawLine(2, 3, 8, 3, kBlue);
    for (int x = 2; x <= 8; ++x) EXPECT_EQ(picture.At(x, 3), kBlue) << x;
    EXPECT_EQ(picture.At(1, 3), kWhite);
    EXPECT_EQ(picture.At(9, 3), kWhite);

    picture.DrawLine(0, 0, 9, 9, kRed);  // a diagonal: one pixel per row
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(picture.At(i, i), kRed) << i;
    EXPECT_EQ(picture.At(1, 0), kWhite);

    // Far beyond the picture on both sides: only the visible part, and no long walk.
    picture.DrawLine(-2000000000, 6, 2000000000, 6, kBlack);
    for (int x = 0; x < 20; ++x) EXPECT_EQ(picture.At(x, 6), kBlack) << x;
    picture.DrawLine(-50, -50, -1, 100, kBlack);  // never inside
    picture.FillBox(18, 8, 40, 40, kBlue);
    EXPECT_EQ(picture.At(19, 9), kBlue);
    EXPECT_EQ(picture.At(17, 9), kWhite);
    picture.Set(20, 0, kRed);  // outside: nothing happens
    EXPECT_EQ(picture.At(20, 0), kWhite);
}

TEST(Raster, LabelsDrawDigitsInFiveBySevenCells) {
    Raster picture(30, 10);
    picture.DrawLabel(1, 1, "10", kBlack);
    // "1": the stem in column 2 of its cell on every row, the foot over the whole middle.
    for (int row = 0; row < 7; ++row) EXPECT_EQ(picture.At(1 + 2, 1 + row), kBlack) << row;
    EXPECT_EQ(picture.At(1 + 1, 1 + 6), kBlack);
    EXPECT_EQ(picture.At(1 + 0, 1 + 3), kWhite);
    // "0" starts 6 pixels later: its left side, with the top corners open.
    EXPECT_EQ(picture.At(7, 1 + 3), kBlack);
    EXPECT_EQ(picture.At(7, 1), kWhite);
    EXPECT_EQ(Raster::LabelWidth("10"), 11);
    EXPECT_EQ(Raster::LabelWidth(""), 0);
}

TEST(Raster, BmpHasTheHeadersAndBottomUpPaddedRows) {
    Raster picture(3, 2);          // 9 bytes of pixels per row, padded to 12
    picture.Set(0, 0, {1, 2, 3});  // top left
    picture.Set(2, 1, {4, 5, 6});  // bottom right
    const std::string bmp = EncodeBmp(picture);
    ASSERT_EQ(bmp.size(), 54u + 2 * 12);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(Little(bmp, 2, 4), bmp.size());
    EXPECT_EQ(Little(bmp, 10, 4), 54u);
    EXPECT_EQ(Little(bmp, 14, 4), 40u);
    EXPECT_EQ(Little(bmp, 18, 4), 3u);
    EXPECT_EQ(Little(bmp, 22, 4), 2u);
    EXPECT_EQ(Little(bmp, 26, 2), 1u);
    EXPECT_EQ(Little(bmp, 28, 2), 24u);
    EXPECT_EQ(Little(bmp, 30, 4), 0u);
    // The first stored row is the bottom one, in blue-green-red order.
    EXPECT_EQ(Little(bmp, 54 + 6, 3), 0x040506u);
    EXPECT_EQ(Little(bmp, 54 + 0, 3), 0xFFFFFFu);
    EXPECT_EQ(Little(bmp, 54 + 9, 3), 0u);  // padding
    EXPECT_EQ(Little(bmp, 54 + 12, 3), 0x010203u);
}

TEST(Raster, PngReadsBackToTheSamePixels) {
    Raster picture(17, 5);
    picture.DrawLine(0, 4, 16, 0, kRed);
    picture.FillBox(3, 1, 5, 2, kBlue);
    const std::string png = EncodePng(picture);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    EXPECT_EQ(image.width, 17u);
    EXPECT_EQ(image.height, 5u);
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(pixels, picture.Pixels());

    amplora::testing::TempFolder folder("raster");
    WritePng(picture, folder / "p.png");
    WriteBmp(picture, folder / "p.bmp");
    EXPECT_EQ(amplora::testing::ReadBytes(folder / "p.png"), png);
    EXPECT_EQ(amplora::testing::ReadBytes(folder / "p.bmp"), EncodeBmp(picture));
    EXPECT_THROW(WriteBmp(picture, folder / "missing" / "p.bmp"), FileError);
}

TEST(Numbers, LeadingWholeNumberKeepsTheSignAndRoundsHalfToEven) {
    const std::pair<const char*, std::int64_t> cases[] = {
        {"20", 20},
        {" 12 nt", 12},
        {"-5", -5},
        {"7.5", 8},
        {"6.5", 6},
        {"+3", 3},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"1e5", 1},
        {"99999999999999", 1000000000},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(LeadingWholeNumber(text), value) << text;
}

}  // namespace
}  // namespace amplora::core
