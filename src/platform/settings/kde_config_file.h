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

    // `defaultsPaths`: the system's files of the same name (the folders of
    // XDG_CONFIG_DIRS), which hold what the user's file does not.
    explicit KdeConfigFile(QString path, QStringList defaultsPaths = {})
        : path_(std::move(path)), defaultsPaths_(std::move(defaultsPaths)) {}

    // The value of `key` in `group` of the user's file, else of the first
    // system file that has it; nothing when none has it.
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
    QStringList defaultsPaths_;
};

} // namespace wgmouse
