#!/usr/bin/env bash
# The "Pseudo-phase portait" and "5 Schedules" pages on long columns, in one run:
#  1. Construct at once with the spline on two 100,000-value columns (4,999,950 points): the time
#     from the click to the painted chart and the peak memory, beside the "Phase portrait" page on
#     the same column (five runs each, alternating; medians and their ratio);
#  2. the 5 Schedules spline animation at 1 ms per tick on five 20,000-value columns: ticks per
#     second and processor time per tick around tick 100 and tick 15,000 (takes ~20 seconds).
# Usage: bench/portrait_pages.sh [BUILD_DIR]   (a build configured with -DVORTANE_BUILD_BENCH=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
data=${VORTANE_BENCH_DATA:-/tmp/vortane-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORTANE_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target portrait_construct five_animation >/dev/null
mkdir -p "$data"

# Data bases of random walks with a slow swing: COLUMNS columns of VALUES values each.
make_db() {
  local columns=$1 values=$2 path=$3
  [ -f "$path" ] || python3 - "$columns" "$values" "$path" <<'PY'
import math, random, sys
columns, n, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
random.seed(11)
with open(path, "w", newline="") as out:
    out.write(f"{columns}\r\n{n + 1}\r\n")
    for c in range(columns):
        out.write(f"Signal{c + 1}\r\n")
        v = 0.0
        for k in range(n):
            v += random.gauss(0, 1)
            out.write(f"{v + 50 * math.sin(k / (700 + 300 * c)):.6g}\r\n")
PY
}
make_db 2 100000 "$data/two100k.vsdb"
make_db 5 20000 "$data/five20k.vsdb"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

log=$(mktemp)
trap 'rm -f "$log"' EXIT
for i in 1 2 3 4 5; do
  for page in pseudo phase; do
    "$build/bin/portrait_construct" "$data/two100k.vsdb" "$page" spline 2>>"$log"
  done
done
cat "$log"
python3 - "$log" <<'PY'
import re, statistics, sys
runs = {"pseudo": [], "phase": []}
for line in open(sys.argv[1]):
    m = re.search(r"construct (\w+): .*painted chart (\d+) ms, peak memory (\d+) MB", line)
    if m:
        runs[m.group(1)].append((int(m.group(2)), int(m.group(3))))
med = {p: (statistics.median(t for t, _ in r), statistics.median(m for _, m in r))
       for p, r in runs.items()}
print(f"median click to painted chart: pseudo-phase {med['pseudo'][0]:.0f} ms, "
      f"phase {med['phase'][0]:.0f} ms, ratio {med['pseudo'][0] / med['phase'][0]:.2f}")
print(f"median peak memory: pseudo-phase {med['pseudo'][1]:.0f} MB, "
      f"phase {med['phase'][1]:.0f} MB, ratio {med['pseudo'][1] / med['phase'][1]:.2f}")
PY
"$build/bin/five_animation" "$data/five20k.vsdb"
