#!/usr/bin/python3
"""bench/matrix/matrix_numpy_compare.py — the matrix routines against numpy (LAPACK and BLAS
through OpenBLAS, one thread) on the same matrices.

The matrices are generated once (random, diagonally dominant, scaled so that determinants stay
finite) and written to files that both sides read: matrix_run (built by `make bench`) reads
them, and so does numpy here. Each pair is one matrix_run process timing REPS runs of a routine
and REPS runs of the numpy call in this process, in alternating order; a side's figure for the
pair is its median run. Before timing, the results are checked against each other: the
determinant, the sum of the inverse's elements, the sum of the product's elements, the sum of
the squared singular values, to a relative 1e-9. Each line ends with our GFLOP/s (FLOPS below),
to set beside the machine's peak (matrix/peak_flops).

Run with Debian's python3-numpy (/usr/bin/python3) and libopenblas0-pthread installed.

    bench/matrix/matrix_numpy_compare.py [--program build-bench/bench/matrix/matrix_run]
                                         [--sizes 100,255,500,1000] [--pairs 9] [--cpu 14]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import pairs  # noqa: E402

pairs.one_blas_thread()

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The goal of each routine by size; a size without one is reported only.
GOALS = {
    "product": {100: 1.5, 255: 1.15, 500: 1.15, 1000: 1.15},
    "determinant": {255: 1.2, 500: 1.2, 1000: 1.2},
    "inverse": {255: 1.1, 500: 1.1},
    "svd_values": {255: 1.3, 500: 1.3},
    "svd_vectors": {255: 1.4, 500: 1.4},
}
REPORTED = {"svd_values": (1000,), "svd_vectors": (1000,)}  # sizes measured without a goal
# The multiplies and adds each routine makes at size n, for its GFLOP/s: Gauss–Jordan's with
# the right half's +0 columns left out; the SVD's Householder work (bidiagonalisation, and the
# accumulation of U and V), the QR sweeps' rotations not counted.
FLOPS = {
    "product": lambda n: 2.0 * n ** 3,
    "determinant": lambda n: 2.0 / 3 * n ** 3,
    "inverse": lambda n: 3.0 * n ** 3,
    "svd_values": lambda n: 8.0 / 3 * n ** 3,
    "svd_vectors": lambda n: 16.0 / 3 * n ** 3,
}


def blas_libraries():
    try:
        with open("/proc/self/maps", encoding="utf-8") as maps:
            paths = {line.split()[-1] for line in maps if "/" in line}
    except OSError:
        return set()
    return {os.path.basename(p) for p in paths if "blas" in p or "lapack" in p}


def kernel_report():
    """What threadpoolctl says of the BLAS numpy loaded: library, kernel (core type), threads."""
    try:
        import threadpoolctl
    except ImportError:
        return "threadpoolctl is missing (Debian's python3-threadpoolctl)"
    pools = [p for p in threadpoolctl.threadpool_info() if p.get("user_api") == "blas"]
    return "; ".join("%s %s, kernel %s, %s thread(s)" % (
        p.get("internal_api"), p.get("version"), p.get("architecture"), p.get("num_threads"))
        for p in pools) or "no BLAS reported"


def dominant(numpy, n, seed):
    generator = numpy.random.default_rng(seed)
    a = generator.uniform(-1.0, 1.0, (n, n))
    a[numpy.diag_indices(n)] += numpy.where(numpy.diag(a) < 0, -n, n)
    return a / n


def numpy_work(numpy, routine, a, b):
    return {
        "determinant": lambda: numpy.linalg.det(a),
        "inverse": lambda: numpy.linalg.inv(a).sum(),
        "product": lambda: (a @ b).sum(),
        "svd_values": lambda: (numpy.linalg.svd(a, compute_uv=False) ** 2).sum(),
        "svd_vectors": lambda: (numpy.linalg.svd(a)[1] ** 2).sum(),
    }[routine]


def numpy_median(work, reps):
    times = []
    for _ in range(reps):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return sorted(times)[reps // 2]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", default=os.path.join(ROOT, "build-bench", "bench", "matrix", "matrix_run"))
    parser.add_argument("--sizes", default="100,255,500,1000")
    parser.add_argument("--pairs", type=int, default=9)
    parser.add_argument("--routines", default=",".join(GOALS))
    parser.add_argument("--cpu", default=pairs.default_cpu())
    args = parser.parse_args()
    try:
        import numpy
    except ImportError:
        sys.exit("numpy is missing: `make bench` installs python3-numpy and libopenblas0-pthread;"
                 " run this script with /usr/bin/python3.")
    pairs.pin(args.cpu)
    numpy.linalg.inv(numpy.eye(4))  # loads LAPACK and BLAS
    if not any("openblas" in lib for lib in blas_libraries()):
        print("WARNING: numpy does not use OpenBLAS here: the ratios compare against another BLAS.")
    print("peer: numpy %s, %s" % (numpy.__version__, kernel_report()), flush=True)
    with tempfile.TemporaryDirectory() as work:
        for n in (int(x) for x in args.sizes.split(",")):
            a, b = dominant(numpy, n, 1), dominant(numpy, n, 2)
            files = [os.path.join(work, "a%d.f64" % n), os.path.join(work, "b%d.f64" % n)]
            a.astype("<f8").tofile(files[0])
            b.astype("<f8").tofile(files[1])
            for routine in args.routines.split(","):
                if n not in GOALS[routine] and n not in REPORTED.get(routine, ()):
                    continue
                work_call = numpy_work(numpy, routine, a, b)
                expected = work_call()
                probe = time.perf_counter()
                work_call()
                reps = max(3, min(51, int(0.15 / max(time.perf_counter() - probe, 1e-6))) | 1)
                argv = [args.program, files[0], files[1], routine, str(n), str(reps)]

                def ours():
                    out = subprocess.run(argv, capture_output=True, text=True, check=True).stdout.split()
                    ours.checksum = float(out[1])
                    return float(out[0])

                def theirs():
                    return numpy_median(work_call, reps)

                ours()
                if not numpy.isclose(ours.checksum, expected, rtol=1e-9, atol=0):
                    sys.exit("%s at n = %d: ours %r, numpy %r" % (routine, n, ours.checksum, expected))
                s = pairs.summary(*pairs.interleave(ours, theirs, args.pairs))
                print(pairs.line("%s n=%d" % (routine, n), "numpy+OpenBLAS", s, GOALS[routine].get(n),
                                 1e-3, "ms"), " ours %.1f GFLOP/s" % (FLOPS[routine](n) / s["ours"] / 1e9),
                      flush=True)


if __name__ == "__main__":
    main()
