/*
 * Picks the desktop whose settings backend applies, judging from the process environment, and
 * tells which mouse settings each desktop has. ChooseDesktop tries these in turn: an explicit
 * override, XDG_CURRENT_DESKTOP, sway's socket, older per-desktop session variables, and finally
 * an X11 display. The steps that match names share the name table and KindOfName.
 */
#include "platform/settings/desktop_choice.h"

#include <QStringList>
#include <array>
#include <utility>

namespace wgmouse {
namespace {

// The names desktops give themselves in XDG_CURRENT_DESKTOP and
// DESKTOP_SESSION, in lower case.
constexpr std::array<std::pair<const char*, DesktopKind>, 16> DesktopNames{{
    {"gnome", DesktopKind::Gnome},
    {"gnome-classic", DesktopKind::Gnome},
    {"gnome-flashback", DesktopKind::Gnome},
    {"budgie", DesktopKind::Gnome},
    {"budgie-desktop", DesktopKind::Gnome},
    {"unity", DesktopKind::Gnome},
    {"pantheon", DesktopKind::Gnome},
    {"x-cinnamon", DesktopKind::Cinnamon},
    {"cinnamon", DesktopKind::Cinnamon},
    {"mate", DesktopKind::Mate},
    {"kde", DesktopKind::Kde},
    {"plasma", DesktopKind::Kde},
    {"plasmawayland", DesktopKind::Kde},
    {"xfce", DesktopKind::Xfce},
    {"xfce4", DesktopKind::Xfce},
    {"sway", DesktopKind::Sway},
}};

// The name is trimmed and lower-cased before the table lookup, so " GNOME " gives Gnome, and an
// unknown name gives None.
DesktopKind KindOfName(const QString& name) {
    const QString lower = name.trimmed().toLower();
    for (const auto& [known, kind] : DesktopNames) {
        if (lower == QLatin1String(known)) {
            return kind;
        }
    }
    return DesktopKind::None;
}

// A variable set to an empty string counts as unset.
bool IsSet(const QProcessEnvironment& environment, const char* name) {
    return !environment.value(QString::fromLatin1(name)).isEmpty();
}

} // namespace

bool IsWaylandSession(const QProcessEnvironment& environment) {
    const QString type = environment.value(QStringLiteral("XDG_SESSION_TYPE")).toLower();
    // When XDG_SESSION_TYPE is set, it alone decides, so "x11" means not Wayland even if
    // WAYLAND_DISPLAY is set.
    if (!type.isEmpty()) {
        return type == QLatin1String("wayland");
    }
    return IsSet(environment, "WAYLAND_DISPLAY");
}

DesktopKind ChooseDesktop(const QProcessEnvironment& environment) {
    // The user's (or a test's) choice comes first: a desktop's name, "x11",
    // or "none" to leave the desktop's settings alone.
    const QString chosen = environment.value(QStringLiteral("WGMOUSE_DESKTOP")).trimmed().toLower();
    if (!chosen.isEmpty()) {
        // Any name missing from the table, "none" included, gives None and ends the search, which
        // switches detection off.
        return chosen == QLatin1String("x11") ? DesktopKind::X11 : KindOfName(chosen);
    }
    const QStringList named =
        environment.value(QStringLiteral("XDG_CURRENT_DESKTOP")).split(u':', Qt::SkipEmptyParts);
    for (const QString& name : named) {
        if (const DesktopKind kind = KindOfName(name); kind != DesktopKind::None) {
            return kind;
        }
    }
    // Compositors that speak sway's IPC give their programs its socket.
    if (IsSet(environment, "SWAYSOCK")) {
        return DesktopKind::Sway;
    }
    // The older session variables are consulted only when XDG_CURRENT_DESKTOP names nothing at
    // all; a list of only unknown names skips them.
    if (named.isEmpty()) {
        if (IsSet(environment, "KDE_FULL_SESSION")) {
            return DesktopKind::Kde;
        }
        if (IsSet(environment, "MATE_DESKTOP_SESSION_ID")) {
            return DesktopKind::Mate;
        }
        if (IsSet(environment, "GNOME_DESKTOP_SESSION_ID")) {
            return DesktopKind::Gnome;
        }
        const DesktopKind session =
            KindOfName(environment.value(QStringLiteral("DESKTOP_SESSION")));
        if (session != DesktopKind::None) {
            return session;
        }
    }
    // The X server fallback needs a display and a session that is not a Wayland one.
    if (IsSet(environment, "DISPLAY") && !IsWaylandSession(environment)) {
        return DesktopKind::X11;
    }
    return DesktopKind::None;
}

bool DesktopHas(DesktopKind desktop, MouseSetting setting) {
    switch (desktop) {
    case DesktopKind::Gnome:
    case DesktopKind::Cinnamon:
    case DesktopKind::Mate:
        return setting != MouseSetting::WheelScrollLines;
    case DesktopKind::Kde:
        return true;
    case DesktopKind::Xfce:
        return setting == MouseSetting::PointerSpeed || setting == MouseSetting::DoubleClickTime;
    case DesktopKind::Sway:
        return setting == MouseSetting::PointerSpeed || setting == MouseSetting::Acceleration;
    case DesktopKind::X11:
        return setting == MouseSetting::Acceleration;
    case DesktopKind::None:
        return false;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

} // namespace wgmouse
