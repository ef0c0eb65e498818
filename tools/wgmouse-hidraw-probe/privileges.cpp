/*
 * Turns a process that holds root in any of its ids into the fixed unprivileged user and group for
 * good. DropRootPrivileges clears supplementary groups, then sets the group ids, then the user
 * ids, and then forbids new privileges. Finally it checks that root cannot be regained. A process
 * that is not root is left untouched.
 */
#include "privileges.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace wgmouse {
namespace {

bool Fail(std::string& error, const char* step) {
    error = std::string(step) + ": " + std::strerror(errno);
    return false;
}

bool IsRootInAnyWay() {
    uid_t real = 0;
    uid_t effective = 0;
    uid_t saved = 0;
    gid_t realGroup = 0;
    gid_t effectiveGroup = 0;
    gid_t savedGroup = 0;
    if (getresuid(&real, &effective, &saved) != 0 ||
        getresgid(&realGroup, &effectiveGroup, &savedGroup) != 0) {
        // Ids that cannot be read count as root, so a failed query can never skip the drop.
        return true;
    }
    return real == 0 || effective == 0 || saved == 0 || realGroup == 0 || effectiveGroup == 0 ||
           savedGroup == 0;
}

} // namespace

bool DropRootPrivileges(std::string& error) {
    if (!IsRootInAnyWay()) {
        return true;
    }
    const gid_t group = UnprivilegedGroupId;
    const uid_t user = UnprivilegedUserId;
    // The groups first: once the user id is dropped, they can no longer be.
    if (setgroups(0, nullptr) != 0) {
        return Fail(error, "setgroups");
    }
    if (setresgid(group, group, group) != 0) {
        return Fail(error, "setresgid");
    }
    // Real, effective and saved ids are all set, so no saved root id remains to switch back to.
    if (setresuid(user, user, user) != 0) {
        return Fail(error, "setresuid");
    }
    // Nothing the helper runs may gain rights through a set-user-id file.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        return Fail(error, "prctl(PR_SET_NO_NEW_PRIVS)");
    }
    // A successful setuid(0) or seteuid(0) here would mean root can still be regained, so it
    // counts as failure, as do leftover groups or any id still 0.
    if (IsRootInAnyWay() || getgroups(0, nullptr) != 0 || setuid(0) == 0 || seteuid(0) == 0) {
        error = "the root privileges are still there";
        return false;
    }
    return true;
}

} // namespace wgmouse
