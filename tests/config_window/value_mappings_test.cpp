/*
 * Tests the conversions between the settings page's slider and radio positions and the values
 * stored for the mouse and the desktop. Pointer speed positions -4..5 map to desktop speeds 1..20,
 * double-click positions 0..9 to milliseconds 200..900, colour levels 0..9 per channel to a packed
 * screen colour, and report rate codes to radio names. Each mapping clamps input outside its
 * range, and the reverse direction rounds so that every position comes back unchanged from its
 * stored value.
 */
#include "config_window/value_mappings.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

struct MappingCase {
    int from;
    int to;
};

// Positions outside -4..5 clamp: -9 stores the same 1 as -4 and 9 the same 20 as 5; in between,
// each step adds 2, as -3 → 4 and 0 → 10 show.
TEST(PointerSpeedMapping, positionsStoreDesktopSpeeds) {
    const MappingCase cases[] = {{-9, 1}, {-4, 1}, {-3, 4}, {0, 10},
                                 {1, 12}, {4, 18}, {5, 20}, {9, 20}};
    for (const MappingCase& mapping : cases) {
        EXPECT_EQ(PointerSpeedFromPosition(mapping.from), mapping.to) << mapping.from;
    }
}

// Speeds that fall between two positions round toward zero: 11 shows 0 rather than 1, and 1 and 2
// show -4 like 0 does; 99 clamps to 5.
TEST(PointerSpeedMapping, storedSpeedsShowRoundedTowardZero) {
    const MappingCase cases[] = {{0, -4}, {1, -4}, {2, -4}, {3, -3}, {9, 0}, {10, 0},
                                 {11, 0}, {12, 1}, {19, 4}, {20, 5}, {99, 5}};
    for (const MappingCase& mapping : cases) {
        EXPECT_EQ(PointerSpeedPosition(mapping.from), mapping.to) << mapping.from;
    }
}

// Positions clamp to 0..9, so -1 stores 200 like 0 does, and 12 stores 900 like 9 does.
TEST(DoubleClickMapping, positionsStoreMilliseconds) {
    const MappingCase cases[] = {{-1, 200}, {0, 200}, {1, 270}, {8, 760}, {9, 900}, {12, 900}};
    for (const MappingCase& mapping : cases) {
        EXPECT_EQ(DoubleClickTimeFromPosition(mapping.from), mapping.to) << mapping.from;
    }
}

// 269 still shows 0 and 759 shows 7 because any time short of a position's own value rounds down;
// times above 900 show 9.
TEST(DoubleClickMapping, storedTimesShowRoundedDown) {
    const MappingCase cases[] = {{0, 0},   {200, 0}, {269, 0}, {270, 1}, {759, 7},
                                 {760, 8}, {899, 9}, {900, 9}, {5000, 9}};
    for (const MappingCase& mapping : cases) {
        EXPECT_EQ(DoubleClickPosition(mapping.from), mapping.to) << mapping.from;
    }
}

// Round trips over both full slider ranges, so a position the user picks is never moved by saving
// and reloading it.
TEST(DoubleClickMapping, everyPositionComesBackFromItsStoredTime) {
    for (int position = DoubleClickMinimumPosition; position <= DoubleClickMaximumPosition;
         ++position) {
        EXPECT_EQ(DoubleClickPosition(DoubleClickTimeFromPosition(position)), position);
    }
    for (int position = PointerSpeedMinimumPosition; position <= PointerSpeedMaximumPosition;
         ++position) {
        EXPECT_EQ(PointerSpeedPosition(PointerSpeedFromPosition(position)), position);
    }
}

