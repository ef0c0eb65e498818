"""What a whole profile written to the mouse looks like on the wire, and how
it must follow from the profile stored in the files. The mouse receives: six
DPI-level commands (0xB2, levels 0..5), the lighting and polling command
(0x31), the twelve buttons in order (a single 0x53, or 0x51 chunks of the
function stream committed by 0x52), and the active DPI level again (0xB2)."""

from dataclasses import dataclass, field

from .waiting import ScenarioFailure, check, wait_until

DPI_LEVEL = 0xB2
LIGHTING = 0x31
STREAM_CHUNK = 0x51
STREAM_COMMIT = 0x52
SINGLE_COMMAND = 0x53
BUTTON_COUNT = 12
DPI_LEVEL_COUNT = 6
# A write is at least 20 commands: six levels, lighting, twelve single
# commands, the active level.
SHORTEST_WRITE = DPI_LEVEL_COUNT + 1 + BUTTON_COUNT + 1

# The mouse's code for each DPI value.
DEVICE_DPI_CODES = {800: 5, 1200: 4, 1600: 0, 2400: 1, 3200: 2, 4800: 3}
LIGHT_CODES = (0x00, 0x01, 0x02, 0x04)
BREATH_CODES = (0x00, 0x10, 0x20, 0x40)
REPORT_RATE_CODES = {125: 1, 250: 2, 500: 4, 1000: 8}
MOTION_WAKEUP_BIT = 0x08

# Button 3 (the fourth) with "Copy": four steps, check 4 XOR 0x5A, the first
# two pressing; then left Ctrl, C, C, left Ctrl in the mouse's key numbers.
COPY_ON_FOURTH_BUTTON = [
    (STREAM_CHUNK, (0x00, 0x03, 0x04, 0x5E, 0x03)),
    (STREAM_CHUNK, (0x04, 0x00, 0x00, 0x00, 0x00)),
    (STREAM_CHUNK, (0x08, 0x3A, 0x30, 0x30, 0x3A)),
    (STREAM_COMMIT, (0x80, 0x00, 0x00, 0x00, 0x00)),
]


@dataclass
class ProfileWrite:
    """One complete write, command by command: (code, arguments)."""

    dpi_levels: list
    lighting: tuple
    buttons: list = field(default_factory=list)  # per button, its commands
    active_dpi_level: tuple = ()
    first_index: int = 0
    end_index: int = 0


def describe_commands(commands):
    return "\n".join(
        f"  {index:3}: {code:02X} " + " ".join(f"{value:02X}" for value in arguments)
        for index, (code, arguments) in enumerate(commands)
    )


def _parse_button(commands, index, button):
    """The commands of one button from `index`; (commands, next index) or None."""
    if index >= len(commands):
        return None
    code, arguments = commands[index]
    if code == SINGLE_COMMAND:
        return ([commands[index]], index + 1) if arguments[0] == button else None
    taken = []
    offset = 0
    while index < len(commands) and commands[index][0] == STREAM_CHUNK:
        code, arguments = commands[index]
        if arguments[0] != offset or (offset == 0 and arguments[1] != button):
            return None
        taken.append(commands[index])
        offset += 4
        index += 1
    if not taken or index >= len(commands):
        return None
    code, arguments = commands[index]
    if code != STREAM_COMMIT or arguments[0] != 0x80:
        return None
    taken.append(commands[index])
    return taken, index + 1


def parse_profile_write(commands, start):
    """The complete write that begins at `start`, or None."""
    index = start
    levels = commands[index : index + DPI_LEVEL_COUNT]
    if len(levels) < DPI_LEVEL_COUNT or any(
        code != DPI_LEVEL or arguments[0] != level for level, (code, arguments) in enumerate(levels)
    ):
        return None
    index += DPI_LEVEL_COUNT
    if index >= len(commands) or commands[index][0] != LIGHTING:
        return None
    write = ProfileWrite(
        dpi_levels=[arguments for _, arguments in levels], lighting=commands[index][1]
    )
    index += 1
    for button in range(BUTTON_COUNT):
        parsed = _parse_button(commands, index, button)
        if parsed is None:
            return None
        button_commands, index = parsed
        write.buttons.append(button_commands)
    if index >= len(commands) or commands[index][0] != DPI_LEVEL:
        return None
    write.active_dpi_level = commands[index][1]
    write.first_index = start
    write.end_index = index + 1
    return write


def find_profile_writes(commands):
    """Every complete write in the commands, in order."""
    writes = []
    index = 0
    while index < len(commands):
        write = parse_profile_write(commands, index)
        if write is None:
            index += 1
            continue
        writes.append(write)
        index = write.end_index
    return writes


def wait_for_profile_writes(mouse, count, timeout):
    """Waits until the mouse received `count` complete writes; returns them all."""
    try:
        return wait_until(
            lambda: (lambda writes: writes if len(writes) >= count else None)(
                find_profile_writes(mouse.received_commands())
            ),
            f"{count} complete profile write(s) to reach the emulated mouse",
            timeout,
        )
    except ScenarioFailure as failure:
        raise ScenarioFailure(
            f"{failure}; the mouse received:\n{describe_commands(mouse.received_commands())}"
        ) from None


def check_write_follows_profile(write, profile, dpi_indicator):
    """Checks the DPI levels, the lighting and the active level of a write
    against a stored profile (a StoredProfile) and the "DPI Indicator"
    setting."""
    for level, arguments in enumerate(write.dpi_levels):
        stored = profile.dpi_levels[level]
        colour = stored.colour if dpi_indicator >= 1 else profile.profile_colour
        expected = (level, *colour, DEVICE_DPI_CODES[stored.dpi])
        check(
            tuple(arguments) == expected,
            f"DPI level {level + 1} sent as {_hex(arguments)}, expected {_hex(expected)} "
            f"for profile {profile.name!r}",
        )
    if profile.breathing and profile.breathing_speed != 0:
        light_index, breath_index = 3, profile.breathing_speed
    else:
        light_index, breath_index = profile.brightness, 0
    rate, light, breath, *rest = write.lighting
    check(
        rate == REPORT_RATE_CODES[profile.polling_rate_hz]
        and light & ~MOTION_WAKEUP_BIT == LIGHT_CODES[light_index]
        and breath == BREATH_CODES[breath_index]
        and all(value == 0 for value in rest),
        f"lighting command sent as {_hex(write.lighting)}; the profile has "
        f"{profile.polling_rate_hz} Hz, light index {light_index}, breathing index {breath_index}",
    )
    active = profile.active_dpi_level
    expected_active = write.dpi_levels[active]
    check(
        tuple(write.active_dpi_level) == tuple(expected_active),
        f"active DPI level sent as {_hex(write.active_dpi_level)}, expected level {active + 1} "
        f"as {_hex(expected_active)}",
    )


def _hex(values):
    return " ".join(f"{value:02X}" for value in values)
