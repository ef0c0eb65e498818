#pragma once

#include "platform/settings/pointer_speed_scale.h"
#include "platform/settings/system_mouse_settings.h"

#include <QString>
#include <chrono>
#include <memory>
#include <optional>

// The desktops' own settings stores, one backend each. Each backend maps the
// profile's units onto its desktop's (pointer_speed_scale.h holds the speed
// table) and answers a failed read where its store is missing or unreachable.
namespace wgmouse {

// A desktop service answers within this or counts as unreachable: the write
// of a profile never waits longer on it.
inline constexpr std::chrono::milliseconds DesktopServiceTimeout{500};

// Where a GSettings desktop keeps the mouse settings.
struct GSettingsMouseLayout {
    const char* schemaId;
    const char* speedKey;
    PointerSpeedScale speedScale;
    // The speed value that stands for "the system's default", if the schema
    // has one: it reads as speed 10 and speed 10 is written as it.
    std::optional<double> defaultSpeedValue;
    const char* accelerationProfileKey;
    const char* doubleClickKey;
};

inline constexpr GSettingsMouseLayout GnomeMouseLayout{"org.gnome.desktop.peripherals.mouse",
                                                       "speed",
                                                       LibinputSpeedScale,
                                                       std::nullopt,
                                                       "accel-profile",
                                                       "double-click"};
inline constexpr GSettingsMouseLayout CinnamonMouseLayout{"org.cinnamon.desktop.peripherals.mouse",
                                                          "speed",
                                                          LibinputSpeedScale,
                                                          std::nullopt,
                                                          "accel-profile",
                                                          "double-click"};
inline constexpr GSettingsMouseLayout MateMouseLayout{"org.mate.peripherals-mouse",
                                                      "motion-acceleration",
                                                      MateSpeedScale,
                                                      -1.0,
                                                      "accel-profile",
                                                      "double-click"};

// GNOME, Budgie, Unity, Cinnamon and MATE: GSettings. No wheel setting.
std::unique_ptr<SystemMouseSettings>
MakeGSettingsMouseSettings(const GSettingsMouseLayout& layout = GnomeMouseLayout);

// KDE Plasma: kdeglobals and kcminputrc under `configFolder` (what they lack
// read from `systemFolders`), then KWin and the session's applications told
// over D-Bus. On Wayland the pointer settings are KWin's per pointer device,
// of `mouse`'s devices only; on X11 they are the [Mouse] group's.
std::unique_ptr<SystemMouseSettings> MakeKdeMouseSettings(const QString& configFolder,
                                                          const QStringList& systemFolders,
                                                          bool wayland, PointerDeviceId mouse);

// Xfce: xfconf over D-Bus; the pointer speed is that of `mouse`'s X devices
// on `display`.
std::unique_ptr<SystemMouseSettings> MakeXfceMouseSettings(const QString& display,
                                                           PointerDeviceId mouse);

// sway and the compositors that speak its IPC, at `socketPath`: the pointer
// settings of `mouse`'s input devices.
std::unique_ptr<SystemMouseSettings> MakeSwayMouseSettings(const QString& socketPath,
                                                           PointerDeviceId mouse);

// Any other X11 session: the X server's pointer control on `display`.
std::unique_ptr<SystemMouseSettings> MakeX11MouseSettings(const QString& display);

} // namespace wgmouse
