"""A private headless desktop: Xvfb on a display it picks itself, openbox as
window manager and trayer as the XEmbed tray host."""

import os
import select
import shutil
import subprocess
import time

from .desktop import Desktop
from .framebuffer import read_xwd
from .waiting import ScenarioFailure, wait_until

SCREEN_WIDTH = 1280
SCREEN_HEIGHT = 1024
REQUIRED_PROGRAMS = ("Xvfb", "openbox", "trayer", "xdotool", "xwininfo", "xprop")
# The tray's height; icons are drawn at about this size.
TRAY_HEIGHT = 32


def missing_programs():
    return [program for program in REQUIRED_PROGRAMS if shutil.which(program) is None]


class XSession:
    def __init__(
        self, processes, work_folder, base_environment, timeout,
        screen_size=(SCREEN_WIDTH, SCREEN_HEIGHT),
    ):
        missing = missing_programs()
        if missing:
            raise ScenarioFailure(
                "the desktop for end-to-end runs cannot start; missing programs: "
                + ", ".join(missing)
                + " (scripts/install-deps.sh test installs them)"
            )
        self.processes = processes
        self.screen_size = screen_size
        self.framebuffer_folder = os.path.join(work_folder, "framebuffer")
        os.makedirs(self.framebuffer_folder)
        display = self._start_server(base_environment, timeout)
        self.display = f":{display}"
        self.environment = dict(base_environment, DISPLAY=self.display)
        self.desktop = Desktop(self.environment)
        self._start_window_manager(timeout)
        self._start_tray(timeout)

    def _start_server(self, base_environment, timeout):
        reader, writer = os.pipe()
        try:
            # -displayfd: the server takes the first free display and writes
            # its number to the pipe once it accepts connections, so parallel
            # runs never collide.
            self.server = self.processes.start(
                "Xvfb",
                [
                    "Xvfb", "-displayfd", str(writer),
                    "-screen", "0", f"{self.screen_size[0]}x{self.screen_size[1]}x24",
                    "-fbdir", self.framebuffer_folder,
                    "-nolisten", "tcp", "-noreset",
                ],
                base_environment,
                pass_descriptors=(writer,),
            )
        finally:
            os.close(writer)
        text = b""
        deadline = time.monotonic() + timeout
        try:
            while not text.endswith(b"\n"):
                remaining = deadline - time.monotonic()
                ready, _, _ = select.select([reader], [], [], max(0.0, remaining))
                if not ready:
                    raise ScenarioFailure(f"Xvfb did not report a display within {timeout:g} s")
                chunk = os.read(reader, 32)
                if not chunk:
                    raise ScenarioFailure("Xvfb ended at start:\n" + self.server.log_text())
                text += chunk
        finally:
            os.close(reader)
        return int(text.strip())

    def _start_window_manager(self, timeout):
        self.processes.start("openbox", ["openbox", "--sm-disable"], self.environment)

        def window_manager_ready():
            result = subprocess.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                env=self.environment, capture_output=True, text=True, timeout=10,
            )
            return "window id" in result.stdout

        wait_until(window_manager_ready, "openbox to manage the screen", timeout)

    def _start_tray(self, timeout):
        self.processes.start(
            "trayer",
            [
                "trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                "--height", str(TRAY_HEIGHT), "--transparent", "false", "--expand", "true",
                "--SetDockType", "true",
            ],
            self.environment,
        )

        def panel_shown():
            return any(
                window.name == "panel" and "trayer" in window.classes
                for window in self.desktop.window_tree()
            )

        wait_until(panel_shown, "trayer's panel to appear", timeout)

    def screen(self, region=None):
        """The screen's picture now, or the part in `region` (x, y, w, h)."""
        return read_xwd(os.path.join(self.framebuffer_folder, "Xvfb_screen0"), region)

    def describe_windows(self):
        return "\n".join(
            f"{'  ' * window.depth}{window.window_id:#x} {window.name!r} {window.classes} "
            f"{window.rectangle}"
            + ("" if self.desktop.is_viewable(window.window_id) else " (not viewable)")
            for window in self.desktop.window_tree()
            if window.name or window.classes
        )
