#!/usr/bin/env bash
# Builds the fuzz targets with clang and the sanitizers and runs the expression target for
# SECONDS (default 60) from the seed corpus. New inputs go to a temporary directory; a crash,
# leak, timeout (over 1 s) or sanitizer report fails the run and leaves the input in
# build-fuzz/artifacts/ — copy it into tests/fuzz/regressions/expr/ once it is fixed. The
# target runs in a temporary directory: exit() runs the shutdown, which writes files.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DTARVEX_SANITIZE=ON \
    -DTARVEX_FUZZ=ON -DTARVEX_TESTS=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target expr_fuzz
root=$(pwd)
work=$(mktemp -d)
run=$(mktemp -d)
trap 'rm -rf "$work" "$run"' EXIT
mkdir -p build-fuzz/artifacts
cd "$run"
ASAN_OPTIONS=detect_leaks=1 "$root/build-fuzz/tests/fuzz/expr_fuzz" -max_total_time="$seconds" \
    -timeout=1 -max_len=4096 -print_final_stats=1 -artifact_prefix="$root/build-fuzz/artifacts/" \
    "$work" "$root/tests/fuzz/corpus/expr" "$root/tests/fuzz/regressions/expr"
