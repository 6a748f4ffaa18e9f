#!/usr/bin/env python3
"""SIGTERM and SIGHUP during long work: an evaluation, a number scan, a numeric tool, a
listing, a matrix decomposition, a program the user started, a wait at a prompt, and a
terminal closed during an evaluation. From each the program runs its shutdown and ends with
128 + the signal's number at once; the colours file and the changed varlist are written
whole. Also: a colours file that cannot be saved says so.

Each run prints how long the program took to end after its signal.
Usage: long_work_signals.py --program PATH --workspace DIR
"""
import os
import select
import signal
import statistics
import subprocess
import sys
import time

from pty_support import GOODBYE, Terminal, base_env, run_checks

BOUND = 2.0  # seconds; the program's own aim is 0.2, the machine may be loaded
NO_COLOR = {"NO_COLOR": "1"}
LOOP = "y=5;s=0;for(i=0,below(i,10^10),i=i+1,s=s+sin(i))"
latencies = {}


def set_layout(work, **keys):
    path = os.path.join(work, "default.INI")
    with open(path) as f:
        text = f.read()
    for key, value in keys.items():
        text = text.replace("%s=%d" % (key, 1 - value), "%s=%d" % (key, value))
    with open(path, "w") as f:
        f.write(text)


def end_with(sig, pid, fd):
    """Sends `sig`, reads what follows until the program ends: (output, status, seconds)."""
    os.kill(pid, sig)
    sent, seen = time.monotonic(), b""
    while time.monotonic() - sent < 20:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            took = time.monotonic() - sent
            while select.select([fd], [], [], 0)[0]:
                try:
                    chunk = os.read(fd, 65536)
                except OSError:
                    break
                if not chunk:
                    break
                seen += chunk
            return seen, os.waitstatus_to_exitcode(status), took
        if select.select([fd], [], [], 0.002)[0]:
            try:
                seen += os.read(fd, 65536)
            except OSError:
                pass
    os.kill(pid, signal.SIGKILL)
    raise AssertionError("%s: the program did not end; last output: %r" % (sig.name, seen[-300:]))


def assert_saved_in_order(work, state, sig, status, took):
    latencies.setdefault(state, []).append(took)
    assert status == 128 + sig, "%s during %s: status %d" % (sig.name, state, status)
    assert took < BOUND, "%s during %s: ended after %.3f s" % (sig.name, state, took)
    with open(os.path.join(work, "colors.INI"), "rb") as f:
        colours = f.read()
    assert colours.startswith(b"[colors]") and colours.count(b"_color=") == 6 and \
        colours.rstrip().endswith(b"author_color=13"), "colors.INI written whole: %r" % colours
    assert not [n for n in os.listdir(work) if ".tmp-" in n], "no temporary file left"


def fresh_colours(work):
    if os.path.exists(os.path.join(work, "colors.INI")):
        os.remove(os.path.join(work, "colors.INI"))


