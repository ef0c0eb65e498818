"""A screen reader's view of the configuration window, and the window used
without a mouse: the controls are on the accessibility bus with their roles
and names, and a press of Apply there, or a session of keys alone, changes the
stored profile as clicks would."""

from harness.button_menu import KEY_ENTER
from harness.registry import accessibility_scenario
from harness.stage import WINDOW_TIMEOUT
from harness.waiting import check

KEY_TAB = 15
KEY_LEFT_SHIFT = 42
KEY_SPACE = 57

# Controls a screen reader must find on the window as it opens, by role and
# name (the English texts).
EXPECTED_CONTROLS = {
    ("push button", "OK"),
    ("push button", "Cancel"),
    ("push button", "Apply"),
    ("push button", "Minimize"),
    ("push button", "Close"),
    ("push button", "Help"),
    ("page tab", "GENERAL"),
    ("page tab", "DPI / LIGHT"),
    ("radio button", "Profile1"),
    ("radio button", "125 Hz"),
    ("radio button", "1000 Hz"),
    ("check box", "Enhance Pointer Precision"),
    ("slider", "Mouse Point Speed"),
    ("spin button", "Mouse Point Speed"),
    ("label", "POLLING RATE"),
    ("progress bar", "Battery"),
}


def _open_window(stage):
    stage.start_program()
    stage.start_mouse().plug()
    stage.wait_for_profile_writes(1)
    stage.wait_for_config_window()
    stage.wait_for_accessible("push button", "Apply", WINDOW_TIMEOUT)


@accessibility_scenario
def screen_reader_finds_named_controls_and_applies_a_polling_rate(stage):
    _open_window(stage)
    tree = stage.accessible_tree()
    showing = {(node["role"], node["name"]) for node in tree if "showing" in node["states"]}
    missing = EXPECTED_CONTROLS - showing
    check(not missing, f"not on the accessibility bus: {sorted(missing)}")
    check(
        any(node["name"] == "Wireless Gaming Mouse" and node["role"] == "frame" for node in tree),
        "the window's title is not announced",
    )
    check(
        ("slider", "BRIGHTNESS") not in showing,
        "the page behind the button page is read as showing",
    )
    slider = next(node for node in tree if node["role"] == "slider" and "showing" in node["states"])
    check(slider["value"] is not None, f"the slider {slider['name']!r} has no value")

    before = stage.data.stored_profile(1).polling_rate_hz
    target = 250 if before != 250 else 500
    chosen = stage.act("radio button", f"{target} Hz", "press")
    check("checked" in chosen["states"], f"the {target} Hz radio button is not checked")
    stage.act("push button", "Apply", "press")
    stage.wait_for_profile_writes(2)
    stored = stage.data.stored_profile(1)
    check(
        stored.polling_rate_hz == target,
        f"Default1.pro keeps {stored.polling_rate_hz} Hz after Apply, expected {target}",
    )


@accessibility_scenario
def keyboard_alone_changes_the_polling_rate_and_applies_it(stage):
    _open_window(stage)
    before = stage.data.stored_profile(1).polling_rate_hz
    target = 250 if before != 250 else 500

    # Tab walks the frame (title bar, page tabs, profiles, commands, OK,
    # Cancel, Apply) and then the page; Shift+Tab from the page's first
    # control comes back to Apply.
    stage.tab_to("radio button", f"{target} Hz", KEY_TAB)
    stage.desktop.type_key(KEY_SPACE)
    stage.tab_to("push button", "Apply", (KEY_LEFT_SHIFT, KEY_TAB))
    stage.desktop.type_key(KEY_ENTER)

    stage.wait_for_profile_writes(2)
    stored = stage.data.stored_profile(1)
    check(
        stored.polling_rate_hz == target,
        f"Default1.pro keeps {stored.polling_rate_hz} Hz after the keys, expected {target}",
    )
