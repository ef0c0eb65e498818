#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace wgmouse {

// KDE's configuration files (kdeglobals, kcminputrc): groups, nested as
// [Outer][Inner], of key=value lines. The edit keeps every other line as it
// was, leaves entries an administrator locked with [$i] alone, and replaces
// the file at once under KDE's own lock file, so KDE programs writing the same
// file meanwhile neither lose their change nor see half a file.
class KdeConfigFile {
public:
    using Entries = std::vector<std::pair<QString, QString>>;

    explicit KdeConfigFile(QString path) : path_(std::move(path)) {}

    // The value of `key` in `group`, or nothing when the file, the group or
    // the key is missing.
    std::optional<QString> Read(const QStringList& group, const QString& key) const;

    // Sets the entries in `group`, adding the group or keys that are
    // missing. False when the file cannot be written or an entry is locked;
    // then nothing changes.
    bool Write(const QStringList& group, const Entries& entries) const;

    // Whether a group name can be written as KDE reads it: no brackets,
    // backslashes, line breaks or outer spaces, which KDE would escape.
    static bool IsPlainGroupName(const QString& name);

private:
    QString path_;
};

} // namespace wgmouse
