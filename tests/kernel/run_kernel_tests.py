#!/usr/bin/env python3
"""The receiver on the real kernel.

  run_kernel_tests.py [programs] boot         one virtual machine runs every
                                               scenario on each kernel receiver
  run_kernel_tests.py [programs] check NAME   runs scenario NAME on the emulated
                                               HID root and compares
  run_kernel_tests.py list                    the scenarios

A scenario (scenarios/NAME.sh) names the kernel receivers it runs on in its
"# KINDS:" line: uhid (a kernel HID device made through /dev/uhid), gadget (a
USB receiver through dummy_hcd and usbhid: a boot keyboard and the receiver
interface) and gadget_setreport (the same without an interrupt OUT endpoint,
so output reports travel as SET_REPORT requests). Exit status 77: skipped,
with the reason on the first line."""

import argparse
import difflib
import os
import shutil
import subprocess
import sys
import tempfile
import time

import vm

HERE = os.path.dirname(os.path.abspath(__file__))
SCENARIOS = os.path.join(HERE, "scenarios")
SKIPPED = 77


def scenario_names():
    return sorted(name[:-3] for name in os.listdir(SCENARIOS) if name.endswith(".sh"))


def scenario_kinds(name):
    with open(os.path.join(SCENARIOS, name + ".sh")) as script:
        for line in script:
            if line.startswith("# KINDS:"):
                return line.split(":", 1)[1].split()
    return []


def program_environment(arguments):
    environment = dict(os.environ)
    environment.update({
        "WGMOUSE": os.path.abspath(arguments.wgmouse),
        "WGMOUSE_SIM": os.path.abspath(arguments.wgmouse_sim),
        "WGMOUSECTL": os.path.abspath(arguments.wgmousectl),
    })
    return environment


def boot(arguments):
    kernel_folder = vm.default_kernel_folder()
    missing = vm.missing_for_vm(kernel_folder)
    results = os.path.abspath(arguments.results)
    shutil.rmtree(results, ignore_errors=True)
    os.makedirs(results)
    if missing:
        with open(os.path.join(results, "skipped.txt"), "w") as reason:
            reason.write(missing + "\n")
        print(f"SKIPPED: the kernel tests cannot run here: {missing}")
        return SKIPPED
    machine = results + "-machine"
    os.makedirs(machine, exist_ok=True)
    initramfs = os.path.join(machine, "initramfs.cpio")
    vm.make_initramfs(kernel_folder, os.path.join(HERE, "guest", "init.sh"), initramfs)
    names = arguments.only.split(",") if arguments.only else scenario_names()
    settings = {
        "GUEST_RUNNER": os.path.join(HERE, "guest", "run_guest.sh"),
        "RUN_SCENARIO": os.path.join(HERE, "run_scenario.sh"),
        "SCENARIO_DIR": SCENARIOS,
        "SCENARIOS": " ".join(names),
        "MODULES_ROOT": kernel_folder,
        "UDEV_RULE": os.path.abspath(arguments.udev_rule),
        "WGMOUSE": os.path.abspath(arguments.wgmouse),
        "WGMOUSE_SIM": os.path.abspath(arguments.wgmouse_sim),
        "WGMOUSECTL": os.path.abspath(arguments.wgmousectl),
    }
    with open(os.path.join(results, "guest.env"), "w") as environment:
        for key, value in settings.items():
            environment.write(f"export {key}='{value}'\n")
    print(f"kernel {vm.kernel_release(kernel_folder)} from {kernel_folder}; "
          f"{len(names)} scenarios", flush=True)

    def show(line):
        if line.startswith("guest:"):
            print(line, flush=True)

    status, seconds = vm.run(kernel_folder, initramfs, results,
                             os.path.join(machine, "console.log"), show)
    summary_path = os.path.join(results, "summary.txt")
    summary = open(summary_path).read().splitlines() if os.path.exists(summary_path) else []
    finished = any(line.startswith("done") for line in summary)
    print(f"virtual machine: {seconds:.1f} s in all, QEMU status {status}", flush=True)
    if not finished:
        print(f"FAIL: the guest did not finish; its console is {machine}/console.log")
        with open(os.path.join(machine, "console.log")) as console:
            print("".join(console.readlines()[-30:]))
        return 1
    failed = [line for line in summary if len(line.split()) == 4 and line.split()[2] != "0"]
    print(f"{len(summary) - 1} scenario runs, {len(failed)} with failures "
          "(each is told by its kernel.<scenario> test)")
    return 0


