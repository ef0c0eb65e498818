/*
 * Tests that BatteryPercent places a reading's level between its empty and full values as a whole
 * percentage, rounded down and kept within 0..100. A level of -1 means unknown and gives no
 * percentage, and a scale whose full value is not above its empty value gives 0.
 */
#include "device/battery_percent.h"
#include "platform/files_test_support.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

struct PercentCase {
    const char* description;
    BatteryReading reading;
    std::optional<int> percent;
};

class BatteryPercentTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(BatteryPercentTest, isTheGaugesShareRoundedDownAndNothingWhileUnknown) {
    EXPECT_EQ(BatteryPercent(GetParam().reading), GetParam().percent);
}

// "rounded down": (240 - 212) × 100 / (255 - 212) = 2800 / 43 = 65.1 → 65; "just below full": 4200
// / 43 = 97.7 → 97.
INSTANTIATE_TEST_SUITE_P(
    Readings, BatteryPercentTest,
    ::testing::Values(
        PercentCase{"unknown", {.level = -1, .emptyValue = 212, .fullValue = 255}, std::nullopt},
        PercentCase{"empty", {.level = 212, .emptyValue = 212, .fullValue = 255}, 0},
        PercentCase{"below empty", {.level = 150, .emptyValue = 212, .fullValue = 255}, 0},
        PercentCase{"rounded down", {.level = 240, .emptyValue = 212, .fullValue = 255}, 65},
        PercentCase{"just below full", {.level = 254, .emptyValue = 212, .fullValue = 255}, 97},
        PercentCase{"full", {.level = 255, .emptyValue = 212, .fullValue = 255}, 100},
        PercentCase{"above full", {.level = 260, .emptyValue = 212, .fullValue = 255}, 100},
        PercentCase{"empty equals full", {.level = 230, .emptyValue = 230, .fullValue = 230}, 0},
        PercentCase{"full below empty", {.level = 230, .emptyValue = 240, .fullValue = 220}, 0}),
    testing::DescriptionName());

} // namespace
} // namespace wgmouse
