#pragma once

#include "device/command_channel.h"
#include "platform/settings/system_mouse_settings.h"
#include "profiles/profile_store.h"

namespace wgmouse {

enum class ProfileActivation { KeepActive, MakeActive };

// How the last profile write went, for people (wgmousectl); the program
// itself learns nothing about success.
struct ProfileWriteOutcome {
    int commandsPlanned = 0;
    int commandsAcknowledged = 0;
    // The command the write stopped at, when it stopped.
    std::optional<DeviceCommand> failedCommand;
    SendFailure failure = SendFailure::None;

    bool Complete() const { return commandsPlanned > 0 && commandsAcknowledged == commandsPlanned; }
};

// Writes the edited profile: makes it the active one when asked, applies its
// desktop mouse settings, saves all five profile files and then sends it to
// the mouse command by command, stopping silently at the first command that
// does not go through. The interface is locked meanwhile and the mouse's DPI
// reports are ignored.
class ProfileWriter {
public:
    ProfileWriter(ProfileStore& store, CommandChannel& channel, SystemMouseSettings& mouseSettings,
                  DeviceLinkHost& host);

    void WriteProfileToMouse(ProfileActivation activation);
    void LockInterface(InterfaceLock lock);

    const ProfileWriteOutcome& LastOutcome() const { return outcome_; }

private:
    ProfileStore& store_;
    CommandChannel& channel_;
    SystemMouseSettings& mouseSettings_;
    DeviceLinkHost& host_;
    ProfileWriteOutcome outcome_;
};

} // namespace wgmouse
