#!/usr/bin/env python3
"""What the tray program costs a session, read against a yardstick: a bare
Qt tray icon with a two-item menu (bench/tray_yardstick.cpp), the least any
Qt tray program costs. Both run on one headless desktop (Xvfb, openbox and
trayer as the XEmbed tray host, from the end-to-end harness), one after the
other, their order swapped every round, so both meet the same machine load;
on a shared machine the ratios of one run mean something, the absolute
times hardly.

Per run of each program:
  dock      exec until its icon is docked in trayer's panel
  rss idle  resident memory once it has sat in the tray (window never opened)
            for IDLE_SECONDS after docking
  wake-ups  context switches of all its threads over WAKEUP_SECONDS idle
The tray program runs as the autostart entry starts it ("Hide") with the
emulated mouse plugged in; after the idle figures its icon is double-clicked:
  open      end of the double-click until the window is mapped
  rss open  resident memory OPEN_SECONDS after the window was mapped
  rss after resident memory IDLE_SECONDS after the window was closed again
The yardstick has no window; its idle memory stands for both rows. Every
round runs the tray program a second time on a screen at 200 %
(QT_SCALE_FACTOR=2), for the window's figures at both scales.

Usage: tray_benchmark.py BUILD_FOLDER [--rounds N]
"""

import argparse
import os
import re
import shutil
import statistics
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

from harness.skin_layout import FRAME  # noqa: E402
from harness.stage import PROGRAM_CLASS, ProgramPaths, Stage  # noqa: E402
from harness.waiting import wait_until  # noqa: E402

YARDSTICK_CLASS = "tray_yardstick"
# Longer than the tray program keeps a hidden window's pictures.
IDLE_SECONDS = 8.0
WAKEUP_SECONDS = 10.0
# The window has decoded and drawn its pictures by then.
OPEN_SECONDS = 2.0
# Room for the window at 200 %.
SCREEN_SIZE = (2560, 1600)
SCALES = (1, 2)
TIMEOUT = 30.0
# Narrower windows that map meanwhile are tooltips.
CONFIG_WINDOW_MINIMUM_WIDTH = 300
# Docking and mapping are looked for this often; each look runs xwininfo or
# xdotool, which costs the machine a little.
LOOK_INTERVAL = 0.005


