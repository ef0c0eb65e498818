#pragma once

#include <QString>
#include <QStringList>

namespace wgmouse {

// "Gaming Mouse Profile|*.pro|All|*.a;*.b" becomes the name filters
// "Gaming Mouse Profile (*.pro)" and "All (*.a *.b)". A description without
// patterns is dropped.
QStringList QtNameFilters(const QString& filter);

// `path` with `extension` (".pro" or "pro") added when its file name has no
// extension of its own.
QString WithDefaultExtension(const QString& path, const QString& extension);

// The extension without its leading dot, as Qt's dialogs want it.
QString BareExtension(const QString& extension);

} // namespace wgmouse
