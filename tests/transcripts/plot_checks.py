#!/usr/bin/env python3
"""Plot checks that a transcript cannot make: the SVG file parses as XML with one path per
curve, and the curves are braille dots in colour in a UTF-8 terminal that is not dumb, ASCII
marks in any other terminal and in a pipe.
Usage: plot_checks.py --program PATH --workspace DIR
"""
import argparse
import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"


def check_svg(program, work):
    run = subprocess.run([program, "autorun.tvinf", "plot", "sin(x);cos(x);1/x", "-o", "p.svg"],
                         cwd=work, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    assert run.returncode == 0, run
    assert b"\np.svg\n" in run.stdout, run.stdout[-300:]
    root = ET.parse(os.path.join(work, "p.svg")).getroot()
    assert root.tag == SVG + "svg", root.tag
    paths = root.findall(".//" + SVG + "path")
    assert len(paths) == 3, len(paths)
    assert all(p.get("d", "").startswith("M") for p in paths)
    assert " M" in paths[2].get("d"), "1/x is drawn in two pieces"
    assert not root.findall(".//" + SVG + "script")


def read_until_exit(fd, pid, timeout=20.0):
    seen = b""
    end = time.time() + timeout
    while time.time() < end:
        ready, _, _ = select.select([fd], [], [], 0.2)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                chunk = b""
            if chunk:
                seen += chunk
                if b"Exit from PROGRAM." in seen and b"\xe2\xa0" in seen:
                    os.write(fd, b"h")
                continue
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            return seen, os.waitstatus_to_exitcode(status)
    os.kill(pid, 9)
    raise AssertionError("program did not end; last output %r" % seen[-300:])


def plot_output(program, work, env, terminal):
    """What `tarvex -q autorun.tvinf plot ...` prints, in a pseudo-terminal or into a pipe."""
    argv = [program, "-q", "autorun.tvinf", "plot", "sin(x);x/5"]
    if not terminal:
        run = subprocess.run(argv, cwd=work, env=env, stdin=subprocess.DEVNULL,
                             capture_output=True, timeout=60)
        assert run.returncode == 0, run
        return run.stdout.decode("utf-8", "replace")
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(work)
        os.execve(program, argv, env)
    seen, status = read_until_exit(fd, pid)
    assert status == 0, status
    return seen.decode("utf-8", "replace")


# Braille only in a terminal that is not dumb, with a UTF-8 character set; ASCII otherwise.
BRAILLE_CASES = [
    ({"TERM": "xterm", "LC_ALL": "C.UTF-8"}, True, True),
    ({"TERM": "dumb", "LC_ALL": "C.UTF-8"}, True, False),
    ({"LC_ALL": "C.UTF-8"}, True, False),
    ({"TERM": "xterm", "LC_ALL": "C"}, True, False),
    ({"TERM": "xterm", "LC_ALL": "C.UTF-8"}, False, False),
]


def check_braille(program, work):
    for extra, terminal, braille in BRAILLE_CASES:
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": work, "TZ": "UTC"}
        env.update(extra)
        text = plot_output(program, work, env, terminal)
        case = "%s %s" % (extra, "terminal" if terminal else "pipe")
        dots = [c for c in text if 0x2801 <= ord(c) <= 0x28FF]
        if braille:
            assert len(dots) > 50, "braille dots in the picture: " + case
            assert "\x1b[" in text.split("sin(x)")[0], "the curves are coloured"
            assert "* sin(x)" not in text, "no ASCII marks in a UTF-8 terminal"
        else:
            text = re.sub("\x1b\\[[0-9;]*m", "", text)  # the colours around the marks
            assert not dots and "* sin(x)" in text and "+ x/5" in text, "ASCII: %s\n%r" % (case, text[-300:])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--workspace", required=True)
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    for check in (check_svg, check_braille):
        work = tempfile.mkdtemp(prefix="tarvex-plot-")
        try:
            shutil.copytree(args.workspace, work, dirs_exist_ok=True)
            check(program, work)
            print("ok", check.__name__)
        finally:
            shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
