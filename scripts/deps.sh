#!/usr/bin/env bash
# Installs with apt-get whatever the build and the tests need and this machine lacks; with
# "bench", also the peers the benchmarks compare against. Asks dpkg-query first, so a machine
# that has everything runs no apt-get at all.
set -euo pipefail
packages=(g++ clang cmake make pkg-config python3 libgtest-dev libgmock-dev libbenchmark-dev
          libreadline-dev libncurses-dev locales libclang-rt-14-dev dpkg-dev
          libgmp-dev libmpfr-dev libmpfi-dev)
if [ "${1:-}" = "bench" ]; then
  packages+=(bc lua5.4 luajit python3-numpy python3-threadpoolctl python3-scipy python3-mpmath
            python3-gmpy2 libopenblas0-pthread libmuparser-dev)
fi
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
