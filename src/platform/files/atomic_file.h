#pragma once

#include <QByteArrayView>
#include <QString>

namespace wgmouse {

// Who may read a file that the write creates. The program's data (profiles,
// recorded keystrokes, settings) is its user's alone; files other programs
// read as a matter of course (pictures, an emulated device's attributes) are
// shared as the umask allows.
enum class NewFileAccess { OwnerOnly, Shared };

// Replaces the file at `path` with `bytes` so that a crash, a full disk or a
// failing write leaves either the old content or the new one, never a mix: the
// bytes go to a temporary file in the same folder, are flushed to the disk and
// the temporary file is renamed over the old one. A symbolic link at `path`
// keeps pointing at the file it pointed at, and a replaced file keeps its access
// rights; a new file gets those of `access`. A symbolic link whose target is
// missing (a volume not mounted yet) is left as it is, and so is a file the
// user may not write (made read-only).
// A file that holds these very bytes already is not written again (nor
// flushed). Returns true when the new content is in place.
bool WriteFileAtomically(const QString& path, QByteArrayView bytes,
                         NewFileAccess access = NewFileAccess::OwnerOnly);

// Removes the temporary files in `folder` that writers which no longer run
// (killed between creating and renaming them) left behind. Returns how many.
int RemoveLeftoverTemporaryFiles(const QString& folder);

} // namespace wgmouse
