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

    std::size_t DroppedCount() const;

    // While not accepting, reports are thrown away as they arrive (on the
    // reading thread), so nodes nobody listens to never wake the main thread.
    // A close is always passed on. Starts out not accepting.
    void SetAccepting(bool accepting) { accepting_.store(accepting); }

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
    std::atomic<bool> accepting_{false};
};

} // namespace wgmouse
