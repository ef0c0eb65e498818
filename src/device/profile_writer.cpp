/*
 * Sends a profile's commands one at a time through the channel, each only after the previous one
 * has ended. It finishes by announcing the outcome and calling OnWriteEnded. The acknowledged
 * count doubles as the index of the command in flight.
 */
#include "device/profile_writer.h"

#include "device/profile_commands.h"

namespace wgmouse {

ProfileWriter::ProfileWriter(CommandChannel& channel, DeviceLinkEvents& events)
    : channel_(channel), events_(events) {}

bool ProfileWriter::Write(const ProfileRecord& profile, int dpiIndicator) {
    if (writing_) {
        return false;
    }
    writing_ = true;
    emit events_.WriteStarted();
    // The commands are made now, so an edit during the write changes nothing
    // of what is sent.
    commands_ = ProfileCommands(profile, dpiIndicator);
    outcome_ =
        ProfileWriteOutcome{static_cast<int>(commands_.size()), 0, std::nullopt, SendFailure::None};
    SendNext();
    return true;
}

void ProfileWriter::SendNext() {
    if (outcome_.commandsAcknowledged == outcome_.commandsPlanned) {
        Finish();
        return;
    }
    channel_.Send(commands_[static_cast<std::size_t>(outcome_.commandsAcknowledged)],
                  [this](SendFailure failure) { CommandEnded(failure); });
}

void ProfileWriter::CommandEnded(SendFailure failure) {
    if (failure != SendFailure::None) {
        // The failed command is the one at the acknowledged count, which is the one just sent.
        outcome_.failedCommand = commands_[static_cast<std::size_t>(outcome_.commandsAcknowledged)];
        outcome_.failure = failure;
        Finish();
        return;
    }
    ++outcome_.commandsAcknowledged;
    SendNext();
}

void ProfileWriter::Finish() {
    commands_.clear();
    // Writing ends before the signals are emitted, so a listener may start the next write from
    // them; OnWriteEnded runs after the signal.
    writing_ = false;
    ++writesDone_;
    if (outcome_.failedCommand) {
        emit events_.WriteFailed(outcome_);
    } else {
        emit events_.WriteFinished(outcome_);
    }
    if (OnWriteEnded) {
        OnWriteEnded();
    }
}

} // namespace wgmouse
