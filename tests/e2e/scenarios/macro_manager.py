"""The macro manager: a macro is created, named and recorded from the
keyboard in its window, opened from a button's menu; OK stores it in the
macro file and Apply sends it to the mouse as that button's stream."""

import os
import subprocess

from harness.profile_writes import check_write_follows_profile
from harness.registry import scenario
from harness.skin_layout import SkinLayout
from harness.stage import WINDOW_TIMEOUT
from harness.waiting import ScenarioFailure, check, wait_until
from scenarios.button_page import (
    COPY_ON_FOURTH_BUTTON,
    KEY_DOWN,
    KEY_ENTER,
    _dpi_indicator,
    open_function_menu,
)

MACRO_WINDOW_TITLE = "Macro Manager"
MACRO_WINDOW_SKIN = "skin_macro_manager.ini"
MACRO_FILE_SIZE = 8804

# evdev key codes.
KEY_LEFT_CTRL = 29
KEY_C = 46
# The name typed into the name editor, key by key.
MACRO_NAME = "copy"
NAME_KEYS = (46, 24, 25, 21)  # c, o, p, y

# "MacroManagement" is the first item of the button function menu.
ITEMS_ABOVE_MACRO_MANAGEMENT = 0

# A recorded Ctrl+C is the same four steps as the "Copy" function: left Ctrl
# and C pressed, then released in reverse order; on the fourth button it
# reaches the mouse as the same stream, in the mouse's key numbers.
RECORDED_COPY_ON_FOURTH_BUTTON = COPY_ON_FOURTH_BUTTON
RECORDED_STEPS = "L-CTRL down, C down, C up, L-CTRL up"


class MacroWindow:
    """The macro manager window on the screen, its controls found in its
    own skin description file."""

    def __init__(self, stage, window_id):
        self.stage = stage
        self.window_id = window_id
        self.layout = SkinLayout(stage.paths.skins, MACRO_WINDOW_SKIN)

    def click(self, control):
        """Clicks the control as a hand does: the pointer comes onto it,
        then rests on it for the press."""
        window = self.stage.desktop.window_rectangle(self.window_id)
        place = self.layout.rectangle(control)
        x, y = place.centre()
        self.stage.note(f"click {control!r} ({MACRO_WINDOW_SKIN})")
        self.stage.desktop.move_pointer(window.x + place.x + 1, window.y + place.y + 1)
        self.stage.desktop.click(window.x + x, window.y + y)

    def is_shown(self):
        return self.stage.desktop.is_viewable(self.window_id)


def open_macro_manager(stage, window):
    """Chooses "MacroManagement" from the menu of the fourth button."""
    open_function_menu(stage, window, "Btn4")
    # The first Down selects the first item.
    for _ in range(ITEMS_ABOVE_MACRO_MANAGEMENT + 1):
        stage.desktop.type_key(KEY_DOWN)
    stage.desktop.type_key(KEY_ENTER)
    window_id = wait_until(
        lambda: next(iter(stage.desktop.visible_windows(MACRO_WINDOW_TITLE)), None),
        f'the "{MACRO_WINDOW_TITLE}" window to open',
        WINDOW_TIMEOUT,
    )
    stage.note(f"macro manager shown at {stage.desktop.window_rectangle(window_id)}")
    return MacroWindow(stage, window_id)


def name_new_macro(stage, macro_window):
    """New lays the name editor over the new line and gives it the focus;
    the name is typed there and confirmed with Enter."""
    macro_window.click("BUTTON_New")
    for key in NAME_KEYS:
        stage.desktop.type_key(key)
    stage.desktop.type_key(KEY_ENTER)


def _stored_macros(stage):
    """What `wgmousectl macros` lists for the data folder's macro file."""
    path = os.path.join(stage.data.path, "config", "macro.kiv")
    check(os.path.isfile(path), f"OK wrote no macro file {path}")
    size = os.path.getsize(path)
    check(size == MACRO_FILE_SIZE, f"{path} holds {size} bytes, not {MACRO_FILE_SIZE}")
    result = subprocess.run(
        [stage.data.wgmousectl, "macros"],
        env=stage.data.environment,
        capture_output=True,
        text=True,
        timeout=30,
    )
    if result.returncode != 0:
        raise ScenarioFailure(f"wgmousectl macros failed: {result.stderr.strip()}")
    return result.stdout.splitlines()


@scenario
def recorded_ctrl_c_macro_is_stored_and_reaches_fourth_button_on_apply(stage):
    stage.start_program()
    stage.start_mouse().plug()
    stage.wait_for_profile_writes(1)
    window = stage.wait_for_config_window()

    macro_window = open_macro_manager(stage, window)

    name_new_macro(stage, macro_window)

    # Start, Ctrl+C as a person types it, stop.
    macro_window.click("BUTTON_Start_Record")
    stage.desktop.press_keys(KEY_LEFT_CTRL, KEY_C)
    macro_window.click("BUTTON_Start_Record")
    # Until OK the new macro lives in memory only; opening the window left
    # an empty macro file in place of the missing one.
    listing = _stored_macros(stage)
    check(listing == ["0 macros"], f"the macro file lists {listing} before OK")

    macro_window.click("BUTTON_OK")
    wait_until(
        lambda: not macro_window.is_shown(),
        "the macro manager to close after OK",
        WINDOW_TIMEOUT,
    )

    listing = _stored_macros(stage)
    expected = ["1 macro", f"1. {MACRO_NAME}: {RECORDED_STEPS}"]
    check(listing == expected, f"the macro file lists {listing}, expected {expected}")

    window.click("BUTTON_APPLY")
    writes = stage.wait_for_profile_writes(2)
    sent = writes[1].buttons[3]
    check(
        sent == RECORDED_COPY_ON_FOURTH_BUTTON,
        f"the fourth button was sent as {sent}, expected {RECORDED_COPY_ON_FOURTH_BUTTON}",
    )
    stored = stage.data.stored_profile(1)
    check(stored.buttons[3] == MACRO_NAME, f"Default1.pro gives button 4 {stored.buttons[3]!r}")
    check(stored.buttons[0] == "Click", f"Default1.pro gives button 1 {stored.buttons[0]!r}")
    check_write_follows_profile(writes[1], stored, _dpi_indicator(stage))
