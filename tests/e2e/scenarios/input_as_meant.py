"""Every click and key acts once and as meant: fast clicks on one spot, a
click right after a dialog closes, the scroll-mode pair, the battery picture
under the pointer, and the macro manager while recording (a held key, the
mouse unplugged)."""

import struct
import time

from harness.macro_window import name_new_macro, open_macro_manager, stored_macros
from harness.registry import scenario
from harness.skin_layout import BUTTON_PAGE, SkinLayout
from harness.stage import WINDOW_TIMEOUT
from harness.waiting import check, wait_until

# Where the profile file keeps the desktop settings the button page edits.
DOUBLE_CLICK_TIME_OFFSET = 2185  # signed 32-bit milliseconds
SCROLL_ONE_PAGE_OFFSET = 2193  # 0 "Lines", 1 "One page"
# The double-click spin steps 70 ms from 200 ms.
DOUBLE_CLICK_SHORTEST = 200
DOUBLE_CLICK_STEP = 70
# The spin's arrows are the rightmost 15 pixels, the up arrow the top half.
SPIN_ARROW_WIDTH = 15

RESET_DIALOG_TITLE = "Reset current profile to factory settings"
RESET_DIALOG_SKIN = "skin_message.ini"

KEY_S = 31
# Longer than the X server's delay before it repeats a held key (660 ms).
KEY_HOLD_SECONDS = 1.5
# A battery value within the valid range that shows a level picture.
BATTERY_VALUE = 200


def _profile_bytes(stage, number=1):
    with open(stage.data.profile_path(number), "rb") as profile:
        return profile.read()


def _double_click_time(stage):
    return struct.unpack_from("<i", _profile_bytes(stage), DOUBLE_CLICK_TIME_OFFSET)[0]


def _apply_and_wait_for_the_file(stage, window, writes_before):
    """Clicks Apply; returns once the mouse has the profile and its file is
    written again."""
    stamp = stage.data.profile_stamp(1)
    window.click("BUTTON_APPLY")
    stage.wait_for_profile_writes(writes_before + 1)
    wait_until(
        lambda: stage.data.profile_stamp(1) != stamp,
        "Apply to write the profile file",
        WINDOW_TIMEOUT,
    )


def _spin_up_arrow(stage, window, spin):
    place = stage.layout.rectangle(spin, BUTTON_PAGE)
    origin = window.rectangle()
    return (
        origin.x + place.x + place.width - SPIN_ARROW_WIDTH // 2 - 1,
        origin.y + place.y + place.height // 4,
    )


def _started_with_window(stage):
    stage.start_program()
    stage.start_mouse().plug()
    stage.wait_for_profile_writes(1)
    return stage.wait_for_config_window()


@scenario
def three_fast_clicks_on_a_spin_arrow_step_three_times(stage):
    window = _started_with_window(stage)
    before = _double_click_time(stage)
    position = (before - DOUBLE_CLICK_SHORTEST) // DOUBLE_CLICK_STEP

    # The pointer rests on the arrow; the clicks come 100 ms apart.
    stage.note("three clicks on the up arrow of 'Spin Double Click Speed', 100 ms apart")
    stage.desktop.click_repeatedly(
        *_spin_up_arrow(stage, window, "Spin Double Click Speed"), 3, 100
    )
    _apply_and_wait_for_the_file(stage, window, 1)

    expected = DOUBLE_CLICK_SHORTEST + DOUBLE_CLICK_STEP * (position + 3)
    stored = _double_click_time(stage)
    check(stored == expected, f"double-click time {before} ms became {stored}, not {expected}")


@scenario
def a_click_right_after_a_dialog_closes_counts(stage):
    window = _started_with_window(stage)
    before = _double_click_time(stage)

    window.click("Reset")
    dialog_id = wait_until(
        lambda: next(iter(stage.desktop.visible_windows(RESET_DIALOG_TITLE)), None),
        "the reset confirmation to open",
        WINDOW_TIMEOUT,
    )
    dialog = stage.desktop.window_rectangle(dialog_id)
    cancel = SkinLayout(stage.paths.skins, RESET_DIALOG_SKIN).rectangle("BUTTON_CANCEL")
    stage.note("click 'BUTTON_CANCEL' of the reset confirmation")
    stage.desktop.click(dialog.x + cancel.centre()[0], dialog.y + cancel.centre()[1])
    wait_until(
        lambda: not stage.desktop.is_viewable(dialog_id),
        "the reset confirmation to close",
        WINDOW_TIMEOUT,
    )
    # At once: the window below may not be the active one again yet.
    stage.note("click the up arrow of 'Spin Double Click Speed' at once")
    stage.desktop.click(*_spin_up_arrow(stage, window, "Spin Double Click Speed"))
    _apply_and_wait_for_the_file(stage, window, 1)

    expected = before + DOUBLE_CLICK_STEP
    stored = _double_click_time(stage)
    check(stored == expected, f"double-click time {before} ms became {stored}, not {expected}")


