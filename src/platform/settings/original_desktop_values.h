#pragma once

#include <QString>
#include <map>
#include <optional>

namespace wgmouse {

// The desktop's own values of the settings this program changed, as they
// were before its first change, kept in a small file of the data folder so
// that they can be put back even after the program ended. One line a value,
// "KEY=NUMBER"; the file is the user's alone (mode 0600) and replaced whole.
class OriginalDesktopValues {
public:
    explicit OriginalDesktopValues(QString path) : path_(std::move(path)) {}

    std::optional<double> Value(const QString& key) const;
    // Every kept value whose key starts with `prefix`.
    std::map<QString, double> ValuesUnder(const QString& prefix) const;
    // Keeps `value` unless a value is kept for `key` already: the first one
    // is the user's. False when the file could not be written.
    bool KeepFirst(const QString& key, double value);
    // Forgets the value once it is back in place. False when the file could
    // not be written.
    bool Forget(const QString& key);

private:
    // Nothing when the file is there but cannot be read.
    std::optional<std::map<QString, double>> Load() const;
    bool Save(const std::map<QString, double>& values) const;

    QString path_;
};

} // namespace wgmouse
