#pragma once
// A small RGB picture that search reports draw into (the repeats overview): clipped lines and
// boxes, digit labels in a 5 x 7 pixel font, and the picture as a 24-bit BMP or a PNG file.
// No window toolkit is involved; the desktop window shows the same pixels.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace amplora::core {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kRed{255, 0, 0};

class Raster {
  public:
    // Sizes below 1 pixel become 1; above 16384 they are kept at 16384.
    Raster(int width, int height, Rgb background = kWhite);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // x from the left, y from the top, both from 0. Outside the picture: At gives the
    // background, Set does nothing.
    Rgb At(int x, int y) const;
    void Set(int x, int y, Rgb colour);
    void Clear(Rgb colour = kWhite);
    // Every pixel of the straight line between the two ends, both included (clipped).
    void DrawLine(int x0, int y0, int x1, int y1, Rgb colour);
    // The box between two corners, both included (clipped).
    void FillBox(int x0, int y0, int x1, int y1, Rgb colour);
    // Digits and '-' with the top left corner of the first at (x, y), 6 pixels apart; other
    // characters leave a blank.
    void DrawLabel(int x, int y, std::string_view text, Rgb colour);
    // Width in pixels that DrawLabel takes for `text`.
    static int LabelWidth(std::string_view text);
    static constexpr int kGlyphHeight = 7;

    // Rows from the top, 3 bytes (r, g, b) per pixel.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

  private:
    int width_, height_;
    Rgb background_;
    std::vector<std::uint8_t> pixels_;
};

// The bytes of a 24-bit uncompressed BMP file (rows bottom-up, padded to 4 bytes).
std::string EncodeBmp(const Raster& picture);
// The bytes of an 8-bit RGB PNG file.
std::string EncodePng(const Raster& picture);

// Write the file beside its path first and replace it when complete; throw FileError on failure.
void WriteBmp(const Raster& picture, const std::filesystem::path& path);
void WritePng(const Raster& picture, const std::filesystem::path& path);

}  // namespace amplora::core
