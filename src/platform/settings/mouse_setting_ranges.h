#pragma once

// The ranges of the desktop mouse settings a profile carries, in the units
// SystemMouseSettings reads and writes them: the one definition the window's
// controls, the desktop backends and whatever applies a profile share.

namespace wgmouse {

// Every value from lowest to highest, both included.
struct SettingRange {
    int lowest = 0;
    int highest = 0;

    constexpr bool Contains(int value) const { return value >= lowest && value <= highest; }
};

inline constexpr SettingRange PointerSpeedRange{1, 20};
// The speed that stands for the desktop's own default.
inline constexpr int MiddlePointerSpeed = 10;
// Milliseconds.
inline constexpr SettingRange DoubleClickTimeRange{200, 900};
// Lines per notch of the wheel.
inline constexpr SettingRange WheelScrollLinesRange{1, 10};

} // namespace wgmouse
