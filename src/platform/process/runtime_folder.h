#pragma once

#include <QString>
#include <optional>

namespace wgmouse {

// The folder for this user's sockets and locks, one only this user may enter:
// $XDG_RUNTIME_DIR when it is an absolute path to a folder owned by the user
// with no rights for anyone else; otherwise "wgmouse-<user id>" in the
// temporary folder, created with rights 0700 and checked the same way (a
// folder someone else made there is refused). Nothing when neither is usable.
std::optional<QString> UserRuntimeFolder();

// Whether `path` is a folder (not a link to one) owned by this user that no
// other user may read, write or enter.
bool IsPrivateFolder(const QString& path);

} // namespace wgmouse
