#include "support/manual_clock.h"

#include <QCoreApplication>
#include <algorithm>
#include <cassert>
#include <cstdint>

namespace wgmouse {
namespace {

// Events handed on through the queue take a pass of the event loop each; a
// wait handles this many passes before it takes the time to be idle.
constexpr int EventPassesBeforeIdle = 8;

} // namespace

class ManualClock::Alarm final : public ClockAlarm {
public:
    Alarm(ManualClock& clock, std::function<void()> onDue)
        : clock_(clock), onDue_(std::move(onDue)) {
        clock_.alarms_.push_back(this);
    }
    ~Alarm() override { std::erase(clock_.alarms_, this); }

    void Start(int periodMilliseconds) override {
        started_ = true;
        period_ = std::max(periodMilliseconds, 0);
        due_ = clock_.now_ + period_;
        order_ = ++clock_.startCount_;
    }
    void Stop() override { started_ = false; }

    bool started_ = false;
    int period_ = 0;
    std::int64_t due_ = 0;
    std::uint64_t order_ = 0;

    void GoOff() {
        // One call however late: a pause that overran several periods does
        // not make up the missed ones, as with the toolkit's timers.
        due_ = std::max(due_, clock_.now_) + std::max(period_, 1);
        order_ = ++clock_.startCount_;
        onDue_();
    }

private:
    ManualClock& clock_;
    std::function<void()> onDue_;
};

ManualClock::~ManualClock() {
    assert(alarms_.empty() && "a clock must outlive its alarms");
}

std::unique_ptr<ClockAlarm> ManualClock::CreateAlarm(std::function<void()> onDue) {
    return std::make_unique<Alarm>(*this, std::move(onDue));
}

ManualClock::Alarm* ManualClock::NextDue() const {
    Alarm* next = nullptr;
    for (Alarm* alarm : alarms_) {
        if (alarm->started_ && (next == nullptr || alarm->due_ < next->due_ ||
                                (alarm->due_ == next->due_ && alarm->order_ < next->order_))) {
            next = alarm;
        }
    }
    return next;
}

void ManualClock::Advance(std::int64_t milliseconds) {
    const std::int64_t target = now_ + std::max<std::int64_t>(milliseconds, 0);
    // A handler may start, stop or destroy alarms: the next one is looked up
    // afresh after each.
    for (Alarm* next = NextDue(); next != nullptr && next->due_ <= target; next = NextDue()) {
        now_ = std::max(now_, next->due_);
        next->GoOff();
    }
    now_ = target;
}

bool ManualClock::AdvanceToNextAlarm() {
    const Alarm* next = NextDue();
    if (next == nullptr) {
        return false;
    }
    Advance(next->due_ - now_);
    return true;
}

int ManualClock::StartedAlarms() const {
    return static_cast<int>(
        std::count_if(alarms_.begin(), alarms_.end(), [](const Alarm* a) { return a->started_; }));
}

void ManualClock::RunEventsWhile(const std::function<bool()>& waiting) {
    while (waiting()) {
        for (int pass = 0; pass < EventPassesBeforeIdle && waiting(); ++pass) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        if (!waiting()) {
            return;
        }
        // Nothing at hand ends the wait: time passes until the next alarm, or,
        // with none started, until something comes from outside.
        if (!AdvanceToNextAlarm()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
}

} // namespace wgmouse
