#!/usr/bin/env bash
# The Schedule and Phase portrait pages on long columns:
#  1. Construct at once with the spline on a 100,000-value and a 1,000,000-value column
#     (4,999,950 and 49,999,950 points): the time from the click to the painted chart, and the wall
#     time and peak memory of the whole command, beside `vortane column --spline` computing (and
#     printing) the same curve, as ratios to it;
#  2. the Phase portrait's Construct at once on the 100,000-value column, beside the same reference;
#  3. one full redraw of those curves apart from the window (chart_draw);
#  4. the Schedule animation at 1 ms per point on a 200,000-value column: points drawn per second
#     and processor time per point around the 1,000th and the 100,000th point (takes ~2 minutes).
# Usage: bench/pages.sh [BUILD_DIR]   (a build configured with -DVORTANE_BUILD_BENCH=ON)
#   JOBS: parallel build jobs (default: all processors); SKIP_ANIMATION=1 leaves out part 4.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
data=${VORTANE_BENCH_DATA:-/tmp/vortane-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORTANE_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" \
  --target schedule_construct schedule_animation chart_draw vortane >/dev/null
mkdir -p "$data"
for n in 100000 200000 1000000; do
  f="$data/column$((n / 1000))k.txt"
  [ -f "$f" ] || python3 - "$n" "$f" <<'PY'
import math, random, sys
n, path = int(sys.argv[1]), sys.argv[2]
random.seed(7)
v = 0.0
with open(path, "w", newline="") as out:
    out.write("Signal\r\n")
    for k in range(n):
        v += random.gauss(0, 1)
        out.write(f"{v + 50 * math.sin(k / 3000):.6g}\r\n")
PY
done
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

# Runs a command once; prints its label, wall seconds and peak kilobytes, and keeps them in
# $wall and $peak (its own standard error goes on to ours).
measure() {
  local label=$1; shift
  local report
  report=$(mktemp)
  /usr/bin/time -o "$report" -f "%e %M" "$@"
  read -r wall peak <"$report"
  rm -f "$report"
  printf '%s: %s s wall, %s KB peak\n' "$label" "$wall" "$peak"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

for n in 100k 1000k; do
  measure "vortane column --spline, $n (read, spline, print)" \
    sh -c "exec '$build/bin/vortane' column '$data/column$n.txt' 0 --spline >/dev/null"
  refWall=$wall refPeak=$peak
  measure "schedule_construct, $n (window, open, spline, draw)" \
    "$build/bin/schedule_construct" "$data/column$n.txt" spline
  echo "  ratio to vortane column: time $(ratio "$wall" "$refWall"), memory $(ratio "$peak" "$refPeak")"
  if [ "$n" = 100k ]; then
    measure "schedule_construct --phase, $n (spline portrait)" \
      "$build/bin/schedule_construct" "$data/column$n.txt" spline --phase
    echo "  ratio to vortane column: time $(ratio "$wall" "$refWall"), memory $(ratio "$peak" "$refPeak")"
  fi
done
"$build/bin/chart_draw" 100000
[ -n "${SKIP_ANIMATION:-}" ] || "$build/bin/schedule_animation" "$data/column200k.txt"
