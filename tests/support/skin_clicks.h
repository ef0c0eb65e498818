#pragma once

// Clicks on a skin as the mouse gives them: the pointer arrives, goes down and
// comes up again. The arrival matters: after a click the skin ignores the next
// press until it has seen the button up.

#include "skin/skin.h"

#include <QString>
#include <gtest/gtest.h>

namespace wgmouse::testing {

inline Point MiddleOf(const Rect& area) {
    return Point{area.left + area.width() / 2, area.top + area.height() / 2};
}

// The middle of where a control answers the pointer: its drawn area, or the
// place its description gives it when it draws none.
inline Point MiddleOf(const TSkinButton& control) {
    return MiddleOf(control.Main.Bounds().isEmpty() ? control.HomeRect : control.Main.Bounds());
}

// The pointer moves to `point` with the button up.
inline void HoverAt(TSkin& skin, Point point) {
    skin.ProcessMouse(point.x, point.y, false, true);
}

inline void ClickAt(TSkin& skin, Point point) {
    HoverAt(skin, point);
    skin.ProcessMouse(point.x, point.y, true, true);
    skin.ProcessMouse(point.x, point.y, false, true);
}

inline void ClickAt(TSkin& skin, const Rect& area) {
    ClickAt(skin, MiddleOf(area));
}

// A click in the middle of the named control; the test fails when the skin
// has no such control.
inline void Click(TSkin& skin, const QString& name) {
    const TSkinButton* control = skin.FindButton(name);
    ASSERT_NE(control, nullptr) << name.toStdString();
    ClickAt(skin, MiddleOf(*control));
}

} // namespace wgmouse::testing
