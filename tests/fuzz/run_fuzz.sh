#!/usr/bin/env bash
# Builds the fuzz targets with clang and the sanitizers and runs the expression target for
# SECONDS (default 60) and the item-file target for half of that, from their seed corpora.
# New inputs go to temporary directories; a crash, leak, timeout (over 1 s) or sanitizer
# report fails the run and leaves the input in build-fuzz/artifacts/ — copy it into
# tests/fuzz/regressions/<target>/ once it is fixed. Each target runs in a temporary
# directory: exit() runs the shutdown, which writes files.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DTARVEX_SANITIZE=ON \
    -DTARVEX_FUZZ=ON -DTARVEX_TESTS=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target expr_fuzz items_files_fuzz
root=$(pwd)
mkdir -p build-fuzz/artifacts

# run TARGET SECONDS DIR...: every path is absolute, since the target runs elsewhere.
run() {
    local target=$1 time=$2
    shift 2
    local work place
    work=$(mktemp -d)
    place=$(mktemp -d)
    (cd "$place" && ASAN_OPTIONS=detect_leaks=1 "$root/build-fuzz/tests/fuzz/$target" \
        -max_total_time="$time" -timeout=1 -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="$root/build-fuzz/artifacts/" "$work" "$@")
    rm -rf "$work" "$place"
}

run expr_fuzz "$seconds" "$root/tests/fuzz/corpus/expr" "$root/tests/fuzz/regressions/expr"
run items_files_fuzz $((seconds / 2)) "$root/tests/fuzz/corpus/items"
