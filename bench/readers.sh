#!/usr/bin/env bash
# Times the table readers against the reference tools, whole commands, with /usr/bin/time -v
# (wall time and peak memory):
#   .vsdb 1,000,000 x 8 into the table store   vs pandas.read_csv of the same cells (dtype=str)
#   vortane table on it (read and print)       vs pandas read and print
#   .xlsx 100,000 x 10 via LoadWorkbookToGrid  vs openpyxl read-only and xlsx2csv
# Usage: bench/readers.sh BUILD_DIR [DATA_DIR]   (BUILD_DIR configured with -DVORTANE_BUILD_BENCH=ON;
# bench/setup installs the reference tools)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: bench/readers.sh BUILD_DIR [DATA_DIR]}
data=${2:-/tmp/vortane-bench}
bin=$build/bin
[ -x "$bin/read_table" ] || { echo "build read_table first (-DVORTANE_BUILD_BENCH=ON)" >&2; exit 1; }
[ -f "$data/book.xlsx" ] || /usr/bin/python3 "$here/make_tables.py" "$data"

measure() { # label, command...
  local label=$1; shift
  local out
  out=$(/usr/bin/time -v sh -c '"$@" >/dev/null 2>&1' sh "$@" 2>&1 >/dev/null)
  local wall rss
  wall=$(echo "$out" | sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p')
  rss=$(echo "$out" | sed -n 's/.*Maximum resident set size (kbytes): //p')
  printf '%-44s wall %8s   peak %7d MiB\n' "$label" "$wall" "$((rss / 1024))"
}

ls -l "$data"
measure "read_table vsdb (table store)" "$bin/read_table" vsdb "$data/base.vsdb"
measure "pandas.read_csv dtype=str" /usr/bin/python3 "$here/pandas_read.py" "$data/base.csv"
if [ -x "$bin/vortane" ]; then
  measure "vortane table (read and print)" "$bin/vortane" table "$data/base.vsdb"
fi
measure "pandas read and print" /usr/bin/python3 "$here/pandas_read.py" "$data/base.csv" --print
measure "read_table workbook (LoadWorkbookToGrid)" "$bin/read_table" workbook "$data/book.xlsx"
measure "openpyxl read_only" /usr/bin/python3 "$here/openpyxl_read.py" "$data/book.xlsx"
measure "xlsx2csv" xlsx2csv "$data/book.xlsx"
