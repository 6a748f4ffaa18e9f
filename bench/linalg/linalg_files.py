#!/usr/bin/python3
"""The Linear Algebra commands as users run them on a matrix file, beside numpy.

For each size a random diagonally dominant matrix (scaled by 1/n, as in
matrix/matrix_numpy_compare.py) is written as a matrix file, M.tvmat, in a copy of the
shipped workspace, and each command runs as a whole process, pinned to one core:

    tarvex -q M.tvmat det        (the element prompt answered "set": the current matrix)

`trace` (a sum of n elements) is the process that does everything but the routine: start-up,
loading and parsing the file, the prompt, shutdown. A command's time less trace's is what its
routine and the printing of its result add; numpy's time is the same routine called in this
process (svd: the singular values, which is what the command prints). The printed results are
checked against numpy's at the printed precision.

  make bench && bench/linalg/linalg_files.py [--build build-bench] [--sizes 255,500] [--runs 7]
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import pairs  # noqa: E402

pairs.one_blas_thread()

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# command, answers to its element prompts, the numpy call it does
COMMANDS = [("trace", "set\n", None), ("det", "set\n", "det"), ("inv", "set\n", "inv"),
            ("prod", "set\nset\n", "prod"), ("svd", "set\n", "svd")]
NUMBER = re.compile(r"-?\d+\.\d+")


def numpy_call(numpy, name, a):
    return {"det": lambda: numpy.linalg.det(a), "inv": lambda: numpy.linalg.inv(a),
            "prod": lambda: a @ a, "svd": lambda: numpy.linalg.svd(a, compute_uv=False)}[name]


def numpy_seconds(call, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        call()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def check(numpy, name, output, expected):
    """The printed numbers (two decimals by the shipped layout) against numpy's: the
    determinant, the inverse, the product (printed after the second matrix's echo), the
    singular values (in any order)."""
    if name == "det":
        values = [float(x) for x in NUMBER.findall(output.split("DETERMINANT is:")[1])[:1]]
        want = [expected]
    elif name in ("inv", "prod"):
        values = [float(x) for x in NUMBER.findall(output.split("Matrix Product")[-1])]
        want = list(expected.ravel())
    else:
        values = sorted(float(x) for x in NUMBER.findall(output.split("SINGULAR VALUES")[1]))
        want = sorted(expected)
    if len(values) != len(want):
        sys.exit("%s: %d numbers printed, %d expected" % (name, len(values), len(want)))
    worst = max(abs(v - w) for v, w in zip(values, want))
    if worst > 0.0051:
        sys.exit("%s: printed values differ from numpy's by %g" % (name, worst))
    return "checked, %d values" % len(values)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build-bench"))
    parser.add_argument("--sizes", default="255,500")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--cpu", default=pairs.default_cpu())
    args = parser.parse_args()
    import numpy
    pairs.pin(args.cpu)
    program = os.path.abspath(os.path.join(args.build, "tarvex"))
    env = dict(os.environ, NO_COLOR="1", LC_ALL="C")
    with tempfile.TemporaryDirectory() as work:
        shutil.copytree(os.path.join(ROOT, "share", "workspace"), work, dirs_exist_ok=True)
        for n in (int(x) for x in args.sizes.split(",")):
            generator = numpy.random.default_rng(1)
            a = generator.uniform(-1.0, 1.0, (n, n))
            a[numpy.diag_indices(n)] += numpy.where(numpy.diag(a) < 0, -n, n)
            a /= n
            with open(os.path.join(work, "M.tvmat"), "w") as f:  # fixed point: no exponents
                for row in a:
                    f.write(" ".join("%.20f" % x for x in row) + "\n")
            a = numpy.loadtxt(os.path.join(work, "M.tvmat"))  # the values as the file holds them
            print("n = %d (file %d bytes)" % (n, os.path.getsize(os.path.join(work, "M.tvmat"))))
            base = None
            for name, answers, call in COMMANDS:
                with open(os.path.join(work, "answers"), "w") as f:
                    f.write(answers)
                argv = [program, "-q", "M.tvmat", name]
                output = subprocess.run(argv, cwd=work, env=env, input=answers, capture_output=True,
                                        text=True, check=True).stdout
                verdict = check(numpy, call, output, numpy_call(numpy, call, a)()) if call else ""
                run = pairs.command(argv, stdin=os.path.join(work, "answers"), cwd=work, env=env)
                whole = statistics.median(run() for _ in range(args.runs))
                if base is None:
                    base = whole
                    print("  %-6s whole process %8.2f ms (start-up, file load, prompt, shutdown)"
                          % (name, whole * 1e3))
                    continue
                theirs = numpy_seconds(numpy_call(numpy, call, a), args.runs)
                print("  %-6s whole process %8.2f ms, less trace's %8.2f ms; numpy's call %7.2f ms;"
                      " %s" % (name, whole * 1e3, (whole - base) * 1e3, theirs * 1e3, verdict),
                      flush=True)


if __name__ == "__main__":
    main()
