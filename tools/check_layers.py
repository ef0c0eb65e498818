#!/usr/bin/env python3
"""Checks the rules of the source tree that no compiler checks.

- The folders of src/ form a stack: each includes only the folders that
  ALLOWED_INCLUDES names for it (the README's Layout lists the same), and the
  includes between folders form no cycle.
- Only src/platform/ includes the toolkit's widget headers.
- Nothing in src/ or tools/ waits inside the event loop: no nested event loop,
  no sleep, no blocking wait of the toolkit, except at the places
  ALLOWED_WAITS names with their reason (modal dialogs in the platform layer,
  the programs' own event loops, the single running copy's hand-over before
  any loop runs). Work moves on by events and the clock's alarms.
- Names follow the README's "Contributing" rules as far as a pattern can
  see (naming_rules.py).
- Every C++ file is formatted as .clang-format says (skipped with
  --no-format).

Prints each breach as "path:line: what" and exits with status 1 when there is
one, 0 otherwise.
"""

import argparse
import re
import shutil
import subprocess
import sys
from pathlib import Path

from naming_rules import check_naming

# From the top down: the folders of src/ and the folders each may include.
# The README's Layout section says the same in words.
STACK = [
    "shell",
    "bus_service",
    "macro_manager",
    "config_window",
    "notices",
    "window_parts",
    "profile_sync",
    "sim",
    "device",
    "profiles",
    "macros",
    "skin",
    "platform",
]
ALLOWED_INCLUDES = {
    # The composition root builds the objects and hands them to each other.
    "shell": set(STACK) - {"shell"},
    "bus_service": {"profile_sync", "device", "profiles", "macros", "platform"},
    "macro_manager": {"window_parts", "macros", "skin", "platform"},
    "config_window": {"window_parts", "profile_sync", "device", "profiles", "macros", "skin", "platform"},
    "notices": {"window_parts", "device", "profiles", "macros", "skin", "platform"},
    "window_parts": {"macros", "skin", "platform"},
    "profile_sync": {"device", "profiles", "macros", "platform"},
    "sim": {"device", "profiles", "macros", "platform"},
    "device": {"profiles", "macros", "platform"},
    "profiles": {"macros", "platform"},
    "macros": {"platform"},
    "skin": {"platform"},
    "platform": set(),
}

# The one folder that may include the toolkit's widget headers.
WIDGET_FOLDER = "platform"

# Widget headers by name, for when the toolkit's own header folder is not
# installed; the folder, when found, adds every header it holds.
KNOWN_WIDGET_HEADERS = {
    "QAbstractButton", "QAction", "QApplication", "QBoxLayout", "QCheckBox",
    "QColorDialog", "QComboBox", "QDialog", "QFileDialog", "QFrame", "QLabel",
    "QLayout", "QLineEdit", "QListView", "QListWidget", "QMainWindow", "QMenu",
    "QMessageBox", "QProxyStyle", "QPushButton", "QScrollArea", "QStyle",
    "QSystemTrayIcon", "QTreeWidget", "QWidget", "QWidgetAction",
}
WIDGET_HEADER_FOLDERS = [
    Path("/usr/include/x86_64-linux-gnu/qt6/QtWidgets"),
    Path("/usr/include/aarch64-linux-gnu/qt6/QtWidgets"),
    Path("/usr/include/qt6/QtWidgets"),
]

# Where the program's code lives; none of it may wait inside the event loop:
# a nested event loop lets events run inside a half-done step, a sleep stops
# the program.
WAIT_CHECKED_FOLDERS = ["src", "tools"]
NESTED_WAIT = re.compile(
    r"\b(RunEventsWhile|ProcessMessagesWhile|processEvents|exec|Pause|sleep_for|"
    r"sleep_until|usleep|nanosleep|sleep|msleep|waitFor[A-Za-z]*)\s*\("
    r"|\b(QEventLoop)\b"
)

# The places that may wait, each with the calls it makes and why.
ALLOWED_WAITS = {
    "src/platform/forms/form.cpp": (
        {"QEventLoop", "exec"},
        "a modal form runs its own loop until it is closed",
    ),
    "src/platform/forms/message_box.cpp": ({"exec"}, "a modal message box"),
    "src/platform/dialogs/qt_dialogs.cpp": ({"exec"}, "the modal file and colour dialogs"),
    "src/platform/tray/popup_menu.cpp": ({"exec"}, "a popup menu is modal until chosen or dismissed"),
    "src/platform/forms/application.cpp": ({"exec"}, "the program's one event loop"),
    "src/platform/timer/clock.h": ({"RunEventsWhile"}, "declares the clock's wait on events, for tests"),
    "src/platform/timer/system_clock.cpp": (
        {"RunEventsWhile", "processEvents", "QEventLoop"},
        "the clock's wait on events, for tests; the program calls it nowhere",
    ),
    "src/platform/tray/cool_tray_icon.cpp": (
        {"processEvents", "QEventLoop"},
        "at start-up, before the device link starts, the icon is sent to the tray host; "
        "input and other copies' requests wait for the event loop",
    ),
    "src/platform/process/local_message_channel.cpp": (
        {"waitForConnected", "waitForBytesWritten", "waitForReadyRead"},
        "a second copy hands its request to the running one before any event loop runs",
    ),
    "src/platform/process/exclusive_file_lock.cpp": (
        {"sleep_for"},
        "a second copy waits for the running one's lock before any event loop runs",
    ),
    "src/shell/single_instance.cpp": (
        {"sleep_for"},
        "a second copy gives the running one time to answer, then ends; no event loop runs",
    ),
    "tools/wgmouse-sim/main.cpp": ({"exec"}, "the tool's one event loop"),
    "tools/wgmousectl/command_watch.cpp": ({"exec"}, "the command's one event loop"),
    "tools/wgmousectl/device_session.cpp": (
        {"processEvents", "QEventLoop"},
        "the command line's own loop, run from its main function, never inside an event",
    ),
}

