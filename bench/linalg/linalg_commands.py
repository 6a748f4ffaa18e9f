#!/usr/bin/env python3
"""inv and svd as whole commands against their algorithms alone, on one 150 x 150 matrix.

Runs `tarvex autorun.tvinf inv TEXT` and `... svd TEXT` as processes (start-up, the parse of
the text, the algorithm, the printing at the layout precision, shutdown) and Google
Benchmark's linalg_bench for the algorithms on the same matrix in the same build. What the
program adds around an algorithm is the process time less the algorithm time; the aim is that
it costs less than the algorithm. Also shown: a process that runs no command (start-up and
shutdown alone) and the parse of the text with the element parser on and off.

  make bench && bench/linalg/linalg_commands.py [--build build-bench] [--runs 15]
"""
import argparse
import json
import os
import statistics
import subprocess
import tempfile
import time

LAYOUT = """[boolean keys]
lists_items_autosaving=0
show_average_time_after_operations=0
request_programs_repetitions=0
matrixes_items_inserting_parser=%d
"""


def process_time(program, workdir, args, runs):
    env = dict(os.environ, NO_COLOR="1", LC_ALL="C")
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run([program, "autorun.tvinf"] + args, cwd=workdir, input=b"H\n", env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        times.append(time.perf_counter() - start)
    return statistics.median(times) * 1000


def algorithm_times(bench):
    out = subprocess.run([bench, "--benchmark_format=json", "--benchmark_repetitions=5",
                          "--benchmark_report_aggregates_only=true"],
                         check=True, capture_output=True, text=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            times[b["run_name"]] = b["real_time"]  # milliseconds (the benchmarks' unit)
    return times


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build-bench")
    parser.add_argument("--runs", type=int, default=15)
    options = parser.parse_args()
    program = os.path.abspath(os.path.join(options.build, "tarvex"))
    bench = os.path.abspath(os.path.join(options.build, "bench", "linalg", "linalg_bench"))

    text = subprocess.run([bench, "--print-matrix"], check=True, capture_output=True,
                          text=True).stdout
    print("matrix text: 150 x 150, %d bytes" % len(text))
    algorithms = algorithm_times(bench)
    print("parse of the text alone: %.2f ms with the element parser, %.2f ms without"
          % (algorithms["parse_text/parser:1"], algorithms["parse_text/parser:0"]))

    with tempfile.TemporaryDirectory() as workdir:
        with open(os.path.join(workdir, "autorun.tvinf"), "w") as f:
            f.write("lay.INI\n")
        for element_parser in (1, 0):
            with open(os.path.join(workdir, "lay.INI"), "w") as f:
                f.write(LAYOUT % element_parser)
            idle = process_time(program, workdir, [], options.runs)
            print("\nMatrixes Items Inserting Parser %s; a process without a command: %.2f ms"
                  % ("on" if element_parser else "off", idle))
            for name in ("inv", "svd"):
                whole = process_time(program, workdir, [name, text], options.runs)
                algorithm = algorithms[name + "_algorithm"]
                around = whole - algorithm
                print("  %s: whole process %.2f ms, algorithm %.2f ms, around it %.2f ms "
                      "(%.2f ms without start-up and shutdown): %s"
                      % (name, whole, algorithm, around, around - idle,
                         "less than the algorithm" if around < algorithm else "MORE than the algorithm"))


if __name__ == "__main__":
    main()
