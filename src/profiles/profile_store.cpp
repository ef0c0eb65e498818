/*
 * Owns the folders, settings and profiles, and wires both file services to them. Members are built
 * in declaration order, so paths_, settings_ and profiles_ exist before the services that keep
 * references to them.
 */
#include "profiles/profile_store.h"

namespace wgmouse {

ProfileStore::ProfileStore(AppPaths paths)
    : paths_(std::move(paths)), settingsStore_(paths_, settings_, profiles_),
      profileFiles_(paths_, settingsStore_, settings_, profiles_) {}

std::optional<SettingError> ProfileStore::LoadAtStartup(StoreAccess access) {
    if (std::optional<SettingError> error = settingsStore_.LoadSettings(access)) {
        return error;
    }
    // -1 is AllProfiles; this is reached only when the settings loaded without error.
    return profileFiles_.LoadProfiles(-1, access);
}

std::optional<ExclusiveFileLock> ProfileStore::LockStoredFiles(const AppPaths& paths) {
    LockAttempt attempt = ExclusiveFileLock::Acquire(
        paths.ProgramFolder() + QStringLiteral(".wgmouse.lock"), StoredFilesLockWait);
    // Empty when Acquire obtained no lock.
    return std::move(attempt.lock);
}

} // namespace wgmouse
