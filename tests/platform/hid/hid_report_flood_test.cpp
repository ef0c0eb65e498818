#include "platform/hid/emulated_hid_node.h"
#include "platform/hid/hid_device_controller.h"
#include "platform/hid/hid_report_queue.h"
#include "platform/hid/hid_test_descriptors.h"
#include "platform/hid/hid_test_support.h"
#include "platform/hid/sysfs_hid_nodes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace wgmouse {
namespace {

using testing::ProcessEventsUntil;

constexpr int FloodReports = 2000;
constexpr int QueueCapacity = static_cast<int>(HidReportQueue::DefaultCapacity);

// A device that floods the program with input reports. The node's sysfs files
// come from an emulated node; its socket is replaced by one served here, so
// the test holds the connection itself and writes to it blocking: no report is
// lost on the way, each one reaches the program's reading thread.
class ReportFloodTest : public ::testing::Test {
protected:
    void SetUp() override {
        EmulatedHidNode::Identity identity;
        identity.root = root_.path();
        identity.vendorId = 0x258A;
        identity.productId = 0x1007;
        identity.reportDescriptor =
            QByteArray(reinterpret_cast<const char*>(testing::ReceiverDescriptor.data()),
                       static_cast<qsizetype>(testing::ReceiverDescriptor.size()));
        node_ = std::make_unique<EmulatedHidNode>(identity);
        QString error;
        ASSERT_TRUE(node_->Plug(error)) << error.toStdString();

        const QByteArray path = QFile::encodeName(node_->NodePath());
        ::unlink(path.constData());
        listener_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        ASSERT_GE(listener_, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        ASSERT_EQ(::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address),
                  0);
        ASSERT_EQ(::listen(listener_, 4), 0);

        controller_ =
            std::make_unique<TJvHidDeviceController>(std::make_unique<SysfsHidNodeProvider>(
                SysfsHidNodeProvider::RootKind::Emulated, root_.path()));
        controller_->OnDeviceData = [this](TJvHidDevice*, std::uint8_t, const std::uint8_t* data,
                                           std::uint16_t size) {
            ASSERT_GE(size, 2);
            delivered_.push_back(data[0] | (data[1] << 8));
        };
        // The controller opened the node while listing it: its connection
        // waits to be accepted.
        connection_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        ASSERT_GE(connection_, 0);

        // Only a checked-out device's reports are queued at all.
        TJvHidDevice* vendor = nullptr;
        controller_->CheckOutByCallback(vendor, [](TJvHidDevice* candidate) {
            return candidate->GetCaps().UsagePage == 0xF1F2;
        });
        ASSERT_NE(vendor, nullptr);
    }

    void TearDown() override {
        controller_.reset();
        if (connection_ >= 0) {
            ::close(connection_);
        }
        if (listener_ >= 0) {
            ::close(listener_);
        }
    }

    // Input report 5 carrying `sequence` in its first two data bytes.
    void SendReport(int sequence) const {
        const std::array<std::uint8_t, 6> report{0x05,
                                                 static_cast<std::uint8_t>(sequence & 0xFF),
                                                 static_cast<std::uint8_t>(sequence >> 8),
                                                 0,
                                                 0,
                                                 0};
        ASSERT_EQ(::send(connection_, report.data(), report.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(report.size()));
    }

    // Waits, without running the event loop, until the reading thread has
    // dropped `count` reports; false if it never does.
    bool ReaderHasDropped(std::size_t count) const {
        for (long spin = 0; spin < 200'000'000L; ++spin) {
            if (controller_->DroppedReportCount() >= count) {
                return true;
            }
            std::this_thread::yield();
        }
        return false;
    }

    QTemporaryDir root_;
    std::unique_ptr<EmulatedHidNode> node_;
    int listener_ = -1;
    int connection_ = -1;
    std::unique_ptr<TJvHidDeviceController> controller_;
    std::vector<int> delivered_;
};

TEST_F(ReportFloodTest, queueKeepsOnlyTheNewestReportsWhileTheMainThreadIsBusy) {
    // The main thread sends and never runs its event loop meanwhile.
    for (int sequence = 0; sequence < FloodReports; ++sequence) {
        SendReport(sequence);
    }
    ASSERT_TRUE(ReaderHasDropped(FloodReports - QueueCapacity));
    EXPECT_EQ(controller_->DroppedReportCount(),
              static_cast<std::size_t>(FloodReports - QueueCapacity));
    EXPECT_TRUE(delivered_.empty());

    ASSERT_TRUE(ProcessEventsUntil(
        [this] { return delivered_.size() >= static_cast<std::size_t>(QueueCapacity); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(delivered_.size(), static_cast<std::size_t>(QueueCapacity));
    for (int index = 0; index < QueueCapacity; ++index) {
        EXPECT_EQ(delivered_[static_cast<std::size_t>(index)],
                  FloodReports - QueueCapacity + index);
    }
}

TEST_F(ReportFloodTest, timerAndALaterReportAreHandledWithoutWorkingThroughTheFlood) {
    for (int sequence = 0; sequence < FloodReports; ++sequence) {
        SendReport(sequence);
    }
    ASSERT_TRUE(ReaderHasDropped(FloodReports - QueueCapacity));

    bool timerFired = false;
    QTimer::singleShot(0, [&timerFired] { timerFired = true; });
    const int later = FloodReports;
    SendReport(later);
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return timerFired && !delivered_.empty() && delivered_.back() == later; }));
    // The loop got to both after at most one queue's worth of the flood.
    EXPECT_LE(delivered_.size(), static_cast<std::size_t>(QueueCapacity + 1));
    // Every report was either handled or dropped; none waits any more.
    EXPECT_EQ(delivered_.size() + controller_->DroppedReportCount(),
              static_cast<std::size_t>(FloodReports + 1));
}

} // namespace
} // namespace wgmouse
