/*
 * Checks how a profile record turns into the six-byte commands the mouse receives. It covers the
 * whole factory profile in order, DPI level commands with and without the indicator, and the
 * lighting command. It also covers button commands, sent either as one direct command or as a
 * stream in four-byte chunks followed by a commit, and the mapping of key codes to the mouse's
 * numbers. Expected bytes are written out in full, so any layout change shows up as a mismatch.
 */
#include "device/profile_commands.h"
#include "macros/function_templates.h"
#include "profiles/factory_profile.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using Commands = std::vector<DeviceCommand>;

// The factory profile 1 as the mouse receives it, with the DPI indicator off.
const Commands FactoryProfileCommands = {
    {0xB2, 0x00, 0x09, 0x09, 0x00, 0x05}, {0xB2, 0x01, 0x09, 0x09, 0x00, 0x04},
    {0xB2, 0x02, 0x09, 0x09, 0x00, 0x00}, {0xB2, 0x03, 0x09, 0x09, 0x00, 0x01},
    {0xB2, 0x04, 0x09, 0x09, 0x00, 0x02}, {0xB2, 0x05, 0x09, 0x09, 0x00, 0x03},
    {0x31, 0x01, 0x04, 0x20, 0x00, 0x00}, // 125 Hz, breathing at speed 2
    {0x53, 0x00, 0xFF, 0xA5, 0xB5, 0x00}, // left button
    {0x53, 0x01, 0xFF, 0xA5, 0xB6, 0x00}, // right button
    {0x53, 0x02, 0xFF, 0xA5, 0xB7, 0x00}, // middle button
    {0x53, 0x03, 0x00, 0x00, 0x00, 0x00}, // DPI - is the mouse's own function
    {0x53, 0x04, 0x00, 0x00, 0x00, 0x00}, // DPI +
    {0x51, 0x00, 0x05, 0x01, 0x5B, 0x00}, {0x51, 0x04, 0x00, 0x00, 0x00, 0x00},
    {0x51, 0x08, 0x00, 0x00, 0x00, 0x00}, {0x52, 0x80, 0x00, 0x00, 0x00, 0x00}, // disabled
    {0x51, 0x00, 0x06, 0x01, 0x5B, 0x00}, {0x51, 0x04, 0x00, 0x00, 0x00, 0x00},
    {0x51, 0x08, 0x00, 0x00, 0x00, 0x00}, {0x52, 0x80, 0x00, 0x00, 0x00, 0x00},
    {0x51, 0x00, 0x07, 0x01, 0x5B, 0x00}, {0x51, 0x04, 0x00, 0x00, 0x00, 0x00},
    {0x51, 0x08, 0x00, 0x00, 0x00, 0x00}, {0x52, 0x80, 0x00, 0x00, 0x00, 0x00},
    {0x51, 0x00, 0x08, 0x01, 0x5B, 0x00}, {0x51, 0x04, 0x00, 0x00, 0x00, 0x00},
    {0x51, 0x08, 0x00, 0x00, 0x00, 0x00}, {0x52, 0x80, 0x00, 0x00, 0x00, 0x00},
    {0x51, 0x00, 0x09, 0x01, 0x5B, 0x00}, {0x51, 0x04, 0x00, 0x00, 0x00, 0x00},
    {0x51, 0x08, 0x00, 0x00, 0x00, 0x00}, {0x52, 0x80, 0x00, 0x00, 0x00, 0x00},
    {0x53, 0x0A, 0xFF, 0xA5, 0xB8, 0x00}, // backward
    {0x53, 0x0B, 0xFF, 0xA5, 0xB9, 0x00}, // forward
    {0xB2, 0x01, 0x09, 0x09, 0x00, 0x04}, // the active level again
};

// The order is six DPI levels, then lighting, then direct buttons 0 to 4, then five streamed
// buttons of three chunks and a commit each, then buttons 10 and 11, and finally the active level
// again: 35 commands in all.
TEST(ProfileCommands, factoryProfileGoesOutInTheMousesOrder) {
    EXPECT_EQ(ProfileCommands(FactoryProfile(0), 0), FactoryProfileCommands);
}

