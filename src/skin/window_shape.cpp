/*
 * Turns a BMP colour-key mask into a window region of one-pixel-high rectangles and applies it to
 * a skinned window. RegionFromBitmap reads the mask file, or its double-size file when the screen
 * scale is above 1, and works out the target size. It then passes the decoded pixels to
 * RegionFromPixels, which samples each target pixel from the nearest mask pixel and records each
 * row's runs of non-key pixels. TSkin::ApplyWindowShape stores the key, takes the device scale and
 * hands the rectangles to SetWindowRgn, or nullptr when no region could be built.
 */
#include "skin/window_shape.h"

#include "platform/image/bmp_reader.h"
#include "platform/image/image_file.h"
#include "platform/ui/window_placement.h"
#include "skin/load_skin_image.h"
#include "skin/skin.h"

#include <bit>
#include <cmath>

namespace wgmouse {
namespace {

// Rectangle storage starts with one per row and grows by this many, so that
// a busy mask does not reallocate for every run.
constexpr std::size_t RegionGrowth = 50;

std::uint32_t ToRgb(ColourRef colour) {
    return (std::uint32_t(RedOf(colour)) << 16) | (std::uint32_t(GreenOf(colour)) << 8) |
           BlueOf(colour);
}

// An 8-bit channel value placed in a pixel's channel mask.
std::uint32_t IntoMask(std::uint8_t channel, std::uint32_t mask) {
    if (mask == 0) {
        return 0;
    }
    // Scales the 8-bit channel to the mask's width and moves it to the mask's position. Example:
    // mask 0xF800 gives shift 11 and 5 bits, so channel 0xFF becomes 0xFF >> 3 = 31, and 31 << 11
    // = 0xF800.
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask >> shift);
    const std::uint32_t value =
        bits >= 8 ? std::uint32_t(channel) << (bits - 8) : std::uint32_t(channel) >> (8 - bits);
    return (value << shift) & mask;
}

// Builds the pixel from `bytes` bytes with the first byte lowest. A 24-bit pixel stored blue,
// green, red therefore becomes 0x00RRGGBB, the same packing ToRgb gives the key.
std::uint32_t PixelValue(const std::uint8_t* row, std::int32_t x, std::int32_t bytes) {
    std::uint32_t value = 0;
    for (std::int32_t byte = 0; byte < bytes; ++byte) {
        value |= std::uint32_t(row[std::size_t(x) * std::size_t(bytes) + std::size_t(byte)])
                 << (8 * byte);
    }
    return value;
}

} // namespace

std::optional<WindowRegion> RegionFromPixels(const BmpPixels& pixels, ColourRef colourKey) {
    return RegionFromPixels(pixels, colourKey, pixels.width, pixels.height);
}

std::optional<WindowRegion> RegionFromPixels(const BmpPixels& pixels, ColourRef colourKey,
                                             std::int32_t width, std::int32_t height) {
    if (!Bitmap24::IsAcceptableSize(width, height)) {
        return std::nullopt;
    }
    const std::int32_t depth = pixels.bitsPerPixel;
    if (depth != 8 && depth != 16 && depth != 24 && depth != 32) {
        return std::nullopt;
    }
    const std::uint32_t keyRgb = ToRgb(colourKey);
    // 16- and 32-bit pixels are compared in their own channel layout.
    const std::uint32_t keyPacked = IntoMask(RedOf(colourKey), pixels.redMask) |
                                    IntoMask(GreenOf(colourKey), pixels.greenMask) |
                                    IntoMask(BlueOf(colourKey), pixels.blueMask);
    const std::uint32_t colourMask = pixels.redMask | pixels.greenMask | pixels.blueMask;

    auto transparent = [&](const std::uint8_t* row, std::int32_t x) {
        switch (depth) {
        case 8:
            // An 8-bit pixel is an index into the palette, and the palette entry is what gets
            // compared with the key.
            return pixels.colourTable[row[x]] == keyRgb;
        case 16:
            return (PixelValue(row, x, 2) & colourMask) == keyPacked;
        case 24:
            return PixelValue(row, x, 3) == keyRgb;
        default:
            return (PixelValue(row, x, 4) & colourMask) == keyPacked;
        }
    };

    // The mask column and row nearest to the middle of each region pixel.
    const auto nearest = [](std::int32_t index, std::int32_t from, std::int32_t to) {
        // Maps index to the source pixel under the middle of target pixel index. Example: from
        // 100, to 200: index 0 gives 1*100/400 = 0, and index 199 gives 399*100/400 = 99, so each
        // mask pixel covers two target pixels. The 64-bit products keep large sizes from
        // overflowing.
        return std::int32_t((2 * std::int64_t{index} + 1) * from / (2 * std::int64_t{to}));
    };
    // Column sampling is the same for every row, so it is worked out once here instead of per
    // pixel.
    std::vector<std::int32_t> columns(std::size_t(width), 0);
    for (std::int32_t x = 0; x < width; ++x) {
        columns[std::size_t(x)] = nearest(x, pixels.width, width);
    }

    WindowRegion region;
    region.bounds = Rect{0, 0, width, height};
    // One rectangle per row is the first guess. The add lambda then grows capacity by RegionGrowth
    // at a time rather than by the vector's own doubling.
    region.rectangles.reserve(std::size_t(height));
    auto add = [&region](const Rect& rectangle) {
        if (region.rectangles.size() == region.rectangles.capacity()) {
            region.rectangles.reserve(region.rectangles.capacity() + RegionGrowth);
        }
        region.rectangles.push_back(rectangle);
    };
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels.row(nearest(y, pixels.height, height));
        // -1 means no opaque run is open. Each run becomes one rectangle whose right edge is the
        // first transparent column.
        std::int32_t runStart = -1;
        for (std::int32_t x = 0; x < width; ++x) {
            const bool opaque = !transparent(row, columns[std::size_t(x)]);
            if (opaque && runStart < 0) {
                runStart = x;
            } else if (!opaque && runStart >= 0) {
                add(Rect{runStart, y, x, y + 1});
                runStart = -1;
            }
        }
        // Closes a run that reaches the right edge, with right = width because the right edge is
        // exclusive.
        if (runStart >= 0) {
            add(Rect{runStart, y, width, y + 1});
        }
    }
    return region;
}

