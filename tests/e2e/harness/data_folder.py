"""The program's data folder (WGMOUSE_HOME): config.ini, currentDpi.ini and
the five profile files in config/. Profiles are read through
`wgmousectl show FILE`, which reads a file and touches nothing."""

import os
import re
import subprocess
from dataclasses import dataclass

from .skin_layout import read_sections
from .waiting import ScenarioFailure

PROFILE_SIZE = 2196
SETTINGS_SECTION = "setting"


@dataclass(frozen=True)
class StoredDpiLevel:
    in_use: bool
    dpi: int
    colour: tuple  # colour levels 0..9: red, green, blue


@dataclass(frozen=True)
class StoredProfile:
    name: str
    checksum_valid: bool
    polling_rate_hz: int
    active_dpi_level: int  # 0..5
    dpi_levels: tuple
    breathing: bool
    brightness: int
    breathing_speed: int
    profile_colour: tuple
    buttons: tuple  # the function text of each button


def _colour(text):
    return tuple(int(part) for part in text.split(","))


def parse_profile_text(text):
    """A StoredProfile from the text `wgmousectl show` prints."""
    fields = {}
    dpi_levels = []
    buttons = []
    section = None
    for line in text.splitlines():
        if line in ("DPI levels:", "Buttons:", "Desktop mouse settings:"):
            section = line
            continue
        if not line.startswith("  "):
            section = None
            key, _, value = line.partition(": ")
            fields[key] = value
            continue
        entry = line.strip()
        if section == "DPI levels:":
            match = re.match(r"\d+: (in use|not in use), (\d+) DPI, colour ([\d,]+)", entry)
            if not match:
                raise ScenarioFailure(f"unreadable DPI level line {entry!r}")
            dpi_levels.append(
                StoredDpiLevel(match[1] == "in use", int(match[2]), _colour(match[3]))
            )
        elif section == "Buttons:":
            buttons.append(entry.partition(": ")[2])
    try:
        return StoredProfile(
            name=fields["Name"],
            checksum_valid=fields["Checksum"] == "valid",
            polling_rate_hz=int(fields["Polling rate"].split()[0]),
            active_dpi_level=int(fields["Active DPI level"].split()[0]) - 1,
            dpi_levels=tuple(dpi_levels),
            breathing=fields["Light mode"] == "breathing",
            brightness=int(fields["Brightness"].split()[0]),
            breathing_speed=int(fields["Breathing speed"].split()[0]),
            profile_colour=_colour(fields["Profile colour"].split()[0]),
            buttons=tuple(buttons),
        )
    except (KeyError, ValueError, IndexError) as error:
        raise ScenarioFailure(f"unreadable profile text ({error!r}):\n{text}") from None


class DataFolder:
    def __init__(self, path, wgmousectl, environment):
        self.path = path
        self.wgmousectl = wgmousectl
        self.environment = environment

    @property
    def config_ini(self):
        return os.path.join(self.path, "config.ini")

    def profile_path(self, number):
        """The file of profile `number` 1..5."""
        return os.path.join(self.path, "config", f"Default{number}.pro")

    def settings(self, file_name="config.ini"):
        """Section "Setting" of an ini file as {key in lower case: value}."""
        path = os.path.join(self.path, file_name)
        if not os.path.isfile(path):
            return {}
        return dict(read_sections(path).get(SETTINGS_SECTION, []))

    def setting(self, key, file_name="config.ini"):
        return self.settings(file_name).get(key.lower())

    def dpi_indicator(self):
        """The "DPI Indicator" setting, which every profile write carries."""
        return int(self.setting("DPI Indicator"))

    def write_settings(self, values, file_name="config.ini"):
        """Writes a settings file before the program starts."""
        with open(os.path.join(self.path, file_name), "w", encoding="utf-8") as ini:
            ini.write("[Setting]\n")
            for key, value in values.items():
                ini.write(f"{key}={value}\n")

    def profile_stamp(self, number):
        """What changes whenever the file is written again: the program writes
        a new file and renames it over the old one."""
        try:
            status = os.stat(self.profile_path(number))
        except FileNotFoundError:
            return None
        return (status.st_ino, status.st_mtime_ns, status.st_size)

    def stored_profile(self, number):
        path = self.profile_path(number)
        if not os.path.isfile(path):
            raise ScenarioFailure(f"no profile file {path}")
        size = os.path.getsize(path)
        if size != PROFILE_SIZE:
            raise ScenarioFailure(f"{path} holds {size} bytes, not {PROFILE_SIZE}")
        result = subprocess.run(
            [self.wgmousectl, "show", path],
            env=self.environment,
            capture_output=True,
            text=True,
            timeout=30,
        )
        if result.returncode != 0:
            raise ScenarioFailure(f"wgmousectl show {path} failed: {result.stderr.strip()}")
        return parse_profile_text(result.stdout)
