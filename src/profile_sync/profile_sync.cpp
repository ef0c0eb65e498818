#include "profile_sync/profile_sync.h"

#include "profile_sync/apply_system_mouse_settings.h"

namespace wgmouse {

ProfileSync::ProfileSync(DeviceLink& link, ProfileStore& store, SystemMouseSettings& mouseSettings,
                         Clock& clock)
    : link_(link), store_(store), mouseSettings_(mouseSettings), dpiSaveTimer_(clock),
      resumeTimer_(clock) {
    // An arrived mouse gets the edited profile, as it is; the active profile
    // stays the one chosen.
    link_.SetArrivalAction([this] { Apply(ProfileActivation::KeepActive); });
    connect(&link_.Events(), &DeviceLinkEvents::WriteFinished, this,
            [this](const ProfileWriteOutcome& outcome) { WriteEnded(outcome); });
    connect(&link_.Events(), &DeviceLinkEvents::WriteFailed, this,
            [this](const ProfileWriteOutcome& outcome) { WriteEnded(outcome); });
    resumeTimer_.SetInterval(ResumeSettleMilliseconds);
    resumeTimer_.OnTimer = [this](TTimer& timer) {
        timer.SetEnabled(false);
        WriteAfterResume();
    };
    connect(&link_.Events(), &DeviceLinkEvents::DpiLevelReported, this,
            [this](int level) { DpiLevelReported(level); });
    dpiSaveTimer_.SetInterval(DpiSaveIntervalMilliseconds);
    dpiSaveTimer_.OnTimer = [this](TTimer& timer) {
        timer.SetEnabled(false);
        if (reportedDpiUnsaved_) {
            SaveReportedDpiNow();
        }
    };
}

ProfileSync::~ProfileSync() {
    link_.SetArrivalAction({});
    if (reportedDpiUnsaved_) {
        SaveReportedDpiNow();
    }
}

bool ProfileSync::Apply(ProfileActivation activation) {
    // Nothing is sent while the machine sleeps.
    if (link_.Writing() || asleep_) {
        return false;
    }
    ProfileTable& profiles = store_.Profiles();
    bool filesSaved = true;
    {
        const std::optional<ExclusiveFileLock> lock = store_.LockStoredFiles();
        if (activation == ProfileActivation::MakeActive) {
            profiles.SetActiveProfile(profiles.EditedProfile());
            filesSaved = store_.SettingsFiles().SaveActiveProfileSetting();
        }
        filesSaved = store_.Files().SaveProfiles(AllProfiles) && filesSaved;
    }
    filesSaved_ = filesSaved;
    ApplySystemMouseSettings(profiles.Edited(), mouseSettings_);
    return link_.WriteProfile(profiles.Edited(), store_.Settings().dpiIndicator);
}

bool ProfileSync::ApplyProfile(int index, ProfileActivation activation) {
    if (link_.Writing() || !ProfileTable::IsProfileIndex(index)) {
        return false;
    }
    store_.Profiles().SetEditedProfile(index);
    return Apply(activation);
}

void ProfileSync::DpiLevelReported(int level) {
    AppSettings& settings = store_.Settings();
    if (level == settings.reportedDpiLevel) {
        return;
    }
    settings.reportedDpiLevel = level;
    // A receiver may report levels quickly; the file is written at once for
    // the first, then at most once a second, and at the end.
    if (dpiSaveTimer_.Enabled()) {
        reportedDpiUnsaved_ = true;
    } else {
        SaveReportedDpiNow();
        dpiSaveTimer_.SetEnabled(true);
    }
    ProfileTable& profiles = store_.Profiles();
    ProfileRecord& active = profiles.Active();
    if (active.activeDpiLevel != level) {
        // In memory only; the profile file follows at the next save.
        active.activeDpiLevel = static_cast<std::uint8_t>(level);
        if (profiles.ActiveProfile() == profiles.EditedProfile()) {
            emit EditedDpiLevelChanged();
        }
    }
}

void ProfileSync::PrepareForSleep(std::function<void()> ready) {
    asleep_ = true;
    resumeTimer_.SetEnabled(false);
    resumeAttemptsLeft_ = 0;
    if (link_.Writing()) {
        readyToSleep_ = std::move(ready);
    } else if (ready) {
        ready();
    }
}

void ProfileSync::Resumed() {
    asleep_ = false;
    if (readyToSleep_) {
        // The machine slept without waiting for the write (logind's limit).
        readyToSleep_ = nullptr;
    }
    resumeAttemptsLeft_ = ResumeWriteAttempts;
    resumeTimer_.SetEnabled(true);
}

void ProfileSync::WriteAfterResume() {
    if (asleep_ || resumeAttemptsLeft_ <= 0) {
        return;
    }
    // A receiver that went away during the sleep is looked for again; its
    // arrival writes the profile by itself.
    if (!link_.MouseUsable()) {
        resumeAttemptsLeft_ = 0;
        link_.LookForMouse();
        return;
    }
    if (link_.Writing()) {
        // An arrival's write is under way: it gives the mouse a whole profile.
        resumeAttemptsLeft_ = 0;
        return;
    }
    --resumeAttemptsLeft_;
    resumeWriteRunning_ = true;
    if (!link_.WriteProfile(store_.Profiles().Active(), store_.Settings().dpiIndicator)) {
        resumeWriteRunning_ = false;
    }
}

void ProfileSync::WriteEnded(const ProfileWriteOutcome& outcome) {
    if (resumeWriteRunning_) {
        resumeWriteRunning_ = false;
        if (!outcome.Complete() && resumeAttemptsLeft_ > 0 && !asleep_) {
            resumeTimer_.SetEnabled(true);
        }
    }
    if (readyToSleep_) {
        const std::function<void()> ready = std::move(readyToSleep_);
        readyToSleep_ = nullptr;
        ready();
    }
}

void ProfileSync::SaveReportedDpiNow() {
    reportedDpiUnsaved_ = false;
    // Unsaved, the level is still known for this run; the mouse reports it
    // again when it changes.
    const std::optional<ExclusiveFileLock> lock = store_.LockStoredFiles();
    static_cast<void>(store_.SettingsFiles().SaveReportedDpi());
}

} // namespace wgmouse