def check_signals_in_a_pipe(program, work, home):
    # (state, layout keys, command, output that shows the work has started)
    states = [("evaluation", {}, ["calc", LOOP], None),
              ("number scan", {}, ["calc", "npnum(10^15)"], None),
              ("numeric tool", {}, ["integ", "s=0;for(i=0,below(i,10^9),i=i+1,s=s+sin(i*x))", "0", "1"], None),
              ("listing", {"base_calculator_parser": 0}, ["calc", "3", "fpnum", "4000000000"], b"- 3: 7;")]
    for state, keys, command, started in states:
        set_layout(work, base_calculator_parser=1)
        set_layout(work, **keys)
        for sig in (signal.SIGTERM, signal.SIGHUP):
            fresh_colours(work)
            with open(os.path.join(work, "default.tvvl"), "wb") as f:
                f.write(b"x = 0.00;\n")
            p = subprocess.Popen([program, "-q", "autorun.tvinf"] + command, cwd=work,
                                 env=base_env(home, NO_COLOR), stdin=subprocess.DEVNULL,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            fd = p.stdout.fileno()
            seen = b""
            while started and started not in seen:
                seen += os.read(fd, 65536)
            time.sleep(0.4)
            _, status, took = end_with(sig, p.pid, fd)
            p.returncode = status
            p.stdout.close()
            assert_saved_in_order(work, state, sig, status, took)
            with open(os.path.join(work, "default.tvvl"), "rb") as f:
                varlist = f.read()
            if state == "evaluation":
                assert b"y = 5.00;\n" in varlist and varlist.endswith(b"x = 0.00;\n"), varlist


def write_matrix(path, n):
    # Seconds of singular value decomposition: rows of small whole numbers, no two alike.
    with open(path, "w") as f:
        for i in range(n):
            f.write(" ".join(str((i * 7 + j * 13 + i * j) % 97) for j in range(n)) + "\n")


def check_signals_in_a_terminal(program, work, home):
    # (state, layout keys, arguments, keys typed and what shows the program is at work)
    pager = "sh -c 'echo \"paging $$\" && exec sleep 30' pager"
    menu = b"Exit from PROGRAM."
    states = [("evaluation at the prompt", {}, [], [(b"", menu), (b"a", b"Enter an Expression"),
                                                (LOOP.encode() + b"\r", b"")]),
              ("listing at the prompt", {"base_calculator_parser": 0}, [],
               [(b"", menu), (b"a", b"Enter Operations INPUT"), (b"3 fpnum 4000000000\r", b"- 3: 7;")]),
              ("matrix decomposition", {}, ["big.tvinf", "svd"],
               [(b"", b"Matrix Element."), (b"set\r", b"Current Matrix.")]),
              ("pager", {"show_programs_descriptions": 1}, [], [(b"", menu), (b"a", b"paging ")]),
              ("menu", {}, [], [(b"", menu)])]
    write_matrix(os.path.join(work, "big.tvmat"), 2400)
    with open(os.path.join(work, "big.tvinf"), "w") as f:
        f.write("default.tvvl\ndefault.INI\nbig.tvmat\n")
    for state, keys, args, steps in states:
        set_layout(work, base_calculator_parser=1, show_programs_descriptions=0)
        set_layout(work, **keys)
        for sig in (signal.SIGTERM, signal.SIGHUP):
            fresh_colours(work)
            t = Terminal(program, work, base_env(home, dict(NO_COLOR, PAGER=pager)), args)
            for typed, shown in steps:
                if typed:
                    t.send(typed)
                if shown:
                    t.read_until(shown, 30)
            time.sleep(0.4)
            rest, status, took = end_with(sig, t.pid, t.fd)
            assert GOODBYE in t.seen[t.mark:] + rest, "%s: shutdown ran" % state
            assert_saved_in_order(work, state, sig, status, took)
            if state == "pager":
                pid = int(t.seen.split(b"paging ")[1].split()[0])
                assert not alive(pid), "the pager got the signal too"
            os.close(t.fd)


def check_closing_the_terminal(program, work, home):
    # The hang-up of a closed terminal window reaches a long evaluation as SIGHUP.
    t = Terminal(program, work, base_env(home, NO_COLOR))
    t.read_until(b"Exit from PROGRAM.")
    t.send(b"a")
    t.read_until(b"Enter an Expression")
    t.send(LOOP.encode() + b"\r")
    time.sleep(0.4)
    closed = time.monotonic()
    os.close(t.fd)
    done, status = os.waitpid(t.pid, os.WNOHANG)
    while not done:
        if time.monotonic() - closed > 20:
            os.kill(t.pid, signal.SIGKILL)
            raise AssertionError("the program went on after its terminal closed")
        time.sleep(0.002)
        done, status = os.waitpid(t.pid, os.WNOHANG)
    assert_saved_in_order(work, "closed terminal", signal.SIGHUP, os.waitstatus_to_exitcode(status),
                          time.monotonic() - closed)


def alive(pid):
    """Running, and not only a zombie left for its new parent to reap."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().split(")")[-1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def run_piped(program, work, home, args, keys=b""):
    p = subprocess.run([program] + args, cwd=work, env=base_env(home, NO_COLOR), input=keys,
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
    return p.stdout, p.returncode


def check_colours_that_cannot_be_saved(program, work, home):
    # A directory in the file's place stops root too; a read-only directory stops others, and
    # a full disk everyone, where this system lets us mount a small one.
    os.mkdir(os.path.join(work, "colors.INI"))
    out, status = run_piped(program, work, home, ["-q", "autorun.tvinf", "ccol", "1", "10"])
    assert status == 1, status
    assert b"Not possible to write/create File File:\n./colors.INI.\nERRORE: Is a directory\n" in out, out
    out, _ = run_piped(program, work, home, ["autorun.tvinf", "cupd"], b"H\n")
    assert b"Colors Settings File has been correctly saved" not in out, "no success told"
    assert out.count(b"./colors.INI.\nERRORE: Is a directory") == 2, "cupd and the shutdown tell"
    os.rmdir(os.path.join(work, "colors.INI"))
    disk = os.path.join(work, "disk")
    os.mkdir(disk)
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", disk],
                             stderr=subprocess.DEVNULL).returncode == 0
    try:
        for name in ("autorun.tvinf", "default.INI", "default.tvvl"):
            with open(os.path.join(work, name), "rb") as f, open(os.path.join(disk, name), "wb") as g:
                g.write(f.read())
        cases = []
        if mounted:
            with open(os.path.join(disk, "filler"), "wb") as f:
                try:
                    f.write(b"\0" * (64 << 10))
                except OSError:
                    pass
            cases.append((b"No space left on device", None))
            cases.append((b"Read-only file system", ["mount", "-o", "remount,ro", disk]))
        elif os.geteuid() != 0:
            os.chmod(disk, 0o555)
            cases.append((b"Permission denied", None))
        else:
            print("skipped without mount: the full and the read-only disk")
        for cause, remount in cases:
            if remount:
                subprocess.run(remount, check=True)
            out, status = run_piped(program, disk, home, ["-q", "autorun.tvinf", "ccol", "1", "10"])
            assert b"Not possible to write/create File File:\n./colors.INI.\nERRORE: " + cause in out, out
            assert status == 1 and not os.path.exists(os.path.join(disk, "colors.INI"))
    finally:
        if mounted:
            subprocess.run(["umount", disk])
        else:
            os.chmod(disk, 0o755)


def main():
    status = run_checks([check_signals_in_a_pipe, check_signals_in_a_terminal, check_closing_the_terminal,
                         check_colours_that_cannot_be_saved], "tarvex-signals-")
    for state, times in latencies.items():
        print("%-26s median %.1f ms, longest %.1f ms over %d runs"
              % (state, 1000 * statistics.median(times), 1000 * max(times), len(times)))
    return status


if __name__ == "__main__":
    sys.exit(main())
