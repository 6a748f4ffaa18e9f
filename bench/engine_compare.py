#!/usr/bin/env python3
"""bench/engine_compare.py — Tarvex's expression engine against muparser, and its loop
against Lua 5.4 and bc.

Expressions: one file of x values spread over [0, 2) is what both sides read; each side
parses the expression once and evaluates it for every value in turn, ROUNDS times over the
file (engine_rate and engine_muparser_peer, built by `make bench`). The sums of all results
are compared (relative 1e-12: the two libraries' sin and powers may differ in a last bit).
A pair is one run of each; the figure is the ratio of evaluation rates (Tarvex / muparser:
higher is better).

Loop: `tarvex calc 's=0;for(i=0,below(i,N),i=i+1,s=s+i*0.5)'` in the shipped workspace, as a
user types it, against Lua 5.4's and LuaJIT's numeric for (`for i=0,N-1 do s=s+i*0.5 end`)
and bc, with the sum compared; the figure is the ratio of the whole runs' times, for N = 10^7
and again for 10^8 (where the start-up weighs a tenth as much).

Placement: with --shifted DIR (a build made with -DTARVEX_BENCH_SHIFT=ON, which moves the
code linked after the calculator's files), the same expressions and the loop are timed in the
two builds side by side; the ratios should stay within 10% of 1.

    bench/engine_compare.py [--bench-dir build-bench/bench] [--pairs 11] [--cpu 14]
                            [--shifted build-bench-shift/bench]
"""
import argparse
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pairs  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The degree-10 polynomial with its powers written out, and the same in Horner form.
POLYNOMIAL = ("1.5+0.25*x-0.75*x^2+1.125*x^3-0.5*x^4+0.0625*x^5+0.375*x^6-0.125*x^7+0.03125*x^8"
              "-0.015625*x^9+0.0078125*x^10")
HORNER = ("1.5+x*(0.25+x*(-0.75+x*(1.125+x*(-0.5+x*(0.0625+x*(0.375+x*(-0.125+x*(0.03125"
          "+x*(-0.015625+x*0.0078125)))))))))")
EXPRESSIONS = [("sin(x)*2+x^2/3-max(x,1)", 2.0), ("-(x+1)*(x-3) + 4*5 - 6", None), (POLYNOMIAL, None),
               (HORNER, None)]
ROUNDS = 200
LOOP_N = 10000000


def rate_side(argv):
    def run():
        out = subprocess.run(argv, capture_output=True, text=True, check=True).stdout.split()
        run.sum = float(out[1])
        return float(out[0])  # ns per evaluation
    return run


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bench-dir", default=os.path.join(ROOT, "build-bench", "bench"))
    parser.add_argument("--pairs", type=int, default=11)
    parser.add_argument("--cpu", default=pairs.default_cpu())
    parser.add_argument("--shifted")
    args = parser.parse_args()
    pairs.pin(args.cpu)
    if args.shifted:
        return placement(args)
    ours_program = os.path.join(args.bench_dir, "engine_rate")
    peer_program = os.path.join(args.bench_dir, "engine_muparser_peer")
    with tempfile.TemporaryDirectory() as work:
        values = os.path.join(work, "x.f64")
        generator = random.Random(17)
        with open(values, "wb") as f:
            f.write(struct.pack("<50000d", *(generator.uniform(0.0, 2.0) for _ in range(50000))))
        if not os.path.exists(peer_program):
            print("muparser peer missing: `make bench` installs libmuparser-dev")
        else:
            for text, goal in EXPRESSIONS:
                ours = rate_side([ours_program, text, values, str(ROUNDS)])
                theirs = rate_side([peer_program, text, values, str(ROUNDS)])
                ours(), theirs()
                if abs(ours.sum - theirs.sum) > 1e-12 * abs(theirs.sum):
                    sys.exit("%s: sums differ, tarvex %r, muparser %r" % (text, ours.sum, theirs.sum))
                # Times per evaluation: the ratio of rates is theirs / ours.
                s = pairs.summary(*pairs.interleave(theirs, ours, args.pairs))
                print("%-36s tarvex %6.2f ns  muparser %6.2f ns  rate ratio %.2f (middle half "
                      "%.2f-%.2f, all %.2f-%.2f, %d pairs)%s" % (
                          text, s["theirs"], s["ours"], s["ratio"], s["iqr"][0], s["iqr"][1],
                          s["range"][0], s["range"][1], s["pairs"],
                          "" if goal is None else "  goal >= %.1fx %s" % (
                              goal, "met" if s["ratio"] >= goal else "MISSED")), flush=True)
        loop(args, work)
        loop(args, work, rounds=10 * LOOP_N, goals=False)  # the start-up's share a tenth
        for text in (POLYNOMIAL, HORNER):
            in_the_program(args, work, text)


def placement(args):
    with tempfile.TemporaryDirectory() as work:
        values = os.path.join(work, "x.f64")
        generator = random.Random(17)
        with open(values, "wb") as f:
            f.write(struct.pack("<50000d", *(generator.uniform(0.0, 2.0) for _ in range(50000))))
        one = os.path.join(work, "one.f64")
        with open(one, "wb") as f:
            f.write(struct.pack("<d", 1.0))
        cases = [(text, values, ROUNDS) for text, _ in EXPRESSIONS]
        cases.append(("for(i = 0, below(i, %d), i = i + 1, s = s + i*0.5)" % LOOP_N, one, 1))
        for text, file, rounds in cases:
            build = rate_side([os.path.join(args.bench_dir, "engine_rate"), text, file, str(rounds)])
            shifted = rate_side([os.path.join(args.shifted, "engine_rate"), text, file, str(rounds)])
            s = pairs.summary(*pairs.interleave(shifted, build, args.pairs))
            print("%-52s build %9.2f ns  shifted %9.2f ns  shifted/build %.3f (middle half %.3f-%.3f, "
                  "all %.3f-%.3f)  %s" % (text, s["theirs"], s["ours"], s["ratio"], s["iqr"][0],
                                          s["iqr"][1], s["range"][0], s["range"][1],
                                          "within 10%" if 0.9 <= s["ratio"] <= 1.1 else "OUTSIDE 10%"),
                  flush=True)


