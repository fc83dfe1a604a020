#!/usr/bin/env bash
# Projects on a 1,000,000 x 8 table with three Schedule curves (spline, least squares of degree 7,
# as measured) and both portraits (least squares of degree 7), the main window shown:
#   Save project                   beside writing the same table as a .vsdb (same window state)
#   Open project (table, rebuild)  beside opening the .vsdb and drawing the same curves by hand
# Each step's own time (the median of its runs in one window, printed by the program) and the whole
# command's wall time and peak memory.
# Usage: bench/project.sh [BUILD_DIR] [DATA_DIR]   (a build configured with -DVORTANE_BUILD_BENCH=ON)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/.."
build=${1:-build-bench}
data=${2:-/tmp/vortane-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORTANE_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j 6 --target project >/dev/null
[ -f "$data/base.vsdb" ] || /usr/bin/python3 "$here/make_tables.py" "$data"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

measure() { # label, mode, table, file
  local label=$1; shift
  local out
  out=$(/usr/bin/time -v "$build/bin/project" "$@" 2>&1 >/dev/null)
  local step wall rss
  step=$(echo "$out" | sed -n 's/^project .* \([0-9]*\) ms$/\1/p')
  wall=$(echo "$out" | sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p')
  rss=$(echo "$out" | sed -n 's/.*Maximum resident set size (kbytes): //p')
  [ -n "$step" ] || { echo "$out" >&2; exit 1; }
  printf '%-40s step %7s ms   command %8s   peak %6d MiB\n' "$label" "$step" "$wall" "$((rss / 1024))"
}

for run in 1 2; do
  echo "run $run"
  measure "write the table as .vsdb" save-vsdb "$data/base.vsdb" "$data/written.vsdb"
  measure "Save project" save-project "$data/base.vsdb" "$data/base.vsp"
  measure "open .vsdb + draw the curves by hand" open-vsdb "$data/base.vsdb" "$data/base.vsp"
  measure "Open project (read + rebuild)" open-project "$data/base.vsdb" "$data/base.vsp"
done
ls -l "$data/written.vsdb" "$data/base.vsp"
