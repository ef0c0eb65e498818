#include "platform/timer/ttimer.h"
#include "platform/ui/application_cursor.h"
#include "platform/ui/pointer_state.h"
#include "platform/ui/skin_surface.h"
#include "platform/ui/window_placement.h"
#include "skin/hit_test.h"
#include "skin/skin.h"
#include "skin/value_arithmetic.h"

namespace wgmouse {
namespace {

constexpr int HoverIntervalMilliseconds = 100;

bool IsSlider(const TSkinButton& button) {
    return button.Kind == ButtonKind::Slider;
}

Point CentreOf(const HitArea& area) {
    return Point{area.left + (area.right - area.left) / 2, area.top + (area.bottom - area.top) / 2};
}

// Moves the thumb along the track so that its centre is under the pointer,
// kept inside the track.
void FollowPointer(TSkinButton& button, Point point) {
    const Rect track = button.Track.Bounds();
    if (!button.UseThumb) {
        button.ThumbPos = Point{std::clamp(point.x, track.left, std::max(track.left, track.right)),
                                std::clamp(point.y, track.top, std::max(track.top, track.bottom))};
        return;
    }
    Rect thumb = button.Thumb.Bounds();
    if (button.Vertical) {
        thumb = thumb.translated(0, point.y - thumb.height() / 2 - thumb.top);
        if (thumb.top < track.top) {
            thumb = thumb.translated(0, track.top - thumb.top);
        } else if (thumb.bottom > track.bottom) {
            thumb = thumb.translated(0, track.bottom - thumb.bottom);
        }
    } else {
        thumb = thumb.translated(point.x - thumb.width() / 2 - thumb.left, 0);
        if (thumb.left < track.left) {
            thumb = thumb.translated(track.left - thumb.left, 0);
        } else if (thumb.right > track.right) {
            thumb = thumb.translated(track.right - thumb.right, 0);
        }
    }
    button.Thumb.SetBounds(thumb);
}

} // namespace

bool TSkin::AreaUpdate(TSkinButton& button, HitArea& area, std::int32_t x, std::int32_t y,
                       bool down, bool foreground) {
    // Dragging the thumb of a slider.
    if (IsSlider(button) && &area == &button.Thumb && button.CapturedArea == &button.Thumb &&
        button.Thumb.Captured && button.Visible && button.Enabled) {
        FollowPointer(button, Point{x, y});
        const std::int32_t previous = button.SliderValue;
        if (SliderValueFromPoint(button, Point{x, y})) {
            // The event dispatch applies the new value.
            button.SliderValue = previous;
            button.Thumb.Clicked = true;
        }
        if (foreground && down) {
            button.Main.Captured = true;
            button.Main.Clicked = button.Thumb.Clicked;
            return true;
        }
    }
    if (button.CapturedArea != nullptr && &area != &button.Main && &area != button.CapturedArea) {
        return false;
    }
    // While the thumb holds the capture every area reports as the thumb does.
    if (IsSlider(button) && button.CapturedArea == &button.Thumb && button.Visible) {
        if (foreground && down) {
            button.Main.Captured = true;
            button.Main.Clicked = true;
            return true;
        }
        const Point centre = CentreOf(area);
        x = centre.x;
        y = centre.y;
    }

    bool changed = false;
    if (foreground && button.Visible && HitTest(button, area, Point{x, y})) {
        if (!area.Hover) {
            area.Hover = true;
            changed = true;
        }
        if (!area.Pressed) {
            if (down) {
                area.Pressed = true;
                area.Captured = true;
                changed = true;
            }
        } else if (!down && area.Captured) {
            area.Captured = false;
            area.Pressed = false;
            area.Clicked = true;
            changed = true;
        }
    } else {
        if (area.Pressed || area.Hover) {
            area.Pressed = false;
            area.Hover = false;
            changed = true;
        }
        if ((!foreground || !down) && area.Captured) {
            area.Captured = false;
        }
    }

    if (&area != &button.Main) {
        if (button.CapturedArea == nullptr && area.Captured) {
            button.CapturedArea = &area;
        } else if (button.CapturedArea == &area && !area.Captured) {
            button.CapturedArea = nullptr;
        }
    }
    return changed;
}

bool TSkin::ControlUpdate(TSkinButton& button, std::int32_t x, std::int32_t y, bool down,
                          bool foreground) {
    bool changed = AreaUpdate(button, button.Main, x, y, down, foreground);
    if (button.Kind == ButtonKind::Spin) {
        for (HitArea* area : {&button.SpinNumberArea, &button.SpinUpArea, &button.SpinDownArea}) {
            changed = AreaUpdate(button, *area, x, y, down, foreground) || changed;
        }
    } else if (IsSlider(button)) {
        const bool thumbChanged = AreaUpdate(button, button.Thumb, x, y, down, foreground);
        // A thumb that took the pointer leaves the track only losing its look.
        const bool trackChanged = thumbChanged
                                      ? AreaUpdate(button, button.Track, x, y, false, false)
                                      : AreaUpdate(button, button.Track, x, y, down, foreground);
        changed = changed || thumbChanged || trackChanged;
    }
    button.Changed = changed;
    return changed;
}

void TSkin::ProcessMouse(std::int32_t x, std::int32_t y, bool down, bool foreground) {
    if (!down) {
        IgnorePress = false;
    } else if (IgnorePress) {
        down = false;
    }

    if (Dragging) {
        if (!foreground || !down) {
            Dragging = false;
            return;
        }
        const std::optional<Point> cursor = CursorPosition();
        if (cursor && *cursor != DragStart) {
            MoveWindowBy(Owner, Point{cursor->x - DragStart.x, cursor->y - DragStart.y});
            DragStart = *cursor;
        }
        return;
    }

    bool anythingChanged = false;
    if (CapturedButton != nullptr) {
        TSkinButton& captured = *CapturedButton;
        if (ControlUpdate(captured, x, y, down, foreground)) {
            UpdateCursor(&captured);
            DrawButton(captured);
            anythingChanged = true;
        }
        if (!captured.Main.Captured) {
            CapturedButton = nullptr;
            anythingChanged = true;
        }
    } else {
        for (const auto& button : Buttons) {
            if (ControlUpdate(*button, x, y, down, foreground)) {
                anythingChanged = true;
                if (!button->Main.Hover) {
                    // Controls that lose their look are drawn first, so that
                    // the one that gains it wins where they overlap.
                    button->Changed = false;
                    DrawButton(*button);
                }
            }
            if (CapturedButton == nullptr && button->Main.Captured) {
                CapturedButton = button.get();
            }
        }
        for (const auto& button : Buttons) {
            if (button->Changed) {
                button->Changed = false;
                DrawButton(*button);
            }
        }
        UpdateCursor(nullptr);
        UpdateToolTip();

        if (DragEnabled && foreground && down && CapturedButton == nullptr) {
            // A press on empty surface drags the whole window.
            if (StartSystemWindowMove(Owner)) {
                Dragging = false; // the desktop moves the window itself
            } else if (const std::optional<Point> cursor = CursorPosition()) {
                DragStart = *cursor;
                Dragging = true;
            }
            anythingChanged = true;
        }
    }

    Present();
    const std::weak_ptr<bool> alive = alive_;
    if (DispatchEvents(x, y, down, foreground)) {
        anythingChanged = true;
    }
    if (alive.expired()) {
        return; // a handler destroyed the skin
    }
    if (anythingChanged) {
        StartHoverTimer();
    }
}

bool TSkin::DispatchEvents(std::int32_t x, std::int32_t y, bool down, bool foreground) {
    const std::weak_ptr<bool> alive = alive_;
    bool fired = false;
    for (std::size_t index = 0; index < Buttons.size(); ++index) {
        TSkinButton& button = *Buttons[index];
        if (!button.Main.Clicked) {
            continue;
        }
        button.Main.Clicked = false;
        if (!button.Enabled) {
            // A click on a disabled control leaves nothing behind, not even
            // in its sub-areas, for a later click to trip over.
            for (HitArea* area : {&button.SpinNumberArea, &button.SpinUpArea, &button.SpinDownArea,
                                  &button.Thumb, &button.Track}) {
                area->Clicked = false;
            }
            continue;
        }
        bool event = false;
        switch (button.Kind) {
        case ButtonKind::Toggle:
            if (button.Group < 0) {
                SetChecked(button.Name, !button.Checked);
                event = true;
            } else if (!button.Checked) {
                SetChecked(button.Name, true);
                event = true;
            }
            break;
        case ButtonKind::Spin:
            if (button.SpinUpArea.Clicked) {
                event = SpinStep(button, +1);
            } else if (button.SpinDownArea.Clicked) {
                event = SpinStep(button, -1);
            }
            button.SpinNumberArea.Clicked = false;
            button.SpinUpArea.Clicked = false;
            button.SpinDownArea.Clicked = false;
            break;
        case ButtonKind::Slider:
            event = SliderReaction(button, x, y, down, foreground);
            break;
        case ButtonKind::Level:
            break;
        case ButtonKind::Push:
        case ButtonKind::Swatch:
        case ButtonKind::ImageBox:
            event = true;
            break;
        }
        if (event) {
            fired = true;
            FireEvent(button, down, foreground);
            if (alive.expired()) {
                return true;
            }
        }
    }
    return fired;
}

void TSkin::FireEvent(TSkinButton& button, bool down, bool foreground) {
    DrawButton(button);
    if (!EventHandler) {
        return;
    }
    if (!foreground || !down) {
        // The press that follows a completed click is ignored until the
        // button has been seen up, in case the handler swallowed the release.
        IgnorePress = !down;
    }
    // A copy: the handler may replace the skin's handler while it runs.
    const SkinEventHandler handler = EventHandler;
    handler(*this, button);
}

void TSkin::HandleMouse(std::int32_t x, std::int32_t y, MouseAction action) {
    const bool held = IsPrimaryButtonDown();
    if (action == MouseAction::Press && held) {
        // The desktop reports a press only after the button was up, so this
        // is a click of its own, however soon it follows the last one.
        IgnorePress = false;
        clickOnSurface_ = true;
        if (!IsForegroundWindow(Owner) && Owner != nullptr) {
            ActivateWindow(Owner);
        }
    } else if (action == MouseAction::Move && !held) {
        clickOnSurface_ = false; // its release went elsewhere
    }
    // The click that brings the window forward counts as in the foreground
    // up to its release: the activation may arrive after it, or never when no
    // window manager runs. A button held down since a press elsewhere (on a
    // dialog that has closed meanwhile) presses nothing here.
    const bool clickHere = clickOnSurface_;
    if (action == MouseAction::Release) {
        clickOnSurface_ = false;
    }
    ProcessMouse(x, y, held && clickHere, clickHere || IsForegroundWindow(Owner));
}

void TSkin::ClearHover() {
    ProcessMouse(0, 0, false, false);
}

void TSkin::UpdateCursor(const TSkinButton* button) {
    bool hand = false;
    if (button != nullptr) {
        hand = button->Visible && button->Enabled && (button->Main.Hover || button->Main.Pressed);
    } else {
        for (const auto& each : Buttons) {
            const HitArea& main = each->Main;
            if (each->Visible && each->Enabled &&
                (main.Hover || main.Pressed || main.Captured || main.Clicked)) {
                hand = true;
                break;
            }
        }
    }
    SetApplicationCursor(hand ? CursorShape::Hand : CursorShape::Default);
}

void TSkin::UpdateToolTip() {
    QString tip;
    for (const auto& each : Buttons) {
        if (each->Visible && each->Main.Hover && (!each->Hint.isEmpty() || each->CaptionCut)) {
            tip = each->Hint.isEmpty() ? each->Caption : each->Hint;
            break;
        }
    }
    if (tip != shownToolTip_ && Surface != nullptr) {
        shownToolTip_ = tip;
        Surface->setToolTip(tip);
    }
}

void TSkin::StartHoverTimer() {
    StopHoverTimer();
    if (HoverTimer) {
        HoverTimer->SetInterval(HoverIntervalMilliseconds);
        HoverTimer->SetEnabled(true);
    }
}

void TSkin::StopHoverTimer() {
    if (HoverTimer) {
        HoverTimer->SetEnabled(false);
    }
}

void TSkin::HoverTimerTick() {
    if (Surface == nullptr || Surface->widget() == nullptr || Owner == nullptr) {
        StopHoverTimer();
        return;
    }
    if (IsPrimaryButtonDown()) {
        return;
    }
    // The button is up now, so it has been seen up: a press that follows a
    // click without the pointer moving in between (X11 sends no motion then)
    // must count, or every second click on the same spot is lost.
    IgnorePress = false;
    const std::optional<Point> cursor = CursorPosition();
    if (!cursor) {
        return;
    }
    const bool gone = ChildControlAt(Owner, *cursor) != Surface->widget() ||
                      !IsForegroundWindow(Owner) ||
                      WindowFromPoint(*cursor) != TopLevelWindowOf(Owner);
    if (gone) {
        ClearHover();
        StopHoverTimer();
    }
}

} // namespace wgmouse
