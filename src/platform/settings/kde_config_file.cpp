#include "platform/settings/kde_config_file.h"

#include "platform/settings/desktop_backends.h"

#include <QFile>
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

// The key of a key=value line ("Key[$i]=1" gives "Key"), or an empty string.
QString KeyOf(const QString& line, bool* locked = nullptr) {
    if (line.startsWith(u'#') || IsGroupLine(line)) {
        return {};
    }
    const qsizetype equals = line.indexOf(u'=');
    if (equals <= 0) {
        return {};
    }
    QString key = line.left(equals).trimmed();
    if (locked != nullptr) {
        *locked = key.contains(LockedMarker);
    }
    const qsizetype options = key.indexOf(u'[');
    return options >= 0 ? key.left(options) : key;
}

QStringList ReadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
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
        const QStringList lines = ReadLines(path);
        const GroupLines found = FindGroup(lines, GroupHeader(group));
        for (qsizetype index = found.header + 1; found.header >= 0 && index < found.end; ++index) {
            const QString line = lines[index].trimmed();
            if (KeyOf(line) == key) {
                return line.mid(line.indexOf(u'=') + 1).trimmed();
            }
        }
    }
    return std::nullopt;
}

bool KdeConfigFile::Write(const QStringList& group, const Entries& entries) const {
    QLockFile lock(path_ + QStringLiteral(".lock"));
    if (!lock.tryLock(static_cast<int>(DesktopServiceTimeout.count()))) {
        return false;
    }
    QStringList lines = ReadLines(path_);
    // A file locked as a whole starts with [$i] before any group.
    if (!lines.isEmpty() && lines.first().trimmed() == LockedMarker) {
        return false;
    }
    const QString header = GroupHeader(group);
    GroupLines found = FindGroup(lines, header);
    if (found.locked) {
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
        bool replaced = false;
        for (qsizetype index = found.header + 1; index < found.end; ++index) {
            bool locked = false;
            if (KeyOf(lines[index].trimmed(), &locked) == key) {
                if (locked) {
                    return false;
                }
                lines[index] = entry;
                replaced = true;
                break;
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
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        return false;
    }
    file.write((lines.join(u'\n') + u'\n').toUtf8());
    return file.commit();
}

} // namespace wgmouse
