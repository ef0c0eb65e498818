#pragma once

#include "platform/settings/system_mouse_settings.h"
#include "profiles/profile_record.h"

namespace wgmouse {

// Puts the desktop mouse settings a profile carries into effect, each step on
// its own: acceleration (0 off, 1 on), pointer speed (1..20), double-click
// time (200..900 ms) and wheel lines (1..10). A value outside its range
// leaves the desktop's own setting alone. A setting that already has the
// wanted value, or whose current value cannot be read, is not written.
// Answers how each of the four steps ended, in that order.
DesktopSteps ApplySystemMouseSettings(const ProfileRecord& profile, SystemMouseSettings& settings);

} // namespace wgmouse
