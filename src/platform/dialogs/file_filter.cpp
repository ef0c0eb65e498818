/*
 * Turns the program's '|'-separated filter strings into Qt name filters and adds a default
 * extension to chosen file names that lack one.
 */
#include "platform/dialogs/file_filter.h"

#include <QFileInfo>

namespace wgmouse {

QStringList QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList nameFilters;
    // Steps through description and pattern pairs; a trailing description with no pattern part
    // after it is ignored.
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2) {
        QStringList patterns = parts[index + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
        }
        // Removes patterns that were blank, e.g. the middle entry of "*.a; ;*.b".
        patterns.removeAll(QString());
        if (!patterns.isEmpty()) {
            nameFilters.append(parts[index].trimmed() + QStringLiteral(" (") + patterns.join(u' ') +
                               u')');
        }
    }
    return nameFilters;
}

QString BareExtension(const QString& extension) {
    return extension.startsWith(u'.') ? extension.mid(1) : extension;
}

QString WithDefaultExtension(const QString& path, const QString& extension) {
    const QString bare = BareExtension(extension);
    // A path that already has a suffix, e.g. "a.txt", comes back unchanged; "a" with ".pro"
    // becomes "a.pro".
    if (bare.isEmpty() || path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) {
        return path;
    }
    return path + u'.' + bare;
}

} // namespace wgmouse
