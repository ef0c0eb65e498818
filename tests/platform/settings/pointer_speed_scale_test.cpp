/*
 * Tests the two conversions between the program's pointer speed 1 to 20 (default 10) and each
 * desktop's own speed range. A table checks chosen points on every scale, both ways. A second
 * suite runs over each scale and checks that all 20 speeds survive the round trip, rise strictly,
 * map 10 exactly to atDefault, and that values outside either range clamp to the ends.
 */
#include "platform/settings/pointer_speed_scale.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// Each desktop's scale at the ends, at the default and one step either side.
struct ScaleCase {
    // A label for the case; the checks do not read it.
    const char* desktop;
    PointerSpeedScale scale;
    int pointerSpeed;
    double desktopSpeed;
};

class PointerSpeedScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(PointerSpeedScaleTest, mapsBothWays) {
    const ScaleCase& each = GetParam();
    EXPECT_NEAR(DesktopSpeedFromPointerSpeed(each.scale, each.pointerSpeed), each.desktopSpeed,
                1e-9);
    EXPECT_EQ(PointerSpeedFromDesktopSpeed(each.scale, each.desktopSpeed), each.pointerSpeed);
}

INSTANTIATE_TEST_SUITE_P(Table, PointerSpeedScaleTest,
                         ::testing::Values(ScaleCase{"libinput", LibinputSpeedScale, 1, -1.0},
                                           ScaleCase{"libinput", LibinputSpeedScale, 4, -6.0 / 9},
                                           ScaleCase{"libinput", LibinputSpeedScale, 10, 0.0},
                                           ScaleCase{"libinput", LibinputSpeedScale, 11, 0.1},
                                           ScaleCase{"libinput", LibinputSpeedScale, 20, 1.0},
                                           ScaleCase{"mate", MateSpeedScale, 1, 1.0},
                                           ScaleCase{"mate", MateSpeedScale, 9, 5.0},
                                           ScaleCase{"mate", MateSpeedScale, 10, 5.5},
                                           ScaleCase{"mate", MateSpeedScale, 15, 7.75},
                                           ScaleCase{"mate", MateSpeedScale, 20, 10.0},
                                           ScaleCase{"xfce", XfceSpeedScale, 1, 0.1},
                                           ScaleCase{"xfce", XfceSpeedScale, 10, 5.0},
                                           ScaleCase{"xfce", XfceSpeedScale, 15, 7.5},
                                           ScaleCase{"xfce", XfceSpeedScale, 20, 10.0}));

class EveryScaleTest : public ::testing::TestWithParam<PointerSpeedScale> {};

TEST_P(EveryScaleTest, isMonotonicAndEverySpeedSurvivesTheRoundTrip) {
    const PointerSpeedScale scale = GetParam();
    for (int speed = 1; speed <= 20; ++speed) {
        EXPECT_EQ(PointerSpeedFromDesktopSpeed(scale, DesktopSpeedFromPointerSpeed(scale, speed)),
                  speed);
        if (speed > 1) {
            EXPECT_GT(DesktopSpeedFromPointerSpeed(scale, speed),
                      DesktopSpeedFromPointerSpeed(scale, speed - 1));
        }
    }
    // Exact equality, not a tolerance: the default speed must come out as the stored value itself.
    EXPECT_EQ(DesktopSpeedFromPointerSpeed(scale, 10), scale.atDefault);
}

// 0 and 21 lie just outside the pointer range, and three beyond either end lies outside the
// desktop range.
TEST_P(EveryScaleTest, clampsWhatLiesOutside) {
    const PointerSpeedScale scale = GetParam();
    EXPECT_EQ(DesktopSpeedFromPointerSpeed(scale, 0), scale.lowest);
    EXPECT_EQ(DesktopSpeedFromPointerSpeed(scale, 21), scale.highest);
    EXPECT_EQ(PointerSpeedFromDesktopSpeed(scale, scale.lowest - 3), 1);
    EXPECT_EQ(PointerSpeedFromDesktopSpeed(scale, scale.highest + 3), 20);
}

INSTANTIATE_TEST_SUITE_P(Desktops, EveryScaleTest,
                         ::testing::Values(LibinputSpeedScale, MateSpeedScale, XfceSpeedScale));

} // namespace
} // namespace wgmouse
