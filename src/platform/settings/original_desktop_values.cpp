/*
 * Keeps the desktop's original setting values in one small KEY=NUMBER file. Every public method
 * loads the whole file into a map, works on the map and, only when something changed, writes it
 * all back. Load tells a missing file (an empty map) apart from an unreadable one (nothing), and
 * the writing methods refuse on nothing, so values they could not read are never overwritten. Save
 * removes the file once the map is empty; otherwise it makes sure the file exists with mode 0600
 * before WriteFileAtomically writes the text.
 */
#include "platform/settings/original_desktop_values.h"

#include "platform/files/atomic_file.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace wgmouse {
namespace {

// The values are the user's own settings: a new file is made private before
// anything is written into it, and the atomic write keeps that mode.
bool CreatePrivateFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // O_CREAT without O_TRUNC leaves an existing file's contents and mode as they are; only a new
    // file gets 0600. The descriptor is closed at once, because only the file's existence matters
    // here.
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return false;
    }
    ::close(descriptor);
    return true;
}

} // namespace

std::optional<std::map<QString, double>> OriginalDesktopValues::Load() const {
    std::map<QString, double> values;
    QFile file(path_);
    if (!file.exists()) {
        return values;
    }
    // A file that is there but cannot be read holds values that would be
    // lost if it were written anew.
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Splitting at the last '=' lets a key hold '=' but not a value, e.g. "speed=0.25" gives key
    // "speed" and value 0.25. A line without '=' (equals -1) or with an empty key (equals 0) is
    // dropped, as is the empty piece after the final newline. A later duplicate key overwrites an
    // earlier one.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype equals = line.lastIndexOf('=');
        bool isNumber = false;
        const double value = line.mid(equals + 1).toDouble(&isNumber);
        if (equals > 0 && isNumber) {
            values[QString::fromUtf8(line.left(equals))] = value;
        }
    }
    return values;
}

bool OriginalDesktopValues::Save(const std::map<QString, double>& values) const {
    if (values.empty()) {
        // An empty map deletes the file instead of writing an empty one; the result is true once
        // no file is left.
        return !QFile::exists(path_) || QFile::remove(path_);
    }
    QByteArray text;
    for (const auto& [key, value] : values) {
        // The 'g' format with 17 significant digits round-trips any double, so a kept desktop
        // speed comes back exactly.
        text += key.toUtf8() + '=' + QByteArray::number(value, 'g', 17) + '\n';
    }
    return CreatePrivateFile(path_) && WriteFileAtomically(path_, text);
}

std::optional<double> OriginalDesktopValues::Value(const QString& key) const {
    const std::optional<std::map<QString, double>> values = Load();
    if (!values) {
        return std::nullopt;
    }
    const auto found = values->find(key);
    return found == values->end() ? std::nullopt : std::optional<double>(found->second);
}

std::map<QString, double> OriginalDesktopValues::ValuesUnder(const QString& prefix) const {
    std::map<QString, double> under;
    // Here an unreadable file counts as empty.
    for (const auto& [key, value] : Load().value_or(std::map<QString, double>())) {
        if (key.startsWith(prefix)) {
            under[key] = value;
        }
    }
    return under;
}

bool OriginalDesktopValues::KeepFirst(const QString& key, double value) {
    std::optional<std::map<QString, double>> values = Load();
    if (!values) {
        return false;
    }
    // A key that is already kept wins, so the first recorded value stays; this is true without any
    // write.
    if (values->contains(key)) {
        return true;
    }
    (*values)[key] = value;
    return Save(*values);
}

bool OriginalDesktopValues::Forget(const QString& key) {
    std::optional<std::map<QString, double>> values = Load();
    if (!values) {
        return false;
    }
    // When there was nothing to erase, nothing is written and the call succeeds.
    if (values->erase(key) == 0) {
        return true;
    }
    return Save(*values);
}

} // namespace wgmouse
