/*
 * Turns the in-memory text of config.ini and currentDpi.ini into settings. A table of keys drives
 * one loop that picks, per key, whether it fills a text field, a number field or the profile
 * table. Text keys take their defaults from a default-built AppSettings and cannot fail. Number
 * keys go through ReadIntSetting, whose first error ends the whole read.
 */
#include "profiles/settings_text.h"

#include "profiles/settings_store.h"

#include <variant>

namespace wgmouse {
namespace {

const QString Section = QString::fromLatin1(SettingsFileNames::Section);

// The keys of config.ini in the order they are read; each names the field it
// fills. "CurrentProfile" goes to the profile table and has no field here.
struct SettingKey {
    QString key;
    // A member pointer to an int or QString field of AppSettings, or monostate for the key with no
    // field; the loop tells the three apart with std::get_if.
    std::variant<int AppSettings::*, QString AppSettings::*, std::monostate> field;
    // How the number is read and how its default is written back; only VID and PID are
    // hexadecimal.
    NumberBase base = NumberBase::Decimal;
};

// Order matters: the loop stops at the first bad number, so every key after it keeps its earlier
// value and gets no default written.
const SettingKey SettingKeys[] = {
    {QStringLiteral("VID"), &AppSettings::vendorId, NumberBase::Hexadecimal},
    {QStringLiteral("PID"), &AppSettings::productId, NumberBase::Hexadecimal},
    {QStringLiteral("CurrentProfile"), std::monostate{}},
    {QStringLiteral("WWW"), &AppSettings::webAddress},
    {QStringLiteral("Online"), &AppSettings::onlineAddress},
    {QStringLiteral("Help"), &AppSettings::helpAddress},
    {QStringLiteral("Language"), &AppSettings::language},
    {QStringLiteral("DPI Indicator"), &AppSettings::dpiIndicator},
    {QStringLiteral("BatteryMaxVol"), &AppSettings::batteryMaxVoltage},
    {QStringLiteral("BatteryMinVol"), &AppSettings::batteryMinVoltage},
    {QStringLiteral("BatteryDetectPercent"), &AppSettings::batteryDetectPercent},
    {QStringLiteral("BatteryValidMin"), &AppSettings::batteryValidMin},
    {QStringLiteral("BatteryValidMax"), &AppSettings::batteryValidMax},
};

} // namespace

std::optional<SettingError> ReadConfigSettings(IniText& config, const QString& configPath,
                                               AppSettings& settings, ProfileTable& profiles) {
    // Built once, on first call, and shared by every later call.
    static const AppSettings defaults;
    for (const SettingKey& entry : SettingKeys) {
        const QString& key = entry.key;
        if (const auto* textField = std::get_if<QString AppSettings::*>(&entry.field)) {
            settings.*(*textField) = ReadTextSetting(config, Section, key, defaults.*(*textField));
            continue;
        }
        const auto* intField = std::get_if<int AppSettings::*>(&entry.field);
        // "CurrentProfile" has no field, so when missing it is read as 0, the first profile.
        const int defaultValue = intField != nullptr ? defaults.*(*intField) : 0;
        const IntSetting read =
            ReadIntSetting(config, configPath, Section, key, defaultValue, entry.base);
        // Returning here leaves settings half filled: the battery thresholds are not derived and
        // the edited profile is not changed.
        if (read.error) {
            return read.error;
        }
        if (intField != nullptr) {
            settings.*(*intField) = read.value;
        } else if (ProfileTable::IsProfileIndex(read.value)) {
            profiles.SetActiveProfile(read.value);
        } else {
            // Every profile index must stay within the table.
            profiles.SetActiveProfile(0);
            config.WriteString(Section, key, FormatSettingNumber(0, NumberBase::Decimal));
        }
    }
    // Done after the loop because the thresholds come from several battery keys together, all of
    // which must be read first.
    settings.battery = DeriveBatteryThresholds(settings);
    // At start both point at the same profile, so the window edits the one the mouse uses.
    profiles.SetEditedProfile(profiles.ActiveProfile());
    return std::nullopt;
}

IntSetting ReadReportedDpiSetting(IniText& currentDpi, const QString& currentDpiPath) {
    // Read from the same section name as config.ini.
    return ReadIntSetting(currentDpi, currentDpiPath, Section, QStringLiteral("DPI"), -1,
                          NumberBase::Decimal);
}

} // namespace wgmouse
