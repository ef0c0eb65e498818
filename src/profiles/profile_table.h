#pragma once

#include "profiles/profile_record.h"

#include <array>

namespace wgmouse {

inline constexpr int ProfileCount = 5;
// The profile index that stands for all five where an operation takes one
// index or all (saving, loading, resetting).
inline constexpr int AllProfiles = -1;

// The five profiles in memory (index 0..4, shown as profiles 1..5) with the one
// being edited in the configuration window and the one last written to the
// mouse.
class ProfileTable {
public:
    ProfileTable();

    static constexpr bool IsProfileIndex(int index) { return index >= 0 && index < ProfileCount; }

    // `index` must be 0..4.
    ProfileRecord& Profile(int index);
    const ProfileRecord& Profile(int index) const;

    int EditedProfile() const { return editedProfile_; }
    int ActiveProfile() const { return activeProfile_; }
    // Indexes outside 0..4 are ignored.
    void SetEditedProfile(int index);
    void SetActiveProfile(int index);

    ProfileRecord& Edited() { return Profile(editedProfile_); }
    const ProfileRecord& Edited() const { return Profile(editedProfile_); }
    ProfileRecord& Active() { return Profile(activeProfile_); }
    const ProfileRecord& Active() const { return Profile(activeProfile_); }

    // Rebuilds profile `index` (0..4) from the factory tables, or all five for
    // AllProfiles (any negative index); an index above 4 changes nothing. Memory only: saving
    // is the caller's business.
    void ResetToFactory(int index);

private:
    std::array<ProfileRecord, ProfileCount> profiles_{};
    int editedProfile_ = 0;
    int activeProfile_ = 0;
};

// The range of profile indexes an operation taking "index 0..4, or negative for
// all" covers; empty for an index above 4.
struct ProfileRange {
    int first = 0;
    int last = -1;
};
constexpr ProfileRange ProfilesSelectedBy(int index) {
    if (index < 0) {
        return {0, ProfileCount - 1};
    }
    if (index < ProfileCount) {
        return {index, index};
    }
    return {};
}

} // namespace wgmouse
