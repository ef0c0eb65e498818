/*
 * Smooths the mouse's battery reports into an integer level and turns that level into one of the
 * battery pictures. It also runs a charging animation whose frame number is kept in the timer's
 * tag. Charging is the same thing as the timer being enabled. Each charging report clears the tick
 * count, so the animation lasts only while such reports keep coming. Every change is announced as
 * a BatteryReading through the link events.
 */
#include "device/battery_state.h"

#include "device/mouse_protocol.h"

#include <algorithm>
#include <numeric>

namespace wgmouse {

BatteryState::BatteryState(const AppSettings& settings, DeviceLinkEvents& events, Clock& clock)
    : settings_(settings), events_(events), timerBatteryCharger_(clock) {
    timerBatteryCharger_.SetInterval(ChargerIntervalMilliseconds);
    timerBatteryCharger_.OnTimer = [this](TTimer&) { TimerBatteryChargerTimer(); };
}

void BatteryState::HandleBatteryReport(std::uint8_t value) {
    if (value == MouseProtocol::BatteryCharging) {
        // The next animation tick draws.
        SetCharging(true);
        return;
    }
    // A charged report counts only while charging. Otherwise it falls through and is treated as a
    // measurement if it lies in the valid range.
    if (value == MouseProtocol::BatteryCharged && Charging()) {
        SetCharging(false);
        Reset();
        // After charging the level is shown as full at once, with an empty history, so the next
        // measurement starts a fresh average.
        level_ = settings_.battery.fullValue;
        AnnounceReading();
        return;
    }
    if (value >= settings_.battery.validMinimum && value <= settings_.battery.validMaximum) {
        AddMeasurement(value);
        AnnounceReading();
    }
}

void BatteryState::AddMeasurement(std::uint8_t value) {
    // Dropping the front removes the oldest value, keeping the last 16 measurements.
    if (history_.size() >= HistorySize) {
        history_.erase(history_.begin());
    }
    history_.push_back(value);
    const int sum = std::accumulate(history_.begin(), history_.end(), 0);
    // The integer mean rounds down. For example, a history of 50 and 51 gives 50.
    level_ = sum / static_cast<int>(history_.size());
}

void BatteryState::SetCharging(bool on) {
    // The tick count is cleared on every call. The frame restarts at the first one only when
    // charging actually switches on or off.
    chargeTicks_ = 0;
    if (timerBatteryCharger_.Enabled() != on) {
        timerBatteryCharger_.SetTag(FirstFrame);
        timerBatteryCharger_.SetEnabled(on);
    }
}

void BatteryState::Reset() {
    level_ = -1;
    history_.clear();
}

void BatteryState::TimerBatteryChargerTimer() {
    if (!timerBatteryCharger_.Enabled()) {
        return;
    }
    ++chargeTicks_;
    // Charging reports come about every two seconds; without one for longer
    // the mouse is taken off the charger.
    if (chargeTicks_ > 2000 / std::max(timerBatteryCharger_.Interval(), 1) + 1) {
        timerBatteryCharger_.SetEnabled(false);
        chargeTicks_ = 0;
        Reset();
    } else {
        const intptr_t next = timerBatteryCharger_.Tag() + 1;
        // The frames run 1..7 and then wrap around.
        timerBatteryCharger_.SetTag(next > LastFrame ? FirstFrame : next);
    }
    AnnounceReading();
}

int BatteryState::BatteryImageIndex() const {
    if (Charging()) {
        return static_cast<int>(timerBatteryCharger_.Tag());
    }
    const int empty = settings_.battery.emptyValue;
    const int full = settings_.battery.fullValue;
    if (level_ < 0) {
        return 0;
    }
    if (level_ <= empty) {
        return 1;
    }
    if (level_ >= full) {
        return 7;
    }
    // Picture 0 means the level is unknown, and 1..7 run from empty to full. For example, with
    // empty 100 and full 170, a level of 135 gives 0.5, which is below 4/7 but not 3/7, so picture
    // 4.
    const float fraction = static_cast<float>(level_ - empty) / static_cast<float>(full - empty);
    for (int step = 1; step <= 6; ++step) {
        if (fraction < static_cast<float>(step) / 7.0F) {
            return step;
        }
    }
    return 7;
}

BatteryReading BatteryState::CurrentReading() const {
    BatteryReading reading;
    reading.level = level_;
    reading.emptyValue = settings_.battery.emptyValue;
    reading.fullValue = settings_.battery.fullValue;
    reading.imageIndex = BatteryImageIndex();
    reading.charging = Charging();
    return reading;
}

void BatteryState::AnnounceReading() {
    emit events_.BatteryChanged(CurrentReading());
}

} // namespace wgmouse
