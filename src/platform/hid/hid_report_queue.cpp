#include "platform/hid/hid_report_queue.h"

#include <QPointer>
#include <optional>

namespace wgmouse {

HidReportQueue::HidReportQueue(std::function<void(const QByteArray&)> deliver,
                               std::function<void()> closed, std::size_t capacity)
    : deliver_(std::move(deliver)), closed_(std::move(closed)),
      capacity_(capacity == 0 ? 1 : capacity) {}

void HidReportQueue::SetFilter(ReportFilter filter) {
    const std::lock_guard lock(filterMutex_);
    filter_.swap(filter);
}

void HidReportQueue::ReportArrived(std::span<const std::uint8_t> report) {
    {
        const std::lock_guard lock(filterMutex_);
        if (!filter_ || !filter_(report)) {
            filteredCount_.fetch_add(1, std::memory_order_relaxed);
            return;
        }
    }
    {
        const std::lock_guard lock(mutex_);
        if (closePending_) {
            return;
        }
        if (reports_.size() >= capacity_) {
            reports_.pop_front();
            ++droppedCount_;
        }
        reports_.emplace_back(reinterpret_cast<const char*>(report.data()),
                              static_cast<qsizetype>(report.size()));
    }
    ScheduleDrain();
}

void HidReportQueue::TransportClosed() {
    {
        const std::lock_guard lock(mutex_);
        closePending_ = true;
    }
    ScheduleDrain();
}

void HidReportQueue::ScheduleDrain() {
    {
        const std::lock_guard lock(mutex_);
        if (drainScheduled_) {
            return;
        }
        drainScheduled_ = true;
    }
    // Posted to this object, so a queue destroyed before the main thread gets
    // to it takes the pending call with it.
    QMetaObject::invokeMethod(this, &HidReportQueue::Drain, Qt::QueuedConnection);
}

void HidReportQueue::Drain() {
    // A handler may remove the device and with it this queue; the callbacks
    // are copied before each call and the queue is not touched once gone.
    const QPointer<HidReportQueue> self(this);
    for (;;) {
        std::optional<QByteArray> report;
        bool closeNow = false;
        {
            const std::lock_guard lock(mutex_);
            if (!reports_.empty()) {
                report = std::move(reports_.front());
                reports_.pop_front();
            } else {
                drainScheduled_ = false;
                closeNow = closePending_;
            }
        }
        if (report) {
            // One report at a time: a handler that waits for more events may
            // drain the rest itself, and the order stays as read.
            const auto deliver = deliver_;
            deliver(*report);
            if (!self) {
                return;
            }
            continue;
        }
        if (closeNow && closed_) {
            auto closed = std::move(closed_);
            closed_ = nullptr;
            closed();
        }
        return;
    }
}

std::size_t HidReportQueue::DroppedCount() const {
    const std::lock_guard lock(mutex_);
    return droppedCount_;
}

} // namespace wgmouse
