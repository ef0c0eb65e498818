/*
 * Implements a 24-bit picture whose stored screen pixels are a scaled copy of a grid of skin
 * pixels. The constructors size and pad the rows, and every read, fill and copy takes skin-pixel
 * coordinates and maps them to stored pixels through deviceEdge. The pixel memory is a shared
 * vector. Writers reach it through row() or bits(), which call detachedPixels to take a private
 * copy first, so copies stay cheap until one changes. copyFrom and copyKeyed share planCopy, which
 * clips in skin pixels and then trims to what both stored pictures hold.
 */
#include "platform/image/bitmap24.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wgmouse {
namespace {

// Rounds to nearest with halves away from zero: 3 skin pixels at scale 1.5 give lround(4.5) = 5.
std::int32_t ScaledLength(std::int32_t length, double scale) {
    return std::int32_t(std::lround(double(length) * scale));
}

bool IsUsableScale(double scale) {
    // Refuses NaN, infinities, zero, negatives and anything above 16, so scaled sizes stay bounded
    // and 1.0 / scale in withScale never divides by zero.
    return std::isfinite(scale) && scale > 0 && scale <= 16;
}

} // namespace

// Takes 64-bit sides so the product cannot overflow: 32768 × 32768 passes each side test but is
// 2^30 pixels, above the 2^26 limit.
bool Bitmap24::IsAcceptableSize(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= MaximumSide && height <= MaximumSide &&
           width * height <= MaximumPixels;
}

Bitmap24::Bitmap24(std::int32_t width, std::int32_t height, double scale) {
    // On any refusal every member keeps its default, which leaves a null picture with no pixel
    // storage.
    if (!IsUsableScale(scale) || !IsAcceptableSize(width, height)) {
        return;
    }
    const std::int32_t pixelWidth = ScaledLength(width, scale);
    const std::int32_t pixelHeight = ScaledLength(height, scale);
    // The scaled size is checked again: 20000 × 20000 skin pixels at scale 2 give 40000 a side,
    // over MaximumSide.
    if (!IsAcceptableSize(pixelWidth, pixelHeight)) {
        return;
    }
    width_ = width;
    height_ = height;
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
    scale_ = scale;
    // Rounds 3 bytes per pixel up to a multiple of 4: a width of 5 needs 15 bytes and is stored as
    // 16.
    bytesPerLine_ = (pixelWidth * 3 + 3) & ~3;
    // Sizing with the value 0 zero-fills every byte, padding included, so the picture starts
    // black.
    pixels_ = std::make_shared<Pixels>(std::size_t(bytesPerLine_) * std::size_t(pixelHeight), 0);
}

Bitmap24 Bitmap24::Unfilled(std::int32_t width, std::int32_t height) {
    Bitmap24 picture;
    if (!IsAcceptableSize(width, height)) {
        return picture;
    }
    // Unfilled pictures keep the default scale of 1, so the skin size and the stored size are
    // equal.
    picture.width_ = picture.pixelWidth_ = width;
    picture.height_ = picture.pixelHeight_ = height;
    picture.bytesPerLine_ = (width * 3 + 3) & ~3;
    // Sized without a value, so UninitialisedAllocator leaves the bytes unset.
    picture.pixels_ =
        std::make_shared<Pixels>(std::size_t(picture.bytesPerLine_) * std::size_t(height));
    // Pictures are compared byte for byte, padding included.
    const std::size_t rowBytes = std::size_t(width) * 3;
    const std::size_t padding = std::size_t(picture.bytesPerLine_) - rowBytes;
    // Widths that are a multiple of 4 have no padding: a width of 4 gives 12 bytes, already
    // aligned.
    if (padding != 0) {
        for (std::int32_t y = 0; y < height; ++y) {
            std::memset(picture.row(y) + rowBytes, 0, padding);
        }
    }
    return picture;
}

