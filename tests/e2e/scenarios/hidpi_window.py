"""The configuration window on screens at 100, 150 and 200 %: the desktop
shows what the skin engine draws at that scale (skinview renders the frame's
skin the same way), the window's cut corners follow its mask at the screen's
own resolution, and its text is drawn at that resolution, not enlarged. A
skin that has only pictures at 100 % works at 200 % too."""

import os
import shutil
import subprocess
from dataclasses import replace

from harness.desktop import Rectangle
from harness.framebuffer import read_ppm
from harness.registry import scenario, screen_size
from harness.screenshots import steady_picture
from harness.skin_layout import FRAME
from harness.stage import WINDOW_TIMEOUT
from harness.waiting import check

# Room for the window at 200 % (992 x 680 window pixels).
LARGE_SCREEN = (2560, 1600)
# Parts of the frame the program draws nothing over, in window pixels: the
# top left corner with its cut, the mark, the title and its underline; the
# cut bottom right corner.
UNTOUCHED_AREAS = (Rectangle(0, 0, 720, 60), Rectangle(976, 664, 16, 16))
# A control whose caption the program writes, and the margin that keeps its
# border out of the text check.
CAPTIONED_CONTROL = "Profile1"
CAPTION_MARGIN = 6
WHITE = (255, 255, 255)


def _device_box(area, scale):
    left, top = round(area.x * scale), round(area.y * scale)
    right, bottom = round((area.x + area.width) * scale), round((area.y + area.height) * scale)
    return left, top, right, bottom


def _show_window(stage, scale):
    stage.environment["QT_SCALE_FACTOR"] = str(scale)
    stage.start_program()
    stage.start_mouse().plug()
    stage.wait_for_profile_writes(1)
    # A sanitizer build resamples the pictures slowly; this is no speed test.
    window = stage.wait_for_config_window(WINDOW_TIMEOUT * 3)
    rectangle = window.rectangle()
    return rectangle, steady_picture(stage, rectangle)


def _skinview(stage):
    """skinview, built beside the program."""
    return os.path.join(os.path.dirname(stage.paths.wgmouse), "skinview")


def _engine_rendering(stage, skinview, skins, scale):
    """The frame skin and its mask as the skin engine draws them at scale."""
    picture = os.path.join(stage.work_folder, "frame.ppm")
    mask = os.path.join(stage.work_folder, "frame-mask.ppm")
    environment = dict(stage.environment, ASAN_OPTIONS="detect_leaks=0")
    result = subprocess.run(
        [skinview, skins, FRAME, picture, "--scale", str(scale), "--mask", mask],
        env=environment, capture_output=True, text=True, timeout=120,
    )
    check(result.returncode == 0, f"skinview failed ({result.returncode}): {result.stderr}")
    return read_ppm(picture), read_ppm(mask)


def _check_matches_engine(stage, screen, rendering, mask, scale):
    check(
        (screen.width, screen.height) == (rendering.width, rendering.height),
        f"the window is {screen.width} x {screen.height} screen pixels, the engine draws "
        f"{rendering.width} x {rendering.height} at scale {scale}",
    )
    for area in UNTOUCHED_AREAS:
        left, top, right, bottom = _device_box(area, scale)
        wrong = []
        for y in range(top, bottom):
            for x in range(left, right):
                kept = mask.pixel(x, y) == WHITE
                shown, drawn = screen.pixel(x, y), rendering.pixel(x, y)
                # Inside the shape the engine's pixels; outside it the desktop.
                if kept != (shown == drawn):
                    wrong.append((x, y, kept, shown, drawn))
        check(
            not wrong,
            f"{len(wrong)} screen pixels of {area} differ from the engine's rendering at "
            f"scale {scale}, first (x, y, inside the shape, shown, drawn): {wrong[:3]}",
        )
    stage.note(f"the window matches the engine's rendering at scale {scale}")


def _check_corner_steps_are_screen_pixels(mask, scale):
    """The top left cut: each row of the cut starts one screen pixel left of
    the row above, where an enlarged window-pixel mask repeats each start."""
    starts = []
    for y in range(mask.height):
        start = next((x for x in range(mask.width) if mask.pixel(x, y) == WHITE), mask.width)
        if start == 0:
            break
        starts.append(start)
    check(len(starts) >= 4, f"the mask has no cut corner: row starts {starts}")
    repeated = sum(1 for above, below in zip(starts, starts[1:]) if above == below)
    check(
        repeated == 0,
        f"at scale {scale} the corner's rows start at {starts}: steps of whole window pixels",
    )


def _check_text_is_not_enlarged(stage, screen, scale):
    """At 200 % a caption enlarged from window pixels is made of 2 x 2 blocks
    of one colour; text drawn at the screen's resolution is not."""
    area = stage.layout.rectangle(CAPTIONED_CONTROL, FRAME)
    inner = Rectangle(
        area.x + CAPTION_MARGIN, area.y + CAPTION_MARGIN,
        area.width - 2 * CAPTION_MARGIN, area.height - 2 * CAPTION_MARGIN,
    )
    left, top, right, bottom = _device_box(inner, scale)
    mixed = 0
    for y in range(top - top % 2, bottom - 1, 2):
        for x in range(left - left % 2, right - 1, 2):
            block = {screen.pixel(x + dx, y + dy) for dx in (0, 1) for dy in (0, 1)}
            mixed += len(block) > 1
    check(mixed >= 20, f"only {mixed} 2 x 2 blocks of the caption mix colours: enlarged text")
    stage.note(f"{mixed} 2 x 2 blocks of the caption mix colours")


def _check_window_at_scale(stage, scale, skins, skinview=None):
    _, screen = _show_window(stage, scale)
    rendering, mask = _engine_rendering(stage, skinview or _skinview(stage), skins, scale)
    _check_matches_engine(stage, screen, rendering, mask, scale)
    return screen, mask


@scenario
def config_window_at_scale_1_matches_engine_rendering(stage):
    _check_window_at_scale(stage, 1, stage.paths.skins)


@scenario
@screen_size(*LARGE_SCREEN)
def config_window_at_scale_1_5_matches_engine_rendering(stage):
    _check_window_at_scale(stage, 1.5, stage.paths.skins)


@scenario
@screen_size(*LARGE_SCREEN)
def config_window_at_scale_2_is_sharp_with_fine_corners(stage):
    screen, mask = _check_window_at_scale(stage, 2, stage.paths.skins)
    _check_corner_steps_are_screen_pixels(mask, 2)
    _check_text_is_not_enlarged(stage, screen, 2)


@scenario
@screen_size(*LARGE_SCREEN)
def skin_with_only_normal_size_pictures_works_at_scale_2(stage):
    # The program reads the skins beside itself: a copy of it beside a copy
    # of the skins without their "@2x" pictures.
    folder = os.path.join(stage.work_folder, "program")
    skins = os.path.join(folder, "skins")
    shutil.copytree(
        stage.paths.skins, skins, ignore=lambda _, names: [n for n in names if "@2x." in n]
    )
    program = os.path.join(folder, "wgmouse")
    shutil.copy2(stage.paths.wgmouse, program)
    for name in ("Icon.ico", "IconUnplug.ico"):
        shutil.copy2(os.path.join(os.path.dirname(stage.paths.wgmouse), name), folder)
    skinview = _skinview(stage)
    stage.paths = replace(stage.paths, wgmouse=program)
    screen, _ = _check_window_at_scale(stage, 2, skins, skinview)
    _check_text_is_not_enlarged(stage, screen, 2)
