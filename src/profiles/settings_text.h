#pragma once

// The settings of config.ini and currentDpi.ini taken from the files' text in
// memory; SettingsStore reads each file once, hands its text here and writes
// back what these functions added.

#include "platform/files/ini_text.h"
#include "profiles/app_settings.h"
#include "profiles/profile_table.h"
#include "profiles/setting_values.h"

#include <optional>

namespace wgmouse {

// Reads the thirteen keys of config.ini in order into `settings` and the
// active profile into `profiles`, writing the default of each missing one into
// `config`; a "CurrentProfile" outside 0..4 becomes 0 in both. Then derives the
// battery thresholds and makes the active profile the edited one. Stops at the
// first value that is not a number and returns it, naming `configPath`.
[[nodiscard]] std::optional<SettingError> ReadConfigSettings(IniText& config,
                                                             const QString& configPath,
                                                             AppSettings& settings,
                                                             ProfileTable& profiles);

// The "DPI" of currentDpi.ini: -1 (written back) when missing.
IntSetting ReadReportedDpiSetting(IniText& currentDpi, const QString& currentDpiPath);

} // namespace wgmouse