Bitmap24 Bitmap24::withScale(double scale) const {
    // The copy shares the pixel vector. Only scale_ and the skin size change, while the stored
    // size and bytesPerLine_ stay as they were.
    Bitmap24 picture = *this;
    if (isNull() || !IsUsableScale(scale)) {
        return picture;
    }
    picture.scale_ = scale;
    // The skin size is the stored size divided by scale, at least 1: 5 stored pixels at scale 2
    // give lround(2.5) = 3.
    picture.width_ = std::max(ScaledLength(pixelWidth_, 1.0 / scale), 1);
    picture.height_ = std::max(ScaledLength(pixelHeight_, 1.0 / scale), 1);
    return picture;
}

std::int32_t Bitmap24::deviceEdge(std::int32_t edge) const {
    // At scale 1 the edge is returned unchanged, with no round trip through double.
    return scale_ == 1.0 ? edge : ScaledLength(edge, scale_);
}

Rect Bitmap24::deviceRect(const Rect& area) const {
    return Rect{deviceEdge(area.left), deviceEdge(area.top), deviceEdge(area.right),
                deviceEdge(area.bottom)};
}

// Copy-on-write: when another copy shares the vector, this picture first gets its own copy, so its
// writes never show in the other. A picture without storage yields nullptr.
std::uint8_t* Bitmap24::detachedPixels() {
    if (!pixels_) {
        return nullptr;
    }
    if (pixels_.use_count() > 1) {
        pixels_ = std::make_shared<Pixels>(*pixels_);
    }
    return pixels_->data();
}

bool operator==(const Bitmap24& left, const Bitmap24& right) {
    // The sizes and the scale are compared first, so equal bytes at different scales still make
    // different pictures.
    if (left.width_ != right.width_ || left.height_ != right.height_ ||
        left.pixelWidth_ != right.pixelWidth_ || left.pixelHeight_ != right.pixelHeight_ ||
        left.bytesPerLine_ != right.bytesPerLine_ || left.scale_ != right.scale_) {
        return false;
    }
    // Shared storage, or both pictures without storage, is equal without reading any bytes.
    if (left.pixels_ == right.pixels_) {
        return true;
    }
    // A missing vector and an empty one count as the same.
    const bool leftEmpty = !left.pixels_ || left.pixels_->empty();
    const bool rightEmpty = !right.pixels_ || right.pixels_->empty();
    if (leftEmpty || rightEmpty) {
        return leftEmpty == rightEmpty;
    }
    return *left.pixels_ == *right.pixels_;
}

ColourRef Bitmap24::pixel(std::int32_t x, std::int32_t y) const {
    if (scale_ != 1.0) {
        // Samples the middle of the skin pixel: at scale 1.5, x = 2 reads stored column int(2.5 ×
        // 1.5) = 3. The result is clamped into the stored picture.
        x = std::clamp(std::int32_t((x + 0.5) * scale_), 0, pixelWidth_ - 1);
        y = std::clamp(std::int32_t((y + 0.5) * scale_), 0, pixelHeight_ - 1);
    }
    const std::uint8_t* at = row(y) + std::size_t(x) * 3;
    // Stored bytes are blue, green, red, while MakeColour takes red first.
    return MakeColour(at[2], at[1], at[0]);
}

void Bitmap24::setPixel(std::int32_t x, std::int32_t y, ColourRef colour) {
    if (scale_ != 1.0) {
        // At any other scale a skin pixel covers a rounded block of stored pixels, so it is
        // written as a one-pixel fill.
        fill(Rect{x, y, x + 1, y + 1}, colour);
        return;
    }
    std::uint8_t* at = row(y) + std::size_t(x) * 3;
    at[0] = BlueOf(colour);
    at[1] = GreenOf(colour);
    at[2] = RedOf(colour);
}

void Bitmap24::fill(const Rect& area, ColourRef colour) {
    // Clips in skin pixels, maps to stored pixels, then clips again because rounding can pass the
    // stored size. After withScale, 5 stored pixels at scale 2 give a width of 3, whose edge maps
    // to 6.
    const Rect clipped =
        deviceRect(area.intersected(bounds())).intersected(Rect{0, 0, pixelWidth_, pixelHeight_});
    for (std::int32_t y = clipped.top; y < clipped.bottom; ++y) {
        std::uint8_t* at = row(y) + std::size_t(clipped.left) * 3;
        for (std::int32_t x = clipped.left; x < clipped.right; ++x) {
            *at++ = BlueOf(colour);
            *at++ = GreenOf(colour);
            *at++ = RedOf(colour);
        }
    }
}

