#!/usr/bin/env bash
# bench/engine_compare.sh — evaluations per second of the same 14-node expression in Tarvex
# and in muparser (Debian's libmuparser-dev), parsed once and evaluated in a loop, and their
# ratio. Without muparser it says so and shows Tarvex's figure alone.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARVEX_BENCH=ON -DTARVEX_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" >/dev/null
ours=$(build-bench/bench/engine_bench --benchmark_filter='BM_Evaluate14Nodes$' \
         --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=json |
       python3 -c 'import json,sys; r=json.load(sys.stdin)["benchmarks"]; print(max(b["items_per_second"] for b in r if b.get("aggregate_name")=="median"))')
printf 'Tarvex:   %.4g evaluations/s\n' "$ours"
if [ ! -x build-bench/bench/engine_muparser_peer ]; then
  echo "muparser missing: install Debian's libmuparser-dev to compare"
  exit 0
fi
theirs=$(build-bench/bench/engine_muparser_peer)
printf 'muparser: %.4g evaluations/s\n' "$theirs"
python3 -c "print('ratio Tarvex/muparser: %.2f' % ($ours / $theirs))"