SOURCE_FOLDERS = ["src", "tests", "tools", "bench", "fuzz"]
CPP_SUFFIXES = {".cpp", ".h"}

LOCAL_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')
SYSTEM_INCLUDE = re.compile(r"^\s*#\s*include\s+<(?:QtWidgets/)?([A-Za-z0-9_]+)>")


def widget_headers():
    names = set(KNOWN_WIDGET_HEADERS)
    for folder in WIDGET_HEADER_FOLDERS:
        if folder.is_dir():
            names.update(entry.name for entry in folder.iterdir() if entry.name.startswith("Q"))
            break
    return names


def source_files(root, folders):
    for folder in folders:
        base = root / folder
        if base.is_dir():
            yield from sorted(p for p in base.rglob("*") if p.suffix in CPP_SUFFIXES and p.is_file())


def folder_of(root, path):
    return path.relative_to(root / "src").parts[0]


def check_includes(root, breaches):
    """Returns the folder graph: folder -> {included folder: first place}."""
    widgets = widget_headers()
    graph = {}
    for path in source_files(root, ["src"]):
        folder = folder_of(root, path)
        relative = path.relative_to(root)
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, start=1):
            place = f"{relative}:{number}"
            local = LOCAL_INCLUDE.match(line)
            included = local.group(1) if local else None
            if included and included != folder and (included in STACK or (root / "src" / included).is_dir()):
                graph.setdefault(folder, {}).setdefault(included, place)
            system = SYSTEM_INCLUDE.match(line)
            if system and folder != WIDGET_FOLDER and (
                system.group(1) in widgets or "QtWidgets/" in line
            ):
                breaches.append(f"{place}: widget header <{system.group(1)}> outside src/{WIDGET_FOLDER}/")
    return graph


def code_of(line):
    """The line without its comment and the contents of its texts."""
    line = re.sub(r'"(?:\\.|[^"\\])*"', '""', line)
    return line.split("//", 1)[0]


def check_nested_waits(root, breaches):
    for path in source_files(root, WAIT_CHECKED_FOLDERS):
        relative = path.relative_to(root)
        allowed_calls, _ = ALLOWED_WAITS.get(relative.as_posix(), (set(), ""))
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, start=1):
            if line.lstrip().startswith("#"):
                continue  # an include names a header, not a wait
            for found in NESTED_WAIT.finditer(code_of(line)):
                what = found.group(1) or found.group(2)
                if what not in allowed_calls:
                    breaches.append(
                        f"{relative}:{number}: {what} waits inside the event loop; move on by "
                        "events and alarms (only the places in ALLOWED_WAITS may wait)"
                    )
                    break


def check_stack(root, graph, breaches):
    if not (root / "src").is_dir():
        breaches.append(f"{root}/src/: no such folder")
        return
    folders = sorted(p.name for p in (root / "src").iterdir() if p.is_dir())
    for folder in folders:
        if folder not in STACK:
            breaches.append(f"src/{folder}/: not in the folder stack of tools/check_layers.py")
    for folder, included in sorted(graph.items()):
        allowed = ALLOWED_INCLUDES.get(folder)
        if allowed is None:
            continue
        for other, place in sorted(included.items()):
            if other not in allowed:
                may = ", ".join(name for name in STACK if name in allowed) or "nothing"
                breaches.append(
                    f"{place}: src/{folder}/ includes src/{other}/, which it may not "
                    f"(it may include: {may})"
                )
    for cycle in find_cycles(graph):
        breaches.append("folder cycle: " + " -> ".join(cycle))


def find_cycles(graph):
    """One cycle through each strongly connected group of folders."""
    cycles = []
    state = {}

    def visit(folder, path):
        state[folder] = "open"
        path.append(folder)
        for other in sorted(graph.get(folder, {})):
            if state.get(other) == "open":
                cycles.append(path[path.index(other):] + [other])
            elif other not in state:
                visit(other, path)
        path.pop()
        state[folder] = "done"

    for folder in sorted(graph):
        if folder not in state:
            visit(folder, [])
    return cycles


def check_format(root, breaches):
    clang_format = shutil.which("clang-format")
    if clang_format is None:
        breaches.append("clang-format is not installed (scripts/install-deps.sh test installs it)")
        return
    files = [str(p.relative_to(root)) for p in source_files(root, SOURCE_FOLDERS)]
    result = subprocess.run(
        [clang_format, "--dry-run", "-Werror", *files],
        cwd=root,
        capture_output=True,
        text=True,
        check=False,
    )
    unformatted = sorted({line.split(":", 1)[0] for line in result.stderr.splitlines() if ": error:" in line})
    for name in unformatted:
        breaches.append(f"{name}: not formatted (clang-format -i {name})")
    if result.returncode != 0 and not unformatted:
        breaches.append("clang-format failed: " + result.stderr.strip())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parent.parent)
    parser.add_argument("--no-format", action="store_true", help="skip the formatting check")
    arguments = parser.parse_args()
    root = arguments.root.resolve()

    breaches = []
    graph = check_includes(root, breaches)
    check_stack(root, graph, breaches)
    check_nested_waits(root, breaches)
    check_naming(root, list(source_files(root, SOURCE_FOLDERS)), breaches)
    if not arguments.no_format:
        check_format(root, breaches)
    for breach in breaches:
        print(breach)
    if breaches:
        print(f"check_layers: {len(breaches)} breach(es)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
