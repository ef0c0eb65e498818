"""The program's desktop notifications, sent to a real notification server
(dunst) on the session bus: a battery that wavers around the threshold warns
once, DPI levels chosen on the mouse replace each other on screen, and nothing
is said at a connect, while charging, or for a kind turned off."""

from harness.registry import notification_scenario
from harness.stage import WINDOW_TIMEOUT
from harness.waiting import check

BATTERY_LOW = "Mouse battery low"
FULLY_CHARGED = "Mouse fully charged"
NOT_WRITTEN = "Profile not written to the mouse"
# Battery report values with the default voltages (empty 212, full 255):
# 218 is 13 %, 219 is 16 %, 230 is 41 %, 216 is 9 %.
AROUND_THE_THRESHOLD = (218, 219)
WELL_ABOVE = 230
LOW = 216
CHARGING = 0
CHARGED = 255
# The link smooths the level over this many reports.
HISTORY = 16


def _plug_mouse(stage):
    """The program with its mouse taken up: the link counts the mouse as
    connected once the arrival's write has ended, a little after the mouse
    received its last command. A DPI level chosen on the mouse is told only
    then, so its notification marks the moment."""
    stage.start_program("Hide")
    mouse = stage.start_mouse()
    mouse.plug()
    stage.wait_for_profile_writes(1)
    mouse.report_dpi_level(5)
    stage.wait_for_notify("DPI level 6", 1, WINDOW_TIMEOUT)
    return mouse


@notification_scenario
def a_battery_wavering_around_the_threshold_warns_once_and_dpi_changes_replace_each_other(stage):
    mouse = _plug_mouse(stage)
    for _ in range(HISTORY):
        mouse.report_battery(WELL_ABOVE)
    for report in range(1000):
        mouse.report_battery(AROUND_THE_THRESHOLD[report % 2])
    for level in (4, 3):
        mouse.report_dpi_level(level)
    calls = stage.wait_for_notify("DPI level 4", 1, WINDOW_TIMEOUT)

    warnings = [call for call in calls if call["summary"] == BATTERY_LOW]
    check(len(warnings) == 1, f"{len(warnings)} battery warnings for 1000 reports: {calls}")
    check(warnings[0]["body"].startswith("13 % left."), f"the warning says {warnings[0]['body']!r}")
    check(all(call["application"] == "wgmouse" for call in calls), f"calls: {calls}")
    displays = [call for call in calls if call["summary"].startswith("DPI level")]
    check(
        all(call["replaces"] != 0 for call in displays[1:]),
        f"a DPI display stood beside the one before: {displays}",
    )
    # The warning and the newest DPI level, nothing more.
    check(stage.displayed_count() == 2, f"dunst shows {stage.displayed_count()} notifications")


@notification_scenario
def nothing_is_said_at_a_connect_while_charging_or_for_a_kind_turned_off(stage):
    with open(stage.data.config_ini, "w", encoding="utf-8") as config:
        config.write("[Setting]\nNotifyFullyCharged=0\n")
    mouse = _plug_mouse(stage)
    # Low from the start: the first reading after a connect is no fall.
    for _ in range(HISTORY):
        mouse.report_battery(LOW)
    mouse.report_battery(CHARGING)
    for _ in range(HISTORY):
        mouse.report_battery(LOW - 2)
    mouse.report_battery(CHARGING)
    # Charged, with its notification turned off.
    mouse.report_battery(CHARGED)
    # The reports of one mouse are handled in order: this one comes last.
    mouse.report_dpi_level(3)
    calls = stage.wait_for_notify("DPI level 4", 1, WINDOW_TIMEOUT)
    check(
        [call["summary"] for call in calls] == ["DPI level 6", "DPI level 4"],
        f"the server was sent {calls}",
    )


@notification_scenario
def a_write_the_mouse_refuses_while_the_window_is_closed_is_told(stage):
    mouse = _plug_mouse(stage)
    mouse.stop_answering()
    mouse.unplug()
    mouse.plug()
    calls = stage.wait_for_notify(NOT_WRITTEN, 1, WINDOW_TIMEOUT)
    told = [call for call in calls if call["summary"] == NOT_WRITTEN]
    check("Apply" in told[0]["body"], f"the notification says {told[0]['body']!r}")