// Each level is level × 255 / 9 rounded to the nearest value: level 1 is 28.3 → 28 and level 2 is
// 56.7 → 57. Red sits in the low byte, green is shifted by 8 and blue by 16.
TEST(ColourLevels, shownAsNinthsOfFullIntensity) {
    const int expected[] = {0, 28, 57, 85, 113, 142, 170, 198, 227, 255};
    for (int level = 0; level <= MaximumColourLevel; ++level) {
        const auto value = static_cast<std::uint8_t>(level);
        EXPECT_EQ(ScreenColour(ColourLevels{value, 0, 0}), static_cast<ColourRef>(expected[level]));
        EXPECT_EQ(ScreenColour(ColourLevels{0, value, 0}), static_cast<ColourRef>(expected[level])
                                                               << 8);
        EXPECT_EQ(ScreenColour(ColourLevels{0, 0, value}), static_cast<ColourRef>(expected[level])
                                                               << 16);
    }
}

// A channel rounds down to the level whose shown intensity it reaches: 56 is one short of level
// 2's 57, so it gives 1.
TEST(ColourLevels, pickedChannelsTakeTheHighestLevelNotBrighter) {
    // Each level's shown intensity comes back as that level; anything in
    // between rounds down.
    const MappingCase cases[] = {{-5, 0},  {0, 0},   {15, 0},  {27, 0},  {28, 1},  {56, 1},
                                 {57, 2},  {84, 2},  {85, 3},  {112, 3}, {113, 4}, {197, 6},
                                 {198, 7}, {241, 8}, {254, 8}, {255, 9}, {300, 9}};
    for (const MappingCase& mapping : cases) {
        EXPECT_EQ(ColourLevelOfChannel(mapping.from), mapping.to) << mapping.from;
    }
}

// Mixes a rising level with a falling one so that any channel leaking into another would change
// the result.
TEST(ColourLevels, confirmingAShownColourKeepsItsLevel) {
    for (int level = 0; level <= MaximumColourLevel; ++level) {
        const auto value = static_cast<std::uint8_t>(level);
        const ColourLevels levels{value, static_cast<std::uint8_t>(MaximumColourLevel - level),
                                  value};
        EXPECT_EQ(ColourLevelsOfScreenColour(ScreenColour(levels)), levels) << level;
    }
}

TEST(ColourLevels, channelsStayApartInTheScreenColour) {
    // 0x00FF5500 has red 0x00 → 0, green 0x55 = 85 → 3 and blue 0xFF → 9; in the other direction,
    // red 9 fills the low byte with 0xFF and blue 3 puts 0x55 in the third byte.
    EXPECT_EQ(ColourLevelsOfScreenColour(0x00FF5500), (ColourLevels{0, 3, 9}));
    EXPECT_EQ(ScreenColour(ColourLevels{9, 0, 3}), 0x5500FFu);
}

// Codes 1, 2, 4 and 8 map both ways to the 125, 250, 500 and 1000 Hz radios.
TEST(ReportRateRadios, eachKnownRateHasItsRadioAndBack) {
    const struct {
        std::uint8_t code;
        const char* radio;
    } cases[] = {{1, "125Hz"}, {2, "250Hz"}, {4, "500Hz"}, {8, "1000Hz"}};
    for (const auto& rate : cases) {
        EXPECT_EQ(ReportRateRadioName(rate.code), QLatin1String(rate.radio)) << rate.radio;
        EXPECT_EQ(ReportRateOfRadio(QLatin1String(rate.radio)), rate.code) << rate.radio;
    }
}

// Any code other than the four known ones shows the 500 Hz radio.
TEST(ReportRateRadios, unknownCodesShowAsFiveHundredHertz) {
    for (const std::uint8_t code : {0, 3, 5, 16, 255}) {
        EXPECT_EQ(ReportRateRadioName(code), QStringLiteral("500Hz")) << int(code);
    }
}

TEST(ReportRateRadios, otherControlsAreNoRateRadio) {
    // Name matching is exact: "125hz" in lower case, an unknown "2000Hz", an empty name and other
    // controls all give no rate.
    for (const char* name : {"Moderate Power", "ReportRateCaption", "2000Hz", "125hz", ""}) {
        EXPECT_EQ(ReportRateOfRadio(QLatin1String(name)), std::nullopt) << name;
    }
}

} // namespace
} // namespace wgmouse
