/*
 * A Raster keeps its pixels row by row from the top, three bytes per pixel. Every drawing routine
 * ends in Set, which drops points outside the picture, so callers may pass any coordinates.
 * EncodeBmp and EncodePng read Pixels() and return the file bytes. WriteBmp and WritePng hand
 * those bytes to ReportWriter, which writes a temporary file and puts it in place on Close. An
 * empty PNG encoding becomes a FileError.
 */
#include "core/raster.hpp"

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "core/report_writer.hpp"

namespace amplora::core {

namespace {

// At this side a picture holds 16384 * 16384 * 3 = 805,306,368 pixel bytes, so BMP sizes stay
// within 32 bits.
constexpr int kMaxSide = 16384;

// 5 x 7 glyphs, one row per entry, the leftmost pixel in bit 4: the digits 0-9, then '-'.
constexpr std::array<std::array<std::uint8_t, 7>, 11> kGlyphs{{
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
    {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00},
}};
// Five glyph columns plus one blank column.
constexpr int kGlyphAdvance = 6;

// Least significant byte first, as BMP header fields are stored; only the low `bytes` bytes are
// written.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void WriteBytes(const std::string& bytes, const std::filesystem::path& path) {
    // Close puts the file in place. Without it, the ReportWriter destructor removes the temporary
    // file and nothing reaches `path`.
    ReportWriter file(path);
    file.Write(bytes);
    file.Close();
}

}  // namespace

// The pixel buffer is sized from the clamped width_ and height_. Those members are declared before
// pixels_, so they are already set here.
Raster::Raster(int width, int height, Rgb background)
    : width_(std::clamp(width, 1, kMaxSide)),
      height_(std::clamp(height, 1, kMaxSide)),
      background_(background),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3) {
    Clear(background);
}

Rgb Raster::At(int x, int y) const {
    // Positions outside the picture give the colour of the last Clear, or of the constructor.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return background_;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x) * 3;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
}

void Raster::Set(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x) * 3;
    pixels_[i] = colour.r;
    pixels_[i + 1] = colour.g;
    pixels_[i + 2] = colour.b;
}

void Raster::Clear(Rgb colour) {
    // Recording the colour lets At report it for positions outside the picture.
    background_ = colour;
    for (std::size_t i = 0; i < pixels_.size(); i += 3) {
        pixels_[i] = colour.r;
        pixels_[i + 1] = colour.g;
        pixels_[i + 2] = colour.b;
    }
}

void Raster::DrawLine(int x0, int y0, int x1, int y1, Rgb colour) {
    // Clip the line to the picture first (Liang-Barsky), so that far-away ends cost nothing;
    // a line inside the picture keeps its exact ends.
    const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
    double t0 = 0, t1 = 1;
    // Each call narrows the range [t0, t1] against one edge. With p 0 the line runs parallel to
    // that edge and is kept only when q >= 0. With p < 0 the line enters across the edge, which
    // raises t0; with p > 0 it leaves, which lowers t1. An empty range rejects the line.
    const auto clip = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    // (-10,5) to (10,5) at width 8 has dx = 20. The left edge gives t0 = 10/20 = 0.5 and the right
    // edge t1 = 17/20 = 0.85, so x runs from 0 to 7.
    if (!clip(-dx, x0) || !clip(dx, width_ - 1.0 - x0) || !clip(-dy, y0) || !clip(dy, height_ - 1.0 - y0))
        return;
    // Ends that were not clipped are used as given, with no rounding.
    int x = t0 == 0 ? x0 : static_cast<int>(std::lround(x0 + t0 * dx));
    int y = t0 == 0 ? y0 : static_cast<int>(std::lround(y0 + t0 * dy));
    const int endX = t1 == 1 ? x1 : static_cast<int>(std::lround(x0 + t1 * dx));
    const int endY = t1 == 1 ? y1 : static_cast<int>(std::lround(y0 + t1 * dy));
    // Bresenham's walk between the clipped ends.
    const int stepX = x < endX ? 1 : -1, stepY = y < endY ? 1 : -1;
    const int spanX = std::abs(endX - x), spanY = -std::abs(endY - y);
    // spanY is negative. A step in x happens when 2 * error >= spanY, a step in y when it is <=
    // spanX, and both together make a diagonal step. The walk stops on the clipped end.
    int error = spanX + spanY;
    for (;;) {
        Set(x, y, colour);
        if (x == endX && y == endY) break;
        const int twice = 2 * error;
        if (twice >= spanY) {
            error += spanY;
            x += stepX;
        }
        if (twice <= spanX) {
            error += spanX;
            y += stepY;
        }
    }
}

