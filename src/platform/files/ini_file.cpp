#include "platform/files/ini_file.h"

#include "platform/files/atomic_file.h"
#include "platform/files/file_read.h"
#include "platform/files/ini_text.h"

#include <QFileInfo>

namespace wgmouse {

IniFile::IniFile(QString path) : path_(std::move(path)) {}

bool IniFile::Exists() const {
    return QFileInfo(path_).isFile();
}

std::optional<IniText> IniFile::ReadText() const {
    if (!QFileInfo::exists(path_)) {
        return IniText();
    }
    const std::optional<QByteArray> bytes = ReadWholeFile(path_);
    if (!bytes) {
        return std::nullopt;
    }
    return IniText::Parse(*bytes);
}

bool IniFile::WriteText(const IniText& text) const {
    const std::optional<QByteArray> content = text.ToBytes();
    return content && WriteFileAtomically(path_, *content);
}

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    const std::optional<IniText> text = ReadText();
    return text ? text->ReadString(section, key, defaultValue) : defaultValue;
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value) const {
    std::optional<IniText> text = ReadText();
    return text && text->WriteString(section, key, value) && WriteText(*text);
}

} // namespace wgmouse
