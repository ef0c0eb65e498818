#pragma once

#include "profiles/profile_record.h"

#include <QByteArray>
#include <QByteArrayView>

namespace wgmouse {

// Why a file is or is not a profile. Only a file that was read and is wrong
// (WrongSize, ChecksumMismatch) is damaged; one that could not be read
// (Unreadable) may well be a good profile.
enum class ProfileFileStatus { Valid, Missing, Unreadable, WrongSize, ChecksumMismatch };

// Takes the bytes of a profile file: valid only when they are exactly one
// record whose checksum matches. `profile` is set only for valid bytes.
ProfileFileStatus ParseProfileBytes(QByteArrayView bytes, ProfileRecord& profile);

// The bytes of a profile file: `profile` with a fresh checksum.
QByteArray ProfileBytes(ProfileRecord& profile);

} // namespace wgmouse
