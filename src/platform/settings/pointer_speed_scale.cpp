/*
 * Converts between the profile's 1..20 pointer speed and a desktop's scale as two straight lines
 * that meet at the middle speed 10, one line for each half.
 */
#include "platform/settings/pointer_speed_scale.h"

#include "platform/settings/mouse_setting_ranges.h"

#include <algorithm>
#include <cmath>

namespace wgmouse {
namespace {

constexpr int SlowestPointer = PointerSpeedRange.lowest;
constexpr int DefaultPointer = MiddlePointerSpeed;
constexpr int FastestPointer = PointerSpeedRange.highest;

} // namespace

double DesktopSpeedFromPointerSpeed(const PointerSpeedScale& scale, int pointerSpeed) {
    const int speed = std::clamp(pointerSpeed, SlowestPointer, FastestPointer);
    if (speed <= DefaultPointer) {
        // With MateSpeedScale the step is (5.5 - 1) / 9 = 0.5, so speed 1 gives 1.0 and speed 10
        // gives 5.5.
        const double step = (scale.atDefault - scale.lowest) / (DefaultPointer - SlowestPointer);
        return scale.lowest + (speed - SlowestPointer) * step;
    }
    // Above 10, MATE's step is (10 - 5.5) / 10 = 0.45, so speed 20 gives 10.0.
    const double step = (scale.highest - scale.atDefault) / (FastestPointer - DefaultPointer);
    return scale.atDefault + (speed - DefaultPointer) * step;
}

int PointerSpeedFromDesktopSpeed(const PointerSpeedScale& scale, double desktopSpeed) {
    const double value = std::clamp(desktopSpeed, scale.lowest, scale.highest);
    double speed = DefaultPointer;
    if (value < scale.atDefault) {
        const double step = (scale.atDefault - scale.lowest) / (DefaultPointer - SlowestPointer);
        // This inverts the lower half. On libinput's scale, -0.5 gives 1 + 0.5 / (1/9) = 5.5,
        // which lround (half away from zero) turns into 6.
        speed = SlowestPointer + (value - scale.lowest) / step;
    } else {
        const double step = (scale.highest - scale.atDefault) / (FastestPointer - DefaultPointer);
        speed = DefaultPointer + (value - scale.atDefault) / step;
    }
    return std::clamp(static_cast<int>(std::lround(speed)), SlowestPointer, FastestPointer);
}

} // namespace wgmouse
