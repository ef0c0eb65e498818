/*
 * Reads and writes the mouse settings through the backend of the detected desktop. Before the
 * first write to each setting, it keeps the desktop's current value in a store so that value can
 * be written back later. The desktop is chosen once at construction, while the backend is built on
 * first use. Each key joins the desktop's name, the setting's name and, where the desktop keeps
 * the setting per device, the mouse's vendor and product ids. RestoreOriginalValues writes the
 * kept values back and forgets them.
 */
#include "platform/settings/desktop_mouse_settings.h"

#include "platform/settings/desktop_backends.h"

#include <QStandardPaths>
#include <array>

namespace wgmouse {
namespace {

std::unique_ptr<SystemMouseSettings>
MakeBackend(DesktopKind desktop, const QProcessEnvironment& environment, PointerDeviceId mouse) {
    const QString display = environment.value(QStringLiteral("DISPLAY"));
    switch (desktop) {
    case DesktopKind::Gnome:
        return MakeGSettingsMouseSettings(GnomeMouseLayout);
    case DesktopKind::Cinnamon:
        return MakeGSettingsMouseSettings(CinnamonMouseLayout);
    case DesktopKind::Mate:
        return MakeGSettingsMouseSettings(MateMouseLayout);
    case DesktopKind::Kde:
        return MakeKdeMouseSettings(
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
            QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation).mid(1),
            IsWaylandSession(environment), mouse);
    case DesktopKind::Xfce:
        return MakeXfceMouseSettings(display, mouse);
    case DesktopKind::Sway:
        return MakeSwayMouseSettings(environment.value(QStringLiteral("SWAYSOCK")), mouse);
    case DesktopKind::X11:
        return MakeX11MouseSettings(display);
    case DesktopKind::None:
        break;
    }
    // None, and any value outside the enumerators, gets a NoSystemMouseSettings backend.
    return std::make_unique<NoSystemMouseSettings>();
}

// The desktop's name in the keys of the kept values: KDE keeps its pointer
// settings elsewhere on Wayland than on X11.
QString DesktopName(DesktopKind desktop, bool wayland) {
    switch (desktop) {
    case DesktopKind::Gnome:
        return QStringLiteral("gnome");
    case DesktopKind::Cinnamon:
        return QStringLiteral("cinnamon");
    case DesktopKind::Mate:
        return QStringLiteral("mate");
    case DesktopKind::Kde:
        return wayland ? QStringLiteral("kde-wayland") : QStringLiteral("kde-x11");
    case DesktopKind::Xfce:
        return QStringLiteral("xfce");
    case DesktopKind::Sway:
        return QStringLiteral("sway");
    case DesktopKind::X11:
        return QStringLiteral("x11");
    case DesktopKind::None:
        break;
    }
    return QStringLiteral("none");
}

// Whether the desktop keeps this setting per pointer device.
bool PerDevice(DesktopKind desktop, bool wayland, MouseSetting setting) {
    const bool pointer =
        setting == MouseSetting::PointerSpeed || setting == MouseSetting::Acceleration;
    // On sway the pointer settings are per device, and on Xfce the speed is. On KDE they are per
    // device only under Wayland. Everything else is one value for the whole desktop.
    return (desktop == DesktopKind::Kde && wayland && pointer) ||
           (desktop == DesktopKind::Sway && pointer) ||
           (desktop == DesktopKind::Xfce && setting == MouseSetting::PointerSpeed);
}

// Where a value in the desktop's own unit is kept.
QString DesktopUnitKey(const QString& key) {
    // For example, "sway/speed/1:2" keeps its desktop-unit value under
    // "sway/speed/1:2/desktop-unit".
    return key + QStringLiteral("/desktop-unit");
}

// The order in which RestoreOriginalValues walks the settings and reports its steps.
constexpr std::array AllSettings{MouseSetting::Acceleration, MouseSetting::PointerSpeed,
                                 MouseSetting::DoubleClickTime, MouseSetting::WheelScrollLines};

} // namespace

DesktopMouseSettings::DesktopMouseSettings(PointerDeviceId mouse, const QString& originalsFile)
    : environment_(QProcessEnvironment::systemEnvironment()), desktop_(ChooseDesktop(environment_)),
      mouse_(mouse), originals_(originalsFile) {}

DesktopMouseSettings::~DesktopMouseSettings() = default;

bool DesktopMouseSettings::Has(MouseSetting setting) const {
    return DesktopHas(desktop_, setting);
}

std::optional<MouseAccelerationParameters> DesktopMouseSettings::ReadMouseParameters() {
    return Backend().ReadMouseParameters();
}

bool DesktopMouseSettings::WriteMouseParameters(const MouseAccelerationParameters& parameters) {
    // && stops at a failed KeepOriginal, so the backend is never written before its original has
    // been kept. The same holds for each write below.
    return KeepOriginal(MouseSetting::Acceleration) && Backend().WriteMouseParameters(parameters);
}

std::optional<int> DesktopMouseSettings::ReadMouseSpeed() {
    return Backend().ReadMouseSpeed();
}

bool DesktopMouseSettings::WriteMouseSpeed(int speed) {
    return KeepOriginal(MouseSetting::PointerSpeed) && Backend().WriteMouseSpeed(speed);
}

std::optional<int> DesktopMouseSettings::ReadDoubleClickTime() {
    return Backend().ReadDoubleClickTime();
}

bool DesktopMouseSettings::WriteDoubleClickTime(int milliseconds) {
    return KeepOriginal(MouseSetting::DoubleClickTime) &&
           Backend().WriteDoubleClickTime(milliseconds);
}

