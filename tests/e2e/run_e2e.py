#!/usr/bin/env python3
"""Runs end-to-end scenarios of wgmouse: each on a fresh private desktop
(Xvfb, openbox, trayer; or sway for the Wayland scenarios) with the real
program and the emulated mouse.

  run_e2e.py --list
  run_e2e.py --missing-programs
  run_e2e.py --wgmouse P --wgmouse-sim P --wgmousectl P --skins DIR \\
             --artefacts DIR SCENARIO...

Exit status 0 when every named scenario passed. A failed scenario leaves a
screenshot, the programs' output and the data folder in ARTEFACTS/SCENARIO."""

import argparse
import os
import shutil
import signal
import sys
import tempfile
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness.accessibility_stage import AccessibilityStage  # noqa: E402
from harness.accessibility_stage import missing_programs as missing_accessibility  # noqa: E402
from harness.artefacts import keep_artefacts  # noqa: E402
from harness.notification_stage import NotificationStage  # noqa: E402
from harness.notification_stage import missing_programs as missing_notification  # noqa: E402
from harness.registry import load_scenarios  # noqa: E402
from harness.stage import TIME_SCALE, ProgramPaths, Stage  # noqa: E402
from harness.sway_session import missing_programs as missing_sway_programs  # noqa: E402
from harness.sway_stage import SwayStage  # noqa: E402
from harness.waiting import ScenarioFailure  # noqa: E402
from harness.x_session import missing_programs as missing_x_programs  # noqa: E402

# No scenario may take longer than this, whatever it waits for; CTest's own
# timeout is longer, so the harness always gets to clean up and report.
SCENARIO_LIMIT_SECONDS = int(120 * TIME_SCALE)


class ScenarioTimeout(ScenarioFailure):
    pass


def _on_alarm(signal_number, frame):
    raise ScenarioTimeout(f"the scenario took longer than {SCENARIO_LIMIT_SECONDS} s")


def _on_terminate(signal_number, frame):
    # CTest or a person stops the run: clean up as for a failure.
    raise ScenarioFailure(f"stopped by signal {signal_number}")


def run_scenario(name, function, paths, artefact_root):
    artefact_folder = os.path.join(artefact_root, name)
    shutil.rmtree(artefact_folder, ignore_errors=True)
    # Short on purpose: socket paths inside it (the instance socket, the HID
    # nodes) must fit the 108 bytes of a UNIX socket address.
    work_folder = tempfile.mkdtemp(prefix="wgmouse-e2e-")
    stage_kind = {
        "sway": SwayStage,
        "atspi": AccessibilityStage,
        "notifications": NotificationStage,
    }.get(
        getattr(function, "desktop", None), Stage
    )
    stage = stage_kind(name, paths, work_folder, artefact_folder)
    if getattr(function, "screen", None):
        stage.screen_size = function.screen
    failure = None
    signal.alarm(SCENARIO_LIMIT_SECONDS)
    try:
        stage.open()
        function(stage)
        reports = stage.sanitizer_reports()
        if reports:
            raise ScenarioFailure("sanitizer reports:\n" + "\n".join(reports))
    except Exception:  # every failure, including a harness fault, is reported
        failure = traceback.format_exc()
    finally:
        signal.alarm(0)
        try:
            if failure is not None and stage.session is not None:
                # Reports and screenshot come before the programs are stopped.
                reports = "\n".join(stage.sanitizer_reports())
                kept = keep_artefacts(stage, failure + ("\n" + reports if reports else ""))
                failure += f"\nartefacts kept in {kept}"
        finally:
            stage.close()
            shutil.rmtree(work_folder, ignore_errors=True)
    if failure is not None:
        print(f"FAILED {name}\n{failure}", flush=True)
        return False
    stage.note(f"passed {name}")
    return True


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter
    )
    parser.add_argument("--list", action="store_true", help="print the scenario names and end")
    parser.add_argument(
        "--missing-programs",
        action="store_true",
        help="print the desktop programs the scenarios need and this machine lacks, and end",
    )
    parser.add_argument("--wgmouse")
    parser.add_argument("--wgmouse-sim")
    parser.add_argument("--wgmousectl")
    parser.add_argument("--skins", help="the generated skins folder")
    parser.add_argument("--artefacts", help="where failed scenarios leave their traces")
    parser.add_argument("scenarios", nargs="*")
    options = parser.parse_args()

    if options.missing_programs:
        missing = sorted(
            set(
                missing_x_programs()
                + missing_sway_programs()
                + missing_accessibility()
                + missing_notification()
            )
        )
        print("\n".join(missing))
        return 0
    scenarios = load_scenarios()
    if options.list:
        print("\n".join(sorted(scenarios)))
        return 0
    if not options.scenarios:
        parser.error("name at least one scenario (see --list)")
    unknown = [name for name in options.scenarios if name not in scenarios]
    if unknown:
        parser.error("unknown scenarios: " + ", ".join(unknown))
    paths = ProgramPaths(options.wgmouse, options.wgmouse_sim, options.wgmousectl, options.skins)
    for label, path in vars(paths).items():
        if not path or not os.path.exists(path):
            parser.error(f"--{label.replace('_', '-')}: {path!r} does not exist")
    artefacts = options.artefacts or os.path.join(tempfile.gettempdir(), "wgmouse-e2e-artefacts")

    signal.signal(signal.SIGALRM, _on_alarm)
    signal.signal(signal.SIGTERM, _on_terminate)
    signal.signal(signal.SIGINT, _on_terminate)
    results = [run_scenario(name, scenarios[name], paths, artefacts) for name in options.scenarios]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
