"""The emulated mouse: wgmouse-sim serving a receiver on an emulated HID root.
It takes its orders one a line on standard input and prints every output
report the program writes to it as one line of hexadecimal bytes
("05 B2 00 09 09 00 05"); any other line it prints is kept apart.

The emulator serves its node in a staging folder, and the harness moves the
finished node into the program's root: on a real system a device node
appears ready to open, while a socket file exists a moment before it accepts
connections, and a program that looks in that moment gets "connection
refused" and never looks again."""

import os
import re
import shutil
import threading

from .waiting import ScenarioFailure, wait_until

_HEX_LINE = re.compile(r"^\s*(?:[0-9A-Fa-f]{2}\s*)+$")
# Output report of every command: report ID 5, command code, five arguments.
COMMAND_REPORT_ID = 5


class MouseEmulator:
    def __init__(
        self, processes, program, root, staging_root, vendor_id, product_id, environment, node,
    ):
        self.root = root
        self.staging_root = staging_root
        self.node = node
        self._reports = []
        self._other_lines = []
        self._lock = threading.Lock()
        self.process = processes.start(
            "wgmouse-sim",
            # Unplugged until the scenario plugs it in.
            [
                program, "--root", staging_root, "--node", node, "--unplugged",
                "--vid", f"{vendor_id:04X}", "--pid", f"{product_id:04X}",
            ],
            environment,
            pipe_input=True,
            pipe_output=True,
        )
        self._reader = threading.Thread(target=self._read_output, daemon=True)
        self._reader.start()

    def _read_output(self):
        for raw in self.process.popen.stdout:
            line = raw.decode("utf-8", errors="replace").rstrip("\n")
            with self._lock:
                if _HEX_LINE.match(line):
                    self._reports.append(bytes.fromhex(line))
                else:
                    self._other_lines.append(line)

    def send(self, order):
        if not self.process.is_running():
            raise ScenarioFailure(
                f"wgmouse-sim ended ({self.process.exit_code()}) before {order!r}:\n"
                + self.process.log_text()
            )
        self.process.popen.stdin.write((order + "\n").encode())
        self.process.popen.stdin.flush()

    # Orders.

    def _paths(self, root):
        """The node and its sysfs folder under a root."""
        return (
            os.path.join(root, "dev", self.node),
            os.path.join(root, "sys", "class", "hidraw", self.node),
        )

    def _wait_plugged(self, plugged, timeout=10):
        # Orders are carried out in turn, so the answer to "state" comes after
        # the order before it is done.
        wanted = "plugged: yes" if plugged else "plugged: no"
        with self._lock:
            start = len(self._other_lines)
        self.send("state")
        wait_until(
            lambda: any(line == wanted for line in self._lines_since(start)),
            f"wgmouse-sim to report {wanted!r}",
            timeout,
        )

    def _lines_since(self, start):
        with self._lock:
            return self._other_lines[start:]

    def plug(self):
        self.send("plug")
        self._wait_plugged(True)
        staged_node, staged_sysfs = self._paths(self.staging_root)
        node, sysfs = self._paths(self.root)
        os.replace(staged_sysfs, sysfs)
        os.replace(staged_node, node)

    def unplug(self):
        # In the emulator's own order: the node goes, then the connections,
        # then the sysfs folder.
        node, sysfs = self._paths(self.root)
        if os.path.lexists(node):
            os.unlink(node)
        self.send("unplug")
        self._wait_plugged(False)
        shutil.rmtree(sysfs, ignore_errors=True)

    def report_battery(self, value):
        self.send(f"battery {value}")

    def report_dpi_level(self, level):
        self.send(f"dpi {level}")

    def report_charging(self):
        self.send("charging")

    def stop_answering(self):
        self.send("noack")

    def answer_again(self):
        self.send("ack")

    # What the mouse received.

    def received_reports(self):
        with self._lock:
            return list(self._reports)

    def received_commands(self):
        """Every command received: (code, five arguments) per output report 5."""
        commands = []
        for report in self.received_reports():
            if len(report) >= 2 and report[0] == COMMAND_REPORT_ID:
                commands.append((report[1], tuple(report[2:7])))
        return commands

    def wait_for_commands(self, count, description, timeout):
        """Waits until at least `count` commands were received; returns them."""
        return wait_until(
            lambda: (lambda commands: commands if len(commands) >= count else None)(
                self.received_commands()
            ),
            description,
            timeout,
        )
