#pragma once

#include "device/command_channel.h"
#include "device/device_link_events.h"
#include "device/profile_write_outcome.h"
#include "profiles/profile_record.h"

#include <vector>

namespace wgmouse {

// Sends a profile to the mouse command by command, each one after the
// previous one's answer (and settle time), stopping silently at the first
// command that does not go through. The write runs as a job in the event
// loop: it starts here, each answer or alarm moves it on, and its end is
// announced. A second write asked for meanwhile does not start.
class ProfileWriter {
public:
    ProfileWriter(CommandChannel& channel, DeviceLinkEvents& events);

    // Starts sending `profile` (with the DPI indicator setting of the
    // program); false, and nothing sent, while another write is in progress.
    bool Write(const ProfileRecord& profile, int dpiIndicator);

    bool Writing() const { return writing_; }
    // Writes that ran to their end or stopped, counted from the start.
    int WritesDone() const { return writesDone_; }
    const ProfileWriteOutcome& LastOutcome() const { return outcome_; }

    // Called after each write, once its end has been announced.
    std::function<void()> OnWriteEnded;

private:
    void SendNext();
    void CommandEnded(SendFailure failure);
    void Finish();

    CommandChannel& channel_;
    DeviceLinkEvents& events_;
    bool writing_ = false;
    std::vector<DeviceCommand> commands_;
    ProfileWriteOutcome outcome_;
    int writesDone_ = 0;
};

} // namespace wgmouse
