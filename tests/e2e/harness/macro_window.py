"""The macro manager window, opened from the fourth button's function menu:
its controls found in its own skin description file, a new macro named
from the keyboard, and the macro file as `wgmousectl macros` lists it."""

import os
import subprocess

from .button_menu import KEY_DOWN, KEY_ENTER, open_function_menu
from .skin_layout import SkinLayout
from .stage import WINDOW_TIMEOUT
from .waiting import ScenarioFailure, check, wait_until

MACRO_WINDOW_TITLE = "Macro Manager"
MACRO_WINDOW_SKIN = "skin_macro_manager.ini"
MACRO_FILE_SIZE = 8804

# The name typed into the name editor, key by key.
MACRO_NAME = "copy"
NAME_KEYS = (46, 24, 25, 21)  # c, o, p, y

# "MacroManagement" is the first item of the button function menu.
ITEMS_ABOVE_MACRO_MANAGEMENT = 0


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


def stored_macros(stage):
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
