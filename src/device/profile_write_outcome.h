#pragma once

#include "device/command_channel.h"

#include <optional>

namespace wgmouse {

// How a profile write went, for people (wgmousectl) and for the window, which
// unlocks when it ends either way.
struct ProfileWriteOutcome {
    int commandsPlanned = 0;
    int commandsAcknowledged = 0;
    // The command the write stopped at, when it stopped.
    std::optional<DeviceCommand> failedCommand;
    SendFailure failure = SendFailure::None;

    bool Complete() const { return commandsPlanned > 0 && commandsAcknowledged == commandsPlanned; }
};

} // namespace wgmouse
