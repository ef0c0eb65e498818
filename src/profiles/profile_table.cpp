/*
 * Holds the five profiles and the edited and active indexes. The setters drop bad indexes, while
 * Profile() rejects them through std::array::at, which throws std::out_of_range.
 */
#include "profiles/profile_table.h"

#include "profiles/factory_profile.h"

namespace wgmouse {

ProfileTable::ProfileTable() = default;

ProfileRecord& ProfileTable::Profile(int index) {
    return profiles_.at(static_cast<std::size_t>(index));
}

const ProfileRecord& ProfileTable::Profile(int index) const {
    return profiles_.at(static_cast<std::size_t>(index));
}

void ProfileTable::SetEditedProfile(int index) {
    if (IsProfileIndex(index)) {
        editedProfile_ = index;
    }
}

void ProfileTable::SetActiveProfile(int index) {
    if (IsProfileIndex(index)) {
        activeProfile_ = index;
    }
}

void ProfileTable::ResetToFactory(int index) {
    const ProfileRange range = ProfilesSelectedBy(index);
    for (int profile = range.first; profile <= range.last; ++profile) {
        // ProfilesSelectedBy keeps the loop within 0..4: -1 runs 0..4, 3 runs profile 3 alone, and
        // 7 gives {0, -1}, so there is no pass.
        profiles_[static_cast<std::size_t>(profile)] = FactoryProfile(profile);
    }
}

} // namespace wgmouse
