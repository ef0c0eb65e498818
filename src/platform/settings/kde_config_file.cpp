#include "platform/settings/kde_config_file.h"

#include "platform/settings/desktop_backends.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

namespace wgmouse {
namespace {

const QString LockedMarker = QStringLiteral("[$i]");

QString GroupHeader(const QStringList& group) {
    QString header;
    for (const QString& part : group) {
        header += u'[' + part + u']';
    }
    return header;
}

bool IsGroupLine(const QString& line) {
    return line.startsWith(u'[');
}

// The key of a key=value line, or an empty string. KConfig's option letters
// in brackets ("Key[$i]", "Key[$ei]") belong to the key and are left out; a
// "[$i]" among them locks it. A locale in brackets ("Key[de]") makes another
// entry, which keeps its bracket so that it never matches the plain key.
QString KeyOf(const QString& line, bool* locked = nullptr) {
    if (line.startsWith(u'#') || IsGroupLine(line)) {
        return {};
    }
    const qsizetype equals = line.indexOf(u'=');
    if (equals <= 0) {
        return {};
    }
    const QString written = line.left(equals).trimmed();
    const qsizetype firstBracket = written.indexOf(u'[');
    QString key = firstBracket >= 0 ? written.left(firstBracket) : written;
    bool lockedKey = false;
    qsizetype at = firstBracket;
    while (at >= 0 && at < written.size()) {
        const qsizetype close = written.indexOf(u']', at);
        if (close < 0) {
            return written;
        }
        const QString inside = written.mid(at + 1, close - at - 1);
        if (inside.startsWith(u'$')) {
            lockedKey = lockedKey || inside.contains(u'i');
        } else {
            key += u'[' + inside + u']';
        }
        at = close + 1;
    }
    if (locked != nullptr) {
        *locked = lockedKey;
    }
    return key;
}

// The file's lines; none for a file that is missing; nothing for a file that
// is there but cannot be read, whose entries a write would lose.
std::optional<QStringList> ReadLines(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        return QStringList();
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return std::nullopt;
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

// A file locked as a whole: "[$i]" on a line of its own before any group,
// comments and blank lines allowed above it.
bool LockedAsAWhole(const QStringList& lines) {
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#')) {
            continue;
        }
        return trimmed == LockedMarker;
    }
    return false;
}

// The file KConfig writes for `path`: the target of a symbolic link, so that
// the link stays and the lock is taken beside the file really written.
QString ResolvedPath(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink()) {
        return path;
    }
    return info.exists() ? info.canonicalFilePath() : info.symLinkTarget();
}

// The line range of a group's entries: from its header to the next header.
struct GroupLines {
    qsizetype header = -1;
    qsizetype end = 0;
    bool locked = false;
};

GroupLines FindGroup(const QStringList& lines, const QString& header) {
    GroupLines found;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString line = lines[index].trimmed();
        if (!IsGroupLine(line)) {
            continue;
        }
        if (found.header >= 0) {
            found.end = index;
            return found;
        }
        if (line == header || line == header + LockedMarker) {
            found.header = index;
            found.locked = line.endsWith(LockedMarker);
        }
    }
    found.end = lines.size();
    return found;
}

} // namespace

bool KdeConfigFile::IsPlainGroupName(const QString& name) {
    if (name.isEmpty() || name != name.trimmed()) {
        return false;
    }
    for (const QChar character : name) {
        if (character == u'[' || character == u']' || character == u'\\' ||
            character.unicode() < 0x20) {
            return false;
        }
    }
    return true;
}

std::optional<QString> KdeConfigFile::Read(const QStringList& group, const QString& key) const {
    for (const QString& path : QStringList{path_} + defaultsPaths_) {
        const QStringList lines = ReadLines(path).value_or(QStringList());
        const GroupLines found = FindGroup(lines, GroupHeader(group));
        // KConfig takes the last of keys written twice.
        std::optional<QString> value;
        for (qsizetype index = found.header + 1; found.header >= 0 && index < found.end; ++index) {
            const QString line = lines[index].trimmed();
            if (KeyOf(line) == key) {
                value = line.mid(line.indexOf(u'=') + 1).trimmed();
            }
        }
        if (value) {
            return value;
        }
    }
    return std::nullopt;
}

bool KdeConfigFile::LockedBySystem(const QString& header, const Entries& entries) const {
    for (const QString& path : defaultsPaths_) {
        const QStringList lines = ReadLines(path).value_or(QStringList());
        if (LockedAsAWhole(lines)) {
            return true;
        }
        const GroupLines found = FindGroup(lines, header);
        if (found.locked) {
            return true;
        }
        for (qsizetype index = found.header + 1; found.header >= 0 && index < found.end; ++index) {
            bool locked = false;
            const QString key = KeyOf(lines[index].trimmed(), &locked);
            for (const auto& entry : entries) {
                if (locked && key == entry.first) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool KdeConfigFile::Write(const QStringList& group, const Entries& entries) const {
    const QString target = ResolvedPath(path_);
    QLockFile lock(target + QStringLiteral(".lock"));
    if (!lock.tryLock(static_cast<int>(DesktopServiceTimeout.count()))) {
        return false;
    }
    const std::optional<QStringList> read = ReadLines(target);
    if (!read) {
        return false;
    }
    QStringList lines = *read;
    const QString header = GroupHeader(group);
    GroupLines found = FindGroup(lines, header);
    if (LockedAsAWhole(lines) || found.locked || LockedBySystem(header, entries)) {
        return false;
    }
    if (found.header < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) {
            lines.append(QString());
        }
        lines.append(header);
        found = {lines.size() - 1, lines.size(), false};
    }
    for (const auto& [key, value] : entries) {
        const QString entry = key + u'=' + value;
        // Every copy of a key written twice gets the value: KConfig reads the
        // last one, and no older value is left to come back.
        bool replaced = false;
        for (qsizetype index = found.header + 1; index < found.end; ++index) {
            bool locked = false;
            if (KeyOf(lines[index].trimmed(), &locked) == key) {
                if (locked) {
                    return false;
                }
                lines[index] = entry;
                replaced = true;
            }
        }
        if (!replaced) {
            // After the group's last entry, before the blank lines that part groups.
            qsizetype at = found.end;
            while (at > found.header + 1 && lines[at - 1].trimmed().isEmpty()) {
                --at;
            }
            lines.insert(at, entry);
            ++found.end;
        }
    }
    const bool isNew = !QFileInfo::exists(target);
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        return false;
    }
    // KConfig makes its new files the user's alone; a replaced file keeps
    // its own mode.
    if (isNew && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return false;
    }
    file.write((lines.join(u'\n') + u'\n').toUtf8());
    return file.commit();
}

} // namespace wgmouse
