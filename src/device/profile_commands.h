#pragma once

#include "device/mouse_protocol.h"
#include "profiles/profile_record.h"

#include <vector>

namespace wgmouse {

// The commands that carry a profile to the mouse, computed from the stored
// values. The profile itself is never changed.

// 0xB2 for one DPI level: its own colour when the DPI indicator is on (1 or
// more), else the profile colour, and the mouse's code for its resolution.
DeviceCommand DpiLevelCommand(const ProfileRecord& profile, int level, int dpiIndicator);

// 0x31: polling rate, wake-up source with the light, and breathing.
DeviceCommand LightingCommand(const ProfileRecord& profile);

// What button `button` becomes on the wire: one 0x53 for a single code or for
// no function, else the function stream in 0x51 chunks and the 0x52 commit.
std::vector<DeviceCommand> ButtonCommands(const ProfileRecord& profile, int button);

// The function stream of a button: button number, step count, check byte,
// the five press-bit bytes and the steps, as the program's key codes.
std::vector<std::uint8_t> FunctionStream(const ProfileRecord& profile, int button);

// The whole profile in the order the mouse takes it: six DPI levels, the
// lighting, the twelve buttons, and the active DPI level once more.
std::vector<DeviceCommand> ProfileCommands(const ProfileRecord& profile, int dpiIndicator);

} // namespace wgmouse
