#include "device/battery_state.h"

#include "device/mouse_protocol.h"

#include <algorithm>
#include <numeric>

namespace wgmouse {
namespace {

// The low mark is a step 0..5 of the profile; larger stored values count as 5.
constexpr int HighestLowMark = 5;

} // namespace

const std::array<const char*, 8> BatteryState::PictureFiles = {
    "BatteryStateNone.bmp", "BatteryState0.bmp", "BatteryState1.bmp", "BatteryState2.bmp",
    "BatteryState3.bmp",    "BatteryState4.bmp", "BatteryState5.bmp", "BatteryState6.bmp",
};

BatteryState::BatteryState(const AppSettings& settings, const ProfileTable& profiles,
                           DeviceLinkEvents& events, Clock& clock)
    : settings_(settings), profiles_(profiles), events_(events), timerBatteryCharger_(clock) {
    timerBatteryCharger_.SetInterval(ChargerIntervalMilliseconds);
    timerBatteryCharger_.OnTimer = [this](TTimer&) { TimerBatteryChargerTimer(); };
}

void BatteryState::HandleBatteryReport(std::uint8_t value) {
    if (value == MouseProtocol::BatteryCharging) {
        // The next animation tick draws.
        SetCharging(true);
        return;
    }
    if (value == MouseProtocol::BatteryCharged && Charging()) {
        SetCharging(false);
        Reset();
        level_ = settings_.battery.fullValue;
        RefreshBatteryDisplay();
        return;
    }
    if (value >= settings_.battery.validMinimum && value <= settings_.battery.validMaximum) {
        AddMeasurement(value);
        RefreshBatteryDisplay();
    }
}

void BatteryState::AddMeasurement(std::uint8_t value) {
    if (history_.size() >= HistorySize) {
        history_.erase(history_.begin());
    }
    history_.push_back(value);
    const int sum = std::accumulate(history_.begin(), history_.end(), 0);
    level_ = sum / static_cast<int>(history_.size());
}

void BatteryState::SetCharging(bool on) {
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
        timerBatteryCharger_.SetTag(next > LastFrame ? FirstFrame : next);
    }
    RefreshBatteryDisplay();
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
    const float fraction = static_cast<float>(level_ - empty) / static_cast<float>(full - empty);
    for (int step = 1; step <= 6; ++step) {
        if (fraction < static_cast<float>(step) / 7.0F) {
            return step;
        }
    }
    return 7;
}

BatteryDisplay BatteryState::CurrentDisplay() const {
    const int mark = std::min<int>(profiles_.Edited().batteryLowLevel, HighestLowMark);
    BatteryDisplay display;
    display.lowMarkPercent = (mark * 30 + 30) / 6;
    display.level = level_;
    display.emptyValue = settings_.battery.emptyValue;
    display.fullValue = settings_.battery.fullValue;
    display.imageIndex = BatteryImageIndex();
    display.pictureFile = QString::fromLatin1(
        PictureFiles[static_cast<std::size_t>(std::clamp(display.imageIndex, 0, 7))]);
    return display;
}

void BatteryState::RefreshBatteryDisplay() {
    emit events_.BatteryChanged(CurrentDisplay());
}

} // namespace wgmouse
