#pragma once

#include "platform/hid/hid_transport.h"

#include <QByteArray>
#include <QObject>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace wgmouse {

// Carries the reports of one transport from whichever thread reads them to the
// thread that owns the queue (the main thread), in order. The queue holds at
// most `capacity` reports; when a device floods faster than the main thread
// takes them, the oldest report is dropped, as the other platform's HID driver
// does with its input buffers.
class HidReportQueue final : public QObject, public HidTransportListener {
    Q_OBJECT

public:
    static constexpr std::size_t DefaultCapacity = 64;

    HidReportQueue(std::function<void(const QByteArray&)> deliver, std::function<void()> closed,
                   std::size_t capacity = DefaultCapacity);

    // Any thread.
    void ReportArrived(std::span<const std::uint8_t> report) override;
    void TransportClosed() override;

    // Hands every waiting report, then a pending close, to the callbacks. Runs
    // by itself on the owning thread; callable directly to flush.
    void Drain();

    // Reports lost because the queue was full.
    std::size_t DroppedCount() const;
    // Reports the filter turned away.
    std::size_t FilteredCount() const { return filteredCount_.load(std::memory_order_relaxed); }

    // Called on the reading thread with each report (report ID first): only
    // what it passes is queued. The rest is thrown away there, so reports
    // nobody acts on never wake the main thread. It must not block; once
    // SetFilter returns, the filter it replaced is not running and is called
    // no more. Empty, as at the start: nothing passes. A close is always
    // passed on.
    using ReportFilter = std::function<bool(std::span<const std::uint8_t>)>;
    void SetFilter(ReportFilter filter);

private:
    void ScheduleDrain();

    std::function<void(const QByteArray&)> deliver_;
    std::function<void()> closed_;
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::deque<QByteArray> reports_;
    bool drainScheduled_ = false;
    bool closePending_ = false;
    std::size_t droppedCount_ = 0;
    // Apart from `mutex_`, so that the reading thread deciding about a report
    // does not hold up the main thread taking the queued ones.
    std::mutex filterMutex_;
    ReportFilter filter_;
    std::atomic<std::size_t> filteredCount_{0};
};

} // namespace wgmouse
