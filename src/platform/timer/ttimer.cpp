#include "platform/timer/ttimer.h"

namespace wgmouse {

TTimer::TTimer(Clock& clock) : alarm_(clock.CreateAlarm([this] { Fire(); })) {}

void TTimer::SetInterval(int milliseconds) {
    if (milliseconds == interval_) {
        return;
    }
    interval_ = milliseconds;
    Update();
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    Update();
}

void TTimer::Update() {
    alarm_->Stop();
    // A timer with no interval never fires, as with the toolkit this mirrors.
    if (enabled_ && interval_ > 0) {
        alarm_->Start(interval_);
    }
}

void TTimer::Fire() {
    if (OnTimer) {
        OnTimer(*this);
    }
}

} // namespace wgmouse
