/*
 * Tests ApplySystemMouseSettings, which compares a profile's acceleration, pointer speed,
 * double-click time and wheel lines with an in-memory desktop and records each write there as a
 * line of text. A table of cases starts from factory profile 0, changes stored values and lists
 * the exact writes expected. Further tests cover an acceleration read as 2, thresholds kept across
 * a write, settings that cannot be read, and the per-setting results returned as DesktopSteps.
 */
#include "device/memory_mouse_settings.h"
#include "profile_sync/apply_system_mouse_settings.h"
#include "profiles/factory_profile.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using testing::MemoryMouseSettings;

// The desktop starts where the factory profile is (speed 10, no
// acceleration, 550 ms, 3 lines); each case changes one stored value.
struct SettingCase {
    // Becomes the generated test's name through the naming lambda at the end of the instantiation.
    const char* what;
    // Applied to a fresh factory profile before the call.
    std::function<void(ProfileRecord&)> change;
    // Expected writes in order, one string per setting written.
    QStringList writes;
};

class ApplySystemMouseSettingsTest : public ::testing::TestWithParam<SettingCase> {};

// The desktop starts at the factory values, so only a value that is changed and in range produces
// a write.
TEST_P(ApplySystemMouseSettingsTest, writesOnlyWhatIsInRangeAndDifferent) {
    ProfileRecord profile = FactoryProfile(0);
    GetParam().change(profile);
    MemoryMouseSettings desktop;
    ApplySystemMouseSettings(profile, desktop);
    EXPECT_EQ(desktop.writes, GetParam().writes);
}

// The cases pin the boundaries: speed 0 and 21 are skipped while 20 is written, double-click 199
// and 901 are skipped while 200 and 900 are written, wheel 0 is skipped and 10 written; the last
// case fixes the order acceleration, speed, double-click, wheel.
INSTANTIATE_TEST_SUITE_P(
    Table, ApplySystemMouseSettingsTest,
    ::testing::Values(
        SettingCase{"unchangedProfileWritesNothing", [](ProfileRecord&) {}, {}},
        SettingCase{"speedZeroIsSkipped", [](ProfileRecord& p) { p.pointerSpeed.Set(0); }, {}},
        SettingCase{"speed21IsSkipped", [](ProfileRecord& p) { p.pointerSpeed.Set(21); }, {}},
        SettingCase{
            "speed20IsApplied", [](ProfileRecord& p) { p.pointerSpeed.Set(20); }, {"speed 20"}},
        SettingCase{
            "doubleClick199IsSkipped", [](ProfileRecord& p) { p.doubleClickTime.Set(199); }, {}},
        SettingCase{
            "doubleClick901IsSkipped", [](ProfileRecord& p) { p.doubleClickTime.Set(901); }, {}},
        SettingCase{"doubleClick200IsApplied",
                    [](ProfileRecord& p) { p.doubleClickTime.Set(200); },
                    {"double-click 200"}},
        SettingCase{"doubleClick900IsApplied",
                    [](ProfileRecord& p) { p.doubleClickTime.Set(900); },
                    {"double-click 900"}},
        SettingCase{"wheelZeroIsSkipped", [](ProfileRecord& p) { p.wheelScrollLines.Set(0); }, {}},
        SettingCase{"wheelTenIsApplied",
                    [](ProfileRecord& p) { p.wheelScrollLines.Set(10); },
                    {"wheel 10"}},
        SettingCase{"accelerationOnIsApplied",
                    [](ProfileRecord& p) { p.enhancePointerPrecision = 1; },
                    {"acceleration 1"}},
        SettingCase{"allInOrder",
                    [](ProfileRecord& p) {
                        p.enhancePointerPrecision = 1;
                        p.pointerSpeed.Set(4);
                        p.doubleClickTime.Set(300);
                        p.wheelScrollLines.Set(7);
                    },
                    {"acceleration 1", "speed 4", "double-click 300", "wheel 7"}}),
    [](const ::testing::TestParamInfo<SettingCase>& info) { return std::string(info.param.what); });

