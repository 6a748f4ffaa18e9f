#!/usr/bin/python3
"""Times the matrix benchmarks against the same work in LAPACK through numpy and prints the
ratios (ours / numpy).

Run with Debian's python3-numpy (/usr/bin/python3) and OpenBLAS (libopenblas0-pthread)
installed; the script pins OpenBLAS to one thread, as our routines use one. Without OpenBLAS
numpy falls back to the reference BLAS of a fresh machine, which makes numpy look slow: the
script says so.

    bench/matrix/matrix_numpy_compare.py [path/to/matrix_bench]

The default program path is build-bench/bench/matrix/matrix_bench (what `make bench` builds).
"""
import json
import os
import subprocess
import sys
import timeit

# Before numpy is imported: one BLAS thread, like the routines measured.
for variable in ("OPENBLAS_NUM_THREADS", "OMP_NUM_THREADS", "MKL_NUM_THREADS"):
    os.environ[variable] = "1"

SIZES = (100, 255)
GOALS = {"determinant": 3.0, "inverse": 3.0, "svd_values": 5.0}


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(2)


def blas_libraries():
    """Names of the BLAS/LAPACK libraries mapped into this process."""
    try:
        with open("/proc/self/maps", encoding="utf-8") as maps:
            paths = {line.split()[-1] for line in maps if "/" in line}
    except OSError:
        return set()
    return {os.path.basename(p) for p in paths if "blas" in p or "lapack" in p}


def dominant(numpy, n, seed):
    """A random diagonally dominant matrix, as the C++ benchmark uses."""
    generator = numpy.random.default_rng(seed)
    a = generator.uniform(-1.0, 1.0, (n, n))
    a[numpy.diag_indices(n)] += numpy.where(numpy.diag(a) < 0, -n, n)
    return a


def numpy_seconds(numpy, name, n):
    a = dominant(numpy, n, 1)
    b = dominant(numpy, n, 2)
    work = {
        "determinant": lambda: numpy.linalg.det(a),
        "inverse": lambda: numpy.linalg.inv(a),
        "svd_values": lambda: numpy.linalg.svd(a, compute_uv=False),
        "svd_vectors": lambda: numpy.linalg.svd(a),
        "product": lambda: a @ b,
    }[name]
    timer = timeit.Timer(work)
    loops, _ = timer.autorange()
    return min(timer.repeat(repeat=5, number=loops)) / loops


def our_seconds(program):
    try:
        result = subprocess.run(
            [program, "--benchmark_format=json", "--benchmark_filter=^(determinant|inverse|svd|product)",
             "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"],
            check=True, capture_output=True, text=True)
    except FileNotFoundError:
        fail(f"{program} not found: build it first with `make bench`.")
    except subprocess.CalledProcessError as error:
        fail(f"{program} failed:\n{error.stderr}")
    seconds = {}
    for entry in json.loads(result.stdout)["benchmarks"]:
        if entry.get("aggregate_name") != "median":
            continue
        name, size = entry["run_name"].rsplit("/", 1)
        unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[entry["time_unit"]]
        seconds[(name.removesuffix("_bench"), int(size))] = entry["real_time"] * unit
    return seconds


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build-bench/bench/matrix/matrix_bench"
    try:
        import numpy
    except ImportError:
        fail("numpy is missing: install Debian's python3-numpy and libopenblas0-pthread\n"
             "(apt-get install python3-numpy libopenblas0-pthread) and run this script with\n"
             "/usr/bin/python3.")
    numpy.linalg.inv(numpy.eye(4))  # loads LAPACK and BLAS
    libraries = blas_libraries()
    if not any("openblas" in lib for lib in libraries):
        print("WARNING: numpy does not use OpenBLAS here (" + (", ".join(sorted(libraries)) or "no BLAS seen") +
              "): install libopenblas0-pthread, or the ratios compare against the reference BLAS.\n")
    ours = our_seconds(program)
    print(f"{'work':<14}{'n':>5}{'ours ms':>11}{'numpy ms':>11}{'ratio':>9}  goal")
    for (name, n), mine in sorted(ours.items()):
        if name.startswith("plain_"):
            continue
        theirs = numpy_seconds(numpy, name, n)
        ratio = mine / theirs
        goal = GOALS.get(name)
        verdict = "" if goal is None or n != 255 else (f"<= {goal:g}x " + ("met" if ratio <= goal else "MISSED"))
        print(f"{name:<14}{n:>5}{mine * 1e3:>11.3f}{theirs * 1e3:>11.3f}{ratio:>9.2f}  {verdict}")


if __name__ == "__main__":
    main()
