#pragma once

#include "device/command_channel.h"
#include "platform/settings/system_mouse_settings.h"
#include "profiles/profile_store.h"

#include <functional>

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
    // Whether the profile files and the active-profile setting were all
    // written; a write-protected file is left as it is.
    bool filesSaved = true;

    bool Complete() const { return commandsPlanned > 0 && commandsAcknowledged == commandsPlanned; }
};

// Writes the edited profile: makes it the active one when asked, applies its
// desktop mouse settings, saves all five profile files and then sends it to
// the mouse command by command, stopping silently at the first command that
// does not go through. The interface is locked meanwhile and the mouse's DPI
// reports are ignored. A write in progress owns the link: a second write asked
// for meanwhile (from an event handled during a wait) does not start.
class ProfileWriter {
public:
    ProfileWriter(ProfileStore& store, CommandChannel& channel, SystemMouseSettings& mouseSettings,
                  DeviceLinkHost& host);

    void WriteProfileToMouse(ProfileActivation activation);
    void LockInterface(InterfaceLock lock);

    bool Writing() const { return writing_; }
    // Writes that ran to their end or stopped, counted from the start.
    int WritesDone() const { return writesDone_; }
    const ProfileWriteOutcome& LastOutcome() const { return outcome_; }

    // Called after each write, once the interface is unlocked again.
    std::function<void()> OnWriteEnded;

private:
    void Write(ProfileActivation activation);

    ProfileStore& store_;
    CommandChannel& channel_;
    SystemMouseSettings& mouseSettings_;
    DeviceLinkHost& host_;
    ProfileWriteOutcome outcome_;
    bool writing_ = false;
    int writesDone_ = 0;
};

} // namespace wgmouse