std::optional<WindowRegion> RegionFromBitmap(const QString& path, ColourRef colourKey) {
    // Backslash paths are turned into forward-slash paths before the file is looked up and read.
    const QString localPath = QString(path).replace(u'\\', u'/');
    if (!ImageFileExists(localPath)) {
        return std::nullopt;
    }
    const std::optional<BmpPixels> pixels = ReadBmpFile(localPath);
    if (!pixels) {
        return std::nullopt;
    }
    return RegionFromPixels(*pixels, colourKey);
}

std::optional<WindowRegion> RegionFromBitmap(const QString& path, ColourRef colourKey,
                                             double scale) {
    // A scale of exactly 1 keeps the mask at its own size, with no resampling and no @2x lookup.
    if (scale == 1.0) {
        return RegionFromBitmap(path, colourKey);
    }
    const QString localPath = QString(path).replace(u'\\', u'/');
    if (!ImageFileExists(localPath)) {
        return std::nullopt;
    }
    std::optional<BmpPixels> pixels;
    double pixelsPerSkinPixel = 1.0;
    const QString largePath = DoubleSizePath(localPath);
    // If the @2x file fails to read, pixels stays empty and the plain mask is read instead, with
    // pixelsPerSkinPixel reset to 1.
    if (scale > 1.0 && ImageFileExists(largePath)) {
        pixels = ReadBmpFile(largePath);
        pixelsPerSkinPixel = 2.0;
    }
    if (!pixels) {
        pixels = ReadBmpFile(localPath);
        pixelsPerSkinPixel = 1.0;
    }
    if (!pixels) {
        return std::nullopt;
    }
    // Converts file pixels to skin pixels, then to screen pixels, rounding at each step. Example:
    // a 201-wide @2x mask at scale 1.5 gives lround(100.5) = 101 skin pixels, then lround(151.5) =
    // 152. A 100-wide plain mask at scale 1.25 gives 125.
    const auto onScreen = [&](std::int32_t length) {
        const auto skinPixels = std::lround(double(length) / pixelsPerSkinPixel);
        return std::int32_t(std::lround(double(skinPixels) * scale));
    };
    return RegionFromPixels(*pixels, colourKey, onScreen(pixels->width), onScreen(pixels->height));
}

bool TSkin::ApplyWindowShape(ColourRef colourKey) {
    // The key is stored before the mask is read, so it is kept even when no region can be built.
    shapeKey_ = colourKey;
    const double scale = DeviceScale();
    const std::optional<WindowRegion> region = RegionFromBitmap(MaskPath, colourKey, scale);
    // A missing or unreadable mask passes nullptr rather than an empty list.
    return SetWindowRgn(Owner, region ? &region->rectangles : nullptr, scale);
}

} // namespace wgmouse
