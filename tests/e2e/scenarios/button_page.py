"""The button page: a function chosen from a button's menu reaches the mouse
and the profile file when applied."""

from harness.button_menu import KEY_DOWN, KEY_ENTER, KEY_RIGHT, open_function_menu
from harness.profile_writes import COPY_ON_FOURTH_BUTTON, check_write_follows_profile
from harness.registry import scenario
from harness.stage import WINDOW_TIMEOUT
from harness.waiting import check, wait_until

# The items above the "Editor" sub-menu: MacroManagement, the six mouse
# button functions and HotKey. The first Down selects the first item.
ITEMS_ABOVE_EDITOR = 8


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
    check_write_follows_profile(writes[1], stored, stage.data.dpi_indicator())
