/*
 * Compares, checksums and reads profiles through their raw stored bytes, so equality and the
 * checksum both see exactly what a profile file holds.
 */
#include "profiles/profile_record.h"

#include <algorithm>

namespace wgmouse {

// Byte by byte, so two profiles that differ only in their checksum word are unequal.
bool operator==(const ProfileRecord& left, const ProfileRecord& right) {
    const auto leftBytes = BytesOf(left);
    const auto rightBytes = BytesOf(right);
    return std::equal(leftBytes.begin(), leftBytes.end(), rightBytes.begin());
}

std::uint16_t ProfileChecksum(const ProfileRecord& profile) {
    return AdditiveChecksum(BytesOf(profile).first(ProfileLayout::Checksum));
}

bool HasValidChecksum(const ProfileRecord& profile) {
    return profile.checksum.Value() == ProfileChecksum(profile);
}

void StoreChecksum(ProfileRecord& profile) {
    profile.checksum.Set(ProfileChecksum(profile));
}

int LowBatteryMarkPercent(const ProfileRecord& profile) {
    constexpr int HighestLowMark = 5;
    const int mark = std::min<int>(profile.batteryLowLevel, HighestLowMark);
    // Step 0 gives 30/6 = 5 %, step 2 gives 90/6 = 15 %, and step 5 or more gives 180/6 = 30 %.
    return (mark * 30 + 30) / 6;
}

} // namespace wgmouse
