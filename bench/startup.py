#!/usr/bin/env python3
"""Start-up to the main menu and exit, piped, side by side with `bc -q </dev/null`.

Runs each command many times in one process and reports the mean CPU time (user + system)
of a run, and the ratio. Usage: bench/startup.py [path/to/tarvex] [runs]
"""
import os
import resource
import shutil
import subprocess
import sys
import tempfile


def cpu_per_run(argv, stdin_bytes, cwd, runs):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    for _ in range(runs):
        subprocess.run(argv, input=stdin_bytes, cwd=cwd, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=False)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    used = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return used / runs


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1
                              else os.path.join(here, "..", "build", "tarvex"))
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    bc = shutil.which("bc")
    with tempfile.TemporaryDirectory() as work:
        shutil.copytree(os.path.join(here, "..", "share", "workspace"), work, dirs_exist_ok=True)
        tarvex = cpu_per_run([program], b"H\n\n", work, runs)
        print("tarvex start-up and exit: %.3f ms CPU per run" % (tarvex * 1e3))
        if not bc:
            print("bc not found: install Debian's bc to compare")
            return 0
        peer = cpu_per_run([bc, "-q"], b"", work, runs)
        print("bc -q </dev/null:         %.3f ms CPU per run" % (peer * 1e3))
        print("ratio tarvex / bc: %.2f (goal: at most 1.5)" % (tarvex / peer))
    return 0


if __name__ == "__main__":
    sys.exit(main())
