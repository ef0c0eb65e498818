"""A start that fails tells the person who started it: in a message box on
the desktop, on standard error, and with a non-zero exit code."""

from harness.registry import scenario
from harness.stage import WINDOW_TIMEOUT
from harness.waiting import check, wait_until

MESSAGE_BOX_TITLE = "wgmouse"
# X key code of Return (evdev 28 + 8).
RETURN_KEY = 28


@scenario
def bad_setting_is_shown_in_a_message_box_and_ends_with_status_one(stage):
    stage.data.write_settings({"VID": "12G9"})
    program = stage.start_program()
    box = wait_until(
        lambda: next(iter(stage.desktop.visible_windows(MESSAGE_BOX_TITLE)), None),
        "the message box of the failed start",
        WINDOW_TIMEOUT,
    )
    stage.note(f"message box {box}")
    check(program.is_running(), "the program ended before the message box was closed")
    # A click on the box gives it the keyboard; Return presses its OK button.
    stage.desktop.click(*stage.desktop.window_rectangle(box).centre())
    stage.desktop.press_keys(RETURN_KEY)
    code = stage.wait_for_exit(program)
    check(code == 1, f"the failed start ended with {code}, not 1")
    check(
        '"VID" is "12G9"' in program.error_output(),
        f"standard error does not name the value:\n{program.error_output()}",
    )
