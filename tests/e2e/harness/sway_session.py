"""A private headless Wayland desktop: sway on its headless backend inside a
session bus of its own, swaybar's tray as the StatusNotifierItem host, grim
for the screen's picture, swaymsg for the window tree and a virtual pointer
for clicks. sway refuses to run as root; run by root, the whole session runs
as the ordinary account SESSION_ACCOUNT, which is made when it is missing."""

import json
import os
import pwd
import re
import shutil
import subprocess

from .desktop import Rectangle
from .framebuffer import Image
from .processes import account_arguments
from .waiting import ScenarioFailure, wait_until
from .wayland_pointer import VirtualPointer, socket_path

SCREEN_WIDTH = 1280
SCREEN_HEIGHT = 1024
BAR_HEIGHT = 32
SESSION_ACCOUNT = "wgmouse-e2e"
REQUIRED_PROGRAMS = ("sway", "swaybar", "swaymsg", "grim", "dbus-run-session", "gdbus")
_COMMAND_TIMEOUT = 10
# Every how many pixels the screen is looked at to tell whether a window is drawn.
_DRAWN_SAMPLE_STEP = 16
# The variables sway gives the programs of its session.
_SESSION_VARIABLES = ("WAYLAND_DISPLAY", "SWAYSOCK", "DBUS_SESSION_BUS_ADDRESS")

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
MENU_INTERFACE = "com.canonical.dbusmenu"
ITEM_INTERFACE = "org.kde.StatusNotifierItem"


def missing_programs():
    return [program for program in REQUIRED_PROGRAMS if shutil.which(program) is None]


def session_account():
    """The account the session runs as: None (the harness's own) unless the
    harness runs as root, which sway refuses."""
    if os.geteuid() != 0:
        return None
    try:
        return pwd.getpwnam(SESSION_ACCOUNT)
    except KeyError:
        pass
    result = subprocess.run(
        [
            "useradd", "--system", "--no-create-home", "--home-dir", "/nonexistent",
            "--shell", "/usr/sbin/nologin", SESSION_ACCOUNT,
        ],
        capture_output=True, text=True,
    )
    try:
        # Another run may have made it meanwhile; only a missing account fails.
        return pwd.getpwnam(SESSION_ACCOUNT)
    except KeyError:
        raise ScenarioFailure(f"cannot make the account {SESSION_ACCOUNT}: {result.stderr}")


def hand_over(folder, account):
    """Gives the account a folder tree the harness made."""
    if account is None:
        return
    for root, folders, files in os.walk(folder):
        os.chown(root, account.pw_uid, account.pw_gid)
        for name in folders + files:
            os.lchown(os.path.join(root, name), account.pw_uid, account.pw_gid)


