/*
 * Tests profile sync over the simulated mouse link: applying a profile writes config.ini and the
 * profile files, updates the desktop and sends commands to the mouse; DPI level reports update the
 * active profile and currentDpi.ini; sleep holds writes back and resume repeats them. Each fixture
 * takes the mouse without an arrival write in SetUp, so every test starts from the loaded files
 * with no write under way. Time moves only through the fixture's clock, and window notifications
 * are read from recorder->events.
 */
#include "device/device_link_fixture.h"
#include "device/profile_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace wgmouse {
namespace {

// The mouse is taken without an arrival write; each test applies once.
class ProfileSyncApplyTest : public testing::DeviceLinkTest {
protected:
    void SetUp() override { TakeMouseWithoutWriting(); }

    // Outcome of the most recent write, read after WriteAndWait has returned.
    const ProfileWriteOutcome& Outcome() { return link->Writer().LastOutcome(); }
};

// MakeActive turns the edited profile 3 into the active one and saves it to config.ini together
// with the DPI indicator.
TEST_F(ProfileSyncApplyTest, makingTheProfileActiveSavesTheSetting) {
    Store().Profiles().SetEditedProfile(3);
    Store().Settings().dpiIndicator = 1;
    WriteAndWait(ProfileActivation::MakeActive);
    EXPECT_EQ(Store().Profiles().ActiveProfile(), 3);
    const QByteArray config = *folder_.ReadFile("config.ini");
    EXPECT_TRUE(config.contains("CurrentProfile=3")) << config.constData();
    EXPECT_TRUE(config.contains("DPI Indicator=1")) << config.constData();
}

TEST_F(ProfileSyncApplyTest, aWriteAfterOneProfileChangedRewritesOnlyItsFile) {
    WriteAndWait(ProfileActivation::MakeActive);
    // A complete first write ensures every file exists before the inodes are taken.
    ASSERT_TRUE(Outcome().Complete());
    // A file replaced by rename gets a new inode.
    const auto inodes = [this] {
        // config.ini comes first and then the profiles, so profile n sits at index n + 1.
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
    // Toggling the lowest bit makes exactly one profile differ from its file.
    Store().Profiles().Edited().lightLevel ^= 1;
    WriteAndWait(ProfileActivation::MakeActive);
    EXPECT_TRUE(Outcome().Complete());
    const std::vector<ino_t> after = inodes();
    for (std::size_t index = 0; index < before.size(); ++index) {
        // Only the edited profile's entry, offset by one for config.ini, may get a new inode;
        // config.ini and the other profiles must keep theirs.
        const bool rewritten = index == static_cast<std::size_t>(edited) + 1;
        EXPECT_EQ(after[index] != before[index], rewritten) << "file " << index;
    }
    ProfileRecord stored;
    ASSERT_EQ(ReadProfileFile(Store().Files().ProfilePath(edited), stored),
              ProfileFileStatus::Valid);
    EXPECT_EQ(stored.lightLevel, Store().Profiles().Edited().lightLevel);
}

// KeepActive writes without changing which profile is active, so config.ini still names profile 0.
TEST_F(ProfileSyncApplyTest, keepingTheActiveProfileLeavesConfigIniAlone) {
    Store().Profiles().SetEditedProfile(3);
    WriteAndWait(ProfileActivation::KeepActive);
    EXPECT_EQ(Store().Profiles().ActiveProfile(), 0);
    EXPECT_TRUE(folder_.ReadFile("config.ini")->contains("CurrentProfile=0"));
}

// With the mouse unplugged the write fails with NoDevice and no command acknowledged, yet the
// desktop speed and the renamed profile file are still written. Events are cleared first so only
// this write's two events are compared.
TEST_F(ProfileSyncApplyTest, filesAndDesktopSettingsAreWrittenEvenWithoutAMouse) {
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

TEST_F(ProfileSyncApplyTest, dpiReportsAreIgnoredDuringTheWriteOnly) {
    bool writingWhileSending = false;
    // Runs for each report the mouse receives: it notes that the link is writing and makes the
    // mouse report DPI level 4, which must leave the reported level at -1.
    mouse.OnOutputReport = [&](std::span<const std::uint8_t>) {
        writingWhileSending = link->Writing();
        mouse.SelectDpiLevel(4);
    };
    WriteAndWait(ProfileActivation::KeepActive);
    EXPECT_TRUE(writingWhileSending);
    EXPECT_FALSE(link->Writing());
    EXPECT_EQ(Store().Settings().reportedDpiLevel, -1);
}

// The mouse is checked out without a write, so the DPI reports meet the
// profiles as loaded from their files.
class DpiLevelReportTest : public testing::DeviceLinkTest {
protected:
    void SetUp() override { TakeMouseWithoutWriting(); }
};

// The reported level is kept, saved to currentDpi.ini and set in the active profile in memory.
TEST_F(DpiLevelReportTest, newDpiLevelIsRememberedAndSetInTheActiveProfile) {
    Report({0x76, 4, 0, 0, 0});
    EXPECT_EQ(ReportedDpiLevel(), 4);
    EXPECT_TRUE(CurrentDpiFile().contains("DPI=4")) << CurrentDpiFile().constData();
    EXPECT_EQ(Store().Profiles().Active().activeDpiLevel, 4);
    // The edited profile is the active one: the DPI page follows.
    EXPECT_EQ(recorder->events, QStringList{QStringLiteral("dpi level")});
    // Memory only: the profile file keeps the level it had.
    ProfileRecord onDisk{};
    ASSERT_EQ(ReadProfileFile(Store().Files().ProfilePath(0), onDisk), ProfileFileStatus::Valid);
    EXPECT_EQ(onDisk.activeDpiLevel, 1);
}

TEST_F(DpiLevelReportTest, levelTheActiveProfileAlreadyHasStillRewritesCurrentDpi) {
    // Factory profiles are at level 1; the file says -1.
    Report({0x76, 1, 0, 0, 0});
    EXPECT_TRUE(CurrentDpiFile().contains("DPI=1"));
    // The profile's level does not change, so no window event follows, though the file is still
    // written.
    EXPECT_TRUE(recorder->events.isEmpty());
}

// Active profile 0 takes level 5 while edited profile 3 keeps 1, and the DPI page gets no event.
TEST_F(DpiLevelReportTest, dpiPageIsNotRefreshedWhileAnotherProfileIsEdited) {
    Store().Profiles().SetEditedProfile(3);
    Report({0x76, 5, 0, 0, 0});
    EXPECT_EQ(Store().Profiles().Active().activeDpiLevel, 5);
    EXPECT_EQ(Store().Profiles().Profile(3).activeDpiLevel, 1);
    EXPECT_TRUE(recorder->events.isEmpty());
}

struct IgnoredDpiCase {
    const char* what;
    int level;
    bool duringAWrite;
};

class IgnoredDpiReportTest : public DpiLevelReportTest,
                             public ::testing::WithParamInterface<IgnoredDpiCase> {};

TEST_P(IgnoredDpiReportTest, changesNothingAndWritesNoFile) {
    Report({0x76, 2, 0, 0, 0}); // the level already known is 2
    const QByteArray before = CurrentDpiFile();
    // The marker shows whether the ignored report writes the file.
    folder_.WriteFile("currentDpi.ini", "untouched");
    if (GetParam().duringAWrite) {
        // The write is under way until the mouse answers its first command.
        ASSERT_TRUE(sync->Apply(ProfileActivation::KeepActive));
        ASSERT_TRUE(link->Writing());
    }
    // Levels 6 and 255 are out of range, 2 repeats the known level, and 3 arrives during a write;
    // none of them may change any state.
    Report({0x76, GetParam().level, 0, 0, 0});
    EXPECT_EQ(CurrentDpiFile(), QByteArray("untouched"));
    EXPECT_EQ(ReportedDpiLevel(), 2);
    EXPECT_EQ(Store().Profiles().Active().activeDpiLevel, 2);
    (void)before;
    // Lets a started write finish before the fixture is torn down.
    ASSERT_TRUE(WaitUntil([this] { return !link->Writing(); }));
}

INSTANTIATE_TEST_SUITE_P(Table, IgnoredDpiReportTest,
                         ::testing::Values(IgnoredDpiCase{"levelSix", 6, false},
                                           IgnoredDpiCase{"level255", 255, false},
                                           IgnoredDpiCase{"sameLevelAgain", 2, false},
                                           IgnoredDpiCase{"duringAWrite", 3, true}),
                         [](const ::testing::TestParamInfo<IgnoredDpiCase>& info) {
                             return std::string(info.param.what);
                         });

// A faulty or hostile receiver may report levels as fast as it likes: the
// window follows each one, the file is written at most about once a second.
TEST_F(DpiLevelReportTest, aBurstOfReportsWritesTheFileOnceASecondAndTheLastLevelAtTheEnd) {
    // The first report writes the file at once; the marker then shows whether the burst writes it
    // again.
    Report({0x76, 1, 0, 0, 0});
    ASSERT_TRUE(CurrentDpiFile().contains("DPI=1"));
    folder_.WriteFile("currentDpi.ini", "untouched");
    // 1000 reports alternate between 2 and 3 and end on 3; each reaches the window, but none
    // writes the file within the interval.
    for (int report = 0; report < 1000; ++report) {
        Report({0x76, report % 2 == 0 ? 2 : 3, 0, 0, 0});
    }
    EXPECT_EQ(ReportedDpiLevel(), 3);
    EXPECT_EQ(Store().Profiles().Active().activeDpiLevel, 3);
    EXPECT_EQ(recorder->events.count(QStringLiteral("dpi level")), 1000);
    EXPECT_EQ(CurrentDpiFile(), QByteArray("untouched"));

    // When the interval has passed, the pending last level, 3, is saved.
    clock.Advance(ProfileSync::DpiSaveIntervalMilliseconds);
    EXPECT_TRUE(CurrentDpiFile().contains("DPI=3")) << CurrentDpiFile().constData();

    // A level reported after the quiet second is written at once again.
    clock.Advance(ProfileSync::DpiSaveIntervalMilliseconds);
    // After a quiet interval the first report writes at once; the next one, within the interval,
    // is only kept pending.
    Report({0x76, 4, 0, 0, 0});
    EXPECT_TRUE(CurrentDpiFile().contains("DPI=4"));
    Report({0x76, 5, 0, 0, 0});
    EXPECT_TRUE(CurrentDpiFile().contains("DPI=4"));
    // The program ends before the second is over: the last level is kept.
    sync.reset();
    EXPECT_TRUE(CurrentDpiFile().contains("DPI=5")) << CurrentDpiFile().constData();
}

// The machine sleeps and wakes with the mouse taken and the files loaded.
class SleepAndResumeTest : public testing::DeviceLinkTest {
protected:
    void SetUp() override { TakeMouseWithoutWriting(); }

    // Runs the event loop until `count` writes have ended, then long enough
    // for any further one to start and end.
    void WaitForWritesToEnd(int count) {
        ASSERT_TRUE(WaitUntil([&] { return recorder->WritesEnded() == count; }));
        // A minute of clock time lets any further write that is due start before the link is
        // checked to be idle.
        clock.Advance(60000);
        ASSERT_TRUE(WaitUntil([this] { return !link->Writing(); }));
    }
};

// PrepareForSleep holds its callback while a write is under way and calls it once that write has
// completed.
TEST_F(SleepAndResumeTest, aWriteInProgressEndsBeforeTheMachineMaySleep) {
    ASSERT_TRUE(sync->Apply(ProfileActivation::KeepActive));
    bool ready = false;
    sync->PrepareForSleep([&ready] { ready = true; });
    EXPECT_FALSE(ready);
    ASSERT_TRUE(WaitUntil([&ready] { return ready; }));
    EXPECT_TRUE(link->Writer().LastOutcome().Complete());
}

// With nothing under way the callback runs at once; from then on Apply is refused and no report
// reaches the mouse, even after 10 seconds of clock time.
TEST_F(SleepAndResumeTest, nothingIsSentWhileTheMachineSleeps) {
    bool ready = false;
    sync->PrepareForSleep([&ready] { ready = true; });
    EXPECT_TRUE(ready);
    EXPECT_FALSE(sync->Apply(ProfileActivation::MakeActive));
    clock.Advance(10000);
    EXPECT_TRUE(mouse.Model().ReceivedReports().empty());
}

// Resume writes the active profile, not the edited profile 3, and waits ResumeSettleMilliseconds
// first, so one millisecond short of it nothing has been sent; the mouse must then receive the
// full command list exactly once.
TEST_F(SleepAndResumeTest, afterResumeTheActiveProfileIsWrittenWholeOnce) {
    Store().Profiles().SetEditedProfile(3);
    sync->PrepareForSleep({});
    sync->Resumed();
    // The receiver gets its moment first.
    clock.Advance(ProfileSync::ResumeSettleMilliseconds - 1);
    EXPECT_TRUE(mouse.Model().ReceivedReports().empty());
    WaitForWritesToEnd(1);
    EXPECT_EQ(CommandsReceivedBy(mouse),
              ProfileCommands(Store().Profiles().Active(), Store().Settings().dpiIndicator));
    EXPECT_EQ(recorder->WritesEnded(), 1);
    // The window's choice is untouched.
    EXPECT_EQ(Store().Profiles().EditedProfile(), 3);
}

// With answerLimit at 0, each attempt sends a single report and ends failed; exactly
// ResumeWriteAttempts writes end and that many reports arrive.
TEST_F(SleepAndResumeTest, aWriteThatFailsAfterResumeIsTriedAgainABoundedNumberOfTimes) {
    mouse.Model().InjectedFaults().answerLimit = 0;
    sync->PrepareForSleep({});
    sync->Resumed();
    WaitForWritesToEnd(ProfileSync::ResumeWriteAttempts);
    EXPECT_EQ(recorder->WritesEnded(), ProfileSync::ResumeWriteAttempts);
    EXPECT_EQ(mouse.Model().ReceivedReports().size(),
              static_cast<std::size_t>(ProfileSync::ResumeWriteAttempts));
}

} // namespace
} // namespace wgmouse