def shipped_workspace(work):
    """Copies the shipped workspace into WORK; returns what puts its varlist back as shipped
    (a calc line autosaves its variables)."""
    shutil.copytree(os.path.join(ROOT, "share", "workspace"), work, dirs_exist_ok=True)
    varlist = os.path.join(work, "default.tvvl")
    with open(varlist, "rb") as f:
        shipped = f.read()

    def restore():
        with open(varlist, "wb") as f:
            f.write(shipped)
    return restore


def in_the_program(args, work, text, count=1000000):
    """The expression evaluated COUNT times over x in [0, 2) by a loop typed at the program,
    `tarvex calc 's=0;for(x=0,below(x,2),x=x+2/COUNT,s=s+EXPR)'`; the time of the whole run
    over COUNT, against the same run with an empty body (the loop and the start-up)."""
    tarvex = os.path.join(ROOT, "build-bench", "tarvex")
    restore = shipped_workspace(work)
    step = "x=x+" + ("%.12f" % (2.0 / count)).rstrip("0")  # the engine reads no exponent
    argvs = [[tarvex, "calc", "s=0;for(x=0,below(x,2),%s,s=s+%s)" % (step, body)] for body in (text, "x")]
    for argv in argvs:
        restore()
        shown = subprocess.run(argv, stdin=subprocess.DEVNULL, cwd=work, capture_output=True, text=True).stdout
        if "Result is: " not in shown:
            sys.exit("the Tarvex loop over %s printed no result" % argv[2])
    full, empty = (pairs.command(argv, cwd=work, before=restore) for argv in argvs)
    mine, other = pairs.interleave(full, empty, max(5, args.pairs))
    per = sorted((a - b) * 1e9 / count for a, b in zip(mine, other))
    print("%-36s in the program: %.2f ns an evaluation beyond the loop's own (middle half %.2f-%.2f, "
          "%d pairs)" % (text[:36], per[len(per) // 2], per[len(per) // 4], per[(3 * len(per)) // 4],
                         len(per)), flush=True)


def loop(args, work, rounds=LOOP_N, goals=True):
    """The loop typed as users type it, `tarvex calc '...'` in the shipped workspace, against
    Lua 5.4's and LuaJIT's numeric for over the same rounds (and bc over a tenth of them)."""
    tarvex = os.path.join(ROOT, "build-bench", "tarvex")
    expected = sum(i * 0.5 for i in range(rounds))
    restore = shipped_workspace(work)
    argv = [tarvex, "calc", "s=0;for(i=0,below(i,%d),i=i+1,s=s+i*0.5)" % rounds]
    restore()
    shown = subprocess.run(argv, stdin=subprocess.DEVNULL, cwd=work, capture_output=True, text=True).stdout
    if "Result is: %.2f." % expected not in shown:
        sys.exit("the Tarvex loop did not print s = %.2f" % expected)
    ours = pairs.command(argv, cwd=work, before=restore)
    lua = "s=0 for i=0,%d do s=s+i*0.5 end print(string.format('%%.1f', s))" % (rounds - 1)
    peers = []
    for program, name, goal in (("lua5.4", "Lua 5.4 numeric for", 0.25), ("luajit", "LuaJIT 2.1 numeric for", 2.0)):
        if shutil.which(program):
            peers.append((name, [program, "-e", lua], expected, 1, goal if goals else None))
        else:
            print("%s missing: `make bench` installs it" % program)
    if shutil.which("bc"):
        bc_input = os.path.join(work, "loop.bc")
        with open(bc_input, "w") as f:
            f.write("s = 0; for (i = 0; i < %d; i = i + 1) s = s + i*0.5\ns\n" % (rounds // 10))
        peers.append(("bc -l for (a tenth of the rounds)", ["bc", "-l", bc_input],
                      sum(i * 0.5 for i in range(rounds // 10)), 10, None))
    for name, peer_argv, peer_expected, scale, goal in peers:
        printed = subprocess.run(peer_argv, capture_output=True, text=True).stdout.split()
        if not printed or abs(float(printed[-1]) - peer_expected) > 0.5:
            sys.exit("%s printed %r" % (name, printed[-1:]))
        theirs = pairs.command(peer_argv)
        s = pairs.summary(*pairs.interleave(ours, theirs, max(5, args.pairs)))
        if scale != 1:  # the peer ran a fraction of the rounds
            s["theirs"] *= scale
            s["ratio"] /= scale
            s["iqr"] = tuple(r / scale for r in s["iqr"])
            s["range"] = tuple(r / scale for r in s["range"])
        print(pairs.line("calc for loop, %d rounds" % rounds, name[:22], s, goal), flush=True)
        print("    per round, whole runs: tarvex %.2f ns, %s %.2f ns" % (
            s["ours"] * 1e9 / rounds, name, s["theirs"] * 1e9 / rounds), flush=True)


if __name__ == "__main__":
    main()
