#include "device/profile_writer.h"

#include "device/apply_system_mouse_settings.h"
#include "device/profile_commands.h"

namespace wgmouse {

ProfileWriter::ProfileWriter(ProfileStore& store, CommandChannel& channel,
                             SystemMouseSettings& mouseSettings, DeviceLinkEvents& events)
    : store_(store), channel_(channel), mouseSettings_(mouseSettings), events_(events) {}

void ProfileWriter::WriteProfileToMouse(ProfileActivation activation) {
    if (Writing()) {
        return;
    }
    ProfileTable& profiles = store_.Profiles();
    // DPI reports of the mouse are ignored until the write is over.
    busy_.emplace(profiles.Busy());
    emit events_.WriteStarted();
    bool filesSaved = true;
    if (activation == ProfileActivation::MakeActive) {
        profiles.SetActiveProfile(profiles.EditedProfile());
        filesSaved = store_.SettingsFiles().SaveActiveProfileSetting();
    }
    ApplySystemMouseSettings(profiles.Edited(), mouseSettings_);
    filesSaved = store_.Files().SaveProfiles(AllProfiles) && filesSaved;

    // The commands are made now, so an edit during the write changes nothing
    // of what is sent.
    commands_ = ProfileCommands(profiles.Edited(), store_.Settings().dpiIndicator);
    outcome_ = ProfileWriteOutcome{static_cast<int>(commands_.size()), 0, std::nullopt,
                                   SendFailure::None, filesSaved};
    SendNext();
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
    busy_.reset();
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
