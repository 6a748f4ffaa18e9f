#!/usr/bin/env python3
"""bench/calc_compare.py — a script of COUNT `calc` lines against `bc -l` on the same lines.

One generated file of COUNT lines A*B+C^D-E/7 (random whole numbers) is what both sides read: bc reads
it as it is, Tarvex reads the same lines, each with `calc ` in front (the script form). Three
comparisons, each in interleaved pairs on one core:

  bench layout   a layout that shows nothing but the result (no varlist, no time, no autosave)
  default        the default workspace (share/workspace) as a user gets it: result, time and
                 varlist shown after every line, the varlist autosaved
  assigning      the same, every line `x=EXPR` (bc: `(x=EXPR)`, which prints like EXPR)

Before timing, each side runs once and the results are compared: Tarvex's "Result is: V."
values (two decimals) against bc's at scale 20, within half a unit of the last decimal.

    bench/calc_compare.py [--tarvex build-bench/tarvex] [--count 100000] [--pairs 11]
                          [--cpu 14] [--only default,assigning]
"""
import argparse
import decimal
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pairs  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
GOALS = {"bench layout": None, "default": 0.6, "assigning": 0.7}
BENCH_LAYOUT = ("[boolean keys]\nshow_varlist_after_operations=0\n"
                "show_average_time_after_operations=0\nlists_items_autosaving=0\n"
                "request_programs_repetitions=1\n")


def expressions(count):
    """COUNT lines A*B+C^D-E/7: whole A, B in 1-99, C in 1-9, D in 1-5, E in 1-999."""
    g = random.Random(25)
    return ["%d*%d+%d^%d-%d/7" % (g.randint(1, 99), g.randint(1, 99), g.randint(1, 9), g.randint(1, 5),
                                  g.randint(1, 999)) for _ in range(count)]


def lay_out(directory, kind, expressions):
    """The working directory of one comparison; returns (tarvex script, bc input, files to
    restore before each run)."""
    if kind == "bench layout":
        with open(os.path.join(directory, "autorun.tvinf"), "w") as f:
            f.write("bench.tvvl\nbench.INI\n")
        open(os.path.join(directory, "bench.tvvl"), "w").close()
        with open(os.path.join(directory, "bench.INI"), "w") as f:
            f.write(BENCH_LAYOUT)
    else:
        shutil.copytree(os.path.join(ROOT, "share", "workspace"), directory, dirs_exist_ok=True)
    assigning = kind == "assigning"
    lines = ["x=%s" % e if assigning else e for e in expressions]
    bc_lines = ["(x=%s)" % e if assigning else e for e in expressions]
    script = os.path.join(directory, "lines.tvsc")
    with open(script, "w") as f:
        f.write("".join("calc %s\n" % line for line in lines))
    bc_input = os.path.join(directory, "lines.bc")
    with open(bc_input, "w") as f:
        f.write("".join("%s\n" % line for line in bc_lines))
    keep = {}
    for name in ("default.tvvl", "bench.tvvl", "default.INI", "bench.INI"):
        path = os.path.join(directory, name)
        if os.path.exists(path):
            with open(path, "rb") as f:
                keep[path] = f.read()
    return script, bc_input, keep


def restore(keep):
    def run():
        for path, content in keep.items():
            with open(path, "wb") as f:
                f.write(content)
    return run


def check(tarvex, directory, script, bc_input, keep, count):
    restore(keep)()
    exit_keys = os.path.join(directory, "exit.keys")
    with open(exit_keys, "w") as f:
        f.write("H\n")
    with open(exit_keys, "rb") as keys:
        ours = subprocess.run([tarvex, os.path.basename(script)], stdin=keys, cwd=directory,
                              capture_output=True, check=False).stdout.decode()
    theirs = subprocess.run(["bc", "-l", bc_input], capture_output=True, check=True).stdout.decode()
    mine = re.findall(r"^Result is: (-?[0-9.]+)\.$", ours, re.M)
    other = [line for line in theirs.replace("\\\n", "").split("\n") if line]
    if len(mine) != count or len(other) != count:
        sys.exit("expected %d results, got %d from tarvex and %d from bc" % (count, len(mine), len(other)))
    half = decimal.Decimal("0.005000001")
    for i, (a, b) in enumerate(zip(mine, other)):
        if abs(decimal.Decimal(a) - decimal.Decimal(b)) > half:
            sys.exit("line %d: tarvex %s, bc %s" % (i + 1, a, b))
    return exit_keys


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--tarvex", default=os.path.join(ROOT, "build-bench", "tarvex"))
    parser.add_argument("--count", type=int, default=100000)
    parser.add_argument("--pairs", type=int, default=11)
    parser.add_argument("--cpu", default=pairs.default_cpu())
    parser.add_argument("--only", default="bench layout,default,assigning")
    args = parser.parse_args()
    if not shutil.which("bc"):
        sys.exit("bc is missing: `make bench` installs it")
    pairs.pin(args.cpu)
    tarvex = os.path.abspath(args.tarvex)
    for kind in [k.strip() for k in args.only.split(",")]:
        with tempfile.TemporaryDirectory() as directory:
            script, bc_input, keep = lay_out(directory, kind, expressions(args.count))
            keys = check(tarvex, directory, script, bc_input, keep, args.count)
            ours = pairs.command([tarvex, os.path.basename(script)], stdin=keys, cwd=directory,
                                 before=restore(keep))
            theirs = pairs.command(["bc", "-l", bc_input])
            s = pairs.summary(*pairs.interleave(ours, theirs, args.pairs))
            print(pairs.line("%d calc lines, %s" % (args.count, kind), "bc -l", s, GOALS[kind]),
                  flush=True)


if __name__ == "__main__":
    main()
