#include "profile_sync/profile_sync.h"

#include "profile_sync/apply_system_mouse_settings.h"

namespace wgmouse {

ProfileSync::ProfileSync(DeviceLink& link, ProfileStore& store, SystemMouseSettings& mouseSettings,
                         Clock& clock)
    : link_(link), store_(store), mouseSettings_(mouseSettings), dpiSaveTimer_(clock) {
    // An arrived mouse gets the edited profile, as it is; the active profile
    // stays the one chosen.
    link_.SetArrivalAction([this] { Apply(ProfileActivation::KeepActive); });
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
    if (link_.Writing()) {
        return false;
    }
    ProfileTable& profiles = store_.Profiles();
    bool filesSaved = true;
    if (activation == ProfileActivation::MakeActive) {
        profiles.SetActiveProfile(profiles.EditedProfile());
        filesSaved = store_.SettingsFiles().SaveActiveProfileSetting();
    }
    ApplySystemMouseSettings(profiles.Edited(), mouseSettings_);
    filesSaved_ = store_.Files().SaveProfiles(AllProfiles) && filesSaved;
    return link_.WriteProfile(profiles.Edited(), store_.Settings().dpiIndicator);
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

void ProfileSync::SaveReportedDpiNow() {
    reportedDpiUnsaved_ = false;
    // Unsaved, the level is still known for this run; the mouse reports it
    // again when it changes.
    static_cast<void>(store_.SettingsFiles().SaveReportedDpi());
}

} // namespace wgmouse
