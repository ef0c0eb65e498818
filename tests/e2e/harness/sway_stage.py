"""A Stage on the Wayland desktop: the program runs on sway through Qt's
Wayland platform, its tray icon is a StatusNotifierItem shown by swaybar, and
every process runs as the session's account."""

import dataclasses
import os
import shutil

from .stage import STARTUP_TIMEOUT, WINDOW_TIMEOUT, Stage
from .sway_session import SwaySession, hand_over, session_account
from .waiting import check, wait_until

# The application's name in its status notifier item.
ITEM_ID = "wgmouse"
# Memory the system's Wayland client library and the toolkit's D-Bus module
# keep until the process ends; LeakSanitizer sees no frame of the program in
# them (the system libraries have no frame pointers). Where Mesa's drivers are
# installed, the toolkit's EGL set-up for the first window also keeps a block
# in a driver unloaded before the report: only the slow unwinder reaches the
# toolkit's frame above it.
LEAKS_OF_THE_SYSTEM = (
    "leak:libwayland-client.so",
    "leak:libQt6DBus.so",
    "leak:QWaylandEglClientBufferIntegration::initialize",
)


class SwayStage(Stage):
    def __init__(self, *arguments):
        super().__init__(*arguments)
        self.processes.account = session_account()

    def _start_session(self, base_environment):
        if self.processes.account is not None:
            self._copy_programs()
        hand_over(self.work_folder, self.processes.account)
        return SwaySession(self.processes, self.work_folder, base_environment, STARTUP_TIMEOUT)

    def _copy_programs(self):
        """The account may not reach the build folder (a home folder of
        root's): the programs run from a copy, with the skins beside it as
        in the build folder."""
        folder = self._folder("programs")
        for path in (self.paths.wgmouse, self.paths.wgmouse_sim):
            shutil.copy2(path, folder)
        shutil.copytree(self.paths.skins, os.path.join(folder, "skins"))
        self.paths = dataclasses.replace(
            self.paths,
            wgmouse=os.path.join(folder, os.path.basename(self.paths.wgmouse)),
            wgmouse_sim=os.path.join(folder, os.path.basename(self.paths.wgmouse_sim)),
        )

    def _toolkit_variables(self):
        suppressions = os.path.join(self.work_folder, "lsan.supp")
        with open(suppressions, "w", encoding="utf-8") as output:
            output.write("\n".join(LEAKS_OF_THE_SYSTEM) + "\n")
        hand_over(suppressions, self.processes.account)
        options = f"suppressions={suppressions}:fast_unwind_on_malloc=0"
        if os.environ.get("LSAN_OPTIONS"):
            options += ":" + os.environ["LSAN_OPTIONS"]
        return dict(QT_QPA_PLATFORM="wayland", LSAN_OPTIONS=options)

    def _folder(self, name, mode=0o755):
        path = super()._folder(name, mode)
        # Folders made once the session runs are handed over one by one.
        if getattr(self, "session", None) is not None:
            hand_over(path, self.processes.account)
        return path

    def close(self):
        if self.session is not None:
            self.session.desktop.close()
        super().close()

    # The tray.

    def wait_for_tray_icon(self, timeout=STARTUP_TIMEOUT):
        """The program's status notifier item, once registered with the
        tray host's watcher."""

        def registered():
            for item in self.desktop.status_notifier_items():
                if ITEM_ID in self.desktop.item_property(item, "Id"):
                    return item
            return None

        item = wait_until(registered, "the program's item to register with the tray", timeout)
        self.note(f"status notifier item {item[0]}{item[1]} registered")
        return item

    def wait_for_config_window(self, timeout=WINDOW_TIMEOUT):
        window = super().wait_for_config_window(timeout)
        wait_until(
            lambda: self.desktop.draws_window(window.window_id),
            "sway to draw the configuration window",
            timeout,
        )
        return window

    def check_floats_at_size(self, window_id, size, description):
        """The window floats (sway does not tile it) with exactly `size`."""
        window = self.desktop.window(window_id)
        check(window.floating, f"sway tiles the {description} at {window.rectangle}")
        shown = (window.rectangle.width, window.rectangle.height)
        check(shown == size, f"the {description} is {shown}, not its own size {size}")
        self.note(f"{description} floats at {window.rectangle}")

    def wait_for_new_window(self, known, description, timeout):
        """A visible window of the program not among `known` ids."""

        def new_window():
            for window in self.desktop.windows():
                if window.visible and window.window_id not in known:
                    return window
            return None

        window = wait_until(new_window, description, timeout)
        self.note(f"{description}: {window.name!r} at {window.rectangle}")
        return window

    def close_window(self, window_id):
        """Asks the window to close, as the desktop's close command does."""
        self.session.run(["swaymsg", f"[con_id={window_id}]", "kill"])

    def wait_for_window_gone(self, window_id, description, timeout):
        wait_until(
            lambda: all(w.window_id != window_id or not w.visible for w in self.desktop.windows()),
            description,
            timeout,
        )

