"""The polling rate, the DPI levels and the light: edits on the two pages
reach the mouse when applied, and a DPI level chosen on the mouse shows on
both pages."""

from harness.profile_writes import BREATH_CODES, LIGHT_CODES, MOTION_WAKEUP_BIT, REPORT_RATE_CODES
from harness.profile_writes import check_write_follows_profile
from harness.registry import scenario
from harness.skin_layout import BUTTON_PAGE, DPI_PAGE
from harness.stage import WINDOW_TIMEOUT
from harness.x_session import SCREEN_HEIGHT
from harness.waiting import check, wait_until

# The factory profile breathes at speed 2 with brightness 2, at 125 Hz.
FACTORY_BRIGHTNESS = 2
FACTORY_BREATHING_SPEED = 2
# Breathing lights the mouse fully.
BREATHING_LIGHT_INDEX = 3


def _lighting_parts(write):
    rate, light, breath, *_ = write.lighting
    return rate, light & ~MOTION_WAKEUP_BIT, breath


@scenario
def polling_level_and_breathing_reach_mouse_on_apply(stage):
    stage.start_program()
    stage.start_mouse().plug()
    stage.wait_for_profile_writes(1)
    window = stage.wait_for_config_window()

    # Steady light first, so that choosing breathing is a change.
    window.click("DPI Page")
    window.click("Standard Mode", DPI_PAGE)
    window.click("BUTTON_APPLY")
    writes = stage.wait_for_profile_writes(2)
    steady = (REPORT_RATE_CODES[125], LIGHT_CODES[FACTORY_BRIGHTNESS], BREATH_CODES[0])
    check(
        _lighting_parts(writes[1]) == steady,
        f"steady light sent as {writes[1].lighting}, expected rate, light, breath {steady}",
    )

    window.click("Button Page")
    window.click("1000Hz", BUTTON_PAGE)
    window.click("DPI Page")
    window.click("DPICheck3", DPI_PAGE)
    window.click("Breath Mode", DPI_PAGE)
    window.click("BUTTON_APPLY")
    writes = stage.wait_for_profile_writes(3)
    breathing = (
        REPORT_RATE_CODES[1000],
        LIGHT_CODES[BREATHING_LIGHT_INDEX],
        BREATH_CODES[FACTORY_BREATHING_SPEED],
    )
    check(
        _lighting_parts(writes[2]) == breathing,
        f"breathing at 1000 Hz sent as {writes[2].lighting}, expected rate, light, breath "
        f"{breathing}",
    )
    stored = stage.data.stored_profile(1)
    check(stored.polling_rate_hz == 1000, f"Default1.pro holds {stored.polling_rate_hz} Hz")
    check(stored.breathing, "Default1.pro holds a steady light")
    in_use = [level.in_use for level in stored.dpi_levels]
    check(
        in_use == [True, True, False, True, True, True],
        f"Default1.pro has the DPI levels in use {in_use}; only level 3 was unticked",
    )
    # The levels' commands carry colour and value; whether a level is in
    # use stays on the computer.
    check_write_follows_profile(writes[2], stored, stage.data.dpi_indicator())
    check(
        writes[2].dpi_levels == writes[1].dpi_levels,
        "unticking a DPI level changed the DPI level commands",
    )


class _RadioLooks:
    """What two radios of a page look like on the screen now."""

    def __init__(self, stage, window, skin, names):
        self.stage = stage
        self.window = window
        self.skin = skin
        self.names = names

    def now(self):
        origin = self.window.rectangle()
        pictures = []
        for name in self.names:
            rectangle = self.stage.layout.rectangle(name, self.skin)
            pictures.append(
                self.stage.session.screen(
                    (
                        origin.x + rectangle.x,
                        origin.y + rectangle.y,
                        rectangle.width,
                        rectangle.height,
                    )
                )
            )
        return pictures

    def wait_all_changed(self, before, description):
        def all_changed():
            return all(now.differs_from(old) for now, old in zip(self.now(), before))

        wait_until(all_changed, description, WINDOW_TIMEOUT)


@scenario
def dpi_level_report_moves_active_level_radios_on_both_pages(stage):
    stage.start_program()
    mouse = stage.start_mouse()
    mouse.plug()
    stage.wait_for_profile_writes(1)
    window = stage.wait_for_config_window()
    # The factory profile starts at level 2 (1200 DPI).
    radios = ("Mode2", "Mode5")

    def park_pointer():
        # The pointer over a radio would light it; keep it off both pages.
        stage.desktop.move_pointer(0, SCREEN_HEIGHT - 1)

    window.click("DPI Page")
    park_pointer()
    dpi_page = _RadioLooks(stage, window, DPI_PAGE, radios)
    dpi_page_before = dpi_page.now()
    window.click("Button Page")
    park_pointer()
    button_page = _RadioLooks(stage, window, BUTTON_PAGE, radios)
    button_page_before = button_page.now()

    mouse.report_dpi_level(4)
    button_page.wait_all_changed(
        button_page_before, "the button page to move its level radio from 1200 to 3200"
    )
    window.click("DPI Page")
    park_pointer()
    dpi_page.wait_all_changed(
        dpi_page_before, "the DPI page to move its level radio from 1200 to 3200"
    )
    check(
        stage.data.setting("DPI", "currentDpi.ini") == "4",
        "currentDpi.ini holds the reported level as "
        f"{stage.data.setting('DPI', 'currentDpi.ini')!r}, not 4",
    )
