/*
 * Checks how HidReportQueue hands reports from the reading side to the handlers on the side that
 * drains it, either through the event loop or through Drain. MakeQueue wires both handlers into a
 * shared Received and installs a filter that passes everything. The tests cover in-order delivery
 * on the test's own thread when reports come from another thread, dropping the oldest reports on
 * overflow, closing after the reports already queued, discarding reports under an empty filter,
 * and a handler that destroys the queue.
 */
#include "platform/hid/hid_report_queue.h"
#include "platform/hid/hid_test_support.h"

#include <QThread>
#include <cstddef>
#include <gtest/gtest.h>
#include <thread>

namespace wgmouse {
namespace {

using testing::Bytes;
using testing::EveryReport;
using testing::ProcessEventsUntil;

// Each delivered report adds one entry to both vectors, so the same index in reports and threads
// describes the same report.
struct Received {
    std::vector<QByteArray> reports;
    std::vector<QThread*> threads;
    int closes = 0;
};

// The handlers capture received by reference, so it must outlive the returned queue.
std::unique_ptr<HidReportQueue> MakeQueue(Received& received, std::size_t capacity) {
    auto queue = std::make_unique<HidReportQueue>(
        [&received](const QByteArray& report) {
            received.reports.push_back(report);
            received.threads.push_back(QThread::currentThread());
        },
        [&received] { ++received.closes; }, capacity);
    queue->SetFilter(EveryReport());
    return queue;
}

TEST(HidReportQueue, reportsFromAnotherThreadArriveInOrderOnTheOwningThread) {
    Received received;
    auto queue = MakeQueue(received, 64);
    std::thread reader([&queue] {
        for (int index = 0; index < 20; ++index) {
            queue->ReportArrived(Bytes({5, index}));
        }
        queue->TransportClosed();
    });
    reader.join();
    // The reader thread has already finished, so everything is waiting. Because the close comes
    // last, waiting for it also waits for the 20 reports before it.
    ASSERT_TRUE(ProcessEventsUntil([&received] { return received.closes == 1; }));
    ASSERT_EQ(received.reports.size(), 20U);
    for (int index = 0; index < 20; ++index) {
        EXPECT_EQ(received.reports[index].at(1), index);
        EXPECT_EQ(received.threads[index], QThread::currentThread());
    }
}

TEST(HidReportQueue, floodingDropsTheOldestReportsAndKeepsTheNewest) {
    Received received;
    auto queue = MakeQueue(received, 4);
    // Nothing is taken while the main thread is busy elsewhere.
    for (int index = 0; index < 10; ++index) {
        queue->ReportArrived(Bytes({5, index}));
    }
    // Capacity 4 with 10 reports pushed: 10 - 4 = 6 are dropped, and they are the oldest, 0 to 5.
    EXPECT_EQ(queue->DroppedCount(), 6U);
    queue->Drain();
    ASSERT_EQ(received.reports.size(), 4U);
    EXPECT_EQ(received.reports.front().at(1), 6);
    EXPECT_EQ(received.reports.back().at(1), 9);
}

TEST(HidReportQueue, closeIsPassedOnAfterTheReportsBeforeIt) {
    Received received;
    std::vector<std::string> order;
    HidReportQueue queue([&order](const QByteArray&) { order.push_back("report"); },
                         [&order] { order.push_back("close"); });
    queue.SetFilter(EveryReport());
    queue.ReportArrived(Bytes({1}));
    queue.TransportClosed();
    queue.ReportArrived(Bytes({2})); // after the close: never delivered
    queue.Drain();
    // The second Drain shows that nothing follows the close, not even report 2.
    queue.Drain();
    EXPECT_EQ(order, (std::vector<std::string>{"report", "close"}));
}

TEST(HidReportQueue, reportsAreThrownAwayWhileNotAccepting) {
    Received received;
    auto queue = MakeQueue(received, 8);
    // An empty filter makes the queue throw reports away, but the close still reaches its handler.
    queue->SetFilter({});
    queue->ReportArrived(Bytes({5, 1}));
    queue->TransportClosed();
    queue->Drain();
    EXPECT_TRUE(received.reports.empty());
    EXPECT_EQ(received.closes, 1);
}

TEST(HidReportQueue, handlerMayDestroyTheQueue) {
    std::unique_ptr<HidReportQueue> queue;
    int delivered = 0;
    queue = std::make_unique<HidReportQueue>(
        [&](const QByteArray&) {
            ++delivered;
            // Destroying the queue from inside its own handler must stop the Drain, so report 2 is
            // never delivered.
            queue.reset();
        },
        [] {});
    queue->SetFilter(EveryReport());
    queue->ReportArrived(Bytes({1}));
    queue->ReportArrived(Bytes({2}));
    queue->Drain();
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(queue, nullptr);
}

} // namespace
} // namespace wgmouse
