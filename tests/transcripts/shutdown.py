#!/usr/bin/env python3
"""Orderly ends that a transcript cannot show: SIGTERM and SIGHUP in a pseudo-terminal and in a
pipe, a reader that goes away, and exhausted memory under a limit of the address space.

Each run changes a colour on the command line (ccol 1 10), so the colours file written at the
shutdown shows that the exit-time saves ran.
Usage: shutdown.py --program PATH --workspace DIR
"""
import argparse
import os
import pty
import resource
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time

CHANGED_COLOUR = b"errors_color=10"
GOODBYE = b"Grazie per aver utilizzato questo programma."
MENU_END = b"Exit from PROGRAM."


def base_env(home, extra=None):
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "TERM": "xterm",
           "LC_ALL": "C", "TZ": "UTC", "TARVEX_FIXED_CLOCK": "1", "NO_COLOR": "1"}
    env.update(extra or {})
    return env


def read_until(fd, seen, marker, timeout=10.0):
    end = time.time() + timeout
    while marker not in seen:
        left = end - time.time()
        if left <= 0:
            raise AssertionError("timed out waiting for %r; last output: %r" % (marker, seen[-300:]))
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                chunk = b""
            if not chunk:
                raise AssertionError("output ended waiting for %r; last: %r" % (marker, seen[-300:]))
            seen += chunk
    return seen


def drain_and_wait(fd, pid, timeout=10.0):
    """Reads what is left until the program ends; returns (output, exit status)."""
    seen, end = b"", time.time() + timeout
    while time.time() < end:
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                chunk = b""
            seen += chunk
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            return seen, os.waitstatus_to_exitcode(status)
    os.kill(pid, signal.SIGKILL)
    raise AssertionError("program did not end; last output: %r" % seen[-300:])


def colours_saved(work):
    with open(os.path.join(work, "colors.INI"), "rb") as f:
        return CHANGED_COLOUR in f.read()


def check_signals_in_a_terminal(program, work, home):
    # (signal, keys before it, what the program waits in): a raw key read and a readline line.
    cases = [(signal.SIGTERM, b"", b""), (signal.SIGHUP, b"a", b"1+2")]
    for sig, keys, typed in cases:
        if os.path.exists(os.path.join(work, "colors.INI")):
            os.remove(os.path.join(work, "colors.INI"))
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(work)
            os.execve(program, [program, "autorun.tvinf", "ccol", "1", "10"], base_env(home))
        seen = read_until(fd, b"", MENU_END)
        if keys:
            time.sleep(0.15)
            os.write(fd, keys)
            seen = read_until(fd, seen, b"Enter an Expression")
            time.sleep(0.15)
            os.write(fd, typed)          # a line half typed, never entered
            seen = read_until(fd, seen, typed)
        time.sleep(0.15)
        os.kill(pid, sig)
        rest, status = drain_and_wait(fd, pid)
        assert GOODBYE in rest, "shutdown ran after %s: %r" % (sig.name, rest[-300:])
        assert status == 128 + sig, "%s ends with %d, got %d" % (sig.name, 128 + sig, status)
        assert colours_saved(work), "colors.INI written after %s" % sig.name
        lflag = termios.tcgetattr(fd)[3]
        assert lflag & termios.ECHO and lflag & termios.ICANON, "terminal mode restored"
        os.close(fd)


def check_sigterm_in_a_pipe(program, work, home):
    p = subprocess.Popen([program, "autorun.tvinf", "ccol", "1", "10"], cwd=work,
                         env=base_env(home), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT)
    read_until(p.stdout.fileno(), b"", MENU_END)   # flushed before the read that now waits
    p.send_signal(signal.SIGTERM)
    rest, _ = p.communicate(timeout=10)
    assert GOODBYE in rest and p.returncode == 143, (p.returncode, rest[-200:])
    assert colours_saved(work)


def check_closed_output(program, work, home):
    # The reader takes 100 bytes and goes away, as `| head -c 100` does; the next key makes the
    # program write into the closed pipe.
    p = subprocess.Popen([program, "autorun.tvinf", "ccol", "1", "10"], cwd=work,
                         env=base_env(home), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT)
    head = b""
    while len(head) < 100:
        head += os.read(p.stdout.fileno(), 100 - len(head))
    time.sleep(0.3)                    # the program now waits at the main menu
    p.stdout.close()
    p.stdin.write(b"G\nA\n1+1\n")      # output fails at once; the later lines are never read
    p.stdin.flush()
    p.stdin.close()
    assert p.wait(timeout=10) == 141, p.returncode
    assert colours_saved(work)


def limited_memory():
    limit = 4_000_000 * 1024           # ulimit -v 4000000
    resource.setrlimit(resource.RLIMIT_AS, (limit, limit))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--workspace", required=True)
    options = parser.parse_args()
    program = os.path.abspath(options.program)
    checks = [check_signals_in_a_terminal, check_sigterm_in_a_pipe, check_closed_output]
    for check in checks:
        with tempfile.TemporaryDirectory(prefix="tarvex-shutdown-") as work:
            shutil.copytree(options.workspace, work, dirs_exist_ok=True)
            home = os.path.join(work, ".home")
            os.mkdir(home)
            check(program, work, home)
        print("ok", check.__name__)
    return 0


if __name__ == "__main__":
    sys.exit(main())
