#pragma once

#include <string>

namespace wgmouse {

// The unprivileged user the helper reads as: the kernel's overflow user and
// group ("nobody" and "nogroup" on Debian), taken by number so that no name
// service module is loaded into a process that runs as root.
inline constexpr unsigned UnprivilegedUserId = 65534;
inline constexpr unsigned UnprivilegedGroupId = 65534;

// Run as root (by udev), becomes the unprivileged user for good: no
// supplementary groups, group and user ids set real, effective and saved, and
// no way back, which is checked. Run as anyone else, there is nothing to drop
// and the process stays as it is. False, with the reason in `error`, when the
// process is root still or could become root again.
bool DropRootPrivileges(std::string& error);

} // namespace wgmouse
