#pragma once

// The notification settings of config.ini, taken from and given to the file's
// text; SettingsStore reads and writes the file.

#include "platform/files/ini_file.h"
#include "platform/files/ini_text.h"
#include "profiles/app_settings.h"

#include <array>

namespace wgmouse {

// A kind of notification the user can turn on and off, by its config.ini key.
struct NotificationSwitch {
    const char* key;
    bool NotificationSettings::*field;
};
extern const std::array<NotificationSwitch, 5> NotificationSwitches;

// Reads the "Notify..." switches (1 on, 0 off) and "BatteryLowPercent" of the
// section "Setting". A missing key, a value that is neither, or a percentage
// outside its range counts as the default; the file is left as it is, so the
// keys appear only once the user changes a notification setting, and a
// notice is never worth refusing to start over.
NotificationSettings ReadNotificationSettings(const IniText& config);

// Every key of the notification settings with its value, for one write.
IniFile::KeyValues NotificationSettingValues(const NotificationSettings& settings);

} // namespace wgmouse
