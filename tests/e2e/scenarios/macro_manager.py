"""The macro manager: a macro is created, named and recorded from the
keyboard in its window, opened from a button's menu; OK stores it in the
macro file and Apply sends it to the mouse as that button's stream."""

from harness.macro_window import MACRO_NAME, name_new_macro, open_macro_manager, stored_macros
from harness.profile_writes import COPY_ON_FOURTH_BUTTON, check_write_follows_profile
from harness.registry import scenario
from harness.stage import WINDOW_TIMEOUT
from harness.waiting import check, wait_until

# evdev key codes.
KEY_LEFT_CTRL = 29
KEY_C = 46
# A recorded Ctrl+C is the same four steps as the "Copy" function: left Ctrl
# and C pressed, then released in reverse order; on the fourth button it
# reaches the mouse as the same stream, in the mouse's key numbers.
RECORDED_COPY_ON_FOURTH_BUTTON = COPY_ON_FOURTH_BUTTON
RECORDED_STEPS = "L-CTRL down, C down, C up, L-CTRL up"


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
    listing = stored_macros(stage)
    check(listing == ["0 macros"], f"the macro file lists {listing} before OK")

    macro_window.click("BUTTON_OK")
    wait_until(
        lambda: not macro_window.is_shown(),
        "the macro manager to close after OK",
        WINDOW_TIMEOUT,
    )

    listing = stored_macros(stage)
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
    check_write_follows_profile(writes[1], stored, stage.data.dpi_indicator())
