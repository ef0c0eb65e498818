#pragma once

#include <QString>
#include <algorithm>
#include <array>

namespace wgmouse {

// The battery pictures of the skins folder by the step of a battery reading:
// 0 level unknown, 1 empty … 7 full (while charging, the animation's frame).
inline QString BatteryPictureFile(int imageIndex) {
    static constexpr std::array<const char*, 8> Files = {
        "BatteryStateNone.bmp", "BatteryState0.bmp", "BatteryState1.bmp", "BatteryState2.bmp",
        "BatteryState3.bmp",    "BatteryState4.bmp", "BatteryState5.bmp", "BatteryState6.bmp",
    };
    return QString::fromLatin1(Files[static_cast<std::size_t>(std::clamp(imageIndex, 0, 7))]);
}

} // namespace wgmouse
