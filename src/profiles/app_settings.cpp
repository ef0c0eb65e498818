/*
 * Turns the battery voltage settings into report values and thresholds.
 */
#include "profiles/app_settings.h"

#include <algorithm>
#include <cmath>

namespace wgmouse {

// With the defaults, 420 × 50 × 0.0001 × 255 / 1.8 gives 297.5, which is cut to 297 and held at
// 255; 300 gives 212.5, so 212.
int BatteryReportValue(int hundredthsOfVolt, int detectPercent) {
    const long double value = static_cast<long double>(hundredthsOfVolt) * detectPercent * 0.0001L *
                              255.0L * (1.0L / 1.8L);
    const long double truncated = std::trunc(value);
    return static_cast<int>(std::clamp(truncated, 0.0L, 255.0L));
}

BatteryThresholds DeriveBatteryThresholds(const AppSettings& settings) {
    BatteryThresholds thresholds;
    thresholds.emptyValue =
        BatteryReportValue(settings.batteryMinVoltage, settings.batteryDetectPercent);
    // max keeps full at least equal to empty when the voltages are set the wrong way round.
    thresholds.fullValue =
        std::max(thresholds.emptyValue,
                 BatteryReportValue(settings.batteryMaxVoltage, settings.batteryDetectPercent));
    thresholds.validMinimum = settings.batteryValidMin;
    thresholds.validMaximum = settings.batteryValidMax;
    return thresholds;
}

} // namespace wgmouse
