#pragma once

#include "platform/image/bitmap24.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace wgmouse {

// The pixels of a Windows bitmap file as stored: what the window-shape code
// needs to compare raw pixel values against a key colour.
struct BmpPixels {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitsPerPixel = 0;
    // Channel masks of 16- and 32-bit pixels (from BI_BITFIELDS, or the
    // 5-5-5 and 8-8-8 layouts of BI_RGB).
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
    // 1 << bitsPerPixel entries for indexed pictures, each 0x00RRGGBB; entries
    // the file does not define are black.
    std::vector<std::uint32_t> colourTable;
    std::size_t bytesPerRow = 0;
    // Top row first, whatever order the file stores its rows in.
    std::vector<std::uint8_t> rows;

    const std::uint8_t* row(std::int32_t y) const {
        return rows.data() + std::size_t(y) * bytesPerRow;
    }
};

// Reads a BMP file image (1, 4, 8, 16, 24 or 32 bits per pixel; BI_RGB or
// BI_BITFIELDS; bottom-up or top-down). Anything malformed, truncated or
// larger than Bitmap24 accepts gives nothing.
std::optional<BmpPixels> DecodeBmp(std::span<const std::uint8_t> file);

// Converts decoded pixels to the 24-bit form all drawing works on.
Bitmap24 ToBitmap24(const BmpPixels& pixels);

// ToBitmap24(DecodeBmp(file)), with 24-bit rows copied from the file straight
// into the picture.
std::optional<Bitmap24> DecodeBmpImage(std::span<const std::uint8_t> file);

std::optional<BmpPixels> ReadBmpFile(const QString& path);
std::optional<Bitmap24> LoadBmpImage(const QString& path);

} // namespace wgmouse
