#include "platform/image/bitmap24.h"

#include <cstring>

namespace wgmouse {

bool Bitmap24::IsAcceptableSize(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= MaximumSide && height <= MaximumSide &&
           width * height <= MaximumPixels;
}

Bitmap24::Bitmap24(std::int32_t width, std::int32_t height) {
    if (!IsAcceptableSize(width, height)) {
        return;
    }
    width_ = width;
    height_ = height;
    bytesPerLine_ = (width * 3 + 3) & ~3;
    pixels_ = std::make_shared<Pixels>(std::size_t(bytesPerLine_) * std::size_t(height), 0);
}

Bitmap24 Bitmap24::Unfilled(std::int32_t width, std::int32_t height) {
    Bitmap24 picture;
    if (!IsAcceptableSize(width, height)) {
        return picture;
    }
    picture.width_ = width;
    picture.height_ = height;
    picture.bytesPerLine_ = (width * 3 + 3) & ~3;
    picture.pixels_ =
        std::make_shared<Pixels>(std::size_t(picture.bytesPerLine_) * std::size_t(height));
    // Pictures are compared byte for byte, padding included.
    const std::size_t rowBytes = std::size_t(width) * 3;
    const std::size_t padding = std::size_t(picture.bytesPerLine_) - rowBytes;
    if (padding != 0) {
        for (std::int32_t y = 0; y < height; ++y) {
            std::memset(picture.row(y) + rowBytes, 0, padding);
        }
    }
    return picture;
}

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
    if (left.width_ != right.width_ || left.height_ != right.height_ ||
        left.bytesPerLine_ != right.bytesPerLine_) {
        return false;
    }
    if (left.pixels_ == right.pixels_) {
        return true;
    }
    const bool leftEmpty = !left.pixels_ || left.pixels_->empty();
    const bool rightEmpty = !right.pixels_ || right.pixels_->empty();
    if (leftEmpty || rightEmpty) {
        return leftEmpty == rightEmpty;
    }
    return *left.pixels_ == *right.pixels_;
}

ColourRef Bitmap24::pixel(std::int32_t x, std::int32_t y) const {
    const std::uint8_t* at = row(y) + std::size_t(x) * 3;
    return MakeColour(at[2], at[1], at[0]);
}

void Bitmap24::setPixel(std::int32_t x, std::int32_t y, ColourRef colour) {
    std::uint8_t* at = row(y) + std::size_t(x) * 3;
    at[0] = BlueOf(colour);
    at[1] = GreenOf(colour);
    at[2] = RedOf(colour);
}

void Bitmap24::fill(const Rect& area, ColourRef colour) {
    const Rect clipped = area.intersected(bounds());
    for (std::int32_t y = clipped.top; y < clipped.bottom; ++y) {
        std::uint8_t* at = row(y) + std::size_t(clipped.left) * 3;
        for (std::int32_t x = clipped.left; x < clipped.right; ++x) {
            *at++ = BlueOf(colour);
            *at++ = GreenOf(colour);
            *at++ = RedOf(colour);
        }
    }
}

void Bitmap24::copyFrom(const Bitmap24& source, const Rect& sourceArea, Point destination) {
    // Clip the source rectangle to the source picture, shifting the
    // destination along, then clip the result to this picture.
    Rect from = sourceArea.intersected(source.bounds());
    if (from.isEmpty()) {
        return;
    }
    Point to{destination.x + (from.left - sourceArea.left),
             destination.y + (from.top - sourceArea.top)};
    const Rect target =
        Rect{to.x, to.y, to.x + from.width(), to.y + from.height()}.intersected(bounds());
    if (target.isEmpty()) {
        return;
    }
    from.left += target.left - to.x;
    from.top += target.top - to.y;
    const std::size_t rowBytes = std::size_t(target.width()) * 3;
    for (std::int32_t line = 0; line < target.height(); ++line) {
        std::memmove(row(target.top + line) + std::size_t(target.left) * 3,
                     source.row(from.top + line) + std::size_t(from.left) * 3, rowBytes);
    }
}

} // namespace wgmouse
