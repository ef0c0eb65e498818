#pragma once

#include "device/device_link_events.h"
#include "platform/timer/ttimer.h"
#include "profiles/app_settings.h"

#include <cstdint>
#include <vector>

namespace wgmouse {

// The battery as the mouse reports it: a smoothed level over the last
// measurements, one of eight pictures, and a charging animation that runs
// while charging reports keep coming.
class BatteryState {
public:
    static constexpr int HistorySize = 16;
    static constexpr int ChargerIntervalMilliseconds = 750;
    static constexpr int FirstFrame = 1;
    static constexpr int LastFrame = 7;

    // `settings` gives the thresholds derived at start and the valid range.
    BatteryState(const AppSettings& settings, DeviceLinkEvents& events, Clock& clock);

    // Interprets the value of a battery report: 0 charging, 255 charged
    // (only while charging), else a measurement when in the valid range.
    void HandleBatteryReport(std::uint8_t value);
    void SetCharging(bool on);
    // Level unknown, history emptied.
    void Reset();
    int BatteryImageIndex() const;
    // Announces the reading as it is now.
    void AnnounceReading();

    int BatteryLevel() const { return level_; }
    const std::vector<std::uint16_t>& BatteryHistory() const { return history_; }
    int ChargeTicks() const { return chargeTicks_; }
    bool Charging() const { return timerBatteryCharger_.Enabled(); }

    BatteryReading CurrentReading() const;

private:
    void AddMeasurement(std::uint8_t value);
    void TimerBatteryChargerTimer();

    const AppSettings& settings_;
    DeviceLinkEvents& events_;
    std::vector<std::uint16_t> history_;
    int level_ = -1;
    int chargeTicks_ = 0;
    TTimer timerBatteryCharger_;
};

} // namespace wgmouse
