#include "platform/hid/fd_hid_transport.h"
#include "platform/hid/hid_report_queue.h"
#include "platform/hid/hid_test_support.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace wgmouse {
namespace {

using testing::Bytes;
using testing::EveryReport;
using testing::ProcessEventsUntil;

// Room for every report a test sends before the main thread takes them.
constexpr std::size_t QueueCapacity = 1024;

// One end of a packet socket pair plays the node, the other the device.
class FdTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0);
        transport_ = std::make_unique<FdHidTransport>(ends[0]);
        device_ = ends[1];
        queue_ = std::make_unique<HidReportQueue>(
            [this](const QByteArray& report) { reports_.push_back(report); }, [this] { ++closes_; },
            QueueCapacity);
        queue_->SetFilter(EveryReport());
        transport_->Start(*queue_);
    }
    void TearDown() override {
        transport_.reset();
        if (device_ >= 0) {
            ::close(device_);
        }
    }

    std::unique_ptr<FdHidTransport> transport_;
    std::unique_ptr<HidReportQueue> queue_;
    int device_ = -1;
    std::vector<QByteArray> reports_;
    int closes_ = 0;
};

TEST_F(FdTransportTest, eachPacketIsOneReport) {
    const auto first = Bytes({0x05, 0x75, 0xC0, 0, 0, 0});
    const auto second = Bytes({0x05, 0x76, 0x03, 0, 0, 0});
    ASSERT_EQ(::send(device_, first.data(), first.size(), 0), 6);
    ASSERT_EQ(::send(device_, second.data(), second.size(), 0), 6);
    ASSERT_TRUE(ProcessEventsUntil([this] { return reports_.size() == 2; }));
    EXPECT_EQ(reports_[0], QByteArray("\x05\x75\xC0\x00\x00\x00", 6));
    EXPECT_EQ(reports_[1].at(1), 0x76);
}

TEST_F(FdTransportTest, aBurstOfReportsArrivesWholeAndInOrder) {
    // More than one wake takes at a time, sent faster than the reader wakes.
    constexpr int Burst = 150;
    for (int index = 0; index < Burst; ++index) {
        const auto report = Bytes({0x01, index, 0, 0, 0});
        ASSERT_EQ(::send(device_, report.data(), report.size(), 0), 5);
    }
    ASSERT_TRUE(ProcessEventsUntil([this] { return reports_.size() == Burst; }));
    for (int index = 0; index < Burst; ++index) {
        ASSERT_EQ(reports_[static_cast<std::size_t>(index)].size(), 5);
        EXPECT_EQ(static_cast<std::uint8_t>(reports_[static_cast<std::size_t>(index)].at(1)),
                  index);
    }
}

TEST_F(FdTransportTest, writeSendsOnePacketAndCountsItsBytes) {
    const auto command = Bytes({0x05, 0xB2, 0x00, 0x09, 0x00, 0x00, 0x05});
    EXPECT_EQ(transport_->Write(command), 7);
    std::uint8_t buffer[64] = {};
    ASSERT_EQ(::recv(device_, buffer, sizeof buffer, 0), 7);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + 7), command);
}

TEST_F(FdTransportTest, peerClosingEndsTheTransportAndWritesFail) {
    ::close(device_);
    device_ = -1;
    ASSERT_TRUE(ProcessEventsUntil([this] { return closes_ == 1; }));
    EXPECT_EQ(transport_->Write(Bytes({0x05, 0x31})), -1);
}

TEST_F(FdTransportTest, writeToAPeerThatWentAwayFailsWithoutKillingTheProgram) {
    // The reader is stopped, so nothing has noticed the close before the
    // write: the write itself meets the broken connection (no SIGPIPE).
    transport_->Stop();
    ::close(device_);
    device_ = -1;
    EXPECT_EQ(transport_->Write(Bytes({0x05, 0x31, 0, 0, 0, 0, 0})), -1);
}

TEST_F(FdTransportTest, stopEndsTheReaderWithoutAClose) {
    transport_->Stop();
    QCoreApplication::processEvents();
    EXPECT_EQ(closes_, 0);
}

} // namespace
} // namespace wgmouse
