/*
 * Converts the notification switches and the battery-low percentage between config.ini text and
 * NotificationSettings. Both directions walk the NotificationSwitches table, which pairs each key
 * with its member pointer, so an entry added there is covered by reading and writing alike.
 */
#include "profiles/notification_settings_text.h"

#include "profiles/setting_values.h"
#include "profiles/settings_store.h"

namespace wgmouse {
namespace {

const QString Section = QString::fromLatin1(SettingsFileNames::Section);
const QString BatteryLowPercentKey = QStringLiteral("BatteryLowPercent");

QString SwitchText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

const std::array<NotificationSwitch, 5> NotificationSwitches = {{
    {"NotifyBatteryLow", &NotificationSettings::batteryLow},
    {"NotifyFullyCharged", &NotificationSettings::fullyCharged},
    {"NotifyDpiChange", &NotificationSettings::dpiChanged},
    {"NotifyProfileSwitch", &NotificationSettings::profileSwitched},
    {"NotifyWriteFailed", &NotificationSettings::writeFailed},
}};

NotificationSettings ReadNotificationSettings(const IniText& config) {
    NotificationSettings settings;
    for (const NotificationSwitch& entry : NotificationSwitches) {
        // The struct's initialiser is the fallback, taken before the field is overwritten.
        const bool defaultValue = settings.*entry.field;
        const std::optional<int> number = ParseSettingNumber(
            config.ReadString(Section, QString::fromLatin1(entry.key)), NumberBase::Decimal);
        // An empty optional equals neither 0 nor 1, so a missing or unparsable value keeps the
        // default, as does "2".
        settings.*entry.field = number == 0 || number == 1 ? *number == 1 : defaultValue;
    }
    const std::optional<int> percent =
        ParseSettingNumber(config.ReadString(Section, BatteryLowPercentKey), NumberBase::Decimal);
    // Both bounds are inclusive; a value outside them keeps the default percentage.
    if (percent && *percent >= NotificationSettings::LowestBatteryLowPercent &&
        *percent <= NotificationSettings::HighestBatteryLowPercent) {
        settings.batteryLowPercent = *percent;
    }
    return settings;
}

IniFile::KeyValues NotificationSettingValues(const NotificationSettings& settings) {
    IniFile::KeyValues values;
    for (const NotificationSwitch& entry : NotificationSwitches) {
        // Written in table order, with the percentage last, as decimal text.
        values.emplace_back(QString::fromLatin1(entry.key), SwitchText(settings.*entry.field));
    }
    values.emplace_back(BatteryLowPercentKey,
                        FormatSettingNumber(settings.batteryLowPercent, NumberBase::Decimal));
    return values;
}

} // namespace wgmouse