std::optional<int> DesktopMouseSettings::ReadWheelScrollLines() {
    return Backend().ReadWheelScrollLines();
}

bool DesktopMouseSettings::WriteWheelScrollLines(int lines) {
    return KeepOriginal(MouseSetting::WheelScrollLines) && Backend().WriteWheelScrollLines(lines);
}

DesktopSteps DesktopMouseSettings::RestoreOriginalValues() {
    DesktopSteps steps;
    for (const MouseSetting setting : AllSettings) {
        const QString key = OriginalKey(setting);
        bool restored = false;
        // A desktop-unit value comes before a profile-unit one under the same key. A key is
        // forgotten only after its value was written, so a refused restore keeps it for a later
        // try. Settings with nothing kept add no step.
        if (const std::optional<double> own = originals_.Value(DesktopUnitKey(key))) {
            restored = Backend().WriteDesktopSpeed(*own) && originals_.Forget(DesktopUnitKey(key));
        } else if (const std::optional<double> original = originals_.Value(key)) {
            // The value goes through Write, not the public setter, so restoring keeps no new
            // original. The kept double becomes an int by truncation.
            restored = Write(setting, static_cast<int>(*original)) && originals_.Forget(key);
        } else {
            continue;
        }
        steps.push_back(
            {setting, restored ? DesktopStepResult::Written : DesktopStepResult::Refused});
    }
    return steps;
}

SystemMouseSettings& DesktopMouseSettings::Backend() {
    // Made on first use, so constructing this object builds no backend.
    if (!backend_) {
        backend_ = MakeBackend(desktop_, environment_, mouse_);
    }
    return *backend_;
}

QString DesktopMouseSettings::OriginalKey(MouseSetting setting) const {
    const bool wayland = IsWaylandSession(environment_);
    // For example, a KDE Wayland session's speed gives "kde-wayland/speed/" followed by the vendor
    // and product ids, while GNOME gives just "gnome/speed".
    QString key = DesktopName(desktop_, wayland) + u'/' + MouseSettingName(setting);
    if (PerDevice(desktop_, wayland, setting)) {
        key += QStringLiteral("/%1:%2").arg(mouse_.vendorId).arg(mouse_.productId);
    }
    return key;
}

// The setting in the profile's units; acceleration as 0 (off) or 1 (on).
std::optional<int> DesktopMouseSettings::Read(MouseSetting setting) {
    switch (setting) {
    case MouseSetting::Acceleration:
        if (const std::optional<MouseAccelerationParameters> parameters =
                Backend().ReadMouseParameters()) {
            // Only on or off is told apart, so any nonzero acceleration reads as 1.
            return parameters->acceleration != 0 ? 1 : 0;
        }
        return std::nullopt;
    case MouseSetting::PointerSpeed:
        return Backend().ReadMouseSpeed();
    case MouseSetting::DoubleClickTime:
        return Backend().ReadDoubleClickTime();
    case MouseSetting::WheelScrollLines:
        return Backend().ReadWheelScrollLines();
    }
    return std::nullopt;
}

bool DesktopMouseSettings::Write(MouseSetting setting, int value) {
    switch (setting) {
    case MouseSetting::Acceleration: {
        // The thresholds are the desktop's own; a negative one keeps the
        // X server's.
        MouseAccelerationParameters parameters =
            Backend().ReadMouseParameters().value_or(MouseAccelerationParameters{-1, -1, 0});
        // Only the acceleration is replaced; the thresholds read back are written unchanged.
        parameters.acceleration = value;
        return Backend().WriteMouseParameters(parameters);
    }
    case MouseSetting::PointerSpeed:
        return Backend().WriteMouseSpeed(value);
    case MouseSetting::DoubleClickTime:
        return Backend().WriteDoubleClickTime(value);
    case MouseSetting::WheelScrollLines:
        return Backend().WriteWheelScrollLines(value);
    }
    return false;
}

// The desktop's value before the first change is the user's own: it is kept
// before anything is written, and where it cannot be read or kept, nothing is
// written at all. The pointer speed is kept in the desktop's own unit where
// it has one, so that the restore does not round it to the profile's steps.
bool DesktopMouseSettings::KeepOriginal(MouseSetting setting) {
    const QString key = OriginalKey(setting);
    // If either key is already present, an earlier write kept the original, so it is not read
    // again and the earlier value stays.
    if (originals_.Value(key) || originals_.Value(DesktopUnitKey(key))) {
        return true;
    }
    if (setting == MouseSetting::PointerSpeed) {
        // When the backend has no desktop-unit speed, the profile-unit read below is used instead.
        if (const std::optional<double> own = Backend().ReadDesktopSpeed()) {
            return originals_.KeepFirst(DesktopUnitKey(key), *own);
        }
    }
    const std::optional<int> current = Read(setting);
    // A setting that cannot be read is not kept, and that makes the caller's write fail.
    return current && originals_.KeepFirst(key, *current);
}

// These names form the middle of each kept value's key, so renaming one leaves values kept under
// the old name unrestored.
QString MouseSettingName(MouseSetting setting) {
    switch (setting) {
    case MouseSetting::Acceleration:
        return QStringLiteral("acceleration");
    case MouseSetting::PointerSpeed:
        return QStringLiteral("speed");
    case MouseSetting::DoubleClickTime:
        return QStringLiteral("double-click");
    case MouseSetting::WheelScrollLines:
        return QStringLiteral("wheel-lines");
    }
    return {};
}

std::unique_ptr<DesktopMouseSettings> MakeDesktopMouseSettings(PointerDeviceId mouse,
                                                               const QString& originalsFile) {
    return std::make_unique<DesktopMouseSettings>(mouse, originalsFile);
}

} // namespace wgmouse
