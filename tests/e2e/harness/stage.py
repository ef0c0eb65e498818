"""Everything one scenario works with: a private desktop, a data folder, an
emulated HID root, the program and the emulated mouse, with bounded waits for
what a person would see. Scenarios are functions taking a Stage."""

import os
import time
from dataclasses import dataclass

from .data_folder import DataFolder
from .mouse_emulator import MouseEmulator
from .processes import ProcessGroup
from .program import Program
from .profile_writes import wait_for_profile_writes
from .skin_layout import FRAME, WindowLayout
from .waiting import ScenarioFailure, wait_until
from .x_session import SCREEN_HEIGHT, SCREEN_WIDTH, XSession

WINDOW_TITLE = "Wireless Gaming Mouse"
# The receiver's identity the program looks for unless config.ini names another.
DEFAULT_VENDOR_ID = 0x1209
DEFAULT_PRODUCT_ID = 0x0001
# The window class of the program's windows, its tray icon included.
PROGRAM_CLASS = "wgmouse"

# Upper bounds for waits, generous for a sanitizer build on a busy machine; a
# healthy run takes a fraction of each. WGMOUSE_E2E_TIME_SCALE stretches them
# all for a slower machine.
TIME_SCALE = float(os.environ.get("WGMOUSE_E2E_TIME_SCALE", "1"))
STARTUP_TIMEOUT = 30.0 * TIME_SCALE
WINDOW_TIMEOUT = 20.0 * TIME_SCALE
PROFILE_WRITE_TIMEOUT = 40.0 * TIME_SCALE
EXIT_TIMEOUT = 15.0 * TIME_SCALE
# How long the tray icon must keep one picture to count as showing a state.
TRAY_ICON_STEADY_SECONDS = 0.3

