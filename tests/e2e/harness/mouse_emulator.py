"""The emulated mouse: wgmouse-sim serving a receiver on an emulated HID root.
It takes its orders one a line on standard input and prints every output
report the program writes to it as one line of hexadecimal bytes."""

import re
import threading
import time

from .waiting import ScenarioFailure, wait_until

_HEX_LINE = re.compile(r"^\s*(?:[0-9A-Fa-f]{2}\s*)+$")
# Output report of every command: report ID 5, command code, five arguments.
COMMAND_REPORT_ID = 5


class MouseEmulator:
    def __init__(self, processes, program, root, vendor_id, product_id, environment):
        self.root = root
        self._reports = []
        self._other_lines = []
        self._lock = threading.Lock()
        self.process = processes.start(
            "wgmouse-sim",
            [program, "--root", root, "--vid", f"{vendor_id:04X}", "--pid", f"{product_id:04X}"],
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

    def plug(self):
        self.send("plug")

    def unplug(self):
        self.send("unplug")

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

    def state(self, timeout):
        """The emulator's description of what it holds, as printed lines."""
        with self._lock:
            start = len(self._other_lines)
        self.send("state")

        def lines_after_quiet():
            # The dump is complete once no new line came for a moment.
            with self._lock:
                count = len(self._other_lines)
            if count == start:
                return None
            time.sleep(0.2)
            with self._lock:
                return self._other_lines[start:] if len(self._other_lines) == count else None

        return wait_until(lines_after_quiet, "the emulated mouse's state", timeout)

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
