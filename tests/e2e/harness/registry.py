"""The scenarios, each a function taking a Stage, registered by name. A new
scenario is one more decorated function in a module of tests/e2e/scenarios;
CTest picks it up at the next configure."""

import importlib
import pkgutil

_SCENARIOS = {}


def scenario(function):
    """Registers `function`; its name is the scenario's name and should read
    as the behaviour it checks."""
    if function.__name__ in _SCENARIOS:
        raise ValueError(f"two scenarios named {function.__name__}")
    _SCENARIOS[function.__name__] = function
    return function


def sway_scenario(function):
    """Registers `function` as a scenario on the Wayland desktop (sway)
    instead of the X desktop."""
    function.desktop = "sway"
    return scenario(function)


def accessibility_scenario(function):
    """Registers `function` as a scenario on the X desktop with the
    accessibility bus running, read as a screen reader reads it."""
    function.desktop = "atspi"
    return scenario(function)


def notification_scenario(function):
    """Registers `function` as a scenario on the X desktop with a session bus
    and a notification server (dunst) on it."""
    function.desktop = "notifications"
    return scenario(function)


def screen_size(width, height):
    """Runs the decorated scenario on an X screen of width x height pixels
    instead of the usual one (a window at 200 % needs room)."""

    def decorate(function):
        function.screen = (width, height)
        return function

    return decorate


def load_scenarios(package_name="scenarios"):
    package = importlib.import_module(package_name)
    for module in pkgutil.iter_modules(package.__path__):
        importlib.import_module(f"{package_name}.{module.name}")
    return dict(_SCENARIOS)
