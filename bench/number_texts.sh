#!/usr/bin/env bash
# The number texts end to end, whole commands (median of RUNS runs, interleaved):
#  1. `vortane column column.vsdb 1 --lsm 7` on a 1,000,000-value column beside numpy's loadtxt +
#     Polynomial.fit + savetxt of the same column (bench/column_ref.py), with the ratio and the
#     largest difference of the printed values;
#  2. `vortane table base.vsdb` (1,000,000 x 8, bench/make_tables.py), and given OLD_BUILD_DIR the
#     same commands with an older build beside it, whose output must be identical;
#  3. the steps alone (bench/number_texts): reading, the column, the fit, the general format.
# Usage: bench/number_texts.sh [BUILD_DIR] [OLD_BUILD_DIR]   (needs python3-numpy: bench/setup)
# RUNS (default 5), JOBS (build jobs) and VORTANE_BENCH_DATA (default /tmp/vortane-bench) may be set.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
old=${2:-}
data=${VORTANE_BENCH_DATA:-/tmp/vortane-bench}
runs=${RUNS:-5}
py=/usr/bin/python3
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORTANE_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target vortane number_texts >/dev/null
"$py" -c "import numpy" 2>/dev/null || bench/setup
mkdir -p "$data"
[ -f "$data/column.vsdb" ] || "$py" bench/make_column.py "$data"
[ -f "$data/base.vsdb" ] || "$py" bench/make_tables.py "$data"
export LC_ALL=C.UTF-8 # the point separator, as numpy reads and writes numbers
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

echo "== vortane column against numpy (1,000,000 values, LSM degree 7)"
commands=("numpy=$py bench/column_ref.py $data/column.txt 7"
          "vortane column=$build/bin/vortane column $data/column.vsdb 1 --lsm 7")
[ -n "$old" ] && commands+=("old vortane column=$old/bin/vortane column $data/column.vsdb 1 --lsm 7")
"$py" bench/time_commands.py "$runs" "${commands[@]}"
"$build/bin/vortane" column "$data/column.vsdb" 1 --lsm 7 >"$tmp/ours.txt"
"$py" bench/column_ref.py "$data/column.txt" 7 "$tmp/ref.txt" 2>/dev/null
"$py" - "$tmp/ours.txt" "$tmp/ref.txt" <<'PY'
import sys
import numpy as np
a, b = np.loadtxt(sys.argv[1]), np.loadtxt(sys.argv[2])
print(f"largest difference of the fitted values / max|y|: {np.max(np.abs(a - b)) / np.max(np.abs(b)):.2e}")
PY
if [ -n "$old" ]; then
  "$old/bin/vortane" column "$data/column.vsdb" 1 --lsm 7 >"$tmp/old.txt"
  echo "lines printed differently from the old build: $(diff "$tmp/ours.txt" "$tmp/old.txt" | grep -c '^<' || true)"
fi

echo
echo "== vortane table (1,000,000 x 8 .vsdb)"
commands=()
[ -n "$old" ] && commands+=("old vortane table=$old/bin/vortane table $data/base.vsdb")
commands+=("vortane table=$build/bin/vortane table $data/base.vsdb")
"$py" bench/time_commands.py "$runs" "${commands[@]}"
if [ -n "$old" ]; then
  "$build/bin/vortane" table "$data/base.vsdb" >"$tmp/table_new.txt"
  "$old/bin/vortane" table "$data/base.vsdb" >"$tmp/table_old.txt"
  cmp -s "$tmp/table_new.txt" "$tmp/table_old.txt" && echo "output identical to the old build" \
    || echo "OUTPUT DIFFERS from the old build"
fi

echo
echo "== the steps alone"
"$build/bin/number_texts" "$data/column.vsdb"
