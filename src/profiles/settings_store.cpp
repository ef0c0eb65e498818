/*
 * Reads config.ini and currentDpi.ini into the shared AppSettings and ProfileTable, and writes
 * single values back. LoadSettings must run first, because the StoreAccess it records decides how
 * Ini() opens every later file. After a read-only load, the save methods therefore open the files
 * read-only too. Reading goes through ReadAndRepair, which writes back only the defaults added to
 * a file that could be read.
 */
#include "profiles/settings_store.h"

#include "platform/files/atomic_file.h"
#include "platform/files/file_read.h"
#include "profiles/notification_settings_text.h"
#include "profiles/settings_text.h"

#include <QFileInfo>

namespace wgmouse {
namespace {

const QString Section = QString::fromLatin1(SettingsFileNames::Section);

// Reads `file` once, lets `read` take the settings from its text and writes
// back the defaults it added. A file that cannot be read is taken as empty
// and left as it is.
template <typename Read> auto ReadAndRepair(const IniFile& file, Read read) {
    std::optional<IniText> text = file.ReadText();
    IniText content = text ? std::move(*text) : IniText();
    auto result = read(content);
    // Changed() keeps a file whose text read left as found from being rewritten. The write happens
    // whether or not read returned an error.
    if (text && content.Changed()) {
        file.WriteText(content);
    }
    return result;
}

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
    // Repair prepares the folder before anything is read. It ensures the program folder exists,
    // removes temporary files left in the program and config folders, and copies the template when
    // config.ini is missing.
    if (access == StoreAccess::Repair) {
        paths_.EnsureProgramFolder();
        RemoveLeftoverTemporaryFiles(paths_.ProgramFolder());
        RemoveLeftoverTemporaryFiles(paths_.ConfigFolder());
        CopyTemplateIfMissing(configPath, templatePath);
    } else if (!QFileInfo::exists(configPath)) {
        configPath = templatePath;
    }
    return ReadAndRepair(Ini(configPath), [this, &configPath](IniText& config) {
        std::optional<SettingError> error =
            ReadConfigSettings(config, configPath, settings_, profiles_);
        // After an error, the notification settings keep their previous values.
        if (!error) {
            settings_.notifications = ReadNotificationSettings(config);
        }
        return error;
    });
}

// Both values are written as decimal from memory; returns what WriteStrings reports.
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

bool SettingsStore::SaveNotificationSettings() const {
    return Ini(ConfigIniPath())
        .WriteStrings(Section, NotificationSettingValues(settings_.notifications));
}

bool SettingsStore::TrayHintShown() const {
    // Only the exact text "1" counts as shown; any other value reads as not shown.
    return Ini(ConfigIniPath()).ReadString(Section, QStringLiteral("TrayHintShown")) ==
           QStringLiteral("1");
}

bool SettingsStore::SaveTrayHintShown() const {
    return Ini(ConfigIniPath())
        .WriteString(Section, QStringLiteral("TrayHintShown"), QStringLiteral("1"));
}

std::optional<SettingError> SettingsStore::LoadReportedDpi() {
    const IntSetting read = ReadAndRepair(Ini(CurrentDpiIniPath()), [this](IniText& text) {
        return ReadReportedDpiSetting(text, CurrentDpiIniPath());
    });
    // On an error, reportedDpiLevel keeps its value. A missing value takes the default
    // ReadReportedDpiSetting supplies, which is written back when the file could be read.
    if (read.error) {
        return read.error;
    }
    settings_.reportedDpiLevel = read.value;
    return std::nullopt;
}

bool SettingsStore::SaveReportedDpi() const {
    // Written as decimal under the key DPI, in the same section name as config.ini.
    return WriteIntSetting(Ini(CurrentDpiIniPath()), Section, QStringLiteral("DPI"),
                           settings_.reportedDpiLevel);
}

} // namespace wgmouse