@scenario
def lines_and_one_page_are_stored_as_clicked(stage):
    window = _started_with_window(stage)
    writes = 1
    for control, value in (("Radio one page", 1), ("Radio scrollspeed_ON_OFF", 0)):
        window.click(control, BUTTON_PAGE)
        _apply_and_wait_for_the_file(stage, window, writes)
        writes += 1
        stored = _profile_bytes(stage)[SCROLL_ONE_PAGE_OFFSET]
        check(stored == value, f"after a click on {control!r} the profile stores {stored}")


@scenario
def the_battery_picture_stays_when_the_pointer_passes_over_it(stage):
    window = _started_with_window(stage)
    origin = window.rectangle()

    def shown(control, right_half=False):
        # The screen's picture holds the pointer too: with `right_half` the
        # part of the control away from a pointer resting at its left end.
        place = stage.layout.rectangle(control)
        skipped = place.width // 2 if right_half else 0
        return stage.session.screen(
            (origin.x + place.x + skipped, origin.y + place.y, place.width - skipped, place.height)
        )

    stage.desktop.move_pointer(origin.x + 1, origin.y + 1)
    unknown = shown("BatteryImage")
    stage.mouse.report_battery(BATTERY_VALUE)
    level = wait_until(
        lambda: (lambda picture: picture if picture.differs_from(unknown) else None)(
            shown("BatteryImage")
        ),
        "the battery picture to show the level",
        WINDOW_TIMEOUT,
    )

    reset_normal = shown("Reset", right_half=True)
    reset = stage.layout.rectangle("Reset")
    stage.note("the pointer passes over the battery picture to the Reset button")
    stage.desktop.move_pointer(*window.control_point("BatteryImage"))
    stage.desktop.move_pointer(origin.x + reset.x + 3, origin.y + reset.y + 3)
    # Events are handled in order: once Reset shows its hover look, the
    # pass over the picture has been handled too.
    wait_until(
        lambda: shown("Reset", right_half=True).differs_from(reset_normal),
        "the Reset button to show the pointer over it",
        WINDOW_TIMEOUT,
    )
    check(
        not shown("BatteryImage").differs_from(level),
        "the battery picture changed when the pointer passed over it",
    )


def _recording_macro_manager(stage, window):
    """The macro manager with a new macro named and its recording running."""
    macro_window = open_macro_manager(stage, window)
    name_new_macro(stage, macro_window)
    macro_window.click("BUTTON_Start_Record")
    return macro_window


@scenario
def a_key_held_while_recording_gives_one_press_and_one_release(stage):
    window = _started_with_window(stage)
    macro_window = _recording_macro_manager(stage, window)

    stage.note(f"S held for {KEY_HOLD_SECONDS} s")
    stage.desktop.key_down(KEY_S)
    time.sleep(KEY_HOLD_SECONDS)  # the hold itself, not a wait for the program
    stage.desktop.key_up(KEY_S)
    macro_window.click("BUTTON_Start_Record")
    macro_window.click("BUTTON_OK")
    wait_until(
        lambda: not macro_window.is_shown(), "the macro manager to close after OK", WINDOW_TIMEOUT
    )

    listing = stored_macros(stage)
    expected = ["1 macro", "1. copy: S down, S up"]
    check(listing == expected, f"the macro file lists {listing}, expected {expected}")


@scenario
def unplugging_while_recording_closes_the_macro_manager(stage):
    window = _started_with_window(stage)
    first_write = stage.wait_for_profile_writes(1)[0]
    macro_window = _recording_macro_manager(stage, window)
    stage.desktop.type_key(KEY_S)

    stage.mouse.unplug()
    stage.wait_for_no_config_window()
    wait_until(
        lambda: not macro_window.is_shown(),
        "the macro manager to close with the configuration window",
        WINDOW_TIMEOUT,
    )
    # Keys typed now belong to other programs.
    stage.desktop.type_key(KEY_S)

    # The next arrival writes the profile as it was: nothing of the macro
    # manager reached it.
    stage.mouse.plug()
    second_write = stage.wait_for_profile_writes(2)[1]
    check(
        second_write.buttons[3] == first_write.buttons[3],
        f"the fourth button went from {first_write.buttons[3]} to {second_write.buttons[3]}",
    )
    listing = stored_macros(stage)
    check(listing == ["0 macros"], f"the macro file lists {listing}")
    check(not stage.visible_config_windows(), "the configuration window opened again")