class SwaySession:
    def __init__(self, processes, work_folder, base_environment, timeout):
        missing = missing_programs()
        if missing:
            raise ScenarioFailure(
                "the Wayland desktop cannot start; missing programs (scripts/install-deps.sh "
                "test installs them): " + ", ".join(missing)
            )
        self.processes = processes
        self.account = processes.account
        self.work_folder = work_folder
        environment_file = os.path.join(work_folder, "session.env")
        config = os.path.join(work_folder, "sway.conf")
        with open(config, "w", encoding="utf-8") as output:
            output.write(_sway_config(environment_file))
        hand_over(work_folder, self.account)
        sway_environment = dict(
            base_environment,
            WLR_BACKENDS="headless",
            WLR_LIBINPUT_NO_DEVICES="1",
            WLR_RENDERER="pixman",
        )
        self.compositor = processes.start(
            "sway", ["dbus-run-session", "--", "sway", "--config", config], sway_environment
        )

        def session_variables():
            if not self.compositor.is_running():
                raise ScenarioFailure("sway ended at start:\n" + self.compositor.log_text())
            if not os.path.exists(environment_file):
                return None
            with open(environment_file, encoding="utf-8") as variables:
                found = dict(line.rstrip("\n").split("=", 1) for line in variables if "=" in line)
            return found if all(name in found for name in _SESSION_VARIABLES) else None

        variables = wait_until(session_variables, "sway to start its session", timeout)
        self.environment = dict(
            base_environment, **{name: variables[name] for name in _SESSION_VARIABLES}
        )
        self.display = self.environment["WAYLAND_DISPLAY"]
        wait_until(
            lambda: "true" in self.watcher_property("IsStatusNotifierHostRegistered"),
            "swaybar's tray to host status notifier items",
            timeout,
        )
        # What the screen shows where no window is: nothing is open yet.
        self.background = self.screen().pixel(0, SCREEN_HEIGHT - 1)
        self.desktop = SwayDesktop(self)
        # A seat has its mouse from the start, and every program takes the
        # pointer as it connects. A pointer that appeared only at the first
        # click would race the programs taking it: what sway sends before a
        # program has taken it never reaches the program, which then saw the
        # release of that click without its press. It rests in the corner no
        # window reaches.
        self.desktop.move_pointer(SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1)

    def run(self, arguments, allow_failure=False, text=True):
        """Runs a command in the session, as its account."""
        result = subprocess.run(
            arguments, env=self.environment, capture_output=True, text=text,
            timeout=_COMMAND_TIMEOUT, **account_arguments(self.account),
        )
        if result.returncode != 0 and not allow_failure:
            error = result.stderr if text else result.stderr.decode(errors="replace")
            raise ScenarioFailure(
                f"{' '.join(arguments)} failed ({result.returncode}): {error.strip()}"
            )
        return result

    def watcher_property(self, name):
        """A property of the tray host's watcher as gdbus prints it, or ""."""
        return self.run(
            ["gdbus", "call", "--session", "--dest", WATCHER, "--object-path", WATCHER_PATH,
             "--method", "org.freedesktop.DBus.Properties.Get", WATCHER, name],
            allow_failure=True,
        ).stdout

    def screen(self, region=None):
        """The screen's picture now (grim), or the part in `region`."""
        image = _read_ppm(self.run(["grim", "-t", "ppm", "-"], text=False).stdout)
        return image.crop(*region) if region else image

    def describe_windows(self):
        return "\n".join(
            f"{window.window_id} {window.name!r} app_id={window.app_id!r} {window.rectangle}"
            f"{' floating' if window.floating else ' tiled'}"
            f"{'' if window.visible else ' (not visible)'}"
            for window in self.desktop.windows()
        )


def _sway_config(environment_file):
    return f"""
xwayland disable
output HEADLESS-1 mode {SCREEN_WIDTH}x{SCREEN_HEIGHT} position 0 0
default_border none
default_floating_border none
focus_on_window_activation focus
bar {{
    position top
    height {BAR_HEIGHT}
    tray_output *
    tray_padding 2
    workspace_buttons no
    colors {{
        background #202020
    }}
}}
exec env > {environment_file}
"""


def _read_ppm(data):
    match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    if not match or match.group(3) != b"255":
        raise ScenarioFailure("grim gave no 8-bit PPM picture")
    width, height = int(match.group(1)), int(match.group(2))
    pixels = data[match.end() : match.end() + width * height * 3]
    return Image(width, height, pixels)


class SwayWindow:
    def __init__(self, node):
        self.window_id = node["id"]
        self.name = node.get("name") or ""
        self.app_id = node.get("app_id") or ""
        self.visible = bool(node.get("visible"))
        self.floating = node.get("type") == "floating_con"
        rect, inside = node["rect"], node["window_rect"]
        self.rectangle = Rectangle(
            rect["x"] + inside["x"], rect["y"] + inside["y"], inside["width"], inside["height"]
        )


