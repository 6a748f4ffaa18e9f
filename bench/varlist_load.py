#!/usr/bin/env python3
"""bench/varlist_load.py — loading a varlist of 150,000 lines against one of 15,000.

Each file holds N lines `vI = I;` (N distinct variables) and is the only item of its startup
file; a run is `tarvex -q FILE.tvinf`: start-up, the load, the shutdown (nothing to save).
Interleaved pairs on one core, CPU seconds of each run (BENCH_CLOCK=wall for elapsed time).
The ratio is the large load's time over the small one's: a load that grows linearly stays
below 10 (start-up costs the same on both sides), the goal is at most 12. Both loads are
checked first: the last variable of each file holds its value.

    bench/varlist_load.py [--tarvex build-bench/tarvex] [--pairs 21] [--cpu 14]
"""
import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pairs  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SIZES = (150_000, 15_000)


def write_varlist(work, lines):
    name = "v%d" % lines
    with open(os.path.join(work, name + ".tvvl"), "w") as f:
        f.writelines("v%d = %d;\n" % (i, i) for i in range(lines))
    with open(os.path.join(work, name + ".tvinf"), "w") as f:
        f.write(name + ".tvvl\n")
    return name + ".tvinf"


def check(tarvex, work, startup, lines):
    last = "v%d" % (lines - 1)
    run = subprocess.run([tarvex, "-q", startup, "calc", last], cwd=work, capture_output=True)
    expected = b"Result is: %d.00.\n" % (lines - 1)
    if run.stdout != expected:
        sys.exit("the load of %d lines gave %r, not %r" % (lines, run.stdout, expected))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--tarvex", default=os.path.join(ROOT, "build-bench", "tarvex"))
    parser.add_argument("--pairs", type=int, default=21)
    parser.add_argument("--cpu", default=pairs.default_cpu())
    args = parser.parse_args()
    pairs.pin(args.cpu)
    tarvex = os.path.abspath(args.tarvex)
    with tempfile.TemporaryDirectory() as work:
        sides = []
        for lines in SIZES:
            startup = write_varlist(work, lines)
            check(tarvex, work, startup, lines)
            sides.append(pairs.command([tarvex, "-q", startup], cwd=work))
        s = pairs.summary(*pairs.interleave(sides[0], sides[1], args.pairs))
        print(pairs.line("varlist load, 150,000 lines", "15,000 lines", s, 12.0))


if __name__ == "__main__":
    main()