def proc_value(pid, key):
    """A "kB" or count field of /proc/PID/status."""
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        for line in status:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def context_switches(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status", encoding="ascii") as status:
                for line in status:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return total


def resident_mb(pid):
    return proc_value(pid, "VmRSS") / 1024


def resident_parts(pid):
    """Heap and stacks / shared memory (the window's pixels) / mapped files, in MB."""
    return "/".join(f"{proc_value(pid, key) / 1024:.1f}" for key in ("RssAnon", "RssShmem", "RssFile"))


def poll(condition, description):
    deadline = time.monotonic() + TIMEOUT
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise RuntimeError(f"timed out waiting for {description}")
        time.sleep(LOOK_INTERVAL)


class MapWatcher:
    """When top-level windows are mapped, as the X server reports it: xev on
    the root window's substructure, each line stamped as it arrives. Asking
    xwininfo or xdotool again and again would add the start of a process to
    every look on a loaded machine."""

    def __init__(self, stage):
        self.stage = stage
        self.maps = []
        self.ready = threading.Event()

    def __enter__(self):
        self.process = self.stage.processes.start(
            "xev",
            ["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
            self.stage.environment,
            pipe_output=True,
        )
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        # xev prints its first event once it listens: make one.
        self.stage.desktop.move_pointer(0, 0)
        time.sleep(0.3)
        return self

    def _read(self):
        # "MapNotify event, serial 21, synthetic NO, window 0x1e3,
        #     event 0x1e3, window 0xc00007, override NO"
        mapped_at = None
        for line in self.process.popen.stdout:
            if line.startswith(b"MapNotify"):
                mapped_at = time.monotonic()
            elif mapped_at is not None:
                window = re.search(rb"window (0x[0-9a-f]+)", line)
                if window:
                    self.maps.append((mapped_at, int(window.group(1), 16)))
                mapped_at = None

    def window_mapped_after(self, moment, minimum_width):
        """When the first window at least `minimum_width` wide (not a
        tooltip) was mapped after `moment`."""
        for mapped_at, window in list(self.maps):
            if mapped_at >= moment:
                info = self.stage.desktop._run(["xwininfo", "-id", str(window)], allow_failure=True)
                width = re.search(r"Width: (\d+)", info.stdout)
                if width and int(width.group(1)) >= minimum_width:
                    return mapped_at
        return None

    def __exit__(self, *exception):
        self.process.popen.terminate()
        self.process.wait_for_exit(5)


class Bench:
    def __init__(self, build, work):
        paths = ProgramPaths(
            wgmouse=os.path.join(build, "wgmouse"),
            wgmouse_sim=os.path.join(build, "wgmouse-sim"),
            wgmousectl=os.path.join(build, "wgmousectl"),
            skins=os.path.join(build, "skins"),
        )
        self.yardstick = os.path.join(build, "tray_yardstick")
        os.makedirs(os.path.join(work, "artefacts"))
        self.stage = Stage("tray benchmark", paths, work, os.path.join(work, "artefacts"))
        self.stage.screen_size = SCREEN_SIZE
        self.stage.open()
        self.desktop = self.stage.desktop
        # Plugged in once; every start of the program finds it.
        self.stage.start_mouse().plug()

    def close(self):
        self.stage.close()

    def start(self, arguments, name, scale=1):
        environment = dict(self.stage.environment, QT_SCALE_FACTOR=str(scale))
        started = time.monotonic()
        process = self.stage.processes.start(name, arguments, environment)
        return process, started

    def click_control(self, window, name, scale):
        """A click on a frame control; the window's screen pixels are its
        skin's pixels times scale."""
        rectangle = self.desktop.window_rectangle(window)
        x, y = self.stage.layout.rectangle(name, FRAME).centre()
        self.desktop.click(rectangle.x + round(x * scale), rectangle.y + round(y * scale))

    def wait_docked(self, window_class, started):
        icon = poll(lambda: next(iter(self.desktop.tray_icons(window_class)), None), "docking")
        return icon, (time.monotonic() - started) * 1000

    def idle_figures(self, pid, docked_at):
        time.sleep(max(0.0, docked_at + IDLE_SECONDS - time.monotonic()))
        rss = resident_mb(pid)
        before = context_switches(pid)
        time.sleep(WAKEUP_SECONDS)
        return rss, context_switches(pid) - before

    @staticmethod
    def stop(process):
        process.popen.terminate()
        if process.wait_for_exit(10) is None:
            process.popen.kill()
            process.wait_for_exit(10)

    def run_yardstick(self):
        process, started = self.start([self.yardstick], "yardstick")
        try:
            _, dock = self.wait_docked(YARDSTICK_CLASS, started)
            rss, wakeups = self.idle_figures(process.pid, time.monotonic())
        finally:
            self.stop(process)
        return {"dock": dock, "rss_idle": rss, "wakeups": wakeups, "rss_after": rss}

    def run_program(self, scale=1):
        process, started = self.start([self.stage.paths.wgmouse, "Hide"], "wgmouse", scale)
        try:
            icon, dock = self.wait_docked(PROGRAM_CLASS, started)
            rss, wakeups = self.idle_figures(process.pid, time.monotonic())

            with MapWatcher(self.stage) as maps:
                self.desktop.double_click(*icon.rectangle.centre())
                clicked = time.monotonic()
                window = poll(lambda: next(iter(self.stage.visible_config_windows()), None),
                              "the window")
                mapped_at = maps.window_mapped_after(clicked, CONFIG_WINDOW_MINIMUM_WIDTH)
            if mapped_at is None:
                raise RuntimeError("the window's mapping was not seen")
            opened = (mapped_at - clicked) * 1000
            time.sleep(max(0.0, mapped_at + OPEN_SECONDS - time.monotonic()))
            rss_open = resident_mb(process.pid)
            self.click_control(window, "BUTTON_EXIT", scale)
            wait_until(lambda: not self.stage.visible_config_windows(), "window closed", TIMEOUT)
            time.sleep(IDLE_SECONDS)
            rss_after = resident_mb(process.pid)
            parts = resident_parts(process.pid)
        finally:
            self.stop(process)
        return {"dock": dock, "rss_idle": rss, "wakeups": wakeups, "open": opened,
                "rss_open": rss_open, "rss_after": rss_after, "parts": parts}


def median(runs, key):
    return statistics.median(run[key] for run in runs)


def report_scales(by_scale):
    print("The window at each screen scale (medians):")
    print(f"{'scale':<8} {'window mapped (ms)':>20} {'rss idle':>10} {'rss open':>10} "
          f"{'rss after':>10} (MB)")
    for scale, runs in by_scale.items():
        print(f"{scale:<8} {median(runs, 'open'):>20.1f} {median(runs, 'rss_idle'):>10.1f} "
              f"{median(runs, 'rss_open'):>10.1f} {median(runs, 'rss_after'):>10.1f}")


def report(yardstick, program, rounds):
    load = open("/proc/loadavg", encoding="ascii").read().split()[:3]
    print(f"Tray benchmark: {rounds} alternating rounds, medians; "
          f"{os.cpu_count()} processors, load average {' '.join(load)}")
    print(f"{'figure':<44} {'yardstick':>10} {'wgmouse':>10} {'compared':>12}")
    rows = [
        ("exec -> tray icon docked (ms)", "dock", "ratio"),
        ("resident memory idle, window never opened (MB)", "rss_idle", "difference"),
        ("resident memory after window opened+closed (MB)", "rss_after", "difference"),
        (f"wake-ups idle in {WAKEUP_SECONDS:g} s, mouse plugged in", "wakeups", "difference"),
    ]
    for title, key, comparison in rows:
        base, value = median(yardstick, key), median(program, key)
        compared = f"{value / base:.2f}x" if comparison == "ratio" else f"{value - base:+.1f}"
        print(f"{title:<44} {base:>10.1f} {value:>10.1f} {compared:>12}")
    print(f"{'double-click -> window mapped (ms)':<44} {'':>10} {median(program, 'open'):>10.1f}")
    print("each run (yardstick | wgmouse):")
    for index, (base, value) in enumerate(zip(yardstick, program)):
        print(f"  round {index + 1}: dock {base['dock']:.0f} | {value['dock']:.0f} ms, "
              f"rss {base['rss_idle']:.1f} | {value['rss_idle']:.1f} -> {value['rss_after']:.1f} MB, "
              f"wake-ups {base['wakeups']} | {value['wakeups']}, open {value['open']:.0f} ms; "
              f"after closing anon/shmem/file {value['parts']} MB")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the release build folder")
    parser.add_argument("--rounds", type=int, default=3)
    options = parser.parse_args()
    work = tempfile.mkdtemp(prefix="wgmouse-tray-bench-")
    bench = Bench(os.path.abspath(options.build), work)
    yardstick, by_scale = [], {scale: [] for scale in SCALES}
    try:
        for round_index in range(options.rounds):
            runs = [(bench.run_yardstick, yardstick)] + [
                (lambda scale=scale: bench.run_program(scale), by_scale[scale]) for scale in SCALES
            ]
            if round_index % 2:
                runs.reverse()
            for run, results in runs:
                results.append(run())
    finally:
        bench.close()
        shutil.rmtree(work, ignore_errors=True)
    report(yardstick, by_scale[1], options.rounds)
    report_scales(by_scale)


if __name__ == "__main__":
    main()