class SwayDesktop:
    """sway's windows, its tray host and a pointer, with the methods of the X
    desktop the stage uses."""

    def __init__(self, session):
        self.session = session
        self.pointer = None
        self.pointer_at = None

    def windows(self):
        tree = json.loads(self.session.run(["swaymsg", "-t", "get_tree", "--raw"]).stdout)
        found = []

        def walk(node):
            if node.get("pid") is not None and node.get("type") in ("con", "floating_con"):
                found.append(SwayWindow(node))
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(tree)
        return found

    def window(self, window_id):
        for window in self.windows():
            if window.window_id == window_id:
                return window
        raise ScenarioFailure(f"sway has no window {window_id}")

    def visible_windows(self, title):
        return [w.window_id for w in self.windows() if w.name == title and w.visible]

    def draws_window(self, window_id):
        """Whether the screen shows the window yet. sway lists a window in its
        tree as soon as the window maps, but draws it, and sends it the
        pointer's events, only once the window has answered the size sway
        gave it, or when sway stops waiting for that answer (200 ms). A click
        in between lands on what was there before, where a person could not
        have clicked: they click what they see."""
        picture = self.session.screen(self.window(window_id).rectangle.as_tuple())
        samples = [
            picture.pixel(x, y)
            for x in range(0, picture.width, _DRAWN_SAMPLE_STEP)
            for y in range(0, picture.height, _DRAWN_SAMPLE_STEP)
        ]
        # Most of the window differs from the bare desktop; the pointer,
        # drawn into the screen's picture, covers too little to count.
        covered = sum(colour != self.session.background for colour in samples)
        return bool(samples) and covered * 2 > len(samples)

    def window_rectangle(self, window_id):
        return self.window(window_id).rectangle

    def corner_colours(self, window_id):
        """The screen's colours at the window's four corner pixels."""
        rectangle = self.window(window_id).rectangle
        picture = self.session.screen(rectangle.as_tuple())
        right, bottom = picture.width - 1, picture.height - 1
        return [picture.pixel(x, y) for x, y in ((0, 0), (right, 0), (0, bottom), (right, bottom))]

    # Pointer.

    def move_pointer(self, x, y):
        if self.pointer is None:
            self.pointer = VirtualPointer(
                socket_path(self.session.environment), SCREEN_WIDTH, SCREEN_HEIGHT
            )
        self.pointer.move(x, y)
        self.pointer_at = (x, y)

    def click(self, x, y, button=1):
        # A hand comes to rest on the point before it presses.
        self.move_pointer(x - 1, y - 1)
        self.move_pointer(x, y)
        self.pointer.press(button)
        self.pointer.release(button)

    def close(self):
        if self.pointer is not None:
            self.pointer.close()

    # The tray host.

    def status_notifier_items(self):
        """The items registered with the watcher, as (bus name, object path)."""
        registered = self.session.watcher_property("RegisteredStatusNotifierItems")
        items = []
        for entry in re.findall(r"'([^']+)'", registered):
            bus_name, _, path = entry.partition("/")
            items.append((bus_name, "/" + path if path else "/StatusNotifierItem"))
        return items

    def item_property(self, item, name):
        bus_name, path = item
        result = self.session.run(
            ["gdbus", "call", "--session", "--dest", bus_name, "--object-path", path,
             "--method", "org.freedesktop.DBus.Properties.Get", ITEM_INTERFACE, name]
        )
        return result.stdout.strip()

    def menu_items(self, item):
        """(id, label) of each entry of the item's exported menu, in order,
        as a host reads them before it shows the menu."""
        bus_name, menu_path = item[0], self._menu_path(item)
        self._menu_call(bus_name, menu_path, "AboutToShow", "0")
        layout = self._menu_call(bus_name, menu_path, "GetLayout", "0", "-1", "[]")
        entries = []
        for identifier, properties in re.findall(r"<\((\d+), \{([^}]*)\}", layout):
            if "'type': <'separator'>" in properties:
                continue
            label = re.search(r"'label': <'([^']*)'>", properties)
            entries.append((int(identifier), label.group(1).replace("_", "") if label else ""))
        return entries

    def click_menu_item(self, item, identifier):
        self._menu_call(
            item[0], self._menu_path(item), "Event", str(identifier), "clicked", "<int32 0>", "0"
        )

    def _menu_path(self, item):
        text = self.item_property(item, "Menu")
        match = re.search(r"objectpath '([^']+)'", text)
        if not match:
            raise ScenarioFailure(f"the tray item exports no menu: {text}")
        return match.group(1)

    def _menu_call(self, bus_name, path, method, *arguments):
        return self.session.run(
            ["gdbus", "call", "--session", "--dest", bus_name, "--object-path", path,
             "--method", f"{MENU_INTERFACE}.{method}", "--", *arguments]
        ).stdout

    def bar_picture(self):
        return self.session.screen((0, 0, SCREEN_WIDTH, BAR_HEIGHT))

    def tray_icon_rectangle(self, empty_bar):
        """Where the bar shows something it did not show in `empty_bar`
        (its picture before any item): the icons of the tray, or None."""
        bar = self.bar_picture()
        columns = [
            x for x in range(bar.width)
            if any(bar.pixel(x, y) != empty_bar.pixel(x, y) for y in range(bar.height))
        ]
        if not columns:
            return None
        rows = [
            y for y in range(bar.height)
            if any(bar.pixel(x, y) != empty_bar.pixel(x, y) for x in columns)
        ]
        return Rectangle(columns[0], rows[0], columns[-1] - columns[0] + 1, rows[-1] - rows[0] + 1)