// Counts the commands whose first byte calls for a settle wait; the factory profile's 35 commands
// need 13 of them.
TEST(ProfileCommands, factoryProfileNeedsThirteenSettleWaits) {
    int settles = 0;
    for (const DeviceCommand& command : ProfileCommands(FactoryProfile(0), 0)) {
        settles += MouseProtocol::NeedsSettleTime(command[0]) ? 1 : 0;
    }
    EXPECT_EQ(settles, 13);
}

// With the indicator off (third argument 0), colour bytes 2 to 4 come from the profile, not from
// the level.
TEST(DpiLevelCommand, indicatorOffSendsTheProfileColourForEveryLevel) {
    const ProfileRecord profile = FactoryProfile(3); // profile colour 9,0,9
    for (int level = 0; level < DpiLevelCount; ++level) {
        const DeviceCommand command = DpiLevelCommand(profile, level, 0);
        EXPECT_EQ(command[2], 9);
        EXPECT_EQ(command[3], 0);
        EXPECT_EQ(command[4], 9);
    }
}

// Indicator values 1 and 2 both take the level's own colour bytes.
TEST(DpiLevelCommand, indicatorOnSendsEachLevelsOwnColourAndItsResolutionCode) {
    const ProfileRecord profile = FactoryProfile(0);
    EXPECT_EQ(DpiLevelCommand(profile, 1, 1), (DeviceCommand{0xB2, 1, 9, 4, 0, 4}));
    EXPECT_EQ(DpiLevelCommand(profile, 5, 2), (DeviceCommand{0xB2, 5, 0, 9, 9, 3}));
}

TEST(DpiLevelCommand, inUseFlagIsNotSent) {
    ProfileRecord profile = FactoryProfile(0);
    // Clearing the flag must leave the command identical, byte for byte, to the one for the
    // untouched profile.
    profile.dpiLevels[2].inUse = 0;
    EXPECT_EQ(DpiLevelCommand(profile, 2, 1), DpiLevelCommand(FactoryProfile(0), 2, 1));
}

// One row: the profile's four lighting fields and the light and breath bytes expected in the
// command.
struct LightingCase {
    const char* what;
    std::uint8_t breathMode;
    std::uint8_t breathSpeed;
    std::uint8_t lightLevel;
    std::uint8_t motionWakeup;
    std::uint8_t lightByte;
    std::uint8_t breathByte;
};

class LightingCommandTest : public ::testing::TestWithParam<LightingCase> {};

TEST_P(LightingCommandTest, sendsLightAndBreathingBytes) {
    ProfileRecord profile = FactoryProfile(0);
    // Report rate 8 is set so every row also checks that it lands unchanged in byte 1.
    profile.reportRate = 8;
    profile.breathMode = GetParam().breathMode;
    profile.breathSpeed = GetParam().breathSpeed;
    profile.lightLevel = GetParam().lightLevel;
    profile.motionWakeup = GetParam().motionWakeup;
    EXPECT_EQ(LightingCommand(profile),
              (DeviceCommand{0x31, 8, GetParam().lightByte, GetParam().breathByte, 0, 0}));
}

// Read from the rows: light levels 1, 2 and 3 give 0x01, 0x02 and 0x04. Breathing at a nonzero
// speed forces light 0x04 and puts speed times 0x10 in the breath byte, so speed 3 gives 0x40.
// Breathing at speed 0 is steady light. Any nonzero motion wakeup adds 0x08, so level 2 gives 0x0A
// and breathing gives 0x0C.
INSTANTIATE_TEST_SUITE_P(
    Table, LightingCommandTest,
    ::testing::Values(LightingCase{"steadyLightSendsItsBrightness", 0, 2, 1, 0, 0x01, 0x00},
                      LightingCase{"breathingAtSpeedZeroIsSteadyLight", 1, 0, 2, 0, 0x02, 0x00},
                      LightingCase{"brightestSteadyLight", 0, 0, 3, 0, 0x04, 0x00},
                      LightingCase{"breathingUsesLightCodeFour", 1, 3, 0, 0, 0x04, 0x40},
                      LightingCase{"breathingSlowest", 1, 1, 0, 0, 0x04, 0x10},
                      LightingCase{"lightOff", 0, 0, 0, 0, 0x00, 0x00},
                      LightingCase{"motionWakeupAddsItsBit", 0, 0, 2, 1, 0x0A, 0x00},
                      LightingCase{"motionWakeupWhileBreathing", 1, 2, 0, 5, 0x0C, 0x20}),
    [](const ::testing::TestParamInfo<LightingCase>& info) {
        return std::string(info.param.what);
    });

