#pragma once

#include <algorithm>
#include <cstdint>

namespace wgmouse {

// A pixel position; y grows downwards.
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

// A pixel rectangle with exclusive right and bottom edges, the convention of
// every skin file and picture operation.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(Point point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }
    Rect intersected(const Rect& other) const {
        Rect result{std::max(left, other.left), std::max(top, other.top),
                    std::min(right, other.right), std::min(bottom, other.bottom)};
        if (result.isEmpty()) {
            return Rect{};
        }
        return result;
    }
    Rect translated(std::int32_t dx, std::int32_t dy) const {
        return Rect{left + dx, top + dy, right + dx, bottom + dy};
    }
    // A rectangle of the given size centred in this one (halves truncated).
    Rect centred(std::int32_t innerWidth, std::int32_t innerHeight) const {
        const std::int32_t innerLeft = left + (width() - innerWidth) / 2;
        const std::int32_t innerTop = top + (height() - innerHeight) / 2;
        return Rect{innerLeft, innerTop, innerLeft + innerWidth, innerTop + innerHeight};
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace wgmouse
