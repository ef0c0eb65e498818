#pragma once

#include "platform/image/bitmap24.h"

#include <QString>
#include <optional>
#include <vector>

namespace wgmouse {

// The shape of a window as one-pixel-high rectangles (window coordinates,
// right and bottom exclusive) inside bounds (0, 0, width, height).
struct WindowRegion {
    Rect bounds;
    std::vector<Rect> rectangles;
};

// Builds the region of every pixel of a BMP mask (8, 16, 24 or 32 bits per
// pixel) whose colour is not colourKey (0x00BBGGRR, compared exactly), one
// rectangle per run per row. Nothing for a missing or unreadable file or
// another depth; an empty region when every pixel has the key colour.
// 16-bit keys are converted with the file's own channel layout (5-6-5 or
// 5-5-5); the reserved byte of 32-bit pixels is not part of their colour.
std::optional<WindowRegion> RegionFromBitmap(const QString& path, ColourRef colourKey);

// The region for a window on a screen of scale (screen pixels per skin
// pixel), in screen pixels: from the mask's "@2x" file when the scale is
// above 1 and there is one, else from the mask itself, resampled to the
// window's size on that screen.
std::optional<WindowRegion> RegionFromBitmap(const QString& path, ColourRef colourKey,
                                             double scale);

// Same, from a decoded file, at its own size or resampled to width x height
// (each pixel of the region takes the mask pixel nearest to its middle).
struct BmpPixels;
std::optional<WindowRegion> RegionFromPixels(const BmpPixels& pixels, ColourRef colourKey);
std::optional<WindowRegion> RegionFromPixels(const BmpPixels& pixels, ColourRef colourKey,
                                             std::int32_t width, std::int32_t height);

} // namespace wgmouse
