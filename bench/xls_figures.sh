#!/usr/bin/env bash
# The .xls figures beside the .xlsx ones. An .xls worksheet holds 65,536 rows, so the million
# cells of a 100,000 x 10 table are measured as 50,000 x 20, and the tallest .xls sheet of ten
# columns, 65,536 x 10, besides: writing both ways, reading them back, and reading a 65,536 x 10
# workbook of numbers saved both ways by gnumeric (book.xlsx from make_tables.py, book.xls
# converted from it by ssconvert). Both memory states.
# Usage: bench/xls_figures.sh BUILD_DIR [DATA_DIR]   (BUILD_DIR configured with
# -DVORTANE_BUILD_BENCH=ON)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: bench/xls_figures.sh BUILD_DIR [DATA_DIR]}
data=${2:-/tmp/vortane-bench-xls}
bin=$build/bin
[ -x "$bin/xls_figures" ] || { echo "build xls_figures first (-DVORTANE_BUILD_BENCH=ON)" >&2; exit 1; }
[ -f "$data/book.xlsx" ] || /usr/bin/python3 "$here/make_tables.py" "$data" --rows 1 --book-rows 65535
if [ ! -f "$data/book.xls" ] && command -v ssconvert >/dev/null; then
  ssconvert "$data/book.xlsx" "$data/book.xls" >/dev/null 2>&1
fi
for state in recycled fresh; do
  "$bin/xls_figures" "$state" 50000 20 3 "$data"
  "$bin/xls_figures" "$state" 65535 10 3 "$data"
done
