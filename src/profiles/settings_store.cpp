#include "profiles/settings_store.h"

#include "platform/files/atomic_file.h"
#include "platform/files/file_read.h"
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

std::optional<SettingError> SettingsStore::LoadSettings() {
    paths_.EnsureProgramFolder();
    CopyTemplateIfMissing(ConfigIniPath(), paths_.TemplateFile(QString::fromLatin1(
                                               SettingsFileNames::ConfigTemplate)));
    return ReadAndRepair(IniFile(ConfigIniPath()), [this](IniText& config) {
        return ReadConfigSettings(config, ConfigIniPath(), settings_, profiles_);
    });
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
    const IntSetting read = ReadAndRepair(IniFile(CurrentDpiIniPath()), [this](IniText& text) {
        return ReadReportedDpiSetting(text, CurrentDpiIniPath());
    });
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
