"""The button page: a function chosen from a button's menu reaches the mouse
and the profile file when applied."""

from harness.profile_writes import STREAM_CHUNK, STREAM_COMMIT, check_write_follows_profile
from harness.registry import scenario
from harness.skin_layout import BUTTON_PAGE
from harness.stage import PROGRAM_CLASS, WINDOW_TIMEOUT
from harness.waiting import check, wait_until

# evdev key codes of the keys that walk the menu.
KEY_DOWN = 108
KEY_RIGHT = 106
KEY_ENTER = 28
# The items above the "Editor" sub-menu: MacroManagement, the six mouse
# button functions and HotKey. The first Down selects the first item.
ITEMS_ABOVE_EDITOR = 8
# How far the menu may lie from the point it was asked to open at.
MENU_PLACE_TOLERANCE = 4

# Button 3 (the fourth) with "Copy": four steps, check 4 XOR 0x5A, the first
# two pressing; then left Ctrl, C, C, left Ctrl in the mouse's key numbers.
COPY_ON_FOURTH_BUTTON = [
    (STREAM_CHUNK, (0x00, 0x03, 0x04, 0x5E, 0x03)),
    (STREAM_CHUNK, (0x04, 0x00, 0x00, 0x00, 0x00)),
    (STREAM_CHUNK, (0x08, 0x3A, 0x30, 0x30, 0x3A)),
    (STREAM_COMMIT, (0x80, 0x00, 0x00, 0x00, 0x00)),
]


def _dpi_indicator(stage):
    return int(stage.data.setting("DPI Indicator"))


def _menu_beside(stage, window, control):
    """The program's popup window shown with its top left corner just right
    of the control's top right corner, or None."""
    control_rectangle = stage.layout.rectangle(control, BUTTON_PAGE)
    origin = window.rectangle()
    anchor_x = origin.x + control_rectangle.x + control_rectangle.width
    anchor_y = origin.y + control_rectangle.y
    for candidate in stage.desktop.window_tree():
        if not any(name.lower() == PROGRAM_CLASS for name in candidate.classes):
            continue
        near = (
            abs(candidate.rectangle.x - anchor_x) <= MENU_PLACE_TOLERANCE
            and abs(candidate.rectangle.y - anchor_y) <= MENU_PLACE_TOLERANCE
        )
        if near and candidate.rectangle.height > 1 and stage.desktop.is_viewable(
            candidate.window_id
        ):
            return candidate
    return None


def open_function_menu(stage, window, control):
    """Clicks a button's selector and waits for its function menu beside it."""
    window.click(control, BUTTON_PAGE)
    menu = wait_until(
        lambda: _menu_beside(stage, window, control),
        f"the button function menu to open beside {control}",
        WINDOW_TIMEOUT,
    )
    stage.note(f"function menu open at {menu.rectangle}")
    return menu


@scenario
def copy_from_editor_menu_reaches_fourth_button_on_apply(stage):
    stage.start_program()
    stage.start_mouse().plug()
    stage.wait_for_profile_writes(1)
    window = stage.wait_for_config_window()

    menu = open_function_menu(stage, window, "Btn4")
    for _ in range(ITEMS_ABOVE_EDITOR + 1):
        stage.desktop.type_key(KEY_DOWN)
    stage.desktop.type_key(KEY_RIGHT)
    stage.desktop.type_key(KEY_ENTER)
    wait_until(
        lambda: not stage.desktop.is_viewable(menu.window_id),
        "the function menu to close after the choice",
        WINDOW_TIMEOUT,
    )

    window.click("BUTTON_APPLY")
    writes = stage.wait_for_profile_writes(2)
    sent = writes[1].buttons[3]
    check(
        sent == COPY_ON_FOURTH_BUTTON,
        f"the fourth button was sent as {sent}, expected {COPY_ON_FOURTH_BUTTON}",
    )
    stored = stage.data.stored_profile(1)
    check(stored.buttons[3] == "Copy", f"Default1.pro gives button 4 {stored.buttons[3]!r}")
    check(stored.buttons[0] == "Click", f"Default1.pro gives button 1 {stored.buttons[0]!r}")
    check_write_follows_profile(writes[1], stored, _dpi_indicator(stage))
