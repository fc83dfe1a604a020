#!/usr/bin/env bash
# The workstation's Open data base on a 1,000,000 x 8 .vsdb file against `vortane table` reading
# (and printing) the same file without a window: wall time and peak memory of each whole command,
# then the grid's repaint time scrolled through the whole table.
# Usage: bench/open_window.sh [BUILD_DIR]   (a build configured with -DVORTANE_BUILD_BENCH=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
data=${VORTANE_BENCH_DATA:-/tmp/vortane-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORTANE_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target open_window vortane >/dev/null
[ -f "$data/base.vsdb" ] || python3 bench/make_tables.py "$data"
export QT_QPA_PLATFORM=offscreen

measure() {
  local label=$1; shift
  /usr/bin/time -f "$label: %e s wall, %M KB peak" "$@" >/dev/null
}
for i in 1 2 3; do
  measure "vortane table" "$build/bin/vortane" table "$data/base.vsdb"
  measure "open_window  " "$build/bin/open_window" "$data/base.vsdb"
done
VORTANE_BENCH_SCROLL=1 "$build/bin/open_window" "$data/base.vsdb"
