#pragma once

#include "profiles/profile_record.h"

#include <QByteArray>
#include <QByteArrayView>

namespace wgmouse {

// Why a file is or is not a profile.
enum class ProfileFileStatus { Valid, Unreadable, WrongSize, ChecksumMismatch };

// Takes the bytes of a profile file: valid only when they are exactly one
// record whose checksum matches. `profile` is set only for valid bytes.
ProfileFileStatus ParseProfileBytes(QByteArrayView bytes, ProfileRecord& profile);

// The bytes of a profile file: `profile` with a fresh checksum.
QByteArray ProfileBytes(ProfileRecord& profile);

} // namespace wgmouse
