#pragma once

// The ranges of a profile's settings. The desktop settings it carries keep the
// desktop's own units and ranges (platform/settings/mouse_setting_ranges.h).

#include "platform/settings/mouse_setting_ranges.h"

namespace wgmouse {

// The light's brightness and its breathing speed, in steps.
inline constexpr SettingRange LightStepRange{0, 3};

} // namespace wgmouse
