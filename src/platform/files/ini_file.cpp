#include "platform/files/ini_file.h"

#include "platform/files/atomic_file.h"
#include "platform/files/file_read.h"

#include <QFileInfo>
#include <string>

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace wgmouse {
namespace {

enum class LoadOutcome { Loaded, Missing, Unreadable };

LoadOutcome Load(const QString& path, CSimpleIniA& ini) {
    ini.SetUnicode(true);
    ini.SetSpaces(false);
    if (!QFileInfo::exists(path)) {
        return LoadOutcome::Missing;
    }
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes) {
        return LoadOutcome::Unreadable;
    }
    if (ini.LoadData(bytes->constData(), static_cast<size_t>(bytes->size())) < 0) {
        return LoadOutcome::Unreadable;
    }
    return LoadOutcome::Loaded;
}

// The Windows reader drops one pair of matching quotes around a value.
QString WithoutEnclosingQuotes(QString value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front()) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

IniFile::IniFile(QString path, Access access) : path_(std::move(path)), access_(access) {}

bool IniFile::Exists() const {
    return QFileInfo(path_).isFile();
}

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    CSimpleIniA ini;
    if (Load(path_, ini) != LoadOutcome::Loaded) {
        return defaultValue;
    }
    const char* value =
        ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
    if (value == nullptr) {
        return defaultValue;
    }
    return WithoutEnclosingQuotes(QString::fromUtf8(value).trimmed());
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value) const {
    return WriteStrings(section, {{key, value}});
}

bool IniFile::WriteStrings(const QString& section, const KeyValues& values) const {
    if (access_ == Access::ReadOnly) {
        return false;
    }
    CSimpleIniA ini;
    if (Load(path_, ini) == LoadOutcome::Unreadable) {
        return false;
    }
    const QByteArray sectionText = section.toUtf8();
    for (const auto& [key, value] : values) {
        const QByteArray keyText = key.toUtf8();
        const QByteArray valueText = value.toUtf8();
        if (ini.SetValue(sectionText.constData(), keyText.constData(), valueText.constData()) < 0) {
            return false;
        }
    }
    std::string content;
    if (ini.Save(content, false) < 0) {
        return false;
    }
    return WriteFileAtomically(
        path_, QByteArrayView(content.data(), static_cast<qsizetype>(content.size())));
}

} // namespace wgmouse
