/*
 * Converts profile files to and from records, checking size and checksum.
 */
#include "profiles/profile_bytes.h"

namespace wgmouse {

ProfileFileStatus ParseProfileBytes(QByteArrayView bytes, ProfileRecord& profile) {
    if (bytes.size() != static_cast<qsizetype>(sizeof(ProfileRecord))) {
        return ProfileFileStatus::WrongSize;
    }
    const std::optional<ProfileRecord> record = RecordFromBytes<ProfileRecord>(bytes);
    // Bytes that do not yield a record count as a checksum mismatch.
    if (!record || !HasValidChecksum(*record)) {
        return ProfileFileStatus::ChecksumMismatch;
    }
    profile = *record;
    return ProfileFileStatus::Valid;
}

QByteArray ProfileBytes(ProfileRecord& profile) {
    // Stores the checksum into the caller's record too, hence the non-const reference.
    StoreChecksum(profile);
    return ToByteArray(profile);
}

} // namespace wgmouse
