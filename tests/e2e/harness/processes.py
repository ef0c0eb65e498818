"""Every process a scenario starts, so that all of them end whatever happens:
a normal end, a failed check, a timeout or the harness being killed."""

import ctypes
import os
import signal
import subprocess
import time

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def _end_with_harness():
    # Runs in the child before exec: the kernel kills the child when the
    # harness dies, even by SIGKILL (a CTest timeout), so no Xvfb or program
    # outlives a run.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


class StartedProcess:
    """One started process with its output in a log file (unless piped)."""

    def __init__(self, name, popen, log_path):
        self.name = name
        self.popen = popen
        self.log_path = log_path

    @property
    def pid(self):
        return self.popen.pid

    def is_running(self):
        return self.popen.poll() is None

    def exit_code(self):
        return self.popen.poll()

    def wait_for_exit(self, timeout):
        """The exit code, or None when the process still runs after `timeout`."""
        try:
            return self.popen.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def log_text(self):
        if self.log_path is None or not os.path.exists(self.log_path):
            return ""
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            return log.read()


class ProcessGroup:
    """Starts processes in sessions of their own and ends them in reverse
    order of starting: first politely (SIGTERM), then by force."""

    def __init__(self, log_folder):
        self.log_folder = log_folder
        self.processes = []
        # The account (a pwd entry) every process runs as; None: the harness's own.
        self.account = None

    def start(
        self, name, arguments, environment, pipe_input=False, pipe_output=False,
        pass_descriptors=(),
    ):
        log_path = os.path.join(self.log_folder, f"{name}.log")
        # Several starts of one program each get their own log.
        suffix = 2
        while os.path.exists(log_path):
            log_path = os.path.join(self.log_folder, f"{name}-{suffix}.log")
            suffix += 1
        log = open(log_path, "wb")
        try:
            popen = subprocess.Popen(
                arguments,
                env=environment,
                stdin=subprocess.PIPE if pipe_input else subprocess.DEVNULL,
                stdout=subprocess.PIPE if pipe_output else log,
                stderr=log,
                start_new_session=True,
                pass_fds=pass_descriptors,
                # Runs after the change of account, which would clear it.
                preexec_fn=_end_with_harness,
                **account_arguments(self.account),
            )
        except OSError as error:
            log.close()
            raise RuntimeError(f"cannot start {name} ({arguments[0]}): {error}") from error
        log.close()
        started = StartedProcess(name, popen, log_path)
        self.processes.append(started)
        return started

    def stop_all(self, grace_seconds=2.0):
        for started in reversed(self.processes):
            _signal_group(started, signal.SIGTERM)
        deadline = time.monotonic() + grace_seconds
        for started in reversed(self.processes):
            remaining = max(0.0, deadline - time.monotonic())
            if started.wait_for_exit(remaining) is None:
                _signal_group(started, signal.SIGKILL)
                started.wait_for_exit(grace_seconds)
        for started in self.processes:
            for stream in (started.popen.stdin, started.popen.stdout):
                if stream is not None:
                    stream.close()


def account_arguments(account):
    """The arguments of subprocess.Popen that run a program as `account` (a
    pwd entry) with its own group only; none for the harness's own."""
    if account is None:
        return {}
    return dict(user=account.pw_uid, group=account.pw_gid, extra_groups=[])


def _signal_group(started, signal_number):
    # Each process leads its own session, so its group holds it and any
    # helper it started, and nothing that belongs to anyone else.
    if started.popen.poll() is not None:
        return
    try:
        os.killpg(started.pid, signal_number)
    except ProcessLookupError:
        pass
