#pragma once

#include "platform/files/app_paths.h"
#include "profiles/profile_bytes.h"
#include "profiles/profile_table.h"
#include "profiles/settings_store.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace wgmouse {

// Reads a profile file: valid only when it holds exactly one record whose
// checksum matches. `profile` is set only for a valid file.
ProfileFileStatus ReadProfileFile(const QString& path, ProfileRecord& profile);

// A sentence naming the file and what is wrong with it.
QString DescribeProfileFileStatus(const QString& path, ProfileFileStatus status);

// The five profile files config/Default1.pro … Default5.pro, and profiles saved
// to or loaded from a file the user chose.
class ProfileFiles {
public:
    ProfileFiles(const AppPaths& paths, SettingsStore& settingsStore, AppSettings& settings,
                 ProfileTable& profiles);

    // config/DefaultN.pro with N = index + 1.
    QString ProfilePath(int index) const;

    // Loads profile `index` (0..4), or all five for AllProfiles (any negative index), replacing
    // every missing or damaged file by the factory profile in memory and on disk;
    // the bytes of a damaged one are kept beside it first (KeepDamagedCopy). A
    // file that cannot be read, or a damaged one whose copy cannot be kept, is
    // left alone: the factory profile takes its place in memory, and no save
    // writes over the file until a later load reads it. Then applies the DPI level the mouse last
    // reported to the active profile and makes the active profile the edited one. Returns the error
    // of a currentDpi.ini value that is not a number. Read-only, the factory profile takes the
    // place of a bad file in memory alone and no file is written.
    [[nodiscard]] std::optional<SettingError>
    LoadProfiles(int index, StoreAccess access = StoreAccess::Repair);

    // What the last load found in file `index` (0..4).
    ProfileFileStatus LoadedStatus(int index) const {
        return loadedStatus_.at(static_cast<std::size_t>(index));
    }
    // The copies of damaged files the loads kept since the last call; each
    // is to be told to the user once.
    QStringList TakeDamagedCopies();
    // The profile files the loads left alone since the last call, each named
    // once when it was first left alone.
    QStringList TakeFilesLeftAlone();

    // Writes profile `index` (0..4), or all five for AllProfiles (any negative index), with a
    // fresh checksum; a file that cannot be written, or that the last load left
    // alone, is skipped. True when every selected file was written.
    [[nodiscard]] bool SaveProfiles(int index);

    // Writes the edited profile to `path`; the folder is not created and an
    // existing file is replaced.
    [[nodiscard]] bool SaveProfileAs(const QString& path);

    // Replaces the edited profile by the one in `path` when that file is valid;
    // otherwise nothing changes. Neither saved nor sent here.
    bool LoadProfileFile(const QString& path);

private:
    void RepairOrLeaveAlone(int profile, ProfileFileStatus status);

    const AppPaths& paths_;
    SettingsStore& settingsStore_;
    AppSettings& settings_;
    ProfileTable& profiles_;
    std::array<ProfileFileStatus, ProfileCount> loadedStatus_{};
    QStringList damagedCopies_;
    std::array<bool, ProfileCount> leftAlone_{};
    QStringList filesLeftAlone_;
};

} // namespace wgmouse
