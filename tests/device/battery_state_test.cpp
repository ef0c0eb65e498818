/*
 * Tests BatteryState as battery reports arrive through HandleBatteryReport: the level is the
 * average of the last sixteen valid measurements, and the picture index picks a seventh of the
 * empty-to-full range. A report of 0 starts a charging animation, stepped on the manual clock
 * every 750 ms; it stops when no further charging report comes, or when a 255 arrives while
 * charging, which shows a full battery. Each reading the state draws is raised through
 * DeviceLinkEvents and kept by the recorder, which is what Shown() reads.
 */
#include "device/battery_state.h"
#include "device/device_link_fixture.h"
#include "support/manual_clock.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// Battery state over the default thresholds (empty 212, full 255, valid
// 0..249).
class BatteryStateTest : public ::testing::Test {
protected:
    // Thresholds are derived from the settings' battery voltages before battery_ reads them; the
    // defaults give empty 212 and full 255.
    BatteryStateTest() { settings_.battery = DeriveBatteryThresholds(settings_); }

    void Reports(std::initializer_list<int> values) {
        for (const int value : values) {
            battery_.HandleBatteryReport(static_cast<std::uint8_t>(value));
        }
    }
    // The animation's time passes, `count` of its 750 ms ticks.
    void Ticks(int count) { clock_.Advance(count * BatteryState::ChargerIntervalMilliseconds); }
    // The latest drawn reading; callers must have made at least one reading be drawn first.
    const BatteryReading& Shown() const { return recorder_.batteryReadings.back(); }

    AppSettings settings_;
    DeviceLinkEvents events_;
    testing::EventRecorder recorder_{events_, nullptr};
    ManualClock clock_;
    // Refers to settings_, events_ and clock_, so it is declared after them and is built last.
    BatteryState battery_{settings_, events_, clock_};
};

TEST_F(BatteryStateTest, defaultVoltagesGiveEmpty212AndFull255) {
    EXPECT_EQ(settings_.battery.emptyValue, 212);
    EXPECT_EQ(settings_.battery.fullValue, 255);
}

TEST_F(BatteryStateTest, levelIsTheAverageOfTheMeasurements) {
    Reports({240});
    EXPECT_EQ(battery_.BatteryLevel(), 240);
    Reports({200});
    // (240 + 200) / 2 = 220, and the drawn reading carries the same averaged level.
    EXPECT_EQ(battery_.BatteryLevel(), 220);
    EXPECT_EQ(Shown().level, 220);
}

// The sixteen 232s push the first 100 out, so the average is exactly 232 and the history holds 16
// values.
TEST_F(BatteryStateTest, onlyTheLastSixteenMeasurementsAreAveraged) {
    Reports({100});
    for (int report = 0; report < 16; ++report) {
        Reports({232});
    }
    EXPECT_EQ(battery_.BatteryHistory().size(), 16U);
    EXPECT_EQ(battery_.BatteryLevel(), 232);
}

TEST_F(BatteryStateTest, valuesOutsideTheValidRangeAreIgnoredWhenNotCharging) {
    // 250 and 255 lie above the valid maximum of 249 and are dropped, so only 249 is kept and only
    // one reading is drawn.
    Reports({250, 255, 249});
    EXPECT_EQ(battery_.BatteryHistory(), std::vector<std::uint16_t>{249});
    EXPECT_EQ(recorder_.batteryReadings.size(), 1U);
}

struct ImageCase {
    int level;
    int index;
};

class BatteryImageIndexTest : public BatteryStateTest,
                              public ::testing::WithParamInterface<ImageCase> {};

// A negative level sends no report, which leaves index 0. A seventh is 43/7 ≈ 6.14: 218 is 6 above
// empty and stays at 1, while 219 is 7 above and reaches 2; 249 is 37 above (6.02 sevenths) and
// gives 7. Levels at or below empty show 1.
TEST_P(BatteryImageIndexTest, eachSeventhOfTheRangeHasItsPicture) {
    if (GetParam().level >= 0) {
        Reports({GetParam().level});
    }
    EXPECT_EQ(battery_.BatteryImageIndex(), GetParam().index);
    EXPECT_EQ(battery_.CurrentReading().imageIndex, GetParam().index);
}

// With empty 212 and full 255 a seventh is 43/7 ≈ 6.14 report values.
INSTANTIATE_TEST_SUITE_P(Table, BatteryImageIndexTest,
                         ::testing::Values(ImageCase{-1, 0}, ImageCase{100, 1}, ImageCase{212, 1},
                                           ImageCase{213, 1}, ImageCase{218, 1}, ImageCase{219, 2},
                                           ImageCase{224, 2}, ImageCase{225, 3}, ImageCase{237, 5},
                                           ImageCase{243, 6}, ImageCase{249, 7}));

