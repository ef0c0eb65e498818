"""Pictures of the real program for the README: the button page, the DPI
and lighting page, the macro manager with a recorded macro, the tray menu,
and the button page again on a screen at 200 %, taken on the private X desktop of the end-to-end scenarios (Xvfb,
openbox, trayer) with the emulated mouse plugged in.

  cd tests/e2e && python3 -m harness.screenshots --wgmouse P --wgmouse-sim P \\
      --wgmousectl P --skins DIR --out FOLDER

scripts/screenshots.sh builds the programs and runs this."""

import argparse
import os
import shutil
import sys
import tempfile
import time

from .desktop import Rectangle
from .macro_window import name_new_macro, open_macro_manager
from .stage import PROGRAM_CLASS, WINDOW_TIMEOUT, ProgramPaths, Stage
from .waiting import wait_until
from .x_session import SCREEN_HEIGHT, SCREEN_WIDTH

# evdev key codes.
KEY_LEFT_CTRL = 29
KEY_C = 46
# The battery as the mouse reports it, well charged.
BATTERY_VALUE = 240
# Room around the tray menu and its icon, so the picture shows where it opens.
TRAY_MARGIN = 24
# How long a picture must keep still to be taken.
STEADY_SECONDS = 0.5
# The screen at 200 %, with room for the window (992 x 680 at 100 %).
SCALED_SCREEN = (2560, 1600)
SCALE = 2


def steady_picture(stage, rectangle):
    """The screen inside `rectangle` once it shows more than one colour and
    has kept still for STEADY_SECONDS, the pointer moved out of the way first (Xvfb draws it
    into the screen's picture): a control the pointer left loses its hover
    look on the program's next hover check, not at once."""
    stage.desktop.move_pointer(0, SCREEN_HEIGHT - 1)
    shown = {"picture": None, "since": 0.0}

    def steady():
        picture = stage.session.screen(rectangle.as_tuple())
        now = time.monotonic()
        if shown["picture"] is None or picture.differs_from(shown["picture"]):
            shown.update(picture=picture, since=now)
        # A window is mapped before its pictures are drawn: one colour is no picture yet.
        if picture.is_blank():
            return None
        return picture if now - shown["since"] >= STEADY_SECONDS else None

    return wait_until(steady, "the picture to keep still", WINDOW_TIMEOUT)


def _shoot(stage, rectangle, folder, name):
    path = os.path.join(folder, name)
    steady_picture(stage, rectangle).write_png(path)
    stage.note(f"saved {path} ({rectangle.width} x {rectangle.height})")


def _tray_menu(stage, icon):
    """The program's popup menu, shown after a right click on its tray icon."""

    def shown_menu():
        for window in stage.desktop.window_tree():
            if window.window_id == icon.window_id or window.rectangle.height <= 1:
                continue
            if not any(name.lower() == PROGRAM_CLASS for name in window.classes):
                continue
            near_icon = abs(window.rectangle.y - (icon.rectangle.y + icon.rectangle.height)) < 64
            if near_icon and stage.desktop.is_viewable(window.window_id):
                return window
        return None

    return wait_until(shown_menu, "the tray menu to open", WINDOW_TIMEOUT)


def _around(first, second, margin):
    left = max(0, min(first.x, second.x) - margin)
    top = max(0, min(first.y, second.y) - margin)
    right = min(SCREEN_WIDTH, max(first.x + first.width, second.x + second.width) + margin)
    bottom = min(SCREEN_HEIGHT, max(first.y + first.height, second.y + second.height) + margin)
    return Rectangle(left, top, right - left, bottom - top)


def take_screenshots(stage, folder):
    os.makedirs(folder, exist_ok=True)
    stage.start_program()
    stage.start_mouse().plug()
    stage.wait_for_profile_writes(1)
    # A battery report, so that the gauge shows a charge.
    stage.mouse.report_battery(BATTERY_VALUE)
    window = stage.wait_for_config_window()
    _shoot(stage, window.rectangle(), folder, "button-page.png")

    window.click("DPI Page")
    _shoot(stage, window.rectangle(), folder, "dpi-page.png")
    window.click("Button Page")

    macro_window = open_macro_manager(stage, window)
    name_new_macro(stage, macro_window)
    macro_window.click("BUTTON_Start_Record")
    stage.desktop.press_keys(KEY_LEFT_CTRL, KEY_C)
    macro_window.click("BUTTON_Start_Record")
    _shoot(
        stage,
        stage.desktop.window_rectangle(macro_window.window_id),
        folder,
        "macro-manager.png",
    )
    macro_window.click("BUTTON_CANCEL")
    wait_until(lambda: not macro_window.is_shown(), "the macro manager to close", WINDOW_TIMEOUT)

    icon = stage.wait_for_tray_icon()
    stage.desktop.click(*icon.rectangle.centre(), button=3)
    menu = _tray_menu(stage, icon)
    stage.note(f"tray menu at {menu.rectangle}")
    # An open menu stays open while the pointer moves away; only a click
    # would close it.
    _shoot(stage, _around(icon.rectangle, menu.rectangle, TRAY_MARGIN), folder, "tray-menu.png")


def take_scaled_screenshot(stage, folder):
    stage.environment["QT_SCALE_FACTOR"] = str(SCALE)
    stage.start_program()
    stage.start_mouse().plug()
    stage.wait_for_profile_writes(1)
    stage.mouse.report_battery(BATTERY_VALUE)
    window = stage.wait_for_config_window()
    _shoot(stage, window.rectangle(), folder, "button-page-200-percent.png")


def _run_stage(name, paths, work_folder, take, folder, screen_size=None):
    stage = Stage(name, paths, work_folder, os.path.join(work_folder, "artefacts"))
    if screen_size:
        stage.screen_size = screen_size
    try:
        stage.open()
        take(stage, folder)
    finally:
        stage.close()


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter
    )
    for option in ("--wgmouse", "--wgmouse-sim", "--wgmousectl", "--skins", "--out"):
        parser.add_argument(option, required=True)
    options = parser.parse_args()
    paths = ProgramPaths(options.wgmouse, options.wgmouse_sim, options.wgmousectl, options.skins)
    folder = os.path.abspath(options.out)
    for name, take, screen_size in (
        ("screenshots", take_screenshots, None),
        ("scaled screenshot", take_scaled_screenshot, SCALED_SCREEN),
    ):
        work_folder = tempfile.mkdtemp(prefix="wgmouse-shots-")
        try:
            _run_stage(name, paths, work_folder, take, folder, screen_size)
        finally:
            shutil.rmtree(work_folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
