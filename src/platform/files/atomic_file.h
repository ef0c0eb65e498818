#pragma once

#include <QByteArrayView>
#include <QString>

namespace wgmouse {

// Replaces the file at `path` with `bytes` so that a crash, a full disk or a
// failing write leaves either the old content or the new one, never a mix: the
// bytes go to a temporary file in the same folder, are flushed to the disk and
// the temporary file is renamed over the old one. A symbolic link at `path`
// keeps pointing at the file it pointed at, and a replaced file keeps its access
// rights. Returns true when the new content is in place.
bool WriteFileAtomically(const QString& path, QByteArrayView bytes);

} // namespace wgmouse
