#pragma once

#include "platform/settings/system_mouse_settings.h"

#include <QProcessEnvironment>

namespace wgmouse {

// The desktops with a backend of their own; X11 is any other X11 session.
enum class DesktopKind { Gnome, Cinnamon, Mate, Kde, Xfce, Sway, X11, None };

// The desktop WGMOUSE_DESKTOP names ("none" for none), else the desktop named
// first in XDG_CURRENT_DESKTOP that has a backend; where
// none does (or the variable is unset), the one the session's own variables
// show, and failing that the X server's pointer control of an X11 session.
DesktopKind ChooseDesktop(const QProcessEnvironment& environment);

// Whether a desktop has such a setting at all.
bool DesktopHas(DesktopKind desktop, MouseSetting setting);

// Whether the session is a Wayland one (KDE keeps its pointer settings apart).
bool IsWaylandSession(const QProcessEnvironment& environment);

} // namespace wgmouse