ProfileRecord ProfileWithButton(int button, const FunctionTemplate& function) {
    ProfileRecord profile = FactoryProfile(0);
    profile.buttons[static_cast<std::size_t>(button)].functionPart = function;
    return profile;
}

// Alternates press and release, starting with a press, so steps 0, 2, 4 and so on set their press
// bits.
FunctionTemplate StepsOf(int count, KeyCode code) {
    FunctionTemplate function{};
    function.kind = 7;
    for (int step = 0; step < count; ++step) {
        AppendStep(function, code, step % 2 == 0 ? StepAction::Press : StepAction::Release);
    }
    return function;
}

TEST(ButtonCommands, doubleClickBecomesThreeChunksAndACommit) {
    // "Double Click": left button pressed, released, pressed, released.
    FunctionTemplate doubleClick{};
    // Stream bytes: button 0, count 4, check 4 ^ 0x5A = 0x5E, press bits in bytes 3 to 7 (0x05,
    // then zeros), then the four codes 135. The commands carry those codes as the mouse's 181
    // (0xB5), filling chunks at offsets 0, 4 and 8.
    doubleClick.stepCount = 4;
    doubleClick.pressBits[0] = 0b0101;
    doubleClick.stepCodes = {135, 135, 135, 135};
    const ProfileRecord profile = ProfileWithButton(0, doubleClick);
    EXPECT_EQ(
        FunctionStream(profile, 0),
        (std::vector<std::uint8_t>{0x00, 0x04, 0x5E, 0x05, 0, 0, 0, 0, 0x87, 0x87, 0x87, 0x87}));
    EXPECT_EQ(ButtonCommands(profile, 0), (std::vector<DeviceCommand>{
                                              {0x51, 0x00, 0x00, 0x04, 0x5E, 0x05},
                                              {0x51, 0x04, 0x00, 0x00, 0x00, 0x00},
                                              {0x51, 0x08, 0xB5, 0xB5, 0xB5, 0xB5},
                                              {0x52, 0x80, 0x00, 0x00, 0x00, 0x00},
                                          }));
}

// A set single code yields one direct command carrying Escape's mouse number 110, and the six
// steps are not sent.
TEST(ButtonCommands, singleCodeWinsOverSteps) {
    FunctionTemplate function = StepsOf(6, KeyCodes::A);
    function.singleCode = KeyCodes::Escape;
    EXPECT_EQ(ButtonCommands(ProfileWithButton(7, function), 7),
              (std::vector<DeviceCommand>{{0x53, 7, 0xFF, 0xA5, 110, 0}}));
}

// With neither a code nor steps, the button still gets a direct command that is all zero after the
// button number.
TEST(ButtonCommands, buttonWithoutCodeOrStepsSendsNothingForm) {
    EXPECT_EQ(ButtonCommands(ProfileWithButton(9, FunctionTemplate{}), 9),
              (std::vector<DeviceCommand>{{0x53, 9, 0, 0, 0, 0}}));
}

// Eight header bytes plus one code make 9 bytes, which fill three four-byte chunks before the
// commit.
TEST(ButtonCommands, oneStepMakesNineStreamBytesInThreeChunks) {
    const auto commands = ButtonCommands(ProfileWithButton(2, StepsOf(1, KeyCodes::A)), 2);
    ASSERT_EQ(commands.size(), 4U);
    EXPECT_EQ(commands[0], (DeviceCommand{0x51, 0, 2, 1, 0x5B, 0x01}));
    // The step is A (31 on the mouse), the filler after it stays 0.
    EXPECT_EQ(commands[2], (DeviceCommand{0x51, 8, 31, 0, 0, 0}));
    EXPECT_EQ(commands[3], (DeviceCommand{0x52, 0x80, 0, 0, 0, 0}));
}

