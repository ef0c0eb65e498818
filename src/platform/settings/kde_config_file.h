#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace wgmouse {

// KDE's configuration files (kdeglobals, kcminputrc): groups, nested as
// [Outer][Inner], of key=value lines, read as KConfig reads them (the last of
// duplicate keys, option letters such as [$i] apart from the key, a locale in
// brackets another key). The edit keeps every other line as it was,
// leaves alone what an administrator locked with [$i] (a key, a group
// or a whole file, in the user's file or a system one), writes no file that
// is there but cannot be read, and replaces the file (a symbolic link's
// target) at once under KDE's own lock file beside it, so KDE programs
// writing the same file meanwhile neither lose their change nor see half a
// file. New files are the user's alone (0600), as KConfig makes them.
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
    // Whether a system file locks the group, one of the keys, or itself.
    bool LockedBySystem(const QString& header, const Entries& entries) const;

    QString path_;
    QStringList defaultsPaths_;
};

} // namespace wgmouse
