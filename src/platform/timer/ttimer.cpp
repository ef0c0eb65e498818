#include "platform/timer/ttimer.h"

namespace wgmouse {

TTimer::TTimer(QObject* parent) : QObject(parent) {
    // The waits of the device link count on 100 ms meaning 100 ms, not the
    // ±5 % a coarse timer allows.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TTimer::Fire);
}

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
    timer_.stop();
    // A timer with no interval never fires, as with the toolkit this mirrors.
    if (enabled_ && interval_ > 0) {
        timer_.start(interval_);
    }
}

void TTimer::Fire() {
    if (OnTimer) {
        OnTimer(*this);
    }
}

} // namespace wgmouse