void Raster::FillBox(int x0, int y0, int x1, int y1, Rgb colour) {
    // Corners may come in either order. A box wholly outside ends with left > right or top >
    // bottom after clamping, and then no pixel is set.
    const int left = std::max(std::min(x0, x1), 0), right = std::min(std::max(x0, x1), width_ - 1);
    const int top = std::max(std::min(y0, y1), 0), bottom = std::min(std::max(y0, y1), height_ - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) Set(x, y, colour);
}

void Raster::DrawLabel(int x, int y, std::string_view text, Rgb colour) {
    for (const char c : text) {
        // Entry 10 of the table is '-'. Any other character gets -1 and only moves x on.
        const int glyph = c >= '0' && c <= '9' ? c - '0' : c == '-' ? 10 : -1;
        if (glyph >= 0)
            for (int row = 0; row < kGlyphHeight; ++row)
                for (int column = 0; column < 5; ++column)
                    if (kGlyphs[glyph][row] & (0x10 >> column)) Set(x + column, y + row, colour);
        x += kGlyphAdvance;
    }
}

int Raster::LabelWidth(std::string_view text) {
    // The blank after the last glyph is not counted: "123" takes 3 * 6 - 1 = 17 pixels.
    return text.empty() ? 0 : static_cast<int>(text.size()) * kGlyphAdvance - 1;
}

std::string EncodeBmp(const Raster& picture) {
    const auto width = static_cast<std::uint32_t>(picture.Width());
    const auto height = static_cast<std::uint32_t>(picture.Height());
    // Rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes, padded to 16.
    const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t imageBytes = rowBytes * height;
    std::string out;
    out.reserve(54 + imageBytes);
    // File header: "BM", file size, two reserved words, offset of the pixels.
    out += "BM";
    // 54 is the 14-byte file header plus the 40-byte information header.
    PutLittleEndian(out, 54 + imageBytes, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, 54, 4);
    // Information header: its size, width, height (positive: bottom-up rows), one plane, 24 bits
    // per pixel, no compression, image size, 2835 pixels per metre (72 dpi) both ways, no palette.
    PutLittleEndian(out, 40, 4);
    PutLittleEndian(out, width, 4);
    PutLittleEndian(out, height, 4);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 24, 2);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, imageBytes, 4);
    PutLittleEndian(out, 2835, 4);
    PutLittleEndian(out, 2835, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, 0, 4);
    const auto& pixels = picture.Pixels();
    // Rows go out from the bottom of the picture up, each pixel as b, g, r, and each row followed
    // by its padding.
    for (std::uint32_t row = height; row-- > 0;) {
        const std::size_t from = static_cast<std::size_t>(row) * width * 3;
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::size_t i = from + static_cast<std::size_t>(x) * 3;
            out.push_back(static_cast<char>(pixels[i + 2]));
            out.push_back(static_cast<char>(pixels[i + 1]));
            out.push_back(static_cast<char>(pixels[i]));
        }
        out.append(rowBytes - width * 3, '\0');
    }
    return out;
}

std::string EncodePng(const Raster& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.Width());
    image.height = static_cast<png_uint_32>(picture.Height());
    image.format = PNG_FORMAT_RGB;
    const auto stride = static_cast<png_int_32>(picture.Width() * 3);
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.Pixels().data(), stride, nullptr)) {
        png_image_free(&image);
        return {};
    }
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, picture.Pixels().data(), stride, nullptr)) {
        png_image_free(&image);
        return {};
    }
    // The second call leaves in size the number of bytes actually written.
    out.resize(size);
    return out;
}

void WriteBmp(const Raster& picture, const std::filesystem::path& path) {
    WriteBytes(EncodeBmp(picture), path);
}

void WritePng(const Raster& picture, const std::filesystem::path& path) {
    const std::string bytes = EncodePng(picture);
    // An empty text is how EncodePng reports a failure.
    if (bytes.empty()) throw FileError(path, "cannot encode the picture as PNG");
    WriteBytes(bytes, path);
}

}  // namespace amplora::core
