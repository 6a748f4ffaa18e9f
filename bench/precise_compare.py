#!/usr/bin/env python3
"""bench/precise_compare.py — `precise` against bc and mpmath on the same digits.

  exp(1) to 10,000 digits     tarvex precise 'exp(1)' 10000   bc -l: scale=10000; e(1)
                                                              mpmath (gmpy2): +e at 10,000 digits
  pi to 100,000 digits        tarvex precise 'M_PI' 100000    mpmath (gmpy2): +pi at 100,000 digits

Each pair runs through the program as users run it (`tarvex -q precise …` in a copy of the
shipped workspace), interleaved with its peer on one core. Before timing, the digits of both
sides are compared: bc truncates at its scale, so its digits are compared up to the last few.
bc at 10,000 digits takes minutes: it runs --bc-pairs times (1 unless asked).

    bench/precise_compare.py [--tarvex build/tarvex] [--pairs 5] [--bc-pairs 1] [--cpu 14]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pairs  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# Debian's python, where python3-mpmath and python3-gmpy2 are installed.
PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable
MPMATH = """
import sys, mpmath
assert mpmath.libmp.BACKEND == "gmpy", "mpmath runs without gmpy2 (python3-gmpy2)"
digits, name = int(sys.argv[1]), sys.argv[2]
mpmath.mp.dps = digits + 10
value = +getattr(mpmath, name)
print(mpmath.nstr(value, digits, strip_zeros=False))
"""


def tarvex_digits(tarvex, work, expr, digits):
    out = subprocess.run([tarvex, "-q", "autorun.tvinf", "precise", expr, str(digits)], cwd=work,
                         capture_output=True, text=True, check=True).stdout
    return out.split("Precise Result is: ")[1].strip().replace(".", "")


def mpmath_digits(name, digits):
    out = subprocess.run([PYTHON, "-c", MPMATH, str(digits), name], capture_output=True,
                         text=True, check=True).stdout
    return out.strip().replace(".", "")


def bc_digits(digits):
    out = subprocess.run(["bc", "-l"], input="scale=%d; e(1)\n" % digits, capture_output=True,
                         text=True, check=True).stdout
    return out.replace("\\\n", "").strip().replace(".", "")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tarvex", default=os.path.join(ROOT, "build", "tarvex"))
    parser.add_argument("--pairs", type=int, default=5)
    parser.add_argument("--bc-pairs", type=int, default=1)
    parser.add_argument("--cpu", default=pairs.default_cpu())
    options = parser.parse_args()
    pairs.pin(options.cpu)
    tarvex = os.path.abspath(options.tarvex)
    work = tempfile.mkdtemp(prefix="tarvex-precise-bench-")
    try:
        shutil.copytree(os.path.join(ROOT, "share", "workspace"), work, dirs_exist_ok=True)
        ours_e = tarvex_digits(tarvex, work, "exp(1)", 10000)
        assert ours_e == mpmath_digits("e", 10000), "exp(1): the digits differ from mpmath's"
        ours_pi = tarvex_digits(tarvex, work, "M_PI", 100000)
        assert ours_pi == mpmath_digits("pi", 100000), "M_PI: the digits differ from mpmath's"
        mpmath_side = lambda name, d: pairs.command([PYTHON, "-c", MPMATH, str(d), name])
        ours = lambda expr, d: pairs.command([tarvex, "-q", "autorun.tvinf", "precise", expr, str(d)], cwd=work)
        rows = [
            ("precise exp(1) 10000", "mpmath+gmpy2", ours("exp(1)", 10000), mpmath_side("e", 10000), options.pairs),
            ("precise M_PI 100000", "mpmath+gmpy2", ours("M_PI", 100000), mpmath_side("pi", 100000), options.pairs),
        ]
        if options.bc_pairs > 0 and shutil.which("bc"):
            theirs = bc_digits(10000)
            # bc truncates, and its last digits carry its rounding errors: compare all but 5.
            assert ours_e[:9995] == theirs[:9995], "exp(1): the digits differ from bc's"
            bc_side = pairs.command(["bash", "-c", "bc -l <<< 'scale=10000; e(1)'"])
            rows.append(("precise exp(1) 10000", "bc -l", ours("exp(1)", 10000), bc_side, options.bc_pairs))
        for work_name, peer, mine, other, count in rows:
            s = pairs.summary(*pairs.interleave(mine, other, count))
            print(pairs.line(work_name, peer, s, goal=1.0))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
