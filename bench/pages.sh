#!/usr/bin/env bash
# The Schedule and Phase portrait pages on long columns:
#  1. Construct at once with the spline on a 100,000-value column (4,999,950 points): the time from
#     the click to the painted chart, and the wall time and peak memory of the whole command,
#     beside `vortane column --spline` computing (and printing) the same curve;
#  2. the Schedule animation at 1 ms per point on a 200,000-value column: points drawn per second
#     and processor time per point around the 1,000th and the 100,000th point (takes ~2 minutes).
# Usage: bench/pages.sh [BUILD_DIR]   (a build configured with -DVORTANE_BUILD_BENCH=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
data=${VORTANE_BENCH_DATA:-/tmp/vortane-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORTANE_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target schedule_construct schedule_animation vortane >/dev/null
mkdir -p "$data"
for n in 100000 200000; do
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

measure() {
  local label=$1; shift
  /usr/bin/time -f "$label: %e s wall, %M KB peak" "$@"
}
for i in 1 2 3; do
  measure "schedule_construct (window, open, spline, draw)" \
    "$build/bin/schedule_construct" "$data/column100k.txt" spline
  measure "vortane column --spline (read, spline, print)" \
    sh -c "exec '$build/bin/vortane' column '$data/column100k.txt' 0 --spline >/dev/null"
done
measure "schedule_construct --phase (spline portrait)" \
  "$build/bin/schedule_construct" "$data/column100k.txt" spline --phase
"$build/bin/schedule_animation" "$data/column200k.txt"
