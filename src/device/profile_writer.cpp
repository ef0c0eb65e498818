#include "device/profile_writer.h"

#include "device/apply_system_mouse_settings.h"
#include "device/profile_commands.h"

namespace wgmouse {

ProfileWriter::ProfileWriter(ProfileStore& store, CommandChannel& channel,
                             SystemMouseSettings& mouseSettings, DeviceLinkHost& host)
    : store_(store), channel_(channel), mouseSettings_(mouseSettings), host_(host) {}

void ProfileWriter::WriteProfileToMouse(ProfileActivation activation) {
    if (writing_) {
        return;
    }
    writing_ = true;
    Write(activation);
    writing_ = false;
    ++writesDone_;
    if (OnWriteEnded) {
        OnWriteEnded();
    }
}

void ProfileWriter::Write(ProfileActivation activation) {
    ProfileTable& profiles = store_.Profiles();
    // DPI reports of the mouse are ignored until the write is over.
    const ProfilesBusy::Guard busy = profiles.Busy().Hold();
    LockInterface(InterfaceLock::Locked);
    bool filesSaved = true;
    if (activation == ProfileActivation::MakeActive) {
        profiles.SetActiveProfile(profiles.EditedProfile());
        filesSaved = store_.SettingsFiles().SaveActiveProfileSetting();
    }
    ApplySystemMouseSettings(profiles.Edited(), mouseSettings_);
    filesSaved = store_.Files().SaveProfiles(AllProfiles) && filesSaved;

    // Nothing can change the profile while the interface is locked; a copy
    // keeps it so regardless.
    const ProfileRecord profile = profiles.Edited();
    const std::vector<DeviceCommand> commands =
        ProfileCommands(profile, store_.Settings().dpiIndicator);
    outcome_ = ProfileWriteOutcome{static_cast<int>(commands.size()), 0, std::nullopt,
                                   SendFailure::None, filesSaved};
    for (const DeviceCommand& command : commands) {
        if (!channel_.SendDeviceCommand(command)) {
            outcome_.failedCommand = command;
            outcome_.failure = channel_.LastFailure();
            break;
        }
        ++outcome_.commandsAcknowledged;
    }
    LockInterface(InterfaceLock::Unlocked);
}

void ProfileWriter::LockInterface(InterfaceLock lock) {
    host_.LockInterface(lock);
}

} // namespace wgmouse
