"""The mouse comes and goes: what the program writes to it and to its files,
and what the window and the tray icon do."""

import os

from harness.profile_writes import check_write_follows_profile
from harness.registry import scenario
from harness.skin_layout import FRAME
from harness.stage import WINDOW_TIMEOUT
from harness.waiting import check, holds_throughout, wait_until

# After the last command of a write, how long the window is watched to stay
# closed: the window would open right after the write.
QUIET_AFTER_WRITE_SECONDS = 1.5


@scenario
def first_arrival_writes_edited_profile_and_shows_window(stage):
    # Profile 4 is the active one, so it is the edited one at start.
    stage.data.write_settings({"CurrentProfile": 3})
    stage.start_program()
    stage.wait_for_tray_icon()
    check(not stage.visible_config_windows(), "the window shows before the mouse arrives")

    stage.start_mouse().plug()
    (write,) = stage.wait_for_profile_writes(1)
    check_write_follows_profile(write, stage.data.stored_profile(4), stage.data.dpi_indicator())
    window = stage.wait_for_config_window()

    shown = window.rectangle()
    drawn = stage.layout.skins[FRAME].picture_size()
    check(
        (shown.width, shown.height) == drawn,
        f"the window is {shown.width}x{shown.height}, its frame picture {drawn[0]}x{drawn[1]}",
    )
    check(
        stage.data.setting("CurrentProfile") == "3",
        "the arrival's write made another profile active: CurrentProfile="
        f"{stage.data.setting('CurrentProfile')}",
    )
    for number in range(1, 6):
        check(stage.data.stored_profile(number).checksum_valid, f"profile {number} is not valid")


@scenario
def tray_icon_docks_and_switches_icon_on_unplug(stage):
    stage.start_program()
    icon = stage.wait_for_tray_icon()
    stage.note(f"tray icon docked at {icon.rectangle}")
    unplugged = stage.steady_tray_icon_picture("the icon of a program without its mouse")

    mouse = stage.start_mouse()
    mouse.plug()
    stage.wait_for_profile_writes(1)
    stage.steady_tray_icon_picture("another icon once the mouse is there", unlike=unplugged)

    mouse.unplug()
    wait_until(
        lambda: not stage.tray_icon_picture().differs_from(unplugged),
        "the tray icon to show the unplugged icon again",
        WINDOW_TIMEOUT,
    )


@scenario
def unplug_hides_window_and_later_arrivals_keep_it_hidden(stage):
    program = stage.start_program()
    mouse = stage.start_mouse()
    mouse.plug()
    stage.wait_for_profile_writes(1)
    stage.wait_for_config_window()

    mouse.unplug()
    stage.wait_for_no_config_window()
    check(program.is_running(), "the program ended when the mouse was unplugged")

    # Only the first arrival opens the window; a later one writes the profile
    # only. The mouse comes back as another node: the emulated root's watcher
    # tells nodes apart by inode, which a quick unplug and replug of the same
    # node reuses, and then the program misses the replug.
    stage.start_mouse(node="hidraw1").plug()
    stage.wait_for_profile_writes(1)
    holds_throughout(
        lambda: not stage.visible_config_windows(),
        "the window to stay hidden after the second arrival",
        QUIET_AFTER_WRITE_SECONDS,
    )


@scenario
def apply_writes_profile_and_makes_it_active(stage):
    stage.start_program()
    stage.start_mouse().plug()
    stage.wait_for_profile_writes(1)
    window = stage.wait_for_config_window()
    check(stage.data.setting("CurrentProfile") == "0", "profile 1 is not the active one at start")
    stamps = {number: stage.data.profile_stamp(number) for number in range(1, 6)}

    window.click("Profile3")
    window.click("BUTTON_APPLY")
    writes = stage.wait_for_profile_writes(2)
    check_write_follows_profile(writes[1], stage.data.stored_profile(3), stage.data.dpi_indicator())
    wait_until(
        lambda: stage.data.setting("CurrentProfile") == "2",
        'config.ini "CurrentProfile" to name profile 3 (2)',
        WINDOW_TIMEOUT,
    )
    # Nothing was edited: every profile file already holds what Apply saves,
    # so none is written again (only config.ini names the new active profile).
    rewritten = [n for n in range(1, 6) if stage.data.profile_stamp(n) != stamps[n]]
    check(rewritten == [], f"Apply rewrote the unchanged profile files {rewritten}")
    check(stage.visible_config_windows(), "Apply closed the window")


@scenario
def hide_keeps_window_closed_on_first_arrival(stage):
    stage.start_program("Hide")
    stage.wait_for_tray_icon()
    stage.start_mouse().plug()
    (write,) = stage.wait_for_profile_writes(1)
    check_write_follows_profile(write, stage.data.stored_profile(1), stage.data.dpi_indicator())
    holds_throughout(
        lambda: not stage.visible_config_windows(),
        "the window to stay hidden after the first arrival",
        QUIET_AFTER_WRITE_SECONDS,
    )

    # The tray still opens it on request.
    icon = stage.wait_for_tray_icon()
    stage.desktop.double_click(*icon.rectangle.centre())
    stage.wait_for_config_window()


@scenario
def receiver_found_during_an_interrupted_write_gets_the_profile_once(stage):
    # Two matching receivers; the first one taken leaves at the tenth command
    # of its arrival write, and its removal finds the second.
    first = stage.start_mouse(node="hidraw0")
    second = stage.start_mouse(node="hidraw1")
    first.plug()
    second.plug()
    first.send("vanish 10")
    stage.start_program()

    (write,) = stage.wait_for_profile_writes(1, mouse=second)
    stage.wait_for_config_window()
    received_first = len(first.received_commands())
    check(received_first == 10, f"the receiver that left got {received_first} commands, not 10")
    whole_write = write.end_index - write.first_index
    check(write.first_index == 0, "the second receiver got commands before its whole write")
    holds_throughout(
        lambda: len(second.received_commands()) == whole_write,
        "the second receiver to get one whole profile write and nothing more",
        QUIET_AFTER_WRITE_SECONDS,
    )


@scenario
def damaged_profile_is_kept_beside_its_replacement(stage):
    damaged = b"\x00damaged\xff" * 10
    os.makedirs(os.path.dirname(stage.data.profile_path(2)), exist_ok=True)
    with open(stage.data.profile_path(2), "wb") as profile:
        profile.write(damaged)

    stage.start_program()
    stage.wait_for_tray_icon()
    copy = stage.data.profile_path(2) + ".damaged"
    with open(copy, "rb") as kept:
        check(kept.read() == damaged, f"{copy} does not hold the damaged bytes")
    check(stage.data.stored_profile(2).checksum_valid, "profile 2 was not replaced")


@scenario
def profile_behind_a_link_to_a_missing_volume_is_left_alone(stage):
    # Profile 3 lives on a volume that is not mounted yet at login.
    path = stage.data.profile_path(3)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    target = os.path.join(stage.data.path, "not-mounted", "Default3.pro")
    os.symlink(target, path)

    stage.start_program()
    stage.start_mouse().plug()
    # The arrival's write saves all five profiles.
    stage.wait_for_profile_writes(1)
    stage.wait_for_config_window()
    check(os.path.islink(path), f"{path} is no longer a link")
    check(os.readlink(path) == target, f"{path} now leads to {os.readlink(path)}")
    check(not os.path.exists(target), f"a profile was written through the link to {target}")
    for number in (1, 2, 4, 5):
        check(stage.data.stored_profile(number).checksum_valid, f"profile {number} is not valid")
