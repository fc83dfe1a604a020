#!/usr/bin/env bash
# How soon Cancel stops a long workbook read: cancel_read on a 1,000,000 x 8 .xlsx (cut among
# several parsers, and read by one) and a 65,535 x 40 .xls, the flag set at 100, 600 and 1500 ms.
#   bench/cancel.sh BUILD_DIR [DATA_DIR]   (BUILD_DIR configured with -DVORTANE_BUILD_BENCH=ON)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: bench/cancel.sh BUILD_DIR [DATA_DIR]}
data=${2:-/tmp/vortane-long}
[ -x "$build/bin/cancel_read" ] || { echo "build cancel_read first (-DVORTANE_BUILD_BENCH=ON)" >&2; exit 1; }
[ -f "$data/long_read.xls" ] || /usr/bin/python3 "$here/make_bombs.py" "$data" --long-reads
for delay in 100 600 1500; do
  printf '%-34s' ".xlsx, several parsers:"; "$build/bin/cancel_read" "$data/long_read.xlsx" "$delay"
  printf '%-34s' ".xlsx, one parser:"; "$build/bin/cancel_read" "$data/long_read.xlsx" "$delay" --one-parser
  printf '%-34s' ".xls:"; "$build/bin/cancel_read" "$data/long_read.xls" "$delay"
done
