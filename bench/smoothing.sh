#!/usr/bin/env bash
# Least squares on 1,000,000 values at degrees 7 and 10, and the spline on 100,000 values
# (4,999,950 sub-points with derivatives), against numpy's Polynomial.fit and scipy's natural
# CubicSpline on the same column: the time of the smoothing inside each process, the whole
# command's wall time and peak memory, and the largest difference of the results.
# Usage: bench/smoothing.sh [BUILD_DIR]   (needs bench/setup: python3-numpy, python3-scipy)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORTANE_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target smoothing >/dev/null
bench/setup
py=/usr/bin/python3

measure() {
  local label=$1; shift
  /usr/bin/time -f "$label whole command: %e s wall, %M KB peak" "$@"
}
run() {
  local name=$1; shift
  for i in 1 2 3; do
    measure "ours  " "$build/bin/smoothing" "$@" "$tmp/ours.bin"
    measure "numpy " "$py" bench/smoothing_ref.py "$@" "$tmp/ref.bin"
  done
  "$py" bench/smoothing_ref.py compare "$1" "$2" "$tmp/ours.bin" "$tmp/ref.bin"
  echo
}
run lsm7 lsm 1000000 7
run lsm10 lsm 1000000 10
run spline spline 100000
