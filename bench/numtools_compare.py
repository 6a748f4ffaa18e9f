#!/usr/bin/python3
"""bench/numtools_compare.py — the numeric tools against their peers, on the same problems:
integ against scipy.integrate.quad (same epsrel 1e-12, epsabs 1e-300, limit 1000), solve
against scipy.optimize.brentq (at its tightest, xtol 1e-300 and rtol 4·eps), roots against
numpy.roots, eig against numpy.linalg.eig and eigh. The reference values are exact (closed
forms evaluated by mpmath at 40 digits, or mpmath's roots and eigenvalues); an error near
1e-16 is the rounding of the result to a double. A table per tool: each side's error and, for the integrals
and roots of functions, the evaluations of the function.

Run with Debian's python3-scipy, python3-numpy and python3-mpmath (/usr/bin/python3).

    bench/numtools_compare.py [--program build-bench/bench/numtools_run]
"""
import argparse
import math
import subprocess
import sys
import warnings

import mpmath as mp
import numpy as np
from scipy.integrate import quad
from scipy.optimize import brentq

mp.mp.dps = 40
INF = float("inf")

# (tarvex EXPR, numpy function, a, b, exact value). In Tarvex's expressions -x^2 is (-x)^2,
# so a negation of a power is written 0-x^2.
INTEGRALS = [
    ("ln(x)", np.log, 0, 1, mp.mpf(-1)),
    ("1/sqrt(x)", lambda x: 1 / np.sqrt(x), 0, 1, mp.mpf(2)),
    ("ln(x)/sqrt(x)", lambda x: np.log(x) / np.sqrt(x), 0, 1, mp.mpf(-4)),
    ("sqrt(x)*ln(x)", lambda x: np.sqrt(x) * np.log(x), 0, 1, mp.mpf(-4) / 9),
    ("x^(0-0.9)", lambda x: x ** -0.9, 0, 1, mp.mpf(10)),
    ("1/sqrt(abs(x-0.5))", lambda x: 1 / np.sqrt(abs(x - 0.5)), 0, 1.1, 2 * mp.sqrt(mp.mpf(1) / 2) + 2 * mp.sqrt(mp.mpf(1.1) - mp.mpf(1) / 2)),
    ("abs(x-1/3)", lambda x: abs(x - 1 / 3), 0, 1, mp.mpf(5) / 18),
    ("1/(1+25*x^2)", lambda x: 1 / (1 + 25 * x * x), -1, 1, mp.mpf(2) / 5 * mp.atan(5)),
    ("cos(100*x)", lambda x: np.cos(100 * x), 0, 1, mp.sin(100) / 100),
    ("exp(x)", np.exp, 0, 1, mp.e - 1),
    ("exp(0-x^2)", lambda x: np.exp(-x * x), -INF, INF, mp.sqrt(mp.pi)),
    ("1/(1+x^2)", lambda x: 1 / (1 + x * x), 0, INF, mp.pi / 2),
    ("exp(0-x)*cos(x)", lambda x: np.exp(-x) * np.cos(x), 0, INF, mp.mpf(1) / 2),
    ("x^2*exp(0-x)", lambda x: x * x * np.exp(-x), 0, INF, mp.mpf(2)),
    ("exp(x)", np.exp, -INF, 0, mp.mpf(1)),
    ("1/(1+x^4)", lambda x: 1 / (1 + x ** 4), -INF, INF, mp.pi / mp.sqrt(2)),
]

# (tarvex EXPR, numpy function, mpmath function, a, b)
ROOTS_OF_FUNCTIONS = [
    ("cos(x)-x", lambda x: math.cos(x) - x, lambda x: mp.cos(x) - x, 0, 1),
    ("x^3-x-1", lambda x: x ** 3 - x - 1, lambda x: x ** 3 - x - 1, 1, 2),
    ("exp(x)-2", lambda x: math.exp(x) - 2, lambda x: mp.exp(x) - 2, -5, 5),
    ("ln(x)-1", lambda x: math.log(x) - 1, lambda x: mp.log(x) - 1, 1, 5),
    ("x^5-0.5", lambda x: x ** 5 - 0.5, lambda x: x ** 5 - mp.mpf("0.5"), 0, 1),
    ("x*exp(x)-1", lambda x: x * math.exp(x) - 1, lambda x: x * mp.exp(x) - 1, 0, 1),
    ("atan(x)-0.5", lambda x: math.atan(x) - 0.5, lambda x: mp.atan(x) - mp.mpf("0.5"), -10, 10),
]

POLYNOMIALS = [
    ("(x-1)(x-2)...(x-10)", [float(c) for c in np.poly(np.arange(1, 11))]),
    ("x^5 - 1", [1, 0, 0, 0, 0, -1]),
    ("x^8 + 1", [1, 0, 0, 0, 0, 0, 0, 0, 1]),
    ("x^3 - 3x^2 + 4x - 2", [1, -3, 4, -2]),
    ("x^4 + 2x^3 + 10x^2 - 3x + 7", [1, 2, 10, -3, 7]),
    ("1e-3 x^6 + x^3 - 1e3", [1e-3, 0, 0, 1, 0, 0, -1e3]),
    ("(x-1)^3", [1, -3, 3, -1]),
]


