#!/usr/bin/env bash
# Builds the fuzz targets with clang and the sanitizers, then runs each from its seed corpus
# and its saved regressions: the expression and command-line targets for SECONDS (default
# 60), the item-file and layout targets for half of that. New inputs go to temporary
# directories; a crash, leak, timeout (over 1 s) or sanitizer report fails the run and leaves
# the input in build-fuzz/artifacts/ — once it is fixed, copy it into
# tests/fuzz/regressions/<target>/, which `make test` replays. Each target runs in a temporary
# directory of its own (in /dev/shm when there is one): the program writes files in its
# working directory.
# TARVEX_WERROR=ON in the environment makes every warning an error, as in CI.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DTARVEX_SANITIZE=ON \
    -DTARVEX_FUZZ=ON -DTARVEX_TESTS=OFF -DTARVEX_WERROR="${TARVEX_WERROR:-OFF}" >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target expr_fuzz items_files_fuzz layout_fuzz command_fuzz
root=$(pwd)
mkdir -p build-fuzz/artifacts
# The targets save files by renaming over them: in memory that costs a tenth of a disk's time.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

# run TARGET FOLDER SECONDS: the corpus and regressions of FOLDER; every path is absolute,
# since the target runs elsewhere.
run() {
    local target=$1 folder=$2 time=$3
    local work place
    work=$(mktemp -d)
    place=$(mktemp -d)
    (cd "$place" && ASAN_OPTIONS=detect_leaks=1 "$root/build-fuzz/tests/fuzz/$target" \
        -max_total_time="$time" -timeout=1 -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="$root/build-fuzz/artifacts/" "$work" \
        "$root/tests/fuzz/corpus/$folder" "$root/tests/fuzz/regressions/$folder")
    rm -rf "$work" "$place"
}

run expr_fuzz expr "$seconds"
run command_fuzz command "$seconds"
run items_files_fuzz items $((seconds / 2))
run layout_fuzz layout $((seconds / 2))
