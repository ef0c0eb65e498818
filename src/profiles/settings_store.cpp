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

IniFile SettingsStore::Ini(const QString& path) const {
    return IniFile(path, access_ == StoreAccess::Repair ? IniFile::Access::ReadWrite
                                                        : IniFile::Access::ReadOnly);
}

std::optional<SettingError> SettingsStore::LoadSettings(StoreAccess access) {
    access_ = access;
    const QString templatePath =
        paths_.TemplateFile(QString::fromLatin1(SettingsFileNames::ConfigTemplate));
    QString configPath = ConfigIniPath();
    if (access == StoreAccess::Repair) {
        paths_.EnsureProgramFolder();
        RemoveLeftoverTemporaryFiles(paths_.ProgramFolder());
        RemoveLeftoverTemporaryFiles(paths_.ConfigFolder());
        CopyTemplateIfMissing(configPath, templatePath);
    } else if (!QFileInfo::exists(configPath)) {
        configPath = templatePath;
    }
    const IniFile config = Ini(configPath);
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
    // One replacement of the file: a kill in between cannot pair the new
    // profile with the old indicator.
    return Ini(ConfigIniPath())
        .WriteStrings(Section,
                      {{QStringLiteral("CurrentProfile"),
                        FormatSettingNumber(profiles_.ActiveProfile(), NumberBase::Decimal)},
                       {QStringLiteral("DPI Indicator"),
                        FormatSettingNumber(settings_.dpiIndicator, NumberBase::Decimal)}});
}

bool SettingsStore::SaveLanguageSetting() const {
    return WriteIntSetting(Ini(ConfigIniPath()), Section, QStringLiteral("Language"),
                           settings_.language);
}

bool SettingsStore::TrayHintShown() const {
    return Ini(ConfigIniPath()).ReadString(Section, QStringLiteral("TrayHintShown")) ==
           QStringLiteral("1");
}

bool SettingsStore::SaveTrayHintShown() const {
    return Ini(ConfigIniPath())
        .WriteString(Section, QStringLiteral("TrayHintShown"), QStringLiteral("1"));
}

std::optional<SettingError> SettingsStore::LoadReportedDpi() {
    const IntSetting read = ReadIntSetting(Ini(CurrentDpiIniPath()), Section, QStringLiteral("DPI"),
                                           -1, NumberBase::Decimal);
    if (read.error) {
        return read.error;
    }
    settings_.reportedDpiLevel = read.value;
    return std::nullopt;
}

bool SettingsStore::SaveReportedDpi() const {
    return WriteIntSetting(Ini(CurrentDpiIniPath()), Section, QStringLiteral("DPI"),
                           settings_.reportedDpiLevel);
}

} // namespace wgmouse
