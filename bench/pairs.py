"""bench/pairs.py — side-by-side timing shared by the comparison scripts.

Two programs doing the same work are run in pairs, one right after the other, the order
alternating from pair to pair, so that a slow moment of the machine falls on both sides of a
pair. Each pair gives one ratio (ours / theirs); a figure is the median of those ratios with
their spread (the middle half and the extremes), beside the median time of each side.
Times are CPU seconds of the child (BENCH_CLOCK=wall for elapsed time).
"""
import os
import statistics
import subprocess
import time


def pin(cpu):
    """Runs this process and every child on one core (None: leave the affinity alone)."""
    if cpu is not None and hasattr(os, "sched_setaffinity"):
        os.sched_setaffinity(0, {int(cpu)})


def default_cpu():
    return os.environ.get("BENCH_CPU", "14")


def one_blas_thread():
    """Call before numpy is imported: one BLAS thread, like the routines measured, and
    OpenBLAS's own choice of kernel for this processor (a core type or cache size forced from
    the environment would compare against another machine's kernel)."""
    for variable in ("OPENBLAS_NUM_THREADS", "OMP_NUM_THREADS", "MKL_NUM_THREADS"):
        os.environ[variable] = "1"
    for variable in ("OPENBLAS_CORETYPE", "OPENBLAS_L2_SIZE"):
        os.environ.pop(variable, None)


# What a run costs: "cpu" (user + system time of the child, the default: other work on a
# shared core then hardly moves the figure) or "wall" (elapsed time).
CLOCK = os.environ.get("BENCH_CLOCK", "cpu")


def command(argv, stdin=None, cwd=None, before=None, env=None):
    """A side: returns a function that runs `argv` once and gives its time in seconds.
    `stdin` is a file path (or None for /dev/null); `before` runs untimed before each run."""
    def run():
        if before:
            before()
        with open(stdin or os.devnull, "rb") as source:
            start = time.perf_counter()
            child = subprocess.Popen(argv, stdin=source, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, cwd=cwd, env=env)
            _, _, usage = os.wait4(child.pid, 0)
            child.returncode = 0
            elapsed = time.perf_counter() - start
        return usage.ru_utime + usage.ru_stime if CLOCK == "cpu" else elapsed
    return run


def interleave(ours, theirs, pairs):
    """Runs the two sides `pairs` times each, alternating which goes first."""
    mine, other = [], []
    for i in range(pairs):
        if i % 2 == 0:
            mine.append(ours())
            other.append(theirs())
        else:
            other.append(theirs())
            mine.append(ours())
    return mine, other


def quartiles(values):
    if len(values) < 2:
        return values[0], values[0]
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], q[2]


def summary(mine, other):
    """Median times, and the median ratio with its spread, of interleaved pairs."""
    ratios = [a / b for a, b in zip(mine, other)]
    low, high = quartiles(ratios)
    return {
        "ours": statistics.median(mine),
        "theirs": statistics.median(other),
        "ratio": statistics.median(ratios),
        "iqr": (low, high),
        "range": (min(ratios), max(ratios)),
        "pairs": len(ratios),
    }


def line(work, peer, s, goal=None, unit=1.0, unit_name="s"):
    """One report line: work, peer, the two medians, the ratio, its spread and the goal."""
    verdict = ""
    if goal is not None:
        verdict = "goal <= %.2fx %s" % (goal, "met" if s["ratio"] <= goal else "MISSED")
    return ("%-44s %-18s ours %9.4f %s  peer %9.4f %s  ratio %5.2f  (middle half %.2f-%.2f, "
            "all %.2f-%.2f, %d pairs)  %s" % (
                work, peer, s["ours"] / unit, unit_name, s["theirs"] / unit, unit_name,
                s["ratio"], s["iqr"][0], s["iqr"][1], s["range"][0], s["range"][1],
                s["pairs"], verdict))
