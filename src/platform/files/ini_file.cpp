/*
 * IniFile is bound to a path and caches nothing: each read parses the whole file into an IniText,
 * and each write changes that text and replaces the file with WriteFileAtomically, so edits made
 * by other programs between calls are kept.
 */
#include "platform/files/ini_file.h"

#include "platform/files/atomic_file.h"
#include "platform/files/file_read.h"
#include "platform/files/ini_text.h"

#include <QFileInfo>

namespace wgmouse {

IniFile::IniFile(QString path, Access access) : path_(std::move(path)), access_(access) {}

bool IniFile::Exists() const {
    return QFileInfo(path_).isFile();
}

std::optional<IniText> IniFile::ReadText() const {
    // A missing file reads as empty text, so the first write creates it; a file that is there but
    // unreadable yields nothing rather than empty text that a write would save over it.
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
    if (access_ == Access::ReadOnly) {
        return false;
    }
    const std::optional<QByteArray> content = text.ToBytes();
    // A failed ToBytes leaves the file untouched, and unchanged bytes are not written again
    // because WriteFileAtomically compares them first.
    return content && WriteFileAtomically(path_, *content);
}

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    const std::optional<IniText> text = ReadText();
    return text ? text->ReadString(section, key, defaultValue) : defaultValue;
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value) const {
    return WriteStrings(section, {{key, value}});
}

bool IniFile::WriteStrings(const QString& section, const KeyValues& values) const {
    // WriteText refuses the write of a read-only view.
    std::optional<IniText> text = ReadText();
    // Aborting here keeps a file that could not be read from being replaced by one that holds only
    // these keys.
    if (!text) {
        return false;
    }
    // A key that IniText refuses stops the loop before anything reaches the disk.
    for (const auto& [key, value] : values) {
        if (!text->WriteString(section, key, value)) {
            return false;
        }
    }
    return WriteText(*text);
}

} // namespace wgmouse
