/*
 * Writes a profile over a device link to a simulated mouse that was taken without an arrival
 * write, then checks what the mouse ends up holding. It also checks how a write stops when the
 * mouse stops answering or leaves mid-stream, and that sending leaves the profile record
 * unchanged. Two separate rigs are shown to keep their state apart.
 */
#include "device/device_link_fixture.h"
#include "device/profile_commands.h"
#include "macros/function_templates.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace wgmouse {
namespace {

using testing::Bytes;

// The mouse is taken without an arrival write; each test writes once.
class ProfileWriterTest : public testing::DeviceLinkTest {
protected:
    void SetUp() override { TakeMouseWithoutWriting(); }

    const ProfileWriteOutcome& Outcome() { return link->Writer().LastOutcome(); }
};

TEST_F(ProfileWriterTest, mouseEndsUpHoldingTheEditedProfile) {
    ProfileRecord& edited = Store().Profiles().Edited();
    edited.buttons[3].functionPart = *FindFunctionTemplate("Copy");
    edited.dpiLevels[4].dpiIndex = 0;
    edited.lightLevel = 1;
    edited.breathMode = 0;
    Store().Settings().dpiIndicator = 1;

    WriteAndWait(ProfileActivation::MakeActive);
    EXPECT_TRUE(Outcome().Complete());
    EXPECT_EQ(CommandsReceivedBy(mouse), ProfileCommands(edited, 1));

    const MouseModel& state = mouse.Model();
    // Ctrl press, C press, C release, Ctrl release, as the mouse's key numbers.
    EXPECT_EQ(state.Button(3).stream, Bytes({3, 4, 4 ^ 0x5A, 0b0011, 0, 0, 0, 0, 58, 48, 48, 58}));
    EXPECT_EQ(state.Button(0).deviceKeyCode, 181);
    EXPECT_EQ(state.DpiLevel(4).dpiCode, 5);
    EXPECT_EQ(state.DpiLevel(4).blue, 9); // its own colour: indicator on
    // Light level 1 without breathing gives light byte 0x01 and breath byte 0x00, matching the
    // lighting table.
    EXPECT_EQ(state.Lighting().light, 0x01);
    EXPECT_EQ(state.Lighting().breath, 0x00);
    EXPECT_EQ(state.CurrentDpiLevel(), 1);
    // An empty pending stream means every chunk that was sent got committed.
    EXPECT_TRUE(state.PendingStream().empty());
}

TEST_F(ProfileWriterTest, mouseThatStopsAnsweringAtTheFourthDpiLevelGetsNothingMore) {
    // Three answers are given. The fourth command, DPI level 3, still arrives but goes unanswered,
    // so the write stops before the lighting command.
    mouse.Model().InjectedFaults().answerLimit = 3;
    WriteAndWait(ProfileActivation::MakeActive);
    EXPECT_EQ(mouse.Model().ReceivedReports().size(), 4U);
    EXPECT_EQ(Outcome().commandsAcknowledged, 3);
    EXPECT_EQ(Outcome().failedCommand, (DeviceCommand{0xB2, 3, 9, 9, 0, 1}));
    EXPECT_EQ(Outcome().failure, SendFailure::NoAcknowledgement);
    EXPECT_EQ(recorder->events.last(), QStringLiteral("write failed"));
    EXPECT_FALSE(mouse.Model().Lighting().received);
}

TEST_F(ProfileWriterTest, buttonCutOffMidStreamIsNeverCommitted) {
    // Commands 13..16 stream button 5; the mouse leaves at its second chunk.
    mouse.Model().InjectedFaults().vanishAtCommand = 14;
    WriteAndWait(ProfileActivation::KeepActive);
    EXPECT_EQ(mouse.Model().ReceivedReports().size(), 14U);
    EXPECT_EQ(mouse.Model().Button(5).kind, MouseModel::ButtonKind::NotSet);
    // Command 13, the first chunk, was acknowledged, so its four bytes wait uncommitted: button 5,
    // one step, check 1 ^ 0x5A = 0x5B, and press bits 0.
    EXPECT_EQ(mouse.Model().PendingStream(), Bytes({5, 1, 0x5B, 0}));
    EXPECT_EQ(Outcome().failure, SendFailure::DeviceLost);
    EXPECT_EQ(Outcome().commandsAcknowledged, 13);
    // Losing the mouse also clears the link's mouse device.
    EXPECT_EQ(link->MouseDevice(), nullptr);
    EXPECT_EQ(recorder->events.last(), QStringLiteral("write failed"));
}

TEST_F(ProfileWriterTest, storedSlotAndCheckOfTheProfileStayAsTheyWere) {
    ProfileRecord& edited = Store().Profiles().Edited();
    edited.buttons[8].functionPart = *FindFunctionTemplate("Copy"); // slot 0, check 0x5E
    const ProfileRecord before = edited;
    WriteAndWait(ProfileActivation::KeepActive);
    EXPECT_EQ(Store().Profiles().Edited().buttons[8].functionPart, before.buttons[8].functionPart);
    // The sent stream starts with button number 8 rather than the stored slot 0.
    EXPECT_EQ(mouse.Model().Button(8).stream[0], 8);
}

// Two links side by side share nothing: each writes its own profile to its
// own mouse.
TEST(TwoDeviceLinks, keepTheirStateApart) {
    testing::DeviceLinkRig first;
    testing::DeviceLinkRig second;
    first.Store().Profiles().Edited().lightLevel = 3;
    first.Store().Profiles().Edited().breathMode = 0;
    first.TakeMouseWithoutWriting();
    second.TakeMouseWithoutWriting();
    first.WriteAndWait(ProfileActivation::KeepActive);
    EXPECT_TRUE(first.link->Writer().LastOutcome().Complete());
    // Light level 3 without breathing gives 0x04. The second rig, left on the factory profile,
    // received nothing before its own write and then gets 0x20, breathing at speed 2.
    EXPECT_EQ(first.mouse.Model().Lighting().light, 0x04);
    EXPECT_EQ(first.mouse.Model().Lighting().breath, 0x00);
    EXPECT_TRUE(second.mouse.Model().ReceivedReports().empty());
    second.WriteAndWait(ProfileActivation::KeepActive);
    EXPECT_EQ(second.mouse.Model().Lighting().breath, 0x20);
}

} // namespace
} // namespace wgmouse
