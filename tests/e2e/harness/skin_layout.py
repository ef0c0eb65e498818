"""Where the controls of a skinned window lie, read from the skin description
files of the skins folder the program itself uses. A description file is an
ini file: section [BUTTONPOS] holds one control a key, in file order, with the
value "name,x,y,width,height[,a,b,c,d]" in pixels of the window's picture."""

import os
import re
import struct

from .desktop import Rectangle
from .waiting import ScenarioFailure

FRAME = "skin_config.ini"
BUTTON_PAGE = "skin_button_control.ini"
DPI_PAGE = "skin_dpi_control.ini"
# The frame control whose top left corner is where both pages are laid.
PAGE_PLACE = "Page position"

_NUMBER = re.compile(r"\s*([+-]?\d+)")


def read_sections(path):
    """Sections of an ini file as {section: [(key, value), ...]}, section and
    key names in lower case (the reader ignores case), values trimmed."""
    sections = {}
    current = None
    with open(path, encoding="utf-8", errors="replace") as ini:
        for raw_line in ini:
            line = raw_line.strip()
            if not line or line.startswith((";", "#")):
                continue
            if line.startswith("[") and line.endswith("]"):
                current = sections.setdefault(line[1:-1].strip().lower(), [])
            elif current is not None and "=" in line:
                key, value = line.split("=", 1)
                current.append((key.strip().lower(), value.strip()))
    return sections


def parse_control(value):
    """(name, Rectangle) of one [BUTTONPOS] value, or None for a line the
    skin engine skips (empty name, no positive size)."""
    name, separator, numbers_text = value.partition(",")
    if not name:
        return None
    numbers = []
    rest = numbers_text if separator else ""
    # Read like a scan of "%d,%d,...": stop at the first field that is no number.
    while rest and len(numbers) < 4:
        match = _NUMBER.match(rest)
        if not match:
            break
        numbers.append(int(match.group(1)))
        rest = rest[match.end() :]
        if not rest.startswith(","):
            break
        rest = rest[1:]
    numbers += [0] * (4 - len(numbers))
    x, y, width, height = numbers
    if width <= 0 or height <= 0:
        return None
    return name, Rectangle(x, y, width, height)


class SkinLayout:
    """The named controls of one skin description file, in file order."""

    def __init__(self, folder, file_name):
        path = os.path.join(folder, file_name)
        if not os.path.isfile(path):
            raise ScenarioFailure(f"no skin description file {path}")
        self.file_name = file_name
        self.folder = folder
        sections = read_sections(path)
        self.pictures = dict(sections.get("screen", []))
        self.controls = []
        for _, value in sections.get("buttonpos", []):
            control = parse_control(value)
            if control is not None:
                self.controls.append(control)

    def rectangle(self, name):
        """The first control of that exact name (names are case-sensitive)."""
        for control_name, rectangle in self.controls:
            if control_name == name:
                return rectangle
        raise ScenarioFailure(f"{self.file_name} has no control named {name!r}")


    def picture_size(self):
        """(width, height) of the "Normal" picture: the size of the surface."""
        path = os.path.join(self.folder, self.pictures.get("normal", ""))
        with open(path, "rb") as picture:
            header = picture.read(26)
        if header[:2] != b"BM":
            raise ScenarioFailure(f"{path} is no BMP picture")
        width, height = struct.unpack_from("<ii", header, 18)
        return width, abs(height)


class WindowLayout:
    """The configuration window's controls in window coordinates: the frame
    skin at the window's origin, the two page skins at "Page position"."""

    def __init__(self, skins_folder):
        self.skins = {
            file_name: SkinLayout(skins_folder, file_name)
            for file_name in (FRAME, BUTTON_PAGE, DPI_PAGE)
        }
        page = self.skins[FRAME].rectangle(PAGE_PLACE)
        self.offsets = {FRAME: (0, 0), BUTTON_PAGE: (page.x, page.y), DPI_PAGE: (page.x, page.y)}

    def rectangle(self, name, skin=FRAME):
        inside = self.skins[skin].rectangle(name)
        dx, dy = self.offsets[skin]
        return Rectangle(inside.x + dx, inside.y + dy, inside.width, inside.height)
