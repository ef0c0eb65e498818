/*
 * Tests a motion source that, once given a nonzero rate, sends mouse reports from its own thread
 * to a sender callback until the rate is set back to zero. MotionRecorder supplies that callback
 * and stores each report under a mutex, so the test thread can poll the count and copy the reports
 * out while sending goes on. One test checks every report against the mouse collection parsed from
 * the receiver descriptor and that the x movements cancel out. The other checks that rate zero
 * stops sending, that a rate above MaximumRate is clamped, and that a new rate starts sending
 * again.
 */
#include "platform/hid/report_descriptor.h"
#include "sim/motion_source.h"
#include "sim/mouse_model.h"
#include "sim/receiver_descriptor.h"

#include <QByteArray>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace wgmouse {
namespace {

using namespace std::chrono_literals;

// Collects what a motion source sends, from its thread.
class MotionRecorder {
public:
    // The callback captures this, so the recorder must outlive any MotionSource given it; the lock
    // is needed because the source calls it from its thread while the test reads.
    MotionSource::Sender Sender() {
        return [this](std::span<const std::uint8_t> report) {
            const std::lock_guard lock(mutex_);
            reports_.emplace_back(report.begin(), report.end());
        };
    }

    std::size_t Count() {
        const std::lock_guard lock(mutex_);
        return reports_.size();
    }

    std::vector<std::vector<std::uint8_t>> Reports() {
        const std::lock_guard lock(mutex_);
        return reports_;
    }

    // Waits, within a generous limit, until `count` reports came.
    bool WaitFor(std::size_t count) {
        // Polls every 10 ms for at most 1000 tries, about ten seconds; the final Count() decides,
        // so a report arriving during the last sleep still counts.
        for (int tries = 0; tries < 1000 && Count() < count; ++tries) {
            std::this_thread::sleep_for(10ms);
        }
        return Count() >= count;
    }

private:
    std::mutex mutex_;
    std::vector<std::vector<std::uint8_t>> reports_;
};

TEST(MotionSource, sendsMotionReportsOfTheReceiversMouseCollection) {
    MotionRecorder recorder;
    MotionSource motion(recorder.Sender());
    motion.SetRate(1000);
    ASSERT_TRUE(recorder.WaitFor(20));
    motion.SetRate(0);

    const QByteArray descriptor = ReceiverReportDescriptor();
    const ReportDescriptorLayout layout = ParseReportDescriptor(
        std::span(reinterpret_cast<const std::uint8_t*>(descriptor.constData()),
                  static_cast<std::size_t>(descriptor.size())));
    // Collection 0 is the mouse (usage page 0x01) and collection 2 the vendor one (0xF1F2); the
    // first byte of each report is its report id, so it must belong to the mouse and not to the
    // vendor collection.
    ASSERT_EQ(layout.collections.size(), 3U);
    const HidCollectionCaps& mouse = layout.collections[0];
    const std::vector<std::vector<std::uint8_t>> reports = recorder.Reports();
    int sumX = 0;
    for (std::size_t index = 0; index < reports.size(); ++index) {
        const std::vector<std::uint8_t>& report = reports[index];
        ASSERT_EQ(report.size(), mouse.InputReportByteLength);
        EXPECT_TRUE(mouse.HasInputReport(report[0]));
        EXPECT_FALSE(layout.collections[2].HasInputReport(report[0]));
        EXPECT_EQ(report[1], 0) << "no button is held";
        // Byte 2 is read as signed, so 0xFF adds -1; for example +1, -1, +1 sums to 1, which the
        // bounds below allow.
        sumX += static_cast<std::int8_t>(report[2]);
        EXPECT_EQ(report[2], report[3]);
    }
    // To and fro: the pointer never strays more than one count.
    EXPECT_GE(sumX, 0);
    EXPECT_LE(sumX, 1);
    EXPECT_EQ(motion.SentCount(), reports.size());
}

TEST(MotionSource, rateZeroStopsAndANewRateStartsAgain) {
    MotionRecorder recorder;
    MotionSource motion(recorder.Sender());
    EXPECT_EQ(motion.Rate(), 0);
    motion.SetRate(2000);
    ASSERT_TRUE(recorder.WaitFor(10));
    motion.SetRate(0);
    // A batch under way when the rate changed may still end.
    std::this_thread::sleep_for(50ms);
    // After a 50 ms settle the count is the baseline; another 50 ms with no new report shows
    // sending has stopped.
    const std::size_t stopped = recorder.Count();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(recorder.Count(), stopped);

    // MaximumRate + 1 is clamped to MaximumRate, and being nonzero it restarts sending, so ten
    // more reports must follow the baseline.
    motion.SetRate(MotionSource::MaximumRate + 1);
    EXPECT_EQ(motion.Rate(), MotionSource::MaximumRate);
    EXPECT_TRUE(recorder.WaitFor(stopped + 10));
}

} // namespace
} // namespace wgmouse