def fixed_matrix(n, seed):
    """A deterministic n x n matrix of small integers."""
    values, state = [], seed
    for _ in range(n * n):
        state = (state * 1103515245 + 12345) % 2 ** 31
        values.append(float(state % 19 - 9))
    return np.array(values).reshape(n, n)


def matrices():
    m = [("1,2;3,-4", np.array([[1.0, 2], [3, -4]])),
         ("rotation-like 3x3", np.array([[4.0, -2, 1], [3, 6, -4], [2, 1, 8]])),
         ("6x6 integers", fixed_matrix(6, 7)),
         ("10x10 integers", fixed_matrix(10, 11))]
    s = fixed_matrix(8, 3)
    m.append(("8x8 symmetric", s + s.T))
    hilbert = np.array([[1.0 / (i + j + 1) for j in range(6)] for i in range(6)])
    m.append(("6x6 Hilbert (symmetric)", hilbert))
    return m


class Runner:
    def __init__(self, program):
        self.p = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def ask(self, *words):
        self.p.stdin.write("\t".join(str(w) for w in words) + "\n")
        self.p.stdin.flush()
        return self.p.stdout.readline().split()


def relative(value, exact):
    return float(abs(mp.mpf(value) - exact) / abs(exact))


def complex_list(words):
    return [complex(float(words[i]), float(words[i + 1])) for i in range(0, len(words), 2)]


def matched_error(got, exact):
    """Largest relative distance of each exact value to its nearest computed one."""
    worst, rest = 0.0, [mp.mpc(complex(z)) for z in got]
    for z in exact:
        k = min(range(len(rest)), key=lambda i: abs(rest[i] - z))
        worst = max(worst, float(abs(rest[k] - z) / abs(z)))
        rest.pop(k)
    return worst


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", default="build-bench/bench/numtools_run")
    options = parser.parse_args()
    run = Runner(options.program)
    warnings.simplefilter("ignore")
    failures = 0

    print("integ against scipy.integrate.quad (epsrel 1e-12, epsabs 1e-300, limit 1000)\n")
    print("| integral | range | Tarvex error | quad error | Tarvex evaluations | quad evaluations |")
    print("|---|---|---|---|---|---|")
    for text, f, a, b, exact in INTEGRALS:
        value, _, ours = run.ask("integ", text, a, b)
        q = quad(f, a, b, epsrel=1e-12, epsabs=1e-300, limit=1000, full_output=1)
        e_ours, e_quad = relative(float(value), exact), relative(q[0], exact)
        ok = e_ours <= max(e_quad * 1.01, 2.3e-16) and int(ours) <= q[2]["neval"]
        failures += not ok
        print("| `%s` | [%g, %g] | %.1e | %.1e | %s | %d |%s" % (text, a, b, e_ours, e_quad, ours, q[2]["neval"],
                                                               "" if ok else " **worse**"))

    print("\nsolve against scipy.optimize.brentq (xtol 1e-300, rtol 4 eps)\n")
    print("| function | bracket | Tarvex error (ulps) | brentq error (ulps) | Tarvex evaluations | brentq evaluations |")
    print("|---|---|---|---|---|---|")
    for text, f, fm, a, b in ROOTS_OF_FUNCTIONS:
        x, ours = run.ask("solve", text, a, b)
        exact = float(mp.findroot(fm, (a + b) / 2 if text != "atan(x)-0.5" else 0.5))  # the nearest double
        r, info = brentq(f, a, b, xtol=1e-300, rtol=4 * np.finfo(float).eps, full_output=True)
        ulp = math.ulp(exact)
        u_ours, u_brent = abs(float(x) - exact) / ulp, abs(r - exact) / ulp
        failures += u_ours > max(u_brent, 1)
        print("| `%s` | [%g, %g] | %.0f | %.0f | %s | %d |" % (text, a, b, u_ours, u_brent, ours, info.function_calls))

    print("\nroots against numpy.roots (largest relative error of a root)\n")
    print("| polynomial | Tarvex | numpy.roots |")
    print("|---|---|---|")
    for name, c in POLYNOMIALS:
        exact = list(mp.polyroots([mp.mpf(v) for v in c], maxsteps=500, extraprec=400))
        ours = complex_list(run.ask("roots", ",".join(repr(v) for v in c)))
        e_ours, e_np = matched_error(ours, exact), matched_error(list(np.roots(c)), exact)
        print("| %s | %.1e | %.1e |" % (name, e_ours, e_np))

    print("\neig against numpy.linalg.eig / eigh (largest relative error of an eigenvalue)\n")
    print("| matrix | Tarvex | numpy |")
    print("|---|---|---|")
    for name, a in matrices():
        n = a.shape[0]
        exact = list(mp.eig(mp.matrix(a.tolist()), left=False, right=False))
        ours = complex_list(run.ask("eig", n, ",".join(repr(float(v)) for v in a.flatten())))
        symmetric = (a == a.T).all()
        peer = list(np.linalg.eigh(a)[0] if symmetric else np.linalg.eigvals(a))
        print("| %s%s | %.1e | %.1e |" % (name, " (eigh)" if symmetric else "", matched_error(ours, exact),
                                          matched_error(peer, exact)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
