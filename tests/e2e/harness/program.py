"""The tray program under test, one started copy at a time."""

import re

# What AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer print
# when they find a fault; any of these fails the scenario.
_SANITIZER_REPORT = re.compile(r"ERROR: (?:Address|Leak)Sanitizer|runtime error: ")


class Program:
    def __init__(self, processes, path, arguments, environment, name="wgmouse"):
        self.arguments = list(arguments)
        self.process = processes.start(name, [path, *arguments], environment)

    @property
    def pid(self):
        return self.process.pid

    def is_running(self):
        return self.process.is_running()

    def exit_code(self):
        return self.process.exit_code()

    def wait_for_exit(self, timeout):
        return self.process.wait_for_exit(timeout)

    def error_output(self):
        return self.process.log_text()

    def sanitizer_reports(self):
        return [line for line in self.error_output().splitlines() if _SANITIZER_REPORT.search(line)]

    def describe(self):
        return "wgmouse " + " ".join(self.arguments) if self.arguments else "wgmouse"
