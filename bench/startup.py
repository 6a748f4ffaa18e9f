#!/usr/bin/env python3
"""bench/startup.py — start-up to the main menu and exit, piped, against `bc -q </dev/null`.

Tarvex starts in a copy of the default workspace, reads "H" (leave) from a pipe and runs its
shutdown; bc starts and ends at once. Interleaved pairs on one core, CPU seconds of each run
(BENCH_CLOCK=wall for elapsed time); each side's first run is checked (Tarvex reaches its
goodbye line and leaves the workspace's files as they were).

    bench/startup.py [--tarvex build-bench/tarvex] [--pairs 301] [--cpu 14]
"""
import argparse
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pairs  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--tarvex", default=os.path.join(ROOT, "build-bench", "tarvex"))
    parser.add_argument("--pairs", type=int, default=301)
    parser.add_argument("--cpu", default=pairs.default_cpu())
    args = parser.parse_args()
    if not shutil.which("bc"):
        sys.exit("bc is missing: `make bench` installs it")
    pairs.pin(args.cpu)
    tarvex = os.path.abspath(args.tarvex)
    workspace = os.path.join(ROOT, "share", "workspace")
    with tempfile.TemporaryDirectory() as work:
        shutil.copytree(workspace, work, dirs_exist_ok=True)
        keys = os.path.join(work, "exit.keys")
        with open(keys, "w") as f:
            f.write("H\n")
        # The first run writes colors.INI; from then on a run changes nothing.
        first = subprocess.run([tarvex], stdin=open(keys, "rb"), cwd=work, capture_output=True)
        if b"Grazie per aver utilizzato questo programma." not in first.stdout:
            sys.exit("tarvex did not reach its shutdown:\n" + first.stdout.decode(errors="replace"))
        for name in ("default.INI", "default.tvvl", "autorun.tvinf"):
            if not filecmp.cmp(os.path.join(work, name), os.path.join(workspace, name), shallow=False):
                sys.exit("a start-up and exit changed %s" % name)
        ours = pairs.command([tarvex], stdin=keys, cwd=work)
        theirs = pairs.command(["bc", "-q"])
        s = pairs.summary(*pairs.interleave(ours, theirs, args.pairs))
        print(pairs.line("start-up to the main menu and exit, piped", "bc -q </dev/null", s,
                         1.0, 1e-3, "ms"))


if __name__ == "__main__":
    main()