def read_lines(path):
    if not os.path.exists(path):
        return None
    with open(path, errors="replace") as text:
        return text.read().splitlines()


def _special_files(folder, names):
    """Sockets and pipes stay behind when a run is kept."""
    return [name for name in names
            if not (os.path.isfile(os.path.join(folder, name)) or
                    os.path.isdir(os.path.join(folder, name)))]


def check(arguments, name):
    results = os.path.abspath(arguments.results)
    skipped = read_lines(os.path.join(results, "skipped.txt"))
    if skipped:
        print(f"SKIPPED: the kernel tests cannot run here: {skipped[0]}")
        return SKIPPED
    if name not in scenario_names():
        print(f"FAIL: no scenario {name}")
        return 1
    # The emulated root's sockets need a short path (108 bytes at most): the
    # run happens in a temporary folder and is kept beside the results.
    work = os.path.join(results + "-emulated", name)
    scratch = tempfile.mkdtemp(prefix="wgmouse-kernel-")
    # A scenario may run a program as an ordinary user in there.
    os.chmod(scratch, 0o755)
    started = time.monotonic()
    try:
        run = subprocess.run(
            [os.path.join(HERE, "run_scenario.sh"), os.path.join(SCENARIOS, name + ".sh"),
             "emulated", os.path.join(scratch, "work")], env=program_environment(arguments),
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=180)
        shutil.rmtree(work, ignore_errors=True)
        shutil.copytree(os.path.join(scratch, "work"), work, ignore=_special_files)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"emulated root: {time.monotonic() - started:.1f} s")
    problems = []
    if run.returncode != 0:
        problems.append(f"the emulated run ended with {run.returncode}: {run.stdout.decode()}")
    for kind in scenario_kinds(name):
        log = read_lines(os.path.join(results, name, kind, "runner.log")) or []
        if log:
            print(f"{kind}: the script's own output:\n  " + "\n  ".join(log))
    expected = read_lines(os.path.join(work, "result.txt")) or []
    problems += ["emulated root: " + line
                 for line in read_lines(os.path.join(work, "failures.txt")) or []]
    for kind in scenario_kinds(name):
        folder = os.path.join(results, name, kind)
        result = read_lines(os.path.join(folder, "result.txt"))
        if result is None:
            problems.append(f"{kind}: the guest left no result (see the boot's console)")
            continue
        milliseconds = (read_lines(os.path.join(folder, "milliseconds")) or ["?"])[0]
        failures = read_lines(os.path.join(folder, "failures.txt")) or []
        problems += [f"{kind}: {line}" for line in failures]
        for note in read_lines(os.path.join(folder, "notes.txt")) or []:
            print(f"{kind}: note: {note}")
        difference = list(difflib.unified_diff(expected, result, "emulated root", kind,
                                               lineterm="", n=1))
        if difference:
            problems.append(f"{kind} differs from the emulated root:\n" + "\n".join(difference))
        verdict = "passed" if not failures and not difference else "FAILED"
        print(f"{kind}: {verdict} ({milliseconds} ms in the guest, {len(result)} lines compared)")
    for note in read_lines(os.path.join(work, "notes.txt")) or []:
        print(f"emulated root: note: {note}")
    for problem in problems:
        print("FAIL: " + problem)
    return 1 if problems else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--results", default=os.path.join(os.getcwd(), "kernel-results"))
    parser.add_argument("--wgmouse")
    parser.add_argument("--wgmouse-sim")
    parser.add_argument("--wgmousectl")
    parser.add_argument("--udev-rule")
    parser.add_argument("--only", help="boot: these scenarios only (NAME,NAME...)")
    parser.add_argument("action", choices=["boot", "check", "list"])
    parser.add_argument("scenario", nargs="?")
    arguments = parser.parse_args()
    if arguments.action == "list":
        print("\n".join(scenario_names()))
        return 0
    if None in (arguments.wgmouse, arguments.wgmouse_sim, arguments.wgmousectl):
        parser.error("--wgmouse, --wgmouse-sim and --wgmousectl are needed")
    if arguments.action == "boot":
        if arguments.udev_rule is None:
            parser.error("boot needs --udev-rule")
        return boot(arguments)
    if arguments.scenario is None:
        parser.error("check needs a scenario")
    return check(arguments, arguments.scenario)


if __name__ == "__main__":
    sys.exit(main())
