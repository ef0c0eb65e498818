#pragma once

#include "platform/timer/clock.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace wgmouse {

// A timer with the properties the program's logic is written against:
// `Interval` in milliseconds, `Enabled`, a free `Tag` and the `OnTimer`
// handler. It is created disabled with an interval of 1000 ms. While enabled it
// fires every `Interval` ms of its clock; enabling it or changing the interval
// while enabled starts the period afresh. A disabled timer never wakes the
// program.
class TTimer final {
public:
    explicit TTimer(Clock& clock);

    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    std::intptr_t Tag() const { return tag_; }
    void SetTag(std::intptr_t tag) { tag_ = tag; }

    // Called on every tick with the timer itself.
    std::function<void(TTimer&)> OnTimer;

private:
    void Update();
    void Fire();

    std::unique_ptr<ClockAlarm> alarm_;
    int interval_ = 1000;
    bool enabled_ = false;
    std::intptr_t tag_ = 0;
};

} // namespace wgmouse
