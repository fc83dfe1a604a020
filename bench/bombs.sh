#!/usr/bin/env bash
# Reads each hostile workbook of bench/make_bombs.py (and a named pipe) with read_table and
# prints its wall time, peak memory and outcome (the table's size or the refusal), with
# /usr/bin/time -v. Goal: every read under 2 s, under 300 MB or a clear refusal.
#   bench/bombs.sh BUILD_DIR [REFERENCE_BUILD_DIR] [DATA_DIR]
# BUILD_DIR: configured with -DVORTANE_BUILD_BENCH=ON. REFERENCE_BUILD_DIR: another build of
# read_table (say, of an earlier commit) read beside it, under a memory limit of 4 GB and a time
# limit of 60 s, so that a reader without the guards cannot take the machine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: bench/bombs.sh BUILD_DIR [REFERENCE_BUILD_DIR] [DATA_DIR]}
reference=${2:-}
data=${3:-/tmp/vortane-bombs}
bin=$build/bin
[ -x "$bin/read_table" ] || { echo "build read_table first (-DVORTANE_BUILD_BENCH=ON)" >&2; exit 1; }
[ -f "$data/sst_empty_last.xlsx" ] || /usr/bin/python3 "$here/make_bombs.py" "$data"
[ -p "$data/fifo.xlsx" ] || mkfifo "$data/fifo.xlsx"

measure() { # label, read_table, file
  local label=$1 reader=$2 file=$3 out wall rss said
  out=$( (ulimit -v 4194304; /usr/bin/time -v timeout 60 "$reader" workbook "$file") 2>&1 >/dev/null || true)
  wall=$(echo "$out" | sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p')
  rss=$(echo "$out" | sed -n 's/.*Maximum resident set size (kbytes): //p')
  said=$(echo "$out" | grep -E "^read_table:|rows x|Command terminated by signal|Command exited with non-zero status 124" |
         head -1 | sed 's/^read_table: //; s/Command exited with non-zero status 124/stopped after 60 s/' | cut -c1-110)
  [ -z "$said" ] && said=$(echo "$out" | grep -iE "bad_alloc|memory|terminate" | head -1 | cut -c1-110)
  printf '%-26s %-9s wall %8s  peak %6d MiB  %s\n' "$(basename "$file")" "$label" "$wall" "$((rss / 1024))" "$said"
}

ls -l "$data"
for f in "$data"/*.xlsx "$data"/*.xls; do
  measure now "$bin/read_table" "$f"
  if [ -n "$reference" ] && [ "$(basename "$f")" != fifo.xlsx ]; then
    measure reference "$reference/bin/read_table" "$f"
  fi
done
