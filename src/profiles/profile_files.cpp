#include "profiles/profile_files.h"

#include "platform/files/atomic_file.h"
#include "platform/files/damaged_copy.h"
#include "platform/files/file_read.h"

#include <QDir>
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
    const QFileInfo file(path);
    if (!file.isFile()) {
        return ProfileFileStatus::Unreadable;
    }
    if (file.size() != static_cast<std::int64_t>(sizeof(ProfileRecord))) {
        return ProfileFileStatus::WrongSize;
    }
    const std::optional<QByteArray> bytes = ReadFileOfExactSize(path, sizeof(ProfileRecord));
    if (!bytes) {
        return ProfileFileStatus::Unreadable;
    }
    return ParseProfileBytes(*bytes, profile);
}

QString DescribeProfileFileStatus(const QString& path, ProfileFileStatus status) {
    switch (status) {
    case ProfileFileStatus::Valid:
        return QStringLiteral("%1 is a valid profile").arg(path);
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
        if (status == ProfileFileStatus::Valid) {
            continue;
        }
        profiles_.ResetToFactory(profile);
        if (access == StoreAccess::Repair) {
            if (const std::optional<QString> copy = KeepDamagedCopy(path)) {
                damagedCopies_.append(*copy);
            }
            // A repair that cannot write leaves the file as it was; the
            // factory profile serves from memory and the next load repairs
            // again.
            static_cast<void>(SaveProfiles(profile));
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

QStringList ProfileFiles::TakeDamagedCopies() {
    return std::exchange(damagedCopies_, {});
}

bool ProfileFiles::SaveProfiles(int index) {
    if (settingsStore_.Access() == StoreAccess::ReadOnly) {
        return false;
    }
    // One level only: the program folder itself already exists.
    QDir().mkdir(paths_.ConfigFolder());
    bool allWritten = true;
    const ProfileRange range = ProfilesSelectedBy(index);
    for (int profile = range.first; profile <= range.last; ++profile) {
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
