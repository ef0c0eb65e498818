#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace wgmouse {

// One armed-or-not alarm of a clock. While started it calls its handler every
// period, on the thread that owns it; a stopped alarm costs nothing and never
// wakes the program.
class ClockAlarm {
public:
    virtual ~ClockAlarm() = default;
    // (Re)starts the period from now.
    virtual void Start(int periodMilliseconds) = 0;
    virtual void Stop() = 0;
};

// Time as the program's logic sees it: a monotonic "now", alarms, waiting in
// the event loop. The program runs on the system clock;
// tests hand the logic a ManualClock and decide when time passes.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds on a monotonic scale; only differences mean anything.
    virtual std::int64_t NowMilliseconds() const = 0;

    // A stopped alarm that calls `onDue` each time it falls due.
    virtual std::unique_ptr<ClockAlarm> CreateAlarm(std::function<void()> onDue) = 0;

    // Runs the event loop while `waiting` holds. Between events the thread
    // sleeps until something happens (an event, an alarm), so a long wait
    // costs next to no processor time.
    virtual void RunEventsWhile(const std::function<bool()>& waiting) = 0;
};

// The clock of the running program: the toolkit's precise timers over the
// monotonic system clock.
Clock& SystemClock();

} // namespace wgmouse
