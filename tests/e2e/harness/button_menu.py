"""The button page's function menus: the menu a button's selector opens
beside it, walked with the keyboard."""

from .skin_layout import BUTTON_PAGE
from .stage import PROGRAM_CLASS, WINDOW_TIMEOUT
from .waiting import wait_until

# evdev key codes of the keys that walk the menu.
KEY_DOWN = 108
KEY_RIGHT = 106
KEY_ENTER = 28
# How far the menu may lie from the point it was asked to open at.
MENU_PLACE_TOLERANCE = 4


def menu_beside(stage, window, control):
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
        lambda: menu_beside(stage, window, control),
        f"the button function menu to open beside {control}",
        WINDOW_TIMEOUT,
    )
    stage.note(f"function menu open at {menu.rectangle}")
    return menu
