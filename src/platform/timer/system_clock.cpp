/*
 * Supplies the running program's clock: one instance for the whole process, made on the first call
 * to SystemClock. Its "now" counts milliseconds from that first call, and its alarms are precise
 * toolkit timers.
 */
#include "platform/timer/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>

namespace wgmouse {
namespace {

class SystemAlarm final : public ClockAlarm {
public:
    explicit SystemAlarm(std::function<void()> onDue) {
        // The waits of the device link count on 100 ms meaning 100 ms, not
        // the ±5 % a coarse timer allows.
        timer_.setTimerType(Qt::PreciseTimer);
        // The lambda takes ownership of the handler, and the connection goes away with timer_ when
        // the alarm is destroyed.
        QObject::connect(&timer_, &QTimer::timeout, [onDue = std::move(onDue)] { onDue(); });
    }

    void Start(int periodMilliseconds) override { timer_.start(periodMilliseconds); }
    void Stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

class SystemClockImpl final : public Clock {
public:
    SystemClockImpl() { started_.start(); }

    std::int64_t NowMilliseconds() const override { return started_.elapsed(); }

    std::unique_ptr<ClockAlarm> CreateAlarm(std::function<void()> onDue) override {
        return std::make_unique<SystemAlarm>(std::move(onDue));
    }

    void RunEventsWhile(const std::function<bool()>& waiting) override {
        while (waiting()) {
            // Blocks until at least one event is handled, so `waiting` is checked again only after
            // each batch of events.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }

private:
    QElapsedTimer started_;
};

} // namespace

Clock& SystemClock() {
    static SystemClockImpl clock;
    return clock;
}

} // namespace wgmouse
