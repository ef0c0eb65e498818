#pragma once

#include <QString>

namespace wgmouse {

// Whether MakeOwnerOnlyFolder creates the folders above `path` that are
// missing, or only `path` in a folder that must be there.
enum class MissingParents { Create, Refuse };

// Creates `path` (and, as told, each missing folder above it) readable by its
// owner alone (0700): the program's folders hold recorded keystrokes and the
// user's settings, and a home folder is often open to every local user.
// Folders that exist keep their rights. True when `path` is a folder
// afterwards.
bool MakeOwnerOnlyFolder(const QString& path, MissingParents parents = MissingParents::Create);

// Takes the rights of group and others away from the folder at `path` when
// it is the user's own. True when the folder is then the owner's alone.
bool RestrictFolderToOwner(const QString& path);

} // namespace wgmouse
