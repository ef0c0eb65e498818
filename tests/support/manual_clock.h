#pragma once

#include "platform/timer/clock.h"

#include <cstdint>
#include <vector>

namespace wgmouse {

// A clock whose time moves only when told: by Advance(), by Pause(), or by
// RunEventsWhile() once the events at hand are handled, which jumps to the
// next alarm. Alarms fall due in time order, each at its own instant, so a
// test sees exactly the sequence the program would see, without the wait.
// The clock must outlive its alarms.
class ManualClock final : public Clock {
public:
    ManualClock() = default;
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    std::int64_t NowMilliseconds() const override { return now_; }
    std::unique_ptr<ClockAlarm> CreateAlarm(std::function<void()> onDue) override;
    void RunEventsWhile(const std::function<bool()>& waiting) override;
    // Moves time on at once; an alarm that fell due meanwhile goes off at
    // the next Advance, as a real one would once the thread is free again.
    // (What a thread held by a blocking call sees.)
    void Pause(int milliseconds) { now_ += milliseconds; }

    // Moves time on by `milliseconds`, setting off every alarm that falls
    // due on the way at its own instant.
    void Advance(std::int64_t milliseconds);
    // Moves time on to the next started alarm and sets it off; false when
    // no alarm is started.
    bool AdvanceToNextAlarm();
    // How many alarms are started: an idle program has none.
    int StartedAlarms() const;

private:
    class Alarm;
    friend class Alarm;

    Alarm* NextDue() const;

    std::int64_t now_ = 0;
    // Breaks ties between alarms due at the same instant: first started,
    // first set off.
    std::uint64_t startCount_ = 0;
    std::vector<Alarm*> alarms_;
};

} // namespace wgmouse
