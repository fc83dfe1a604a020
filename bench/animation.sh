#!/usr/bin/env bash
# The animated pages at 1 ms per point beside the yardstick, a bare Qt window drawing one
# segment per point at the same pace (bench/minimal_animation.cpp): processor time per point of
# the Schedule page, the Phase and Pseudo-phase portraits with the fading trail, and the
# 5 Schedules page (per tick of one point on each of its five charts), in both memory states
# (bench/memory_state.h). The programs run in turn, RUNS times each; the medians and their
# ratios to the yardstick's are printed.
# Usage: bench/animation.sh [BUILD_DIR]   (a build configured with -DVORTANE_BUILD_BENCH=ON)
#   RUNS (default 3), LAST: the point the second measured window ends at (default 6,500).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
data=${VORTANE_BENCH_DATA:-/tmp/vortane-bench}
runs=${RUNS:-3}
last=${LAST:-6500}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORTANE_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" \
  --target minimal_animation schedule_animation portrait_animation five_animation >/dev/null
mkdir -p "$data"
# Random walks with a slow swing: COLUMNS columns of VALUES values each, as a data base.
python3 - "$data/anim5.vsdb" <<'PY'
import math, os, random, sys
path = sys.argv[1]
if not os.path.exists(path):
    random.seed(5)
    columns, n = 5, 30000
    with open(path, "w", newline="") as out:
        out.write(f"{columns}\r\n{n + 1}\r\n")
        for c in range(columns):
            out.write(f"Signal{c + 1}\r\n")
            v = 0.0
            for k in range(n):
                v += random.gauss(0, 1)
                out.write(f"{v + 50 * math.sin(k / (700 + 300 * c)):.6g}\r\n")
PY
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
# A quiet working folder: the main window watches the one it starts in.
quiet=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$quiet" "$log"' EXIT
uptime
for state in recycled fresh; do
  for ((r = 1; r <= runs; ++r)); do
    (
      cd "$quiet"
      export VORTANE_BENCH_MEMORY=$state
      "$OLDPWD/$build/bin/minimal_animation" "$last"
      "$OLDPWD/$build/bin/schedule_animation" "$data/anim5.vsdb" "$last"
      "$OLDPWD/$build/bin/portrait_animation" "$data/anim5.vsdb" phase "$last"
      "$OLDPWD/$build/bin/portrait_animation" "$data/anim5.vsdb" pseudo "$last"
      "$OLDPWD/$build/bin/five_animation" "$data/anim5.vsdb" "$last" none
    ) 2>&1 | grep -E "processor time" >>"$log"
  done
done
uptime
python3 - "$log" <<'PY'
import re, statistics, sys
figures = {}
for line in open(sys.argv[1]):
    m = re.match(r"(\w+(?: \w+)?) \((\w+) memory[^)]*\): (?:points|ticks) (\d+) to (\d+)"
                 r".*?: (\d+) (?:points|ticks)/s, ([\d.]+) us", line)
    if not m:
        continue
    name, state, first = m.group(1), m.group(2), int(m.group(3))
    window = "early" if first < 1000 else "late"
    figures.setdefault((state, window, name), []).append((float(m.group(6)), int(m.group(5))))
for state in ("recycled", "fresh"):
    for window in ("early", "late"):
        base = figures.get((state, window, "minimal_animation"))
        if not base:
            continue
        ref = statistics.median(t for t, _ in base)
        print(f"{state} memory, {window} points:")
        for (s, w, name), values in sorted(figures.items()):
            if s != state or w != window:
                continue
            med = statistics.median(t for t, _ in values)
            rate = statistics.median(p for _, p in values)
            print(f"  {name:28s} {med:6.1f} us per point  {rate:5d} points/s  "
                  f"ratio {med / ref:.2f}")
PY