std::optional<Bitmap24::CopyPlan> Bitmap24::planCopy(const Bitmap24& source, const Rect& sourceArea,
                                                     Point destination) const {
    // Copies between pictures of different scales are refused, since skin rectangles would map
    // differently in each.
    if (source.scale_ != scale_) {
        return std::nullopt;
    }
    // Clip the source rectangle to the source picture, shifting the
    // destination along, then clip the result to this picture.
    Rect from = sourceArea.intersected(source.bounds());
    if (from.isEmpty()) {
        return std::nullopt;
    }
    // The destination moves by as much as the clip cut from the source's top-left: a sourceArea
    // left edge of -3, clipped to 0, moves destination.x right by 3.
    const Point to{destination.x + (from.left - sourceArea.left),
                   destination.y + (from.top - sourceArea.top)};
    const Rect target =
        Rect{to.x, to.y, to.x + from.width(), to.y + from.height()}.intersected(bounds());
    if (target.isEmpty()) {
        return std::nullopt;
    }
    // When the target was cut on the left or top, the source start moves by the same amount, so
    // both stay aligned.
    from.left += target.left - to.x;
    from.top += target.top - to.y;
    // The same skin rectangle may round to sizes one screen pixel apart at
    // two places of a fractional scale: copy what both have.
    const Rect deviceTarget = deviceRect(target);
    const Point deviceFrom{source.deviceEdge(from.left), source.deviceEdge(from.top)};
    // The width is the smallest of the mapped target width and the stored width left in each
    // picture from its start, so neither row runs past its stored pixels.
    const std::int32_t width = std::min(
        {deviceTarget.width(), source.pixelWidth_ - deviceFrom.x, pixelWidth_ - deviceTarget.left});
    const std::int32_t height = std::min({deviceTarget.height(), source.pixelHeight_ - deviceFrom.y,
                                          pixelHeight_ - deviceTarget.top});
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    return CopyPlan{Rect{deviceFrom.x, deviceFrom.y, deviceFrom.x + width, deviceFrom.y + height},
                    Rect{deviceTarget.left, deviceTarget.top, deviceTarget.left + width,
                         deviceTarget.top + height}};
}

void Bitmap24::copyFrom(const Bitmap24& source, const Rect& sourceArea, Point destination) {
    const std::optional<CopyPlan> plan = planCopy(source, sourceArea, destination);
    if (!plan) {
        return;
    }
    // Only pixel bytes are copied on each line. The padding at the end of the row is left
    // untouched.
    const std::size_t rowBytes = std::size_t(plan->to.width()) * 3;
    for (std::int32_t line = 0; line < plan->to.height(); ++line) {
        std::memmove(row(plan->to.top + line) + std::size_t(plan->to.left) * 3,
                     source.row(plan->from.top + line) + std::size_t(plan->from.left) * 3,
                     rowBytes);
    }
}

void Bitmap24::copyKeyed(const Bitmap24& source, const Rect& sourceArea, Point destination,
                         ColourRef key) {
    const std::optional<CopyPlan> plan = planCopy(source, sourceArea, destination);
    if (!plan) {
        return;
    }
    // The key is laid out in stored byte order, blue first, so each source pixel is compared with
    // a single memcmp.
    const std::uint8_t keyBytes[] = {BlueOf(key), GreenOf(key), RedOf(key)};
    for (std::int32_t line = 0; line < plan->to.height(); ++line) {
        std::uint8_t* to = row(plan->to.top + line) + std::size_t(plan->to.left) * 3;
        const std::uint8_t* from =
            source.row(plan->from.top + line) + std::size_t(plan->from.left) * 3;
        for (std::int32_t x = 0; x < plan->to.width(); ++x, to += 3, from += 3) {
            // Pixels equal to the key leave the destination pixel as it was.
            if (std::memcmp(from, keyBytes, 3) != 0) {
                std::memcpy(to, from, 3);
            }
        }
    }
}

} // namespace wgmouse
