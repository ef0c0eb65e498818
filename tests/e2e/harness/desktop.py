"""The X desktop as a user meets it: windows found by title, their places,
the icons docked in the tray, and the pointer and keyboard, all through
xdotool and xwininfo."""

import re
import subprocess
from dataclasses import dataclass

from .waiting import ScenarioFailure

# One line of `xwininfo -root -tree`:
#   0x600006 "name": ("instance" "Class")  22x30+0+0  +1257+1
_TREE_LINE = re.compile(
    r'^(?P<indent>\s*)(?P<id>0x[0-9a-f]+) (?:"(?P<name>.*)"|\(has no name\)): '
    r"\((?P<classes>.*)\)\s+(?P<width>\d+)x(?P<height>\d+)[+-]-?\d+[+-]-?\d+\s+"
    r"\+?(?P<x>-?\d+)\+?(?P<y>-?\d+)\s*$"
)
_COMMAND_TIMEOUT = 10
_TREE_ATTEMPTS = 5


@dataclass(frozen=True)
class Rectangle:
    x: int
    y: int
    width: int
    height: int

    def centre(self):
        return (self.x + self.width // 2, self.y + self.height // 2)

    def as_tuple(self):
        return (self.x, self.y, self.width, self.height)


@dataclass(frozen=True)
class TreeWindow:
    """A window of the X window tree with its place on the screen."""

    window_id: int
    name: str
    classes: tuple
    rectangle: Rectangle
    depth: int
    parent: "int | None"


class Desktop:
    def __init__(self, environment):
        self.environment = environment

    def _run(self, arguments, allow_failure=False):
        result = subprocess.run(
            arguments,
            env=self.environment,
            capture_output=True,
            text=True,
            timeout=_COMMAND_TIMEOUT,
        )
        if result.returncode != 0 and not allow_failure:
            raise ScenarioFailure(
                f"{' '.join(arguments)} failed ({result.returncode}): {result.stderr.strip()}"
            )
        return result

    # Windows.

    def visible_windows(self, title):
        """Ids of the mapped, viewable windows whose title is exactly `title`."""
        result = self._run(
            ["xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(title) + "$"],
            allow_failure=True,
        )
        return [int(line) for line in result.stdout.split()]

    def window_rectangle(self, window_id):
        """Where the window's inside lies on the screen."""
        result = self._run(["xdotool", "getwindowgeometry", "--shell", str(window_id)])
        values = dict(line.split("=", 1) for line in result.stdout.split() if "=" in line)
        return Rectangle(
            int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])
        )

    def is_viewable(self, window_id):
        result = self._run(["xwininfo", "-id", str(window_id)], allow_failure=True)
        return result.returncode == 0 and "Map State: IsViewable" in result.stdout

    def window_tree(self):
        """Every window of the screen, parents before their children."""
        # A window that goes while the tree is read fails the whole listing;
        # the next try sees the tree without it.
        for _ in range(_TREE_ATTEMPTS - 1):
            result = self._run(["xwininfo", "-root", "-tree"], allow_failure=True)
            if result.returncode == 0:
                break
        else:
            result = self._run(["xwininfo", "-root", "-tree"])
        windows = []
        ancestors = []  # (indent, window id)
        for line in result.stdout.splitlines():
            match = _TREE_LINE.match(line)
            if not match:
                continue
            indent = len(match["indent"])
            while ancestors and ancestors[-1][0] >= indent:
                ancestors.pop()
            window_id = int(match["id"], 16)
            windows.append(
                TreeWindow(
                    window_id=window_id,
                    name=match["name"] or "",
                    classes=tuple(re.findall(r'"([^"]*)"', match["classes"])),
                    rectangle=Rectangle(
                        int(match["x"]), int(match["y"]), int(match["width"]), int(match["height"])
                    ),
                    depth=len(ancestors),
                    parent=ancestors[-1][1] if ancestors else None,
                )
            )
            ancestors.append((indent, window_id))
        return windows

    def tray_icons(self, program_class):
        """The icons docked in the tray host's panel whose window class names
        `program_class`, with their places on the screen."""
        windows = self.window_tree()
        panels = {w.window_id for w in windows if "trayer" in w.classes and w.name == "panel"}
        inside = set(panels)
        icons = []
        for window in windows:  # parents come first, so one pass finds every descendant
            if window.parent in inside:
                inside.add(window.window_id)
                named = any(name.lower() == program_class.lower() for name in window.classes)
                if named and window.rectangle.width > 1:
                    icons.append(window)
        return icons

    # Pointer and keyboard.

    def pointer_position(self):
        result = self._run(["xdotool", "getmouselocation", "--shell"])
        values = dict(line.split("=", 1) for line in result.stdout.split() if "=" in line)
        return int(values["X"]), int(values["Y"])

    def move_pointer(self, x, y):
        # "--sync" waits for the pointer to move, which never happens when it
        # is there already.
        if self.pointer_position() != (x, y):
            self._run(["xdotool", "mousemove", "--sync", str(x), str(y)])

    def click(self, x, y, button=1):
        """Moves the pointer to (x, y), then presses and releases a button
        there, as a person does."""
        self.move_pointer(x, y)
        self._run(["xdotool", "click", str(button)])

    def double_click(self, x, y, button=1):
        self.move_pointer(x, y)
        self._run(["xdotool", "click", "--repeat", "2", "--delay", "80", str(button)])

    def click_repeatedly(self, x, y, count, delay_milliseconds, button=1):
        """`count` clicks in a row on one spot, `delay_milliseconds` apart,
        the pointer resting in between."""
        self.move_pointer(x, y)
        self._run(
            ["xdotool", "click", "--repeat", str(count), "--delay", str(delay_milliseconds),
             str(button)]
        )

    def key_down(self, evdev_code):
        """Presses a key and keeps it down; the X server repeats it while held."""
        self._run(["xdotool", "keydown", _x_keycode(evdev_code)])

    def key_up(self, evdev_code):
        self._run(["xdotool", "keyup", _x_keycode(evdev_code)])

    def press_keys(self, *evdev_codes):
        """Presses the keys in order, then releases them in reverse order. Keys
        are given by their evdev codes and sent as numeric X key codes (evdev
        code + 8): xdotool's key names may press other keys than the one
        named (Control_R presses Control_L, KP_4 toggles Num Lock)."""
        keycodes = [_x_keycode(code) for code in evdev_codes]
        for keycode in keycodes:
            self._run(["xdotool", "keydown", keycode])
        for keycode in reversed(keycodes):
            self._run(["xdotool", "keyup", keycode])

    def type_key(self, evdev_code):
        self.press_keys(evdev_code)


def _x_keycode(evdev_code):
    keycode = evdev_code + 8
    # xdotool reads a number as a key code only when it is no key name; the
    # single digits are the names of the digit keys.
    if keycode < 10:
        raise ValueError(f"X key code {keycode} cannot be sent by number through xdotool")
    return str(keycode)
