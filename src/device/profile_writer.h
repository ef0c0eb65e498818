#pragma once

#include "device/command_channel.h"
#include "device/device_link_events.h"
#include "device/profile_write_outcome.h"
#include "platform/settings/system_mouse_settings.h"
#include "profiles/profile_store.h"

#include <functional>
#include <optional>
#include <vector>

namespace wgmouse {

enum class ProfileActivation { KeepActive, MakeActive };

// Writes the edited profile: makes it the active one when asked, applies its
// desktop mouse settings, saves the profile files and then sends it to the
// mouse command by command, each one after the previous one's answer (and
// settle time), stopping silently at the first command that does not go
// through. The write runs as a job in the event loop: it starts here, each
// answer or alarm moves it on, and its end is announced. Meanwhile the
// mouse's DPI reports are ignored, and a second write asked for does not
// start.
class ProfileWriter {
public:
    ProfileWriter(ProfileStore& store, CommandChannel& channel, SystemMouseSettings& mouseSettings,
                  DeviceLinkEvents& events);

    // Starts a write; does nothing while one is in progress.
    void WriteProfileToMouse(ProfileActivation activation);

    bool Writing() const { return busy_.has_value(); }
    // Writes that ran to their end or stopped, counted from the start.
    int WritesDone() const { return writesDone_; }
    const ProfileWriteOutcome& LastOutcome() const { return outcome_; }

    // Called after each write, once its end has been announced.
    std::function<void()> OnWriteEnded;

private:
    void SendNext();
    void CommandEnded(SendFailure failure);
    void Finish();

    ProfileStore& store_;
    CommandChannel& channel_;
    SystemMouseSettings& mouseSettings_;
    DeviceLinkEvents& events_;
    // Held from the start of a write to its end.
    std::optional<ProfilesBusy::Guard> busy_;
    std::vector<DeviceCommand> commands_;
    ProfileWriteOutcome outcome_;
    int writesDone_ = 0;
};

} // namespace wgmouse