// A desktop acceleration of 2, with thresholds 6 and 10, already counts as on, so a profile asking
// for on writes nothing.
TEST(ApplySystemMouseSettings, accelerationTwoCountsAsOn) {
    ProfileRecord profile = FactoryProfile(0);
    profile.enhancePointerPrecision = 1;
    MemoryMouseSettings desktop;
    desktop.parameters = MouseAccelerationParameters{6, 10, 2};
    ApplySystemMouseSettings(profile, desktop);
    EXPECT_TRUE(desktop.writes.isEmpty());
}

// Turning acceleration on from 0 changes only the acceleration field; the thresholds 4 and 12 read
// from the desktop are written back unchanged.
TEST(ApplySystemMouseSettings, thresholdsAreWrittenBackAsRead) {
    ProfileRecord profile = FactoryProfile(0);
    profile.enhancePointerPrecision = 1;
    MemoryMouseSettings desktop;
    desktop.parameters = MouseAccelerationParameters{4, 12, 0};
    ApplySystemMouseSettings(profile, desktop);
    EXPECT_EQ(desktop.parameters->threshold1, 4);
    EXPECT_EQ(desktop.parameters->threshold2, 12);
    EXPECT_EQ(desktop.parameters->acceleration, 1);
}

// A stored 2 is neither of the two values the table writes, so nothing is written and the first
// step, acceleration, reports LeftAlone.
TEST(ApplySystemMouseSettings, accelerationOtherThanOffOrOnLeavesTheDesktopAlone) {
    ProfileRecord profile = FactoryProfile(0);
    profile.enhancePointerPrecision = 2;
    MemoryMouseSettings desktop;
    const DesktopSteps steps = ApplySystemMouseSettings(profile, desktop);
    EXPECT_TRUE(desktop.writes.isEmpty());
    EXPECT_EQ(steps.front(),
              (DesktopStep{MouseSetting::Acceleration, DesktopStepResult::LeftAlone}));
}

// Each step's end is told, so the window can show what the desktop did not take.
TEST(ApplySystemMouseSettings, tellsHowEachStepEnded) {
    // One step per setting in fixed order: acceleration cannot be read because its parameters are
    // reset, speed 0 is out of range, 550 already matches the desktop, and the wheel setting is
    // missing from the desktop.
    ProfileRecord profile = FactoryProfile(0);
    profile.enhancePointerPrecision = 1;
    profile.pointerSpeed.Set(0);
    profile.doubleClickTime.Set(550);
    profile.wheelScrollLines.Set(7);
    MemoryMouseSettings desktop;
    desktop.parameters.reset();
    desktop.lacked = {MouseSetting::WheelScrollLines};
    EXPECT_EQ(ApplySystemMouseSettings(profile, desktop),
              (DesktopSteps{{MouseSetting::Acceleration, DesktopStepResult::Unreadable},
                            {MouseSetting::PointerSpeed, DesktopStepResult::LeftAlone},
                            {MouseSetting::DoubleClickTime, DesktopStepResult::AlreadySet},
                            {MouseSetting::WheelScrollLines, DesktopStepResult::NotOnDesktop}}));

    // Double-click time is step index 2; once it differs, a refusing desktop makes it Refused and
    // an accepting one makes it Written.
    profile.doubleClickTime.Set(300);
    desktop.refusing = true;
    EXPECT_EQ(ApplySystemMouseSettings(profile, desktop)[2],
              (DesktopStep{MouseSetting::DoubleClickTime, DesktopStepResult::Refused}));
    desktop.refusing = false;
    EXPECT_EQ(ApplySystemMouseSettings(profile, desktop)[2],
              (DesktopStep{MouseSetting::DoubleClickTime, DesktopStepResult::Written}));
}

// Every profile value differs from the factory one and is in range, yet with each desktop value
// reset to unreadable nothing is written.
TEST(ApplySystemMouseSettings, settingThatCannotBeReadIsSkipped) {
    ProfileRecord profile = FactoryProfile(0);
    profile.pointerSpeed.Set(15);
    profile.wheelScrollLines.Set(8);
    profile.doubleClickTime.Set(700);
    profile.enhancePointerPrecision = 1;
    MemoryMouseSettings desktop;
    desktop.parameters.reset();
    desktop.speed.reset();
    desktop.wheelLines.reset();
    desktop.doubleClickTime.reset();
    ApplySystemMouseSettings(profile, desktop);
    EXPECT_TRUE(desktop.writes.isEmpty());
}

} // namespace
} // namespace wgmouse
