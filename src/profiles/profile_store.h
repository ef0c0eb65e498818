#pragma once

#include "platform/files/app_paths.h"
#include "platform/process/exclusive_file_lock.h"
#include "profiles/app_settings.h"
#include "profiles/profile_files.h"
#include "profiles/profile_table.h"
#include "profiles/settings_store.h"

#include <chrono>
#include <optional>

namespace wgmouse {

// Everything the program keeps on disk, owned in one place: the folders, the
// settings, the five profiles, and the two file services working on them. The
// tray program and wgmousectl load them the same way through LoadAtStartup().
class ProfileStore {
public:
    explicit ProfileStore(AppPaths paths);
    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;

    const AppPaths& Paths() const { return paths_; }
    AppSettings& Settings() { return settings_; }
    const AppSettings& Settings() const { return settings_; }
    ProfileTable& Profiles() { return profiles_; }
    const ProfileTable& Profiles() const { return profiles_; }
    SettingsStore& SettingsFiles() { return settingsStore_; }
    ProfileFiles& Files() { return profileFiles_; }

    // LoadSettings, then LoadProfiles of all five, with every repair or only
    // read; stops at a settings value that is not a number.
    [[nodiscard]] std::optional<SettingError>
    LoadAtStartup(StoreAccess access = StoreAccess::Repair);

    // How long a process waits for another one's change of the stored files.
    static constexpr std::chrono::milliseconds StoredFilesLockWait{5000};
    // The lock every process (the program, wgmousectl) holds around each
    // read-modify-write of the stored files, so that no change of another
    // process is overwritten half-way: a file lock in the data folder,
    // dropped with the returned object. Nothing when the folder is missing
    // or another process kept the lock for the whole wait.
    [[nodiscard]] std::optional<ExclusiveFileLock> LockStoredFiles() const {
        return LockStoredFiles(paths_);
    }
    [[nodiscard]] static std::optional<ExclusiveFileLock> LockStoredFiles(const AppPaths& paths);

private:
    AppPaths paths_;
    AppSettings settings_;
    ProfileTable profiles_;
    SettingsStore settingsStore_;
    ProfileFiles profileFiles_;
};

} // namespace wgmouse
