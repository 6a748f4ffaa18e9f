#!/usr/bin/env bash
# bench/engine_compare.sh — Tarvex's expression engine side by side with its peers:
#   - evaluations per second of the 14-node expression and of sin(x)*2 + x^2/3 - max(x,1),
#     parsed once and evaluated in a loop, against muparser (Debian's libmuparser-dev);
#   - iterations per second of the loop for(i = 0, below(i, 10000000), i = i + 1,
#     s = s + i*0.5) against the same loop in Lua 5.4 with global variables (as a while
#     loop, the same shape, and as a numeric for, Lua's fastest) and in bc -l.
# Each figure is the best of a few runs; a missing peer is said and skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARVEX_BENCH=ON -DTARVEX_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" --target engine_bench engine_muparser_peer >/dev/null 2>&1 ||
  cmake --build build-bench -j "$(nproc)" --target engine_bench >/dev/null
runs=5

ours() {  # benchmark name → items per second, the best repetition
  build-bench/bench/engine_bench --benchmark_filter="^$1\$" --benchmark_repetitions=$runs \
      --benchmark_format=json 2>/dev/null |
    python3 -c 'import json,sys; r=json.load(sys.stdin)["benchmarks"]; print(max(b["items_per_second"] for b in r if b.get("run_type")=="iteration"))'
}
best_of() {  # command printing a rate → the best of the runs
  local best=0 v
  for _ in $(seq $runs); do
    v=$("$@")
    best=$(python3 -c "print(max($best, $v))")
  done
  echo "$best"
}
ratio() { python3 -c "print('%.2f' % ($1 / $2))"; }
rate() { printf '%-44s %10.4g %s\n' "$1" "$2" "$3"; }

fourteen=$(ours BM_Evaluate14Nodes)
functions=$(ours BM_EvaluateWithFunctions)
loop=$(ours 'BM_ForLoopTenMillion/min_time:2.000')
rate "Tarvex  -(a+1)*(b-c) + d*e - f" "$fourteen" evaluations/s
rate "Tarvex  sin(a)*2 + a^2/3 - max(a,1)" "$functions" evaluations/s
rate "Tarvex  for(...) loop" "$loop" iterations/s

if [ -x build-bench/bench/engine_muparser_peer ]; then
  mu14=0 mufn=0
  for _ in $(seq $runs); do
    while read -r name value; do
      case $name in
        fourteen_nodes) mu14=$(python3 -c "print(max($mu14, $value))") ;;
        with_functions) mufn=$(python3 -c "print(max($mufn, $value))") ;;
      esac
    done < <(build-bench/bench/engine_muparser_peer)
  done
  rate "muparser  14 nodes" "$mu14" "evaluations/s  (Tarvex/muparser $(ratio "$fourteen" "$mu14"))"
  rate "muparser  with functions" "$mufn" "evaluations/s  (Tarvex/muparser $(ratio "$functions" "$mufn"))"
else
  echo "muparser missing: install Debian's libmuparser-dev to compare"
fi

if command -v lua5.4 >/dev/null; then
  lua_while='local t = os.clock(); s = 0; i = 0
while i < 10000000 do s = s + i*0.5; i = i + 1 end
print(10000000 / (os.clock() - t))'
  lua_for='local t = os.clock(); s = 0
for i = 0, 9999999 do s = s + i*0.5 end
print(10000000 / (os.clock() - t))'
  lw=$(best_of lua5.4 -e "$lua_while")
  lf=$(best_of lua5.4 -e "$lua_for")
  rate "Lua 5.4  while loop, globals" "$lw" "iterations/s  (Tarvex/Lua $(ratio "$loop" "$lw"))"
  rate "Lua 5.4  numeric for, global s" "$lf" "iterations/s  (Tarvex/Lua $(ratio "$loop" "$lf"))"
else
  echo "lua5.4 missing: install Debian's lua5.4 to compare"
fi

if command -v bc >/dev/null; then
  bc_rate() {  # a million rounds; bc has no clock of its own
    local start end
    start=$(date +%s.%N)
    echo 's = 0; for (i = 0; i < 1000000; i = i + 1) s = s + i*0.5' | bc -l >/dev/null
    end=$(date +%s.%N)
    python3 -c "print(1000000 / ($end - $start))"
  }
  b=$(best_of bc_rate)
  rate "bc -l  for loop" "$b" "iterations/s  (Tarvex/bc $(ratio "$loop" "$b"))"
else
  echo "bc missing: install Debian's bc to compare"
fi
