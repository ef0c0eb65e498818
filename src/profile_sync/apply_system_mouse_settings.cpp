#include "profile_sync/apply_system_mouse_settings.h"

namespace wgmouse {
namespace {

constexpr int SlowestPointer = 1;
constexpr int FastestPointer = 20;
constexpr int ShortestDoubleClick = 200;
constexpr int LongestDoubleClick = 900;
constexpr int FewestWheelLines = 1;
constexpr int MostWheelLines = 10;

bool Within(int value, int lowest, int highest) {
    return value >= lowest && value <= highest;
}

} // namespace

void ApplySystemMouseSettings(const ProfileRecord& profile, SystemMouseSettings& settings) {
    if (std::optional<MouseAccelerationParameters> parameters = settings.ReadMouseParameters()) {
        const int current = parameters->acceleration != 0 ? 1 : 0;
        if (current != profile.enhancePointerPrecision) {
            parameters->acceleration = profile.enhancePointerPrecision;
            settings.WriteMouseParameters(*parameters);
        }
    }

    const int speed = profile.pointerSpeed.Value();
    if (Within(speed, SlowestPointer, FastestPointer)) {
        const std::optional<int> current = settings.ReadMouseSpeed();
        if (current && *current != speed) {
            settings.WriteMouseSpeed(speed);
        }
    }

    const int doubleClick = profile.doubleClickTime.Value();
    if (Within(doubleClick, ShortestDoubleClick, LongestDoubleClick)) {
        const std::optional<int> current = settings.ReadDoubleClickTime();
        if (current && *current != doubleClick) {
            settings.WriteDoubleClickTime(doubleClick);
        }
    }

    const int wheelLines = profile.wheelScrollLines.Value();
    if (Within(wheelLines, FewestWheelLines, MostWheelLines)) {
        const std::optional<int> current = settings.ReadWheelScrollLines();
        if (current && *current != wheelLines) {
            settings.WriteWheelScrollLines(wheelLines);
        }
    }
}

} // namespace wgmouse
