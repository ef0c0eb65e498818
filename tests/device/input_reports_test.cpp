/*
 * Feeds input reports to a device link whose mouse was checked out without a write. It checks
 * which reports change the reported DPI level, the battery level and the current DPI file. Reports
 * are dropped while the link is not listening, after it has stopped, or when they come from
 * another collection.
 */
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
};

TEST_F(InputReportsTest, reportsWhileTheLinkDoesNotListenAreDropped) {
    link->SetListening(false);
    Report({0x76, 3, 0, 0, 0});
    Report({0x75, 200, 0, 0, 0});
    // -1 from both reads means no report was taken.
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
    // The report goes straight to the controller's data handler, as if the first listed collection
    // had sent it.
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
