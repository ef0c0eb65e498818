/*
 * Checks the five factory profiles byte for byte against the golden .pro files in the test data
 * folder, then checks their names, colours, checksums, zeroed fields, button templates, and
 * default DPI and desktop values.
 */
#include "macros/function_templates.h"
#include "platform/files_test_support.h"
#include "profiles/factory_profile.h"

#include <QFile>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// profileIndex counts from 0 and the file names from 1, so index 0 reads Default1.pro; a file that
// cannot be opened fails the test and yields an empty array.
QByteArray GoldenProfile(int profileIndex) {
    QFile file(
        QStringLiteral(WGMOUSE_TEST_DATA_DIR "/profiles/Default%1.pro").arg(profileIndex + 1));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

class FactoryProfileTest : public ::testing::TestWithParam<int> {};

TEST_P(FactoryProfileTest, isByteForByteTheGoldenFile) {
    const int profileIndex = GetParam();
    EXPECT_EQ(ToByteArray(FactoryProfile(profileIndex)), GoldenProfile(profileIndex));
}

TEST_P(FactoryProfileTest, carriesItsOwnNameColourAndAValidChecksum) {
    const int profileIndex = GetParam();
    const ProfileRecord profile = FactoryProfile(profileIndex);
    EXPECT_EQ(profile.profileName.Text(), QStringLiteral("Default%1").arg(profileIndex + 1));
    EXPECT_TRUE(HasValidChecksum(profile));
    const std::array<ColourLevels, 5> colours = {
        {{9, 9, 0}, {0, 9, 0}, {0, 9, 9}, {9, 0, 9}, {9, 0, 0}}};
    // One colour per profile index, 0 to 4.
    EXPECT_EQ(profile.profileColor, colours[static_cast<std::size_t>(profileIndex)]);
}

INSTANTIATE_TEST_SUITE_P(Profiles, FactoryProfileTest, ::testing::Range(0, 5));

TEST(FactoryProfile, gameExecutableAndTheComputerHalfOfEveryButtonAreZero) {
    const ProfileRecord profile = FactoryProfile(0);
    for (std::size_t unit = 0; unit < decltype(profile.gameExecutable)::UnitCount; ++unit) {
        EXPECT_EQ(profile.gameExecutable.Unit(unit), 0);
    }
    for (const ActionRecord& button : profile.buttons) {
        const auto bytes = BytesOf(button);
        // The first 37 bytes of every button record must be zero.
        EXPECT_TRUE(
            std::all_of(bytes.begin(), bytes.begin() + 37, [](auto byte) { return byte == 0; }));
    }
}

TEST(FactoryProfile, buttonsTakeTheMenuTemplatesWithTheirOwnSlotNumber) {
    const ProfileRecord profile = FactoryProfile(3);
    for (int button = 0; button < ButtonCount; ++button) {
        // Each button's function part is the menu template named in DefaultButtonItems, with
        // slotIndex set to the button's own index; profile 3 shows the slots do not follow the
        // profile number.
        FunctionTemplate expected =
            *FindFunctionTemplate(DefaultButtonItems[static_cast<std::size_t>(button)]);
        expected.slotIndex = static_cast<std::uint8_t>(button);
        EXPECT_EQ(profile.buttons[static_cast<std::size_t>(button)].functionPart, expected)
            << button;
    }
}

TEST(FactoryProfile, dpiLevelsAndDesktopSettings) {
    const ProfileRecord profile = FactoryProfile(0);
    EXPECT_EQ(profile.reportRate, 1);
    EXPECT_EQ(profile.activeDpiLevel, 1);
    EXPECT_EQ(profile.batteryLowLevel, 2);
    // Every DPI level is in use and points at the DPI index equal to its own number.
    for (int level = 0; level < DpiLevelCount; ++level) {
        EXPECT_EQ(profile.dpiLevels[static_cast<std::size_t>(level)].inUse, 1);
        EXPECT_EQ(profile.dpiLevels[static_cast<std::size_t>(level)].dpiIndex, level);
    }
    EXPECT_EQ(profile.dpiLevels[1].colour, (ColourLevels{9, 4, 0}));
    EXPECT_EQ(profile.pointerSpeed.Value(), 10);
    EXPECT_EQ(profile.enhancePointerPrecision, 0);
    EXPECT_EQ(profile.doubleClickTime.Value(), 550);
    EXPECT_EQ(profile.wheelScrollLines.Value(), 3);
    EXPECT_EQ(profile.scrollOnePage, 0);
}

} // namespace
} // namespace wgmouse
