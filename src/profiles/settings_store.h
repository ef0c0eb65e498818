#pragma once

#include "platform/files/app_paths.h"
#include "platform/files/ini_file.h"
#include "platform/files/store_access.h"
#include "profiles/app_settings.h"
#include "profiles/profile_table.h"
#include "profiles/setting_values.h"

#include <optional>

namespace wgmouse {

namespace SettingsFileNames {
inline constexpr char ConfigIni[] = "config.ini";
inline constexpr char ConfigTemplate[] = "config-set.ini";
inline constexpr char CurrentDpiIni[] = "currentDpi.ini";
inline constexpr char Section[] = "Setting";
} // namespace SettingsFileNames

// config.ini and currentDpi.ini of the program folder. Every call opens the
// file, reads or writes its keys and closes it again.
class SettingsStore {
public:
    SettingsStore(const AppPaths& paths, AppSettings& settings, ProfileTable& profiles);

    QString ConfigIniPath() const;
    QString CurrentDpiIniPath() const;

    // At program start: makes config.ini from the template when it is missing,
    // reads the thirteen keys in order (writing back the default of each missing
    // one) and the notification settings, derives the battery thresholds and
    // makes the active profile the edited one. A "CurrentProfile" outside 0..4 becomes 0 in memory
    // and in the file. Stops at the first value that is not a number and returns it. Before that,
    // temporary files that killed writers left in the program and config folders are removed.
    // Read-only, nothing is written or removed, and a missing config.ini is read from the template;
    // every later save of this store, and of its profiles, then fails untouched.
    [[nodiscard]] std::optional<SettingError>
    LoadSettings(StoreAccess access = StoreAccess::Repair);

    // "CurrentProfile" (the active profile) and "DPI Indicator", in one write.
    [[nodiscard]] bool SaveActiveProfileSetting() const;
    [[nodiscard]] bool SaveLanguageSetting() const;
    // Every notification switch and the battery warning's threshold, in one
    // write.
    [[nodiscard]] bool SaveNotificationSettings() const;

    [[nodiscard]] std::optional<SettingError> LoadReportedDpi();
    [[nodiscard]] bool SaveReportedDpi() const;

    StoreAccess Access() const { return access_; }

    // Whether the user was told how to get tray icons on a desktop without
    // any ("TrayHintShown=1" in config.ini), so that it is told once.
    bool TrayHintShown() const;
    [[nodiscard]] bool SaveTrayHintShown() const;

private:
    IniFile Ini(const QString& path) const;

    const AppPaths& paths_;
    AppSettings& settings_;
    ProfileTable& profiles_;
    StoreAccess access_ = StoreAccess::Repair;
};

} // namespace wgmouse