// 8 + 40 = 48 bytes make twelve chunks at offsets 0 to 44. Alternating steps give press bits 0x55
// in each of bytes 3 to 7, and F1 is 112 on the mouse.
TEST(ButtonCommands, fortyStepsMakeTwelveChunks) {
    const auto commands =
        ButtonCommands(ProfileWithButton(4, StepsOf(40, KeyCodes::FunctionKey(1))), 4);
    ASSERT_EQ(commands.size(), 13U);
    for (std::size_t chunk = 0; chunk < 12; ++chunk) {
        EXPECT_EQ(commands[chunk][0], 0x51);
        EXPECT_EQ(commands[chunk][1], chunk * 4);
    }
    EXPECT_EQ(commands[1], (DeviceCommand{0x51, 4, 0x55, 0x55, 0x55, 0x55}));
    EXPECT_EQ(commands[11], (DeviceCommand{0x51, 44, 112, 112, 112, 112}));
    EXPECT_EQ(commands[12][0], 0x52);
}

// The sent header uses button number 6 and a check recomputed from the step count, 2 ^ 0x5A =
// 0x58, while the profile keeps slot 0 and check 0.
TEST(ButtonCommands, storedSlotAndCheckAreReplacedOnlyInWhatIsSent) {
    FunctionTemplate function = StepsOf(2, KeyCodes::A);
    function.slotIndex = 0;
    function.stepCheck = 0; // as the macro manager leaves it
    const ProfileRecord profile = ProfileWithButton(6, function);
    const ProfileRecord before = profile;
    EXPECT_EQ(ButtonCommands(profile, 6)[0], (DeviceCommand{0x51, 0, 6, 2, 0x58, 0x01}));
    EXPECT_EQ(profile, before);
}

// A count of 200 is capped at 40: the header sends 40 and its check, and only twelve chunks
// follow.
TEST(ButtonCommands, damagedStepCountIsReadNoFurtherThanFortySteps) {
    FunctionTemplate function = StepsOf(40, KeyCodes::A);
    function.stepCount = 200;
    const auto commands = ButtonCommands(ProfileWithButton(0, function), 0);
    ASSERT_EQ(commands.size(), 13U);
    EXPECT_EQ(commands[0], (DeviceCommand{0x51, 0, 0, 40, 40 ^ 0x5A, 0x55}));
}

// Level 9 lies outside the six levels, so the final command repeats level 0's.
TEST(ProfileCommands, activeLevelBeyondTheSixSendsTheFirstLevel) {
    ProfileRecord profile = FactoryProfile(0);
    profile.activeDpiLevel = 9;
    EXPECT_EQ(ProfileCommands(profile, 1).back(), DpiLevelCommand(profile, 0, 1));
}

// The rows ending in 0 show that None and codes 142, 143 and 255 all send 0.
struct KeyCase {
    KeyCode code;
    std::uint8_t device;
};

class DeviceKeyCodeTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DeviceKeyCodeTest, mapsToTheMousesKeyNumber) {
    EXPECT_EQ(MouseProtocol::ToDeviceKeyCode(GetParam().code), GetParam().device);
}

INSTANTIATE_TEST_SUITE_P(Table, DeviceKeyCodeTest,
                         ::testing::Values(KeyCase{KeyCodes::None, 0}, KeyCase{KeyCodes::A, 31},
                                           KeyCase{KeyCodes::Letter('Z'), 46},
                                           KeyCase{KeyCodes::Escape, 110},
                                           KeyCase{KeyCodes::FunctionKey(1), 112},
                                           KeyCase{KeyCodes::FunctionKey(12), 123},
                                           KeyCase{109, 150}, KeyCase{126, 167}, KeyCase{127, 58},
                                           KeyCase{135, 181}, KeyCase{139, 185}, KeyCase{141, 137},
                                           KeyCase{142, 0}, KeyCase{143, 0}, KeyCase{255, 0}));

} // namespace
} // namespace wgmouse
