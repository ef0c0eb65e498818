#pragma once

#include "platform/image/geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace wgmouse {

// Colours are 0x00BBGGRR values: red in the low byte.
using ColourRef = std::uint32_t;

constexpr std::uint8_t RedOf(ColourRef colour) {
    return colour & 0xFF;
}
constexpr std::uint8_t GreenOf(ColourRef colour) {
    return (colour >> 8) & 0xFF;
}
constexpr std::uint8_t BlueOf(ColourRef colour) {
    return (colour >> 16) & 0xFF;
}
constexpr ColourRef MakeColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return ColourRef{red} | (ColourRef{green} << 8) | (ColourRef{blue} << 16);
}

// A picture of 3 bytes per pixel in blue, green, red order, rows top-down and
// padded to a multiple of 4 bytes, so that a QImage (Format_BGR888) can draw
// straight into the same memory.
//
// A picture has a scale: the screen's pixels per pixel of the skin it is
// drawn for (2 on a screen at 200 %). Positions and sizes (width, height,
// bounds, pixel, fill, copyFrom) are in the skin's pixels, as the skin files
// give them; bits, row, bytesPerLine, pixelWidth and pixelHeight are the
// stored screen pixels. At scale 1 the two are the same.
//
// Copies share their pixels until one of them is written to (every non-const
// accessor first takes a private copy), so a skin's composed picture, the
// picture its window shows and skins that use the same file cost one picture
// until they differ. A pointer from bits() or row() is valid only until the
// picture is next copied or assigned.
class Bitmap24 {
public:
    // Pictures larger than this are refused by every decoder; a skin is a
    // window of a few hundred pixels each way.
    static constexpr std::int32_t MaximumSide = 32768;
    static constexpr std::int64_t MaximumPixels = std::int64_t{1} << 26;

    Bitmap24() = default;
    // A black picture of width x height skin pixels at scale; a size outside
    // the limits gives an empty one.
    Bitmap24(std::int32_t width, std::int32_t height, double scale = 1.0);
    // A picture for a decoder that writes every pixel of every row before
    // anything reads it: only the padding at the rows' ends is cleared.
    static Bitmap24 Unfilled(std::int32_t width, std::int32_t height);

    static bool IsAcceptableSize(std::int64_t width, std::int64_t height);

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    std::int32_t pixelWidth() const { return pixelWidth_; }
    std::int32_t pixelHeight() const { return pixelHeight_; }
    std::int32_t bytesPerLine() const { return bytesPerLine_; }
    double scale() const { return scale_; }
    bool isNull() const { return width_ <= 0 || height_ <= 0; }
    Rect bounds() const { return Rect{0, 0, width_, height_}; }

    // The same pixels taken as a picture drawn at scale: its size in skin
    // pixels becomes its stored size divided by scale (rounded).
    Bitmap24 withScale(double scale) const;
    // Where a skin-pixel edge falls in the stored pixels (rounded), and a
    // rectangle so mapped, not clipped.
    std::int32_t deviceEdge(std::int32_t edge) const;
    Rect deviceRect(const Rect& area) const;

    std::uint8_t* bits() { return detachedPixels(); }
    const std::uint8_t* bits() const { return pixels_ ? pixels_->data() : nullptr; }
    std::uint8_t* row(std::int32_t y) { return detachedPixels() + std::size_t(y) * bytesPerLine_; }
    const std::uint8_t* row(std::int32_t y) const {
        return bits() + std::size_t(y) * bytesPerLine_;
    }
    // Whether no other copy shares these pixels.
    bool isDetached() const { return !pixels_ || pixels_.use_count() == 1; }

    // The point must lie inside the picture. At a scale above 1 a skin pixel
    // is read at the middle of its screen pixels, and written to all of them.
    ColourRef pixel(std::int32_t x, std::int32_t y) const;
    void setPixel(std::int32_t x, std::int32_t y, ColourRef colour);

    // Fills the part of area that lies inside the picture.
    void fill(const Rect& area, ColourRef colour);

    // Copies sourceArea of source so that its top-left lands on destination,
    // clipped against both pictures the way a screen-to-screen block copy is.
    // Both pictures must have the same scale; from a source of another scale
    // nothing is copied.
    void copyFrom(const Bitmap24& source, const Rect& sourceArea, Point destination);
    // The same, leaving out the source's pixels of colour key.
    void copyKeyed(const Bitmap24& source, const Rect& sourceArea, Point destination,
                   ColourRef key);

    friend bool operator==(const Bitmap24& left, const Bitmap24& right);

private:
    // Leaves the bytes of a vector sized without a value uninitialised.
    template <typename T> struct UninitialisedAllocator : std::allocator<T> {
        template <typename U> struct rebind { using other = UninitialisedAllocator<U>; };
        UninitialisedAllocator() = default;
        template <typename U> UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
        template <typename U> void construct(U* place) noexcept {
            ::new (static_cast<void*>(place)) U;
        }
        template <typename U, typename... Arguments>
        void construct(U* place, Arguments&&... arguments) {
            ::new (static_cast<void*>(place)) U(std::forward<Arguments>(arguments)...);
        }
    };
    using Pixels = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;

    std::uint8_t* detachedPixels();
    // The stored rectangles a copy reads from and writes to (the same size),
    // or nothing when the copy draws nothing.
    struct CopyPlan {
        Rect from;
        Rect to;
    };
    std::optional<CopyPlan> planCopy(const Bitmap24& source, const Rect& sourceArea,
                                     Point destination) const;

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t pixelWidth_ = 0;
    std::int32_t pixelHeight_ = 0;
    std::int32_t bytesPerLine_ = 0;
    double scale_ = 1.0;
    std::shared_ptr<Pixels> pixels_;
};

} // namespace wgmouse
