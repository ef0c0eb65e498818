#include "profiles/profile_files.h"

#include "platform/files/atomic_file.h"
#include "platform/files/damaged_copy.h"
#include "platform/files/file_read.h"
#include "platform/files/owner_only_folder.h"

#include <QFileInfo>
#include <cstdint>
#include <utility>

namespace wgmouse {
namespace {

bool WriteProfile(const QString& path, ProfileRecord& profile) {
    return WriteFileAtomically(path, ProfileBytes(profile));
}

} // namespace

ProfileFileStatus ReadProfileFile(const QString& path, ProfileRecord& profile) {
    // One byte more than a record, so that a longer file shows as such.
    const FileRead read = ReadFileUpTo(path, sizeof(ProfileRecord) + 1);
    switch (read.status) {
    case FileReadStatus::Missing:
        return ProfileFileStatus::Missing;
    case FileReadStatus::Failed:
        return ProfileFileStatus::Unreadable;
    case FileReadStatus::Read:
        break;
    }
    return ParseProfileBytes(read.bytes, profile);
}

QString DescribeProfileFileStatus(const QString& path, ProfileFileStatus status) {
    switch (status) {
    case ProfileFileStatus::Valid:
        return QStringLiteral("%1 is a valid profile").arg(path);
    case ProfileFileStatus::Missing:
        return QStringLiteral("%1 does not exist").arg(path);
    case ProfileFileStatus::Unreadable:
        return QStringLiteral("%1 cannot be read").arg(path);
    case ProfileFileStatus::WrongSize:
        return QStringLiteral("%1 is not a profile: it has %2 bytes, a profile has %3")
            .arg(path)
            .arg(QFileInfo(path).size())
            .arg(sizeof(ProfileRecord));
    case ProfileFileStatus::ChecksumMismatch:
        return QStringLiteral("%1 is not a valid profile: its checksum does not match").arg(path);
    }
    return path;
}

ProfileFiles::ProfileFiles(const AppPaths& paths, SettingsStore& settingsStore,
                           AppSettings& settings, ProfileTable& profiles)
    : paths_(paths), settingsStore_(settingsStore), settings_(settings), profiles_(profiles) {}

QString ProfileFiles::ProfilePath(int index) const {
    return paths_.ConfigFolder() + QStringLiteral("Default%1.pro").arg(index + 1);
}

std::optional<SettingError> ProfileFiles::LoadProfiles(int index, StoreAccess access) {
    const ProfileRange range = ProfilesSelectedBy(index);
    for (int profile = range.first; profile <= range.last; ++profile) {
        const QString path = ProfilePath(profile);
        const ProfileFileStatus status = ReadProfileFile(path, profiles_.Profile(profile));
        loadedStatus_.at(static_cast<std::size_t>(profile)) = status;
        bool& leftAlone = leftAlone_.at(static_cast<std::size_t>(profile));
        if (status == ProfileFileStatus::Valid) {
            leftAlone = false;
            continue;
        }
        profiles_.ResetToFactory(profile);
        if (access == StoreAccess::Repair) {
            RepairOrLeaveAlone(profile, status);
        }
    }
    if (std::optional<SettingError> error = settingsStore_.LoadReportedDpi()) {
        return error;
    }
    if (settings_.reportedDpiLevel >= 0 && settings_.reportedDpiLevel < DpiLevelCount) {
        profiles_.Active().activeDpiLevel = static_cast<std::uint8_t>(settings_.reportedDpiLevel);
    }
    profiles_.SetEditedProfile(profiles_.ActiveProfile());
    return std::nullopt;
}

void ProfileFiles::RepairOrLeaveAlone(int profile, ProfileFileStatus status) {
    const QString path = ProfilePath(profile);
    bool& leftAlone = leftAlone_.at(static_cast<std::size_t>(profile));
    const bool damaged =
        status == ProfileFileStatus::WrongSize || status == ProfileFileStatus::ChecksumMismatch;
    std::optional<QString> copy;
    if (damaged) {
        copy = KeepDamagedCopy(path);
    }
    // Only a file that is not there, or one that was read and is wrong and
    // whose bytes are kept, is replaced. A file that could not be read
    // (a volume not mounted yet, no rights, an input/output error) may hold
    // the user's profile, and so may a damaged one that could not be copied.
    if (status == ProfileFileStatus::Missing || copy) {
        leftAlone = false;
        if (copy) {
            damagedCopies_.append(*copy);
        }
        // A repair that cannot write leaves the file as it was; the factory
        // profile serves from memory and the next load repairs again.
        static_cast<void>(SaveProfiles(profile));
        return;
    }
    if (!leftAlone) {
        filesLeftAlone_.append(path);
    }
    leftAlone = true;
}

QStringList ProfileFiles::TakeFilesLeftAlone() {
    return std::exchange(filesLeftAlone_, {});
}

QStringList ProfileFiles::TakeDamagedCopies() {
    return std::exchange(damagedCopies_, {});
}

bool ProfileFiles::SaveProfiles(int index) {
    if (settingsStore_.Access() == StoreAccess::ReadOnly) {
        return false;
    }
    // One level only: the program folder itself already exists.
    MakeOwnerOnlyFolder(paths_.ConfigFolder(), MissingParents::Refuse);
    bool allWritten = true;
    const ProfileRange range = ProfilesSelectedBy(index);
    for (int profile = range.first; profile <= range.last; ++profile) {
        // The factory profile stands in for a file left alone in memory only.
        if (leftAlone_.at(static_cast<std::size_t>(profile))) {
            allWritten = false;
            continue;
        }
        allWritten = WriteProfile(ProfilePath(profile), profiles_.Profile(profile)) && allWritten;
    }
    return allWritten;
}

bool ProfileFiles::SaveProfileAs(const QString& path) {
    return WriteProfile(path, profiles_.Edited());
}

bool ProfileFiles::LoadProfileFile(const QString& path) {
    return ReadProfileFile(path, profiles_.Edited()) == ProfileFileStatus::Valid;
}

} // namespace wgmouse