# Variables passed on from the harness's own environment; everything else the
# programs see is set here, so no user's files, bus or desktop are touched.
_INHERITED = ("PATH", "LANG", "TZ", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")


@dataclass(frozen=True)
class ProgramPaths:
    wgmouse: str
    wgmouse_sim: str
    wgmousectl: str
    skins: str


class ConfigWindow:
    """The configuration window on the screen: one composed picture whose
    controls are found by name in the skin description files."""

    def __init__(self, stage, window_id):
        self.stage = stage
        self.window_id = window_id

    def rectangle(self):
        return self.stage.desktop.window_rectangle(self.window_id)

    def control_point(self, control, skin=FRAME):
        """The screen point at the middle of a control."""
        window = self.rectangle()
        x, y = self.stage.layout.rectangle(control, skin).centre()
        return window.x + x, window.y + y

    def click(self, control, skin=FRAME):
        self.stage.note(f"click {control!r} ({skin})")
        self.stage.desktop.click(*self.control_point(control, skin))


class Stage:
    def __init__(self, name, paths, work_folder, artefact_folder):
        self.name = name
        self.paths = paths
        self.work_folder = work_folder
        self.artefact_folder = artefact_folder
        self.started = time.monotonic()
        self.programs = []
        self.mouse = None
        self.mice = []
        self.processes = ProcessGroup(self._folder("logs"))
        self.data = None
        self.session = None
        # A scenario may ask for a larger screen (see registry.screen_size).
        self.screen_size = (SCREEN_WIDTH, SCREEN_HEIGHT)

    def _folder(self, name, mode=0o755):
        path = os.path.join(self.work_folder, name)
        os.makedirs(path, mode=mode, exist_ok=True)
        os.chmod(path, mode)
        return path

    def note(self, text):
        print(f"[{time.monotonic() - self.started:6.2f} s] {text}", flush=True)

    # Setting up.

    def open(self):
        home = self._folder("home")
        base = {key: os.environ[key] for key in _INHERITED if key in os.environ}
        base.setdefault("LANG", "C.UTF-8")
        base.update(
            HOME=home,
            XDG_CONFIG_HOME=self._folder("home/.config"),
            XDG_CACHE_HOME=self._folder("home/.cache"),
            XDG_DATA_HOME=self._folder("home/.local/share"),
            # The program keeps its instance socket and lock here; it must be private.
            XDG_RUNTIME_DIR=self._folder("runtime", 0o700),
        )
        # Laid out as on a real system, where /dev and /sys/class/hidraw are
        # there before any device.
        self.hid_root = self._folder("hid-root")
        self._folder("hid-root/dev")
        self._folder("hid-root/sys/class/hidraw")
        data_folder = self._folder("data")
        self.session = self._start_session(base)
        self.desktop = self.session.desktop
        self.note(f"desktop {self.session.display}, files in {self.work_folder}")
        self.environment = dict(
            self.session.environment,
            WGMOUSE_HOME=data_folder,
            WGMOUSE_HID_ROOT=self.hid_root,
            # Desktop mouse settings go to memory, not to a settings store.
            GSETTINGS_BACKEND="memory",
            **self._toolkit_variables(),
        )
        self.data = DataFolder(
            self.environment["WGMOUSE_HOME"], self.paths.wgmousectl, self.environment
        )
        self.layout = WindowLayout(self.paths.skins)
        return self

    def _start_session(self, base_environment):
        return XSession(
            self.processes, self.work_folder, base_environment, STARTUP_TIMEOUT, self.screen_size
        )

    def _toolkit_variables(self):
        return dict(
            QT_QPA_PLATFORM="xcb",
            # No session bus: Qt then docks its tray icon by XEmbed in trayer.
            DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(self.work_folder, "no-bus"),
        )

    def _start_session_bus(self):
        """Starts a session bus of the stage's own and returns the session's
        environment with its address."""
        socket = os.path.join(self.work_folder, "session-bus")
        address = "unix:path=" + socket
        self.processes.start(
            "dbus-daemon",
            ["dbus-daemon", "--session", "--nofork", "--address", address],
            self.session.environment,
        )
        wait_until(lambda: os.path.exists(socket), "the session bus", STARTUP_TIMEOUT)
        return dict(self.session.environment, DBUS_SESSION_BUS_ADDRESS=address)

    def close(self):
        self.processes.stop_all()

    # The program and the mouse.

    def start_program(self, *arguments):
        program = Program(self.processes, self.paths.wgmouse, arguments, self.environment)
        self.programs.append(program)
        self.note(f"started {program.describe()} (pid {program.pid})")
        return program

    def start_mouse(
        self, vendor_id=DEFAULT_VENDOR_ID, product_id=DEFAULT_PRODUCT_ID, node="hidraw0"
    ):
        """An emulated mouse, unplugged until the scenario plugs it in; the
        latest one started is `self.mouse`."""
        self.mouse = MouseEmulator(
            self.processes,
            self.paths.wgmouse_sim,
            self.hid_root,
            self._folder(f"staging-{node}"),
            vendor_id,
            product_id,
            self.environment,
            node,
        )
        self.mice.append(self.mouse)
        self.note(f"started wgmouse-sim as {node}")
        return self.mouse

    def wait_for_profile_writes(self, count, mouse=None):
        """The complete profile writes `mouse` (the latest one) received, once
        there are `count`."""
        mouse = mouse or self.mouse
        writes = wait_for_profile_writes(mouse, count, PROFILE_WRITE_TIMEOUT)
        self.note(f"{mouse.node} received {len(writes)} complete profile write(s)")
        return writes

    def wait_for_exit(self, program, timeout=EXIT_TIMEOUT):
        code = program.wait_for_exit(timeout)
        if code is None:
            raise ScenarioFailure(f"{program.describe()} still runs after {timeout:g} s")
        self.note(f"{program.describe()} ended with {code}")
        return code

    # The window.

    def visible_config_windows(self):
        return self.desktop.visible_windows(WINDOW_TITLE)

    def wait_for_config_window(self, timeout=WINDOW_TIMEOUT):
        def shown_window():
            windows = self.visible_config_windows()
            # The largest window of that title is the configuration window.
            return max(windows, key=lambda w: self._area(w), default=None)

        window_id = wait_until(shown_window, f'the "{WINDOW_TITLE}" window to show', timeout)
        self.note(f"configuration window shown at {self.desktop.window_rectangle(window_id)}")
        return ConfigWindow(self, window_id)

    def wait_for_no_config_window(self, timeout=WINDOW_TIMEOUT):
        wait_until(
            lambda: not self.visible_config_windows(),
            f'the "{WINDOW_TITLE}" window to be hidden',
            timeout,
        )
        self.note("configuration window hidden")

    def _area(self, window_id):
        rectangle = self.desktop.window_rectangle(window_id)
        return rectangle.width * rectangle.height

    # The tray.

    def wait_for_tray_icon(self, timeout=STARTUP_TIMEOUT):
        return wait_until(
            lambda: next(iter(self.desktop.tray_icons(PROGRAM_CLASS)), None),
            "the program's icon to dock in the tray",
            timeout,
        )

    def tray_icon_picture(self, icon=None):
        """The docked icon as it shows now (found again unless given)."""
        icon = icon or self.wait_for_tray_icon()
        # The pointer is drawn into the screen's picture; keep it off the icon.
        self.desktop.move_pointer(0, SCREEN_HEIGHT - 1)
        return self.session.screen(icon.rectangle.as_tuple())

    def steady_tray_icon_picture(self, description, unlike=None, timeout=WINDOW_TIMEOUT):
        """The docked icon's picture once it is drawn, differs from `unlike`
        and has kept still for TRAY_ICON_STEADY_SECONDS: a program may show
        one icon for a moment before the one that tells its state."""
        shown = {"picture": None, "since": 0.0}

        def settled():
            picture = self.tray_icon_picture()
            now = time.monotonic()
            if shown["picture"] is None or picture.differs_from(shown["picture"]):
                shown.update(picture=picture, since=now)
            if picture.is_blank() or (unlike is not None and not picture.differs_from(unlike)):
                return None
            return picture if now - shown["since"] >= TRAY_ICON_STEADY_SECONDS else None

        picture = wait_until(settled, description, timeout)
        self.note(f"tray icon shows {description}")
        return picture

    def sanitizer_reports(self):
        return [
            f"{program.describe()}: {line}"
            for program in self.programs
            for line in program.sanitizer_reports()
        ]