TEST_F(BatteryStateTest, readingCarriesTheLevelItsScaleAndWhetherItCharges) {
    Reports({230});
    EXPECT_EQ(Shown().level, 230);
    EXPECT_EQ(Shown().emptyValue, 212);
    EXPECT_EQ(Shown().fullValue, 255);
    EXPECT_FALSE(Shown().charging);
    // A 0 marks charging, but the charging flag only reaches a drawn reading once the first
    // animation tick has run.
    Reports({0});
    clock_.Advance(BatteryState::ChargerIntervalMilliseconds);
    EXPECT_TRUE(Shown().charging);
}

TEST_F(BatteryStateTest, chargingReportStartsTheAnimationWithoutDrawing) {
    Reports({0});
    EXPECT_TRUE(battery_.Charging());
    EXPECT_EQ(battery_.BatteryImageIndex(), 1);
    EXPECT_TRUE(recorder_.batteryReadings.empty());
    // The first frame is drawn 750 ms later, not before.
    clock_.Advance(749);
    EXPECT_TRUE(recorder_.batteryReadings.empty());
    clock_.Advance(1);
    ASSERT_EQ(recorder_.batteryReadings.size(), 1U);
    EXPECT_EQ(Shown().imageIndex, 2);
}

TEST_F(BatteryStateTest, animationCyclesThroughTheSevenFrames) {
    Reports({230, 0});
    std::vector<int> frames;
    for (int tick = 0; tick < 9; ++tick) {
        Ticks(1);
        frames.push_back(Shown().imageIndex);
        // Each tick needs a fresh charging report to keep the animation alive; without one it ends
        // on the fourth tick.
        Reports({0}); // charging reports keep coming
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5, 6, 7, 1, 2, 3}));
    // Measurements while charging move the bar, not the picture.
    EXPECT_EQ(Shown().level, 230);
}

// Three ticks without a report still leave it charging; on the fourth, charging ends and
// everything is cleared: index 0, level -1 and an empty history.
TEST_F(BatteryStateTest, withoutFurtherChargingReportsTheAnimationStopsOnTheFourthTick) {
    Reports({230, 0});
    Ticks(3);
    EXPECT_TRUE(battery_.Charging());
    Ticks(1);
    EXPECT_FALSE(battery_.Charging());
    EXPECT_EQ(Shown().imageIndex, 0);
    EXPECT_EQ(Shown().level, -1);
    EXPECT_TRUE(battery_.BatteryHistory().empty());
}

TEST_F(BatteryStateTest, chargedReportShowsAFullBatteryAndStartsAFreshAverage) {
    // 255 while charging ends it and shows index 7 at level 255; the history starts afresh, so the
    // next 230 is averaged alone.
    Reports({220, 0, 255});
    EXPECT_FALSE(battery_.Charging());
    EXPECT_EQ(Shown().imageIndex, 7);
    EXPECT_EQ(Shown().level, 255);
    Reports({230});
    EXPECT_EQ(battery_.BatteryLevel(), 230);
}

TEST_F(BatteryStateTest, setChargingOffKeepsTheLevel) {
    Reports({230, 0});
    // Turning charging off by hand leaves the average measured before the charge in place.
    battery_.SetCharging(false);
    EXPECT_FALSE(battery_.Charging());
    EXPECT_EQ(battery_.BatteryLevel(), 230);
}

TEST_F(BatteryStateTest, animationTimerIsStartedOnlyWhileCharging) {
    // StartedAlarms counts the alarms that are running, so it returns to 0 once the animation
    // timer has stopped.
    EXPECT_EQ(clock_.StartedAlarms(), 0) << "an idle mouse wakes nobody";
    Reports({230, 0});
    EXPECT_EQ(clock_.StartedAlarms(), 1);
    Ticks(4); // no further charging report
    EXPECT_EQ(clock_.StartedAlarms(), 0);
    // A charge that ends with a 255 before any tick also leaves no alarm running.
    Reports({0, 255});
    EXPECT_EQ(clock_.StartedAlarms(), 0);
}

TEST(BatteryThresholds, maximumBelowMinimumMakesBothEqual) {
    AppSettings settings;
    // The maximum voltage is set to 280, which the test's name places below the minimum; the
    // derived empty and full values then come out equal.
    settings.batteryMaxVoltage = 280;
    settings.battery = DeriveBatteryThresholds(settings);
    ASSERT_EQ(settings.battery.fullValue, settings.battery.emptyValue);
    DeviceLinkEvents events;
    ManualClock clock;
    BatteryState battery(settings, events, clock);
    // With equal thresholds, a report at the empty value shows picture 1 and one just above it
    // shows 7; Reset between the two reports keeps them from being averaged together.
    battery.HandleBatteryReport(static_cast<std::uint8_t>(settings.battery.emptyValue));
    EXPECT_EQ(battery.BatteryImageIndex(), 1);
    battery.Reset();
    battery.HandleBatteryReport(static_cast<std::uint8_t>(settings.battery.emptyValue + 1));
    EXPECT_EQ(battery.BatteryImageIndex(), 7);
}

} // namespace
} // namespace wgmouse
