"""Bounded waiting: every wait polls with short sleeps up to a deadline, so a
scenario never sleeps longer than it must and never hangs."""

import time


class ScenarioFailure(AssertionError):
    """A check of a scenario did not hold."""


# Polling interval: short enough that a scenario moves on as soon as the
# program is ready, long enough not to steal the program's CPU on a busy
# machine.
POLL_INTERVAL = 0.05


def wait_until(condition, description, timeout):
    """Calls `condition` until it returns a true value, which is returned.
    Fails with `description` when `timeout` seconds pass first."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise ScenarioFailure(f"timed out after {timeout:g} s waiting for {description}")
        time.sleep(POLL_INTERVAL)


def holds_throughout(condition, description, duration):
    """Checks that `condition` stays true for `duration` seconds; fails at the
    first moment it does not."""
    deadline = time.monotonic() + duration
    while time.monotonic() < deadline:
        if not condition():
            raise ScenarioFailure(f"expected {description} throughout {duration:g} s")
        time.sleep(POLL_INTERVAL)


def check(condition, message):
    """Fails the scenario with `message` unless `condition` holds."""
    if not condition:
        raise ScenarioFailure(message)
