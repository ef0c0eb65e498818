#include "device/device_link_fixture.h"
#include "device/profile_commands.h"
#include "platform/hid/emulated_hid_node.h"
#include "platform/hid/sysfs_hid_nodes.h"
#include "sim/served_mouse.h"

#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace wgmouse {
namespace {

using testing::ProcessEventsUntil;

// The mouse served on an emulated HID root, as wgmouse-sim serves it, and the
// device link reading that root through a controller as the program does, on
// the real clock: answers travel through the socket and the reading thread
// while motion shares the node.
class ProfileWriteWithMotionTest : public ::testing::Test, public testing::StoreRig {
protected:
    void SetUp() override {
        ASSERT_EQ(Store().LoadAtStartup(), std::nullopt);
        EmulatedHidNode::Identity identity;
        identity.root = root_.path();
        identity.vendorId = testing::ReceiverVendorId;
        identity.productId = testing::ReceiverProductId;
        identity.reportDescriptor = ReceiverReportDescriptor();
        node_ = std::make_unique<EmulatedHidNode>(identity);
        served_ = std::make_unique<ServedMouse>(mouse_, *node_);
        QString error;
        ASSERT_TRUE(served_->Plug(error)) << error.toStdString();

        hidCtrl_ = std::make_unique<TJvHidDeviceController>(std::make_unique<SysfsHidNodeProvider>(
            SysfsHidNodeProvider::RootKind::Emulated, root_.path()));
        link_ = std::make_unique<DeviceLink>(*hidCtrl_, Store().Settings(), SystemClock());
        link_->SetListening(true);
        // Counts what reaches the main thread, then hands it on.
        auto handOn = hidCtrl_->OnDeviceData;
        hidCtrl_->OnDeviceData = [this, handOn](TJvHidDevice* device, std::uint8_t reportId,
                                                const std::uint8_t* data, std::uint16_t size) {
            ++delivered_;
            deliveredOtherIds_ += reportId == MouseProtocol::ReportId ? 0 : 1;
            handOn(device, reportId, data, size);
        };
        ASSERT_TRUE(link_->CheckOutMouse());
        ASSERT_TRUE(ProcessEventsUntil([this] { return node_->ConnectionCount() == 1; }));
    }

    // Writes the edited profile; the output reports the mouse received
    // during the write.
    std::vector<std::vector<std::uint8_t>> Write() {
        const std::size_t before = mouse_.Model().ReceivedReports().size();
        const int writesBefore = link_->Writer().WritesDone();
        link_->WriteProfile(Store().Profiles().Edited(), Store().Settings().dpiIndicator);
        EXPECT_TRUE(ProcessEventsUntil(
            [this, writesBefore] { return link_->Writer().WritesDone() != writesBefore; }));
        const auto& received = mouse_.Model().ReceivedReports();
        return {received.begin() + static_cast<long>(before), received.end()};
    }

    const ProfileWriteOutcome& Outcome() const { return link_->Writer().LastOutcome(); }

    QTemporaryDir root_;
    SimulatedMouse mouse_{SystemClock()};
    // The node outlives the mouse served on it.
    std::unique_ptr<EmulatedHidNode> node_;
    std::unique_ptr<ServedMouse> served_;
    std::unique_ptr<TJvHidDeviceController> hidCtrl_;
    testing::MemoryMouseSettings mouseSettings_;
    std::unique_ptr<DeviceLink> link_;
    int delivered_ = 0;
    int deliveredOtherIds_ = 0;
};

TEST_F(ProfileWriteWithMotionTest, everyCommandIsAcknowledgedWithTheSameBytesAsWithoutMotion) {
    const std::vector<std::vector<std::uint8_t>> still = Write();
    ASSERT_TRUE(Outcome().Complete());
    ASSERT_EQ(still.size(), ProfileCommands(Store().Profiles().Edited(), 1).size());

    served_->SetMotionRate(MotionSource::MaximumRate);
    // The motion runs on its own thread; nothing wakes this one for it.
    for (int tries = 0; tries < 1000 && served_->Motion().SentCount() <= 100; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    delivered_ = 0;
    const std::vector<std::vector<std::uint8_t>> moving = Write();
    const std::uint64_t motionSent = served_->Motion().SentCount();
    EXPECT_TRUE(Outcome().Complete()) << DescribeSendFailure(Outcome().failure).toStdString();
    EXPECT_EQ(Outcome().commandsAcknowledged, Outcome().commandsPlanned);
    EXPECT_EQ(moving, still);

    // The motion reached the program and stayed on its reading thread: the
    // main thread saw the answers and nothing else.
    EXPECT_GT(motionSent, 1000U);
    EXPECT_GT(hidCtrl_->FilteredReportCount(), 1000U);
    EXPECT_EQ(deliveredOtherIds_, 0);
    EXPECT_EQ(delivered_, Outcome().commandsPlanned);
    EXPECT_EQ(hidCtrl_->DroppedReportCount(), 0U);

    // What the mouse reports on its own still comes through the motion; a
    // late answer nobody waits for any more stays on the reading thread.
    delivered_ = 0;
    mouse_.ReportBattery(230);
    mouse_.SendRawReport({MouseProtocol::ReportId, MouseProtocol::Command::DpiLevel, 0, 0, 0, 0});
    mouse_.ReportBattery(240);
    EXPECT_TRUE(ProcessEventsUntil([this] { return link_->Battery().BatteryLevel() == 235; }));
    EXPECT_EQ(delivered_, 2);
    served_->SetMotionRate(0);
}

} // namespace
} // namespace wgmouse
