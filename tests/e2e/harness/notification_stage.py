"""A Stage whose desktop has a session bus with a real notification server on
it (dunst, drawing on the stage's X display): the program's notifications go
there. The scenario reads back each Notify call the server was sent (a
dbus-monitor of the bus) and what dunst keeps on screen."""

import os
import re
import shutil
import subprocess

from .stage import STARTUP_TIMEOUT, Stage
from .waiting import ScenarioFailure, wait_until

INTERFACE = "org.freedesktop.Notifications"
DUNSTCTL_TIMEOUT = 30.0
# The start of a Notify call in dbus-monitor's output and its first five
# arguments: application, replaced id, icon, summary, body.
NOTIFY_CALL = re.compile(
    r"member=Notify\n"
    r'\s+string "(?P<application>[^"]*)"\n'
    r"\s+uint32 (?P<replaces>\d+)\n"
    r'\s+string "[^"]*"\n'
    r'\s+string "(?P<summary>[^"]*)"\n'
    r'\s+string "(?P<body>[^"]*)"\n'
)


def missing_programs():
    return [
        name for name in ("dbus-daemon", "dbus-monitor", "dunst", "dunstctl")
        if shutil.which(name) is None
    ]


class NotificationStage(Stage):
    def _toolkit_variables(self):
        self.bus_environment = self._start_session_bus()
        self.monitor = self.processes.start(
            "dbus-monitor",
            ["dbus-monitor", "--session", f"interface='{INTERFACE}',member='Notify'"],
            self.bus_environment,
        )
        # It writes its own name's signals once it listens.
        wait_until(
            lambda: os.path.getsize(self.monitor.log_path) > 0, "dbus-monitor", STARTUP_TIMEOUT
        )
        dunstrc = os.path.join(self.work_folder, "dunstrc")
        open(dunstrc, "w", encoding="utf-8").close()
        self.processes.start("dunst", ["dunst", "-config", dunstrc], self.bus_environment)
        wait_until(
            lambda: self._dunstctl("is-paused").returncode == 0, "dunst on the bus", STARTUP_TIMEOUT
        )
        return dict(
            QT_QPA_PLATFORM="xcb",
            DBUS_SESSION_BUS_ADDRESS=self.bus_environment["DBUS_SESSION_BUS_ADDRESS"],
        )

    def _dunstctl(self, *arguments):
        return subprocess.run(
            ["dunstctl", *arguments],
            env=self.bus_environment,
            capture_output=True,
            text=True,
            timeout=DUNSTCTL_TIMEOUT,
            check=False,
        )

    def displayed_count(self):
        """How many notifications dunst shows now."""
        result = self._dunstctl("count", "displayed")
        if result.returncode != 0:
            raise ScenarioFailure(f"dunstctl count failed: {result.stderr}")
        return int(result.stdout.strip())

    def notify_calls(self):
        """Every Notify call sent to the server so far, in order, as dicts of
        application, replaces (the id it replaces, 0 for none), summary, body."""
        calls = []
        for match in NOTIFY_CALL.finditer(self.monitor.log_text()):
            call = match.groupdict()
            call["replaces"] = int(call["replaces"])
            calls.append(call)
        return calls

    def wait_for_notify(self, summary, count, timeout):
        """Waits until `count` Notify calls with `summary` were sent; returns
        every call so far."""

        def arrived():
            calls = self.notify_calls()
            return calls if sum(call["summary"] == summary for call in calls) >= count else None

        return wait_until(arrived, f"{count} notification(s) {summary!r}", timeout)
