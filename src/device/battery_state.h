#pragma once

#include "device/device_link_events.h"
#include "platform/timer/ttimer.h"
#include "profiles/app_settings.h"
#include "profiles/profile_table.h"

#include <array>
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
    // Pictures of the skins folder by image index.
    static const std::array<const char*, 8> PictureFiles;

    // `settings` gives the thresholds derived at start and the valid range,
    // `profiles` the low mark of the edited profile.
    BatteryState(const AppSettings& settings, const ProfileTable& profiles,
                 DeviceLinkEvents& events, Clock& clock);

    // Interprets the value of a battery report: 0 charging, 255 charged
    // (only while charging), else a measurement when in the valid range.
    void HandleBatteryReport(std::uint8_t value);
    void SetCharging(bool on);
    // Level unknown, history emptied.
    void Reset();
    int BatteryImageIndex() const;
    void RefreshBatteryDisplay();

    int BatteryLevel() const { return level_; }
    const std::vector<std::uint16_t>& BatteryHistory() const { return history_; }
    int ChargeTicks() const { return chargeTicks_; }
    bool Charging() const { return timerBatteryCharger_.Enabled(); }

    // The display as RefreshBatteryDisplay would show it now.
    BatteryDisplay CurrentDisplay() const;

private:
    void AddMeasurement(std::uint8_t value);
    void TimerBatteryChargerTimer();

    const AppSettings& settings_;
    const ProfileTable& profiles_;
    DeviceLinkEvents& events_;
    std::vector<std::uint16_t> history_;
    int level_ = -1;
    int chargeTicks_ = 0;
    TTimer timerBatteryCharger_;
};

} // namespace wgmouse
