"""What a failed scenario leaves behind for a person to look at: the screen,
the failure, the window tree, every program's output, the data folder and
the commands each emulated mouse received."""

import os
import shutil

from .profile_writes import describe_commands


def keep_artefacts(stage, failure_text):
    """Writes the traces into the stage's artefact folder and returns it."""
    folder = stage.artefact_folder
    os.makedirs(folder, exist_ok=True)
    try:
        stage.session.screen().write_png(os.path.join(folder, "screen.png"))
    except Exception as error:  # the screen may be gone; the logs still count
        failure_text += f"\n(no screenshot: {error})"
    _write(folder, "failure.txt", failure_text)
    _write(folder, "windows.txt", _window_list(stage.session))
    for name in os.listdir(stage.processes.log_folder):
        shutil.copy(os.path.join(stage.processes.log_folder, name), folder)
    if stage.data is not None and os.path.isdir(stage.data.path):
        shutil.copytree(stage.data.path, os.path.join(folder, "data"), dirs_exist_ok=True)
    for mouse in stage.mice:
        _write(folder, f"{mouse.node}-commands.txt", describe_commands(mouse.received_commands()))
    return folder


def _window_list(session):
    try:
        return session.describe_windows()
    except Exception as error:  # a broken desktop is one more thing to report
        return f"(no window list: {error})"


def _write(folder, name, text):
    with open(os.path.join(folder, name), "w", encoding="utf-8") as output:
        output.write(text + "\n")
