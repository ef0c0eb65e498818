"""A Stage whose desktop has a session bus and the accessibility bus (AT-SPI)
on it, as a desktop with a screen reader has: the program describes its
windows there, and the scenario reads and operates them through
`atspi_probe.py`, as a screen reader would."""

import json
import os
import shutil
import subprocess

from .stage import Stage
from .waiting import ScenarioFailure, wait_until

# The GObject bindings (gi) exist only for the system's interpreter.
SYSTEM_PYTHON = "/usr/bin/python3"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
PROBE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_probe.py")
# The application's name on the accessibility bus.
APPLICATION = "wgmouse"
PROBE_TIMEOUT = 30.0
# Memory the toolkit's D-Bus module keeps until the process ends; no frame
# of the program is in it.
LEAKS_OF_THE_SYSTEM = ("leak:libQt6DBus.so", "leak:libdbus-1.so")


def missing_programs():
    missing = [path for path in (BUS_LAUNCHER, SYSTEM_PYTHON) if not os.path.exists(path)]
    if shutil.which("dbus-daemon") is None:
        missing.append("dbus-daemon")
    probe = subprocess.run(
        [SYSTEM_PYTHON, "-c", "import gi; gi.require_version('Atspi', '2.0')"],
        capture_output=True,
        check=False,
    ) if os.path.exists(SYSTEM_PYTHON) else None
    if probe is not None and probe.returncode != 0:
        missing.append("the AT-SPI bindings of python3-gi (gir1.2-atspi-2.0)")
    return missing


class AccessibilityStage(Stage):
    def _toolkit_variables(self):
        bus_environment = self._start_session_bus()
        self.processes.start(
            "at-spi-bus-launcher", [BUS_LAUNCHER, "--launch-immediately"], bus_environment
        )
        suppressions = os.path.join(self.work_folder, "lsan.supp")
        with open(suppressions, "w", encoding="utf-8") as output:
            output.write("\n".join(LEAKS_OF_THE_SYSTEM) + "\n")
        options = f"suppressions={suppressions}"
        if os.environ.get("LSAN_OPTIONS"):
            options += ":" + os.environ["LSAN_OPTIONS"]
        return dict(
            QT_QPA_PLATFORM="xcb",
            DBUS_SESSION_BUS_ADDRESS=bus_environment["DBUS_SESSION_BUS_ADDRESS"],
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
            LSAN_OPTIONS=options,
        )

    def _probe(self, *arguments, allow_missing=False):
        result = subprocess.run(
            [SYSTEM_PYTHON, PROBE, arguments[0], APPLICATION, *arguments[1:]],
            env=self.environment,
            capture_output=True,
            text=True,
            timeout=PROBE_TIMEOUT,
            check=False,
        )
        if result.returncode == 2 and allow_missing:
            return None
        if result.returncode != 0:
            raise ScenarioFailure(
                f"atspi_probe {' '.join(arguments)} failed ({result.returncode}):\n{result.stderr}"
            )
        return [json.loads(line) for line in result.stdout.splitlines() if line.strip()]

    def accessible_tree(self):
        """Every node of the program's tree: role, name, states, actions, value."""
        return self._probe("tree", allow_missing=True) or []

    def wait_for_accessible(self, role, name, timeout):
        def found():
            return next(
                (
                    node
                    for node in self.accessible_tree()
                    if node["role"] == role and node["name"] == name and "showing" in node["states"]
                ),
                None,
            )

        return wait_until(found, f"a showing {role} {name!r} on the accessibility bus", timeout)

    def act(self, role, name, action):
        """Does a node's action as a screen reader's user would; its state after."""
        self.note(f"AT-SPI: {action} on {role} {name!r}")
        return self._probe("act", role, name, action)[0]

    def focused(self):
        """The focused control as (role, name), or None."""
        nodes = self._probe("focused", allow_missing=True)
        return (nodes[0]["role"], nodes[0]["name"]) if nodes else None

    def tab_to(self, role, name, key, limit=80):
        """Presses `key` (Tab, or Shift+Tab given as a tuple of keys) until the
        control has the focus, as a screen reader's user does who listens to
        each control."""
        keys = key if isinstance(key, tuple) else (key,)
        for _ in range(limit):
            if self.focused() == (role, name):
                self.note(f"focus on {role} {name!r}")
                return
            self.desktop.press_keys(*keys)
        raise ScenarioFailure(f"{limit} key presses never reached {role} {name!r}")
