#include "profiles/settings_store.h"

#include "platform/files/atomic_file.h"
#include "platform/files/file_read.h"

#include <QFileInfo>
#include <variant>

namespace wgmouse {
namespace {

const QString Section = QString::fromLatin1(SettingsFileNames::Section);

// The keys of config.ini in the order they are read; each names the field it
// fills. "CurrentProfile" goes to the profile table and has no field here.
struct SettingKey {
    const char* key;
    std::variant<int AppSettings::*, QString AppSettings::*, std::monostate> field;
    NumberBase base = NumberBase::Decimal;
};

const SettingKey SettingKeys[] = {
    {"VID", &AppSettings::vendorId, NumberBase::Hexadecimal},
    {"PID", &AppSettings::productId, NumberBase::Hexadecimal},
    {"CurrentProfile", std::monostate{}},
    {"WWW", &AppSettings::webAddress},
    {"Online", &AppSettings::onlineAddress},
    {"Help", &AppSettings::helpAddress},
    {"Language", &AppSettings::language},
    {"DPI Indicator", &AppSettings::dpiIndicator},
    {"BatteryMaxVol", &AppSettings::batteryMaxVoltage},
    {"BatteryMinVol", &AppSettings::batteryMinVoltage},
    {"BatteryDetectPercent", &AppSettings::batteryDetectPercent},
    {"BatteryValidMin", &AppSettings::batteryValidMin},
    {"BatteryValidMax", &AppSettings::batteryValidMax},
};

// An existing config.ini is never replaced; a missing template is no error.
void CopyTemplateIfMissing(const QString& configPath, const QString& templatePath) {
    if (QFileInfo::exists(configPath)) {
        return;
    }
    if (const std::optional<QByteArray> content = ReadWholeFile(templatePath)) {
        WriteFileAtomically(configPath, *content);
    }
}

} // namespace

SettingsStore::SettingsStore(const AppPaths& paths, AppSettings& settings, ProfileTable& profiles)
    : paths_(paths), settings_(settings), profiles_(profiles) {}

QString SettingsStore::ConfigIniPath() const {
    return paths_.ProgramFolder() + QString::fromLatin1(SettingsFileNames::ConfigIni);
}

QString SettingsStore::CurrentDpiIniPath() const {
    return paths_.ProgramFolder() + QString::fromLatin1(SettingsFileNames::CurrentDpiIni);
}

std::optional<SettingError> SettingsStore::LoadSettings() {
    paths_.EnsureProgramFolder();
    CopyTemplateIfMissing(ConfigIniPath(), paths_.TemplateFile(QString::fromLatin1(
                                               SettingsFileNames::ConfigTemplate)));
    const IniFile config(ConfigIniPath());
    const AppSettings defaults;
    for (const SettingKey& entry : SettingKeys) {
        const QString key = QString::fromLatin1(entry.key);
        if (const auto* textField = std::get_if<QString AppSettings::*>(&entry.field)) {
            settings_.*(*textField) = ReadTextSetting(config, Section, key, defaults.*(*textField));
            continue;
        }
        const auto* intField = std::get_if<int AppSettings::*>(&entry.field);
        const int defaultValue = intField != nullptr ? defaults.*(*intField) : 0;
        const IntSetting read = ReadIntSetting(config, Section, key, defaultValue, entry.base);
        if (read.error) {
            return read.error;
        }
        if (intField != nullptr) {
            settings_.*(*intField) = read.value;
        } else if (ProfileTable::IsProfileIndex(read.value)) {
            profiles_.SetActiveProfile(read.value);
        } else {
            // Every profile index must stay within the table.
            profiles_.SetActiveProfile(0);
            WriteIntSetting(config, Section, key, 0);
        }
    }
    settings_.battery = DeriveBatteryThresholds(settings_);
    profiles_.SetEditedProfile(profiles_.ActiveProfile());
    return std::nullopt;
}

bool SettingsStore::SaveActiveProfileSetting() const {
    const IniFile config(ConfigIniPath());
    const bool profileSaved = WriteIntSetting(config, Section, QStringLiteral("CurrentProfile"),
                                              profiles_.ActiveProfile());
    const bool indicatorSaved =
        WriteIntSetting(config, Section, QStringLiteral("DPI Indicator"), settings_.dpiIndicator);
    return profileSaved && indicatorSaved;
}

bool SettingsStore::SaveLanguageSetting() const {
    return WriteIntSetting(IniFile(ConfigIniPath()), Section, QStringLiteral("Language"),
                           settings_.language);
}

std::optional<SettingError> SettingsStore::LoadReportedDpi() {
    const IntSetting read = ReadIntSetting(IniFile(CurrentDpiIniPath()), Section,
                                           QStringLiteral("DPI"), -1, NumberBase::Decimal);
    if (read.error) {
        return read.error;
    }
    settings_.reportedDpiLevel = read.value;
    return std::nullopt;
}

bool SettingsStore::SaveReportedDpi() const {
    return WriteIntSetting(IniFile(CurrentDpiIniPath()), Section, QStringLiteral("DPI"),
                           settings_.reportedDpiLevel);
}

} // namespace wgmouse
