#pragma once

#include "platform/files/ini_text.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace wgmouse {

// One INI file in the manner of the Windows profile functions the settings were
// designed around: every call opens the file, reads or writes, and closes it
// again, so each write reaches the disk at once and other programs may edit the
// file between calls. Section and key names are compared without regard to
// letter case, values come back without surrounding spaces (and without one
// pair of enclosing quotes), and the file keeps its order, comments and
// `key=value` lines. Text is UTF-8; no byte-order mark is written.
class IniFile {
public:
    // A read-only view never writes: every write reports failure and leaves
    // the file as it is.
    enum class Access { ReadWrite, ReadOnly };
    using KeyValues = std::vector<std::pair<QString, QString>>;

    explicit IniFile(QString path, Access access = Access::ReadWrite);

    const QString& Path() const { return path_; }

    bool Exists() const;

    // The value of `key`, or `defaultValue` when the file, the section or the key
    // is missing.
    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue = QString()) const;

    // Sets `key` to `value`, creating the file and the section when needed. The
    // file is replaced atomically. Returns false when the file exists but cannot
    // be read (it is then left as it is) or when it cannot be written.
    bool WriteString(const QString& section, const QString& key, const QString& value) const;
    // Sets several keys of one section in one replacement of the file, so that
    // no reader ever sees some of them changed and others not.
    bool WriteStrings(const QString& section, const KeyValues& values) const;

    // The whole file as text, read once: empty text for a missing file, nothing
    // for one that cannot be read.
    std::optional<IniText> ReadText() const;
    // Replaces the file by `text` atomically.
    bool WriteText(const IniText& text) const;

private:
    QString path_;
    Access access_;
};

} // namespace wgmouse
