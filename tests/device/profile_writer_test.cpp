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
    EXPECT_EQ(state.Lighting().light, 0x01);
    EXPECT_EQ(state.Lighting().breath, 0x00);
    EXPECT_EQ(state.CurrentDpiLevel(), 1);
    EXPECT_TRUE(state.PendingStream().empty());
}

TEST_F(ProfileWriterTest, makingTheProfileActiveSavesTheSetting) {
    Store().Profiles().SetEditedProfile(3);
    Store().Settings().dpiIndicator = 1;
    WriteAndWait(ProfileActivation::MakeActive);
    EXPECT_EQ(Store().Profiles().ActiveProfile(), 3);
    const QByteArray config = *folder_.ReadFile("config.ini");
    EXPECT_TRUE(config.contains("CurrentProfile=3")) << config.constData();
    EXPECT_TRUE(config.contains("DPI Indicator=1")) << config.constData();
}

TEST_F(ProfileWriterTest, aWriteAfterOneProfileChangedRewritesOnlyItsFile) {
    WriteAndWait(ProfileActivation::MakeActive);
    ASSERT_TRUE(Outcome().Complete());
    // A file replaced by rename gets a new inode.
    const auto inodes = [this] {
        QStringList paths{Store().SettingsFiles().ConfigIniPath()};
        for (int index = 0; index < ProfileCount; ++index) {
            paths << Store().Files().ProfilePath(index);
        }
        std::vector<ino_t> numbers;
        for (const QString& path : paths) {
            struct stat status {};
            EXPECT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
            numbers.push_back(status.st_ino);
        }
        return numbers;
    };
    const std::vector<ino_t> before = inodes();

    const int edited = Store().Profiles().EditedProfile();
    Store().Profiles().Edited().lightLevel ^= 1;
    WriteAndWait(ProfileActivation::MakeActive);
    EXPECT_TRUE(Outcome().Complete());
    const std::vector<ino_t> after = inodes();
    for (std::size_t index = 0; index < before.size(); ++index) {
        const bool rewritten = index == static_cast<std::size_t>(edited) + 1;
        EXPECT_EQ(after[index] != before[index], rewritten) << "file " << index;
    }
    ProfileRecord stored;
    ASSERT_EQ(ReadProfileFile(Store().Files().ProfilePath(edited), stored),
              ProfileFileStatus::Valid);
    EXPECT_EQ(stored.lightLevel, Store().Profiles().Edited().lightLevel);
}

TEST_F(ProfileWriterTest, keepingTheActiveProfileLeavesConfigIniAlone) {
    Store().Profiles().SetEditedProfile(3);
    WriteAndWait(ProfileActivation::KeepActive);
    EXPECT_EQ(Store().Profiles().ActiveProfile(), 0);
    EXPECT_TRUE(folder_.ReadFile("config.ini")->contains("CurrentProfile=0"));
}

TEST_F(ProfileWriterTest, filesAndDesktopSettingsAreWrittenEvenWithoutAMouse) {
    UnplugAndWait();
    Store().Profiles().Edited().pointerSpeed.Set(15);
    Store().Profiles().Edited().profileName.SetText(QStringLiteral("Renamed"));
    recorder->events.clear();
    WriteAndWait(ProfileActivation::MakeActive);
    EXPECT_EQ(mouseSettings.writes, QStringList{QStringLiteral("speed 15")});
    ProfileRecord onDisk{};
    ASSERT_EQ(ReadProfileFile(Store().Files().ProfilePath(0), onDisk), ProfileFileStatus::Valid);
    EXPECT_EQ(onDisk.profileName.Text(), QStringLiteral("Renamed"));
    EXPECT_EQ(recorder->events, (QStringList{"write started", "write failed"}));
    EXPECT_EQ(Outcome().commandsAcknowledged, 0);
    EXPECT_EQ(Outcome().failure, SendFailure::NoDevice);
}

TEST_F(ProfileWriterTest, dpiReportsAreIgnoredDuringTheWriteOnly) {
    bool busyWhileSending = false;
    mouse.OnOutputReport = [&](std::span<const std::uint8_t>) {
        busyWhileSending = Store().Profiles().Busy().IsSet();
        mouse.SelectDpiLevel(4);
    };
    WriteAndWait(ProfileActivation::KeepActive);
    EXPECT_TRUE(busyWhileSending);
    EXPECT_FALSE(Store().Profiles().Busy().IsSet());
    EXPECT_EQ(Store().Settings().reportedDpiLevel, -1);
}

TEST_F(ProfileWriterTest, busyFlagSetBeforeTheWriteStaysSet) {
    const ProfilesBusy::Guard outer = Store().Profiles().Busy().Hold();
    WriteAndWait(ProfileActivation::KeepActive);
    EXPECT_TRUE(Store().Profiles().Busy().IsSet());
}

TEST_F(ProfileWriterTest, mouseThatStopsAnsweringAtTheFourthDpiLevelGetsNothingMore) {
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
    EXPECT_EQ(mouse.Model().PendingStream(), Bytes({5, 1, 0x5B, 0}));
    EXPECT_EQ(Outcome().failure, SendFailure::DeviceLost);
    EXPECT_EQ(Outcome().commandsAcknowledged, 13);
    EXPECT_EQ(link->MouseDevice(), nullptr);
    EXPECT_EQ(recorder->events.last(), QStringLiteral("write failed"));
}

TEST_F(ProfileWriterTest, storedSlotAndCheckOfTheProfileStayAsTheyWere) {
    ProfileRecord& edited = Store().Profiles().Edited();
    edited.buttons[8].functionPart = *FindFunctionTemplate("Copy"); // slot 0, check 0x5E
    const ProfileRecord before = edited;
    WriteAndWait(ProfileActivation::KeepActive);
    EXPECT_EQ(Store().Profiles().Edited().buttons[8].functionPart, before.buttons[8].functionPart);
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
    EXPECT_EQ(first.mouse.Model().Lighting().light, 0x04);
    EXPECT_EQ(first.mouse.Model().Lighting().breath, 0x00);
    EXPECT_TRUE(second.mouse.Model().ReceivedReports().empty());
    second.WriteAndWait(ProfileActivation::KeepActive);
    EXPECT_EQ(second.mouse.Model().Lighting().breath, 0x20);
}

} // namespace
} // namespace wgmouse
