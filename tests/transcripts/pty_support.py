"""What the pseudo-terminal checks share: the program in a pseudo-terminal driven key by key,
its environment, and the loop that runs each check in a fresh copy of the workspace.
"""
import argparse
import os
import pty
import select
import shutil
import signal
import tempfile
import time

GOODBYE = b"Grazie per aver utilizzato questo programma."


def base_env(home, extra=None):
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "TERM": "xterm",
           "LC_ALL": "C", "TZ": "UTC", "TARVEX_FIXED_CLOCK": "1"}
    env.update(extra or {})
    return env


class Terminal:
    def __init__(self, program, cwd, env, args=()):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(cwd)
            os.execve(program, [program, *args], env)
        self.seen = b""
        self.mark = 0  # output before the mark has been matched already

    def read_until(self, marker, timeout=10.0):
        """Waits for `marker` in the output that follows the previous match."""
        end = time.time() + timeout
        while marker not in self.seen[self.mark:]:
            left = end - time.time()
            if left <= 0:
                raise AssertionError("timed out waiting for %r; last output: %r"
                                     % (marker, self.seen[-400:]))
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                try:
                    chunk = os.read(self.fd, 65536)
                except OSError:
                    chunk = b""
                if not chunk:
                    raise AssertionError("program ended; waiting for %r" % marker)
                self.seen += chunk
        self.mark = self.seen.index(marker, self.mark) + len(marker)
        return self.seen

    def send(self, data):
        # Keys typed before the program reads are dropped on purpose (pending input is
        # discarded before every menu), so give it a moment to reach its read.
        time.sleep(0.15)
        os.write(self.fd, data)

    def count(self, marker):
        return self.seen.count(marker)

    def wait(self, timeout=10.0):
        end = time.time() + timeout
        while time.time() < end:
            try:
                self.read_until(b"\x00never", 0.2)
            except AssertionError:
                pass
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                return os.waitstatus_to_exitcode(status)
        os.kill(self.pid, signal.SIGKILL)
        raise AssertionError("program did not end")

    def exit_from_menu(self):
        """At the main menu: H, the goodbye, a key for the closing pause, a clean end."""
        self.send(b"h")
        self.read_until(GOODBYE)
        self.send(b"x")
        assert self.wait() == 0

    def end_input(self):
        """Ctrl+D: end of input, an orderly shutdown."""
        self.send(b"\x04")
        self.read_until(GOODBYE)
        assert self.wait() == 0


def run_checks(checks, prefix):
    """Runs each check(program, work, home) in a fresh copy of --workspace, HOME inside it."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--workspace", required=True)
    options = parser.parse_args()
    program = os.path.abspath(options.program)
    for check in checks:
        with tempfile.TemporaryDirectory(prefix=prefix) as work:
            shutil.copytree(options.workspace, work, dirs_exist_ok=True)
            home = os.path.join(work, ".home")
            os.mkdir(home)
            check(program, work, home)
        print("ok", check.__name__)
    return 0
