#pragma once

namespace wgmouse {

// How a desktop stores its pointer speed: a number from `lowest` to
// `highest` with the desktop's default in between. The profile's speed 10 is
// the desktop's default; 1..10 map linearly onto lowest..atDefault and
// 10..20 onto atDefault..highest, so the mapping is monotonic and each half
// keeps its own step.
struct PointerSpeedScale {
    double lowest;
    double atDefault;
    double highest;
};

// The one table of the desktops' speed ranges (docs/desktops.md lists it too).
// libinput's acceleration speed: GNOME, Budgie, Unity, Cinnamon, KDE Plasma, sway.
inline constexpr PointerSpeedScale LibinputSpeedScale{-1.0, 0.0, 1.0};
// MATE's motion-acceleration 1..10; its settings daemon hands 5.5 to libinput
// as 0, the speed the unset value (-1) also gives.
inline constexpr PointerSpeedScale MateSpeedScale{1.0, 5.5, 10.0};
// Xfce's per-device Acceleration 0.1..10; its settings daemon hands
// value / 5 - 1 to libinput, so 5 is libinput's default.
inline constexpr PointerSpeedScale XfceSpeedScale{0.1, 5.0, 10.0};

// The profile's pointer speed (clamped to 1..20) on a desktop's scale.
double DesktopSpeedFromPointerSpeed(const PointerSpeedScale& scale, int pointerSpeed);
// The profile's pointer speed nearest to a desktop speed (clamped to the scale).
int PointerSpeedFromDesktopSpeed(const PointerSpeedScale& scale, double desktopSpeed);

} // namespace wgmouse
