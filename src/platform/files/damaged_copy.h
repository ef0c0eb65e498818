#pragma once

#include <QString>
#include <optional>

namespace wgmouse {

// Before a damaged file is replaced by a fresh one, its bytes are kept in one
// copy beside it, PATH.damaged, so that nothing the user stored is lost
// without a trace. A later copy replaces an earlier one. Returns the copy's
// path; nothing when there is no such file or the copy could not be written.
std::optional<QString> KeepDamagedCopy(const QString& path);

// The name of that copy.
QString DamagedCopyPath(const QString& path);

} // namespace wgmouse
