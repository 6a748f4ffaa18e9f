#!/usr/bin/env bash
# bench/calc_compare.sh — lines per second of the Base Calculator against `bc -l`: the same
# COUNT (default 100000) small independent expressions, as a Tarvex script of `calc` lines
# and as bc input, each run once with its output thrown away, best of REPEAT (default 3).
# While the build has no script runner (the script's lines print no results), the script
# runs through calc_script_runner, which executes its lines as the runner will; the same
# expressions typed at the calculator's prompt through a pipe are timed as well.
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-100000}
repeat=${REPEAT:-5}
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARVEX_BENCH=ON -DTARVEX_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" --target tarvex calc_script_runner >/dev/null
tarvex=$PWD/build-bench/tarvex
runner=$PWD/build-bench/bench/calc_script_runner
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 bench/calc_lines.py "$work" "$count"
cd "$work"

best_seconds() {  # best wall time of "$@" over $repeat runs, stdin from $input
  python3 - "$repeat" "$input" "$@" <<'PY'
import subprocess, sys, time
repeat, stdin, cmd = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
best = None
for _ in range(repeat):
    with open(stdin, "rb") as f:
        start = time.perf_counter()
        subprocess.run(cmd, stdin=f, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        elapsed = time.perf_counter() - start
    best = elapsed if best is None else min(best, elapsed)
print("%.6f" % best)
PY
}

printf 'H\n' > exit.keys
results=$(TARVEX_FIXED_CLOCK=1 "$tarvex" calc_bench.tvsc < exit.keys 2>&1 | grep -c 'Result is:' || true)
if [ "$results" -eq "$count" ]; then
  how="tarvex calc_bench.tvsc"
  input=exit.keys; ours=$(best_seconds "$tarvex" calc_bench.tvsc)
else
  how="calc_script_runner calc_bench.tvsc (this build's tarvex runs no scripts yet)"
  results=$("$runner" calc_bench.tvsc 2>/dev/null | grep -c 'Result is:' || true)
  [ "$results" -eq "$count" ] || { echo "expected $count results, got $results" >&2; exit 1; }
  input=exit.keys; ours=$(best_seconds "$runner" calc_bench.tvsc)
fi
results=$("$tarvex" < calc_bench.keys 2>&1 | grep -c 'Result is:' || true)
[ "$results" -eq "$count" ] || { echo "expected $count results at the prompt, got $results" >&2; exit 1; }
input=calc_bench.keys; typed=$(best_seconds "$tarvex")
input=calc_bench.bc; theirs=$(best_seconds bc -l)

echo "script: $how; $count lines, best of $repeat"
python3 - "$count" "$ours" "$theirs" "$typed" <<'PY'
import sys
n, ours, theirs, typed = int(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
print("Tarvex script:    %8.3f s  %10.4g lines/s" % (ours, n / ours))
print("bc -l:            %8.3f s  %10.4g lines/s" % (theirs, n / theirs))
print("ratio Tarvex/bc:  %.2f" % (theirs / ours))
print("Tarvex, typed at the prompt through a pipe: %8.3f s  %10.4g lines/s" % (typed, n / typed))
PY
