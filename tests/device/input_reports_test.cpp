#include "device/device_link_fixture.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using testing::Bytes;

// The mouse is checked out without a write, so the DPI reports meet the
// profiles as loaded from their files.
class InputReportsTest : public testing::DeviceLinkTest {
protected:
    void SetUp() override { TakeMouseWithoutWriting(); }

    void Report(std::initializer_list<int> bytes) {
        const std::vector<std::uint8_t> report = Bytes(bytes);
        hidCtrl->OnDeviceData(link->MouseDevice(), 5, report.data(),
                              static_cast<std::uint16_t>(report.size()));
    }

    int ReportedDpiLevel() { return Store().Settings().reportedDpiLevel; }
    QByteArray CurrentDpiFile() const { return *folder_.ReadFile("currentDpi.ini"); }
};

TEST_F(InputReportsTest, newDpiLevelIsRememberedAndSetInTheActiveProfile) {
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

TEST_F(InputReportsTest, levelTheActiveProfileAlreadyHasStillRewritesCurrentDpi) {
    // Factory profiles are at level 1; the file says -1.
    Report({0x76, 1, 0, 0, 0});
    EXPECT_TRUE(CurrentDpiFile().contains("DPI=1"));
    EXPECT_TRUE(recorder->events.isEmpty());
}

TEST_F(InputReportsTest, dpiPageIsNotRefreshedWhileAnotherProfileIsEdited) {
    Store().Profiles().SetEditedProfile(3);
    Report({0x76, 5, 0, 0, 0});
    EXPECT_EQ(Store().Profiles().Active().activeDpiLevel, 5);
    EXPECT_EQ(Store().Profiles().Profile(3).activeDpiLevel, 1);
    EXPECT_TRUE(recorder->events.isEmpty());
}

struct IgnoredDpiCase {
    const char* what;
    int level;
    bool busy;
};

class IgnoredDpiReportTest : public InputReportsTest,
                             public ::testing::WithParamInterface<IgnoredDpiCase> {};

TEST_P(IgnoredDpiReportTest, changesNothingAndWritesNoFile) {
    Report({0x76, 2, 0, 0, 0}); // the level already known is 2
    const QByteArray before = CurrentDpiFile();
    folder_.WriteFile("currentDpi.ini", "untouched");
    std::optional<ProfilesBusy::Guard> busy;
    if (GetParam().busy) {
        busy.emplace(Store().Profiles().Busy());
    }
    Report({0x76, GetParam().level, 0, 0, 0});
    EXPECT_EQ(CurrentDpiFile(), QByteArray("untouched"));
    EXPECT_EQ(ReportedDpiLevel(), 2);
    EXPECT_EQ(Store().Profiles().Active().activeDpiLevel, 2);
    (void)before;
}

INSTANTIATE_TEST_SUITE_P(Table, IgnoredDpiReportTest,
                         ::testing::Values(IgnoredDpiCase{"levelSix", 6, false},
                                           IgnoredDpiCase{"level255", 255, false},
                                           IgnoredDpiCase{"sameLevelAgain", 2, false},
                                           IgnoredDpiCase{"whileProfilesAreBusy", 3, true}),
                         [](const ::testing::TestParamInfo<IgnoredDpiCase>& info) {
                             return std::string(info.param.what);
                         });

TEST_F(InputReportsTest, reportsBeforeStartUpIsDoneAreDropped) {
    link->SetFormReady(false);
    Report({0x76, 3, 0, 0, 0});
    Report({0x75, 200, 0, 0, 0});
    EXPECT_EQ(ReportedDpiLevel(), -1);
    EXPECT_EQ(link->Battery().BatteryLevel(), -1);
}

TEST_F(InputReportsTest, reportsAfterTheLinkStoppedAreDropped) {
    link->Stop();
    Report({0x75, 200, 0, 0, 0});
    EXPECT_EQ(link->Battery().BatteryLevel(), -1);
}

TEST_F(InputReportsTest, reportsOfAnotherDeviceAreDropped) {
    TJvHidDevice* mouseCollection = hidCtrl->Devices().front();
    ASSERT_NE(mouseCollection, link->MouseDevice());
    const std::vector<std::uint8_t> report = Bytes({0x75, 200, 0, 0, 0});
    hidCtrl->OnDeviceData(mouseCollection, 5, report.data(), 5);
    EXPECT_EQ(link->Battery().BatteryLevel(), -1);
}

TEST_F(InputReportsTest, mousesOwnReportsTravelThroughTheController) {
    mouse.SelectDpiLevel(3);
    mouse.ReportBattery(240);
    ASSERT_TRUE(WaitUntil([this] { return link->Battery().BatteryLevel() == 240; }));
    EXPECT_EQ(ReportedDpiLevel(), 3);
    EXPECT_TRUE(CurrentDpiFile().contains("DPI=3"));
}

} // namespace
} // namespace wgmouse
