"""One running copy: a later start shows the running copy's window and ends;
"Destroy" ends the running copy."""

import os
import signal

from harness.registry import scenario
from harness.stage import EXIT_TIMEOUT, PROGRAM_CLASS, WINDOW_TIMEOUT
from harness.waiting import check, wait_until

# How long "Destroy" waits for the running copy to end before it kills it
# (SingleInstance::ExitWait): longer than the longest profile write.
DESTROY_WAIT = 20.0

# The running copy is asked to end and gets 2 s before it is killed; the
# answer of a copy that ended on request is this line on standard error.
ENDED_ON_REQUEST = "KivWindow_IsProcessExist---return WAIT_OBJECT_0"


@scenario
def second_start_shows_window_of_first_and_exits(stage):
    first = stage.start_program()
    stage.start_mouse().plug()
    stage.wait_for_profile_writes(1)
    window = stage.wait_for_config_window()
    window.click("BUTTON_EXIT")
    stage.wait_for_no_config_window()

    second = stage.start_program()
    code = stage.wait_for_exit(second)
    check(code == 0, f"the second copy ended with {code}")
    stage.wait_for_config_window()
    check(first.is_running(), "the first copy ended")
    icons = stage.desktop.tray_icons(PROGRAM_CLASS)
    check(len(icons) == 1, f"{len(icons)} tray icons are docked, not one")


@scenario
def destroy_ends_the_running_copy(stage):
    first = stage.start_program()
    stage.wait_for_tray_icon()

    destroyer = stage.start_program("Destroy")
    # The Destroy copy gives the running one DESTROY_WAIT to finish a write first.
    code = stage.wait_for_exit(destroyer, timeout=DESTROY_WAIT + EXIT_TIMEOUT)
    check(code == 0, f"the Destroy copy ended with {code}")
    first_code = stage.wait_for_exit(first)
    check(first_code == 0, f"the running copy ended with {first_code}, not by its own exit")
    check(
        ENDED_ON_REQUEST in destroyer.error_output(),
        f"the Destroy copy did not report {ENDED_ON_REQUEST!r}:\n{destroyer.error_output()}",
    )
    wait_until(
        lambda: not stage.desktop.tray_icons(PROGRAM_CLASS), "the tray icon to go", WINDOW_TIMEOUT
    )

    # With no copy running, Destroy just ends.
    alone = stage.start_program("Destroy")
    check(stage.wait_for_exit(alone) == 0, "Destroy without a running copy failed")


@scenario
def destroy_ends_a_stopped_copy(stage):
    # A copy that cannot answer at all: stopped, as a hung one would be.
    first = stage.start_program()
    stage.wait_for_tray_icon()
    os.kill(first.pid, signal.SIGSTOP)

    destroyer = stage.start_program("Destroy")
    # The Destroy copy gives the running one DESTROY_WAIT to finish a write first.
    code = stage.wait_for_exit(destroyer, timeout=DESTROY_WAIT + EXIT_TIMEOUT)
    check(code == 0, f"the Destroy copy ended with {code}")
    first_code = stage.wait_for_exit(first)
    check(
        first_code == -signal.SIGKILL,
        f"the stopped copy ended with {first_code}, not killed after the wait",
    )
