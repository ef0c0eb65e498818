/*
 * Checks the profile table's reset, selection and bounds rules. The fixture marks every slot with
 * a record whose breathSpeed is 100 plus its index. A reset slot can then be told apart from an
 * untouched one: a reset slot equals FactoryProfile of its index, while an untouched one still
 * carries its mark. An index from 0 to 4 selects one slot, a negative one selects all, and one
 * above 4 selects none.
 */
#include "profiles/factory_profile.h"
#include "profiles/profile_table.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// Value-initialises every field and sets only breathSpeed, so two marked records compare equal
// only when their marks match.
ProfileRecord Marked(std::uint8_t mark) {
    ProfileRecord profile{};
    profile.breathSpeed = mark;
    return profile;
}

class ProfileTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int index = 0; index < ProfileCount; ++index) {
            table_.Profile(index) = Marked(static_cast<std::uint8_t>(100 + index));
        }
    }
    bool IsFactory(int index) const { return table_.Profile(index) == FactoryProfile(index); }
    bool IsUntouched(int index) const {
        return table_.Profile(index) == Marked(static_cast<std::uint8_t>(100 + index));
    }
    ProfileTable table_;
};

TEST_F(ProfileTableTest, resetOfOneIndexRebuildsOnlyThatProfile) {
    table_.ResetToFactory(2);
    for (int index = 0; index < ProfileCount; ++index) {
        EXPECT_EQ(IsFactory(index), index == 2) << index;
        EXPECT_EQ(IsUntouched(index), index != 2) << index;
    }
}

// Each rebuilt slot gets a name numbered from one: index 0 becomes Default1 and index 4 becomes
// Default5.
TEST_F(ProfileTableTest, aNegativeIndexRebuildsAllFiveEachWithItsOwnName) {
    table_.ResetToFactory(AllProfiles);
    for (int index = 0; index < ProfileCount; ++index) {
        EXPECT_TRUE(IsFactory(index)) << index;
        EXPECT_EQ(table_.Profile(index).profileName.Text(),
                  QStringLiteral("Default%1").arg(index + 1));
    }
}

TEST_F(ProfileTableTest, anIndexAboveFourChangesNothing) {
    table_.ResetToFactory(5);
    table_.ResetToFactory(200);
    for (int index = 0; index < ProfileCount; ++index) {
        EXPECT_TRUE(IsUntouched(index)) << index;
    }
}

// The out-of-range calls with 5 and -1 are ignored, so the earlier 3 and 4 stay. Active and Edited
// must return references into the table itself.
TEST_F(ProfileTableTest, editedAndActiveStayWithinTheTable) {
    table_.SetActiveProfile(3);
    table_.SetEditedProfile(4);
    table_.SetActiveProfile(5);
    table_.SetEditedProfile(-1);
    EXPECT_EQ(table_.ActiveProfile(), 3);
    EXPECT_EQ(table_.EditedProfile(), 4);
    EXPECT_EQ(&table_.Active(), &table_.Profile(3));
    EXPECT_EQ(&table_.Edited(), &table_.Profile(4));
}

// The result is an inclusive first-to-last range. Index 3 gives 3..3 and any negative index gives
// 0..4. An index past the table gives first greater than last, an empty range that a loop never
// enters.
TEST(ProfilesSelectedBy, coversOneAllOrNone) {
    EXPECT_EQ(ProfilesSelectedBy(3).first, 3);
    EXPECT_EQ(ProfilesSelectedBy(3).last, 3);
    EXPECT_EQ(ProfilesSelectedBy(-7).first, 0);
    EXPECT_EQ(ProfilesSelectedBy(AllProfiles).last, 4);
    EXPECT_GT(ProfilesSelectedBy(5).first, ProfilesSelectedBy(5).last);
}

} // namespace
} // namespace wgmouse
