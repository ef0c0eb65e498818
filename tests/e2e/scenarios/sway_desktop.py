"""The program on a tiling Wayland desktop (sway): its tray item registers
with the StatusNotifierItem host and shows in swaybar, a click on it and its
exported menu work, and sway floats every window of the program at the
window's own size instead of stretching it over a tile."""

from harness.registry import sway_scenario
from harness.skin_layout import DPI_PAGE, FRAME, SkinLayout
from harness.stage import EXIT_TIMEOUT, WINDOW_TIMEOUT
from harness.waiting import check, wait_until

# The tray menu's entries, as the host reads them from the exported menu.
# The host reads the whole tree: the notification switches come with their submenu.
TRAY_MENU_LABELS = [
    "Control panel",
    "Notifications",
    "Battery low",
    "Fully charged",
    "DPI changed on the mouse",
    "Profile switched by a rule",
    "Profile not written",
    "Warn when the battery is below",
    "10 %",
    "15 %",
    "20 %",
    "25 %",
    "30 %",
    "Exit",
]
MESSAGE_SKIN = "skin_message.ini"
# The clicks that open each of the toolkit's dialogs.
TOOLKIT_DIALOGS = [
    ([("Save", FRAME)], "save dialog"),
    ([("DPI Page", FRAME), ("DPIColor1", DPI_PAGE)], "colour dialog"),
]


def _frame_size(stage):
    return stage.layout.skins[FRAME].picture_size()


def _open_config_window(stage, program_arguments=()):
    program = stage.start_program(*program_arguments)
    stage.start_mouse().plug()
    stage.wait_for_profile_writes(1)
    return program


@sway_scenario
def sway_tray_item_click_and_menu_open_floating_window(stage):
    empty_bar = stage.desktop.bar_picture()
    program = _open_config_window(stage, ["Hide"])
    item = stage.wait_for_tray_icon()
    icon = wait_until(
        lambda: stage.desktop.tray_icon_rectangle(empty_bar),
        "swaybar to show the program's icon",
        WINDOW_TIMEOUT,
    )
    stage.note(f"swaybar shows the icon at {icon}")
    check(not stage.visible_config_windows(), "the window shows although started with Hide")

    # A click on the icon asks the program to activate, which opens the window.
    stage.desktop.click(*icon.centre())
    window = stage.wait_for_config_window()
    stage.check_floats_at_size(window.window_id, _frame_size(stage), "configuration window")
    window.click("BUTTON_EXIT")
    stage.wait_for_no_config_window()

    # The menu as every host with menus reads and uses it.
    entries = stage.desktop.menu_items(item)
    labels = [label for _, label in entries]
    check(labels == TRAY_MENU_LABELS, f"the tray menu shows {labels}, not {TRAY_MENU_LABELS}")
    stage.desktop.click_menu_item(item, entries[0][0])
    window = stage.wait_for_config_window()
    stage.check_floats_at_size(window.window_id, _frame_size(stage), "configuration window")
    stage.desktop.click_menu_item(item, entries[-1][0])
    code = stage.wait_for_exit(program, EXIT_TIMEOUT)
    check(code == 0, f"Exit from the tray menu ended the program with {code}")


@sway_scenario
def sway_floats_dialogs_at_their_own_size(stage):
    _open_config_window(stage)
    window = stage.wait_for_config_window()
    stage.check_floats_at_size(window.window_id, _frame_size(stage), "configuration window")
    # Wayland has no shaped windows: the skin's cut corners show the desktop
    # through a see-through window, not the skin's key colour.
    corners = stage.desktop.corner_colours(window.window_id)
    check(
        all(colour == stage.session.background for colour in corners),
        f"the window's cut corners show {corners}, not the desktop {stage.session.background}",
    )
    screen = stage.session.screen()

    # The restore confirmation: a skinned window of the message skin's size.
    window.click("Reset")
    dialog = stage.wait_for_new_window(
        {window.window_id}, "the restore confirmation to open", WINDOW_TIMEOUT
    )
    message_size = SkinLayout(stage.paths.skins, MESSAGE_SKIN).picture_size()
    stage.check_floats_at_size(dialog.window_id, message_size, "restore confirmation")
    stage.close_window(dialog.window_id)
    stage.wait_for_window_gone(dialog.window_id, "the confirmation to close", WINDOW_TIMEOUT)

    # The toolkit's dialogs, over the window they belong to, at the size
    # the toolkit gives them.
    for clicks, description in TOOLKIT_DIALOGS:
        for control, skin in clicks:
            window.click(control, skin)
        dialog = stage.wait_for_new_window(
            {window.window_id}, f"the {description} to open", WINDOW_TIMEOUT
        )
        check(dialog.floating, f"sway tiles the {description} at {dialog.rectangle}")
        check(
            dialog.rectangle.width < screen.width and dialog.rectangle.height < screen.height - 40,
            f"the {description} is stretched to {dialog.rectangle}",
        )
        stage.note(f"{description} floats at {dialog.rectangle}")
        stage.close_window(dialog.window_id)
        stage.wait_for_window_gone(dialog.window_id, f"the {description} to close", WINDOW_TIMEOUT)
