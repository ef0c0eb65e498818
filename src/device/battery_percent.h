#pragma once

#include "device/device_link_events.h"

#include <algorithm>
#include <optional>

namespace wgmouse {

// The battery in percent as the window's gauge shows it: the level's place
// between the empty and full report values, rounded down, 0..100; nothing
// while the level is unknown.
inline std::optional<int> BatteryPercent(const BatteryReading& reading) {
    if (reading.level < 0) {
        return std::nullopt;
    }
    const int span = std::max(reading.fullValue - reading.emptyValue, 1);
    const int offset = std::clamp(reading.level, reading.emptyValue,
                                  std::max(reading.fullValue, reading.emptyValue)) -
                       reading.emptyValue;
    return std::clamp(offset * 100 / span, 0, 100);
}

} // namespace wgmouse
