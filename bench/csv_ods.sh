#!/usr/bin/env bash
# Times the CSV and OpenDocument readers against their references, whole commands, with
# /usr/bin/time -v (wall time and peak memory):
#   CSV 1,000,000 x 8 into the table store   vs pandas.read_csv of the same file (dtype=str)
#   .ods 100,000 x 10 into the table store   vs the .xlsx of the same cells (LoadWorkbookToGrid)
# The .ods is the benchmark workbook saved by LibreOffice (soffice --headless), as a user's
# spreadsheet program writes it.
# Usage: bench/csv_ods.sh BUILD_DIR [DATA_DIR]   (BUILD_DIR configured with -DVORTANE_BUILD_BENCH=ON;
# bench/setup installs pandas; LibreOffice: Debian's libreoffice-calc-nogui)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: bench/csv_ods.sh BUILD_DIR [DATA_DIR]}
data=${2:-/tmp/vortane-bench}
bin=$build/bin
[ -x "$bin/read_table" ] || { echo "build read_table first (-DVORTANE_BUILD_BENCH=ON)" >&2; exit 1; }
[ -f "$data/book.xlsx" ] || /usr/bin/python3 "$here/make_tables.py" "$data"
if [ ! -f "$data/book.ods" ]; then
  profile=$(mktemp -d)
  soffice --headless "-env:UserInstallation=file://$profile" --convert-to ods \
    --outdir "$data" "$data/book.xlsx" >/dev/null 2>&1
  rm -rf "$profile"
fi

measure() { # label, command...
  local label=$1; shift
  local out
  out=$(/usr/bin/time -v sh -c '"$@" >/dev/null 2>&1' sh "$@" 2>&1 >/dev/null)
  local wall rss
  wall=$(echo "$out" | sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p')
  rss=$(echo "$out" | sed -n 's/.*Maximum resident set size (kbytes): //p')
  printf '%-44s wall %8s   peak %7d MiB\n' "$label" "$wall" "$((rss / 1024))"
}

ls -l "$data/base.csv" "$data/book.xlsx" "$data/book.ods"
measure "read_table csv (table store)" "$bin/read_table" csv "$data/base.csv"
measure "pandas.read_csv dtype=str" /usr/bin/python3 "$here/pandas_read.py" "$data/base.csv"
measure "read_table ods (table store)" "$bin/read_table" ods "$data/book.ods"
measure "read_table workbook .xlsx (same cells)" "$bin/read_table" workbook "$data/book.xlsx"
