#!/usr/bin/python3
"""Printing at scale, whole commands side by side, in both memory states:

  table     `vortane table base.vsdb` (1,000,000 x 8) to /dev/null beside bench/table_floor
  spline    `vortane column column.vsdb 1 --spline` to a file beside bench/spline_floor (one
            thread), on all processors and on one (taskset), with the peak memory of each
  convert   `vortane convert book.xlsx` (100,000 x 10) to .xlsx beside an older build's, with the
            sizes of the two workbooks (given OLD_BUILD_DIR)

Before the figures, each pair's outputs are compared byte for byte (the workbooks by their cells,
read back with `vortane table`). Memory states: fresh waits 6 s idle before each run (on this
kind of virtual machine freed memory goes back to the host within seconds, and a first touch of
new huge pages is far slower); recycled touches and frees 1.5 GB of huge pages just before.
Each figure is the median of RUNS runs, the two commands taking turns.

Usage: printing.py BUILD_DIR [OLD_BUILD_DIR] [--runs N] [--data DIR] [--only table|spline|convert]
       [--state fresh|recycled]
"""
import argparse
import filecmp
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


# Touches and frees 1.5 GB of huge pages, in a process of its own: the peak memory a command
# reports (which survives fork and exec) stays its own.
RECYCLE = """
import mmap
size = 1536 << 20
m = mmap.mmap(-1, size, flags=mmap.MAP_PRIVATE | mmap.MAP_ANONYMOUS)
if hasattr(m, "madvise") and hasattr(mmap, "MADV_HUGEPAGE"):
    m.madvise(mmap.MADV_HUGEPAGE)
for i in range(0, size, 4096):
    m[i] = 1
m.close()
"""


def recycle():
    subprocess.run([sys.executable, "-c", RECYCLE], check=True)


def prepare(state):
    if state == "fresh":
        time.sleep(6)
    else:
        recycle()


def run(command, out, one_cpu=False):
    """Wall seconds and peak MiB of one run; its standard output goes to `out`."""
    with open(out, "wb") as sink:
        start = time.perf_counter()
        p = subprocess.Popen(command, stdout=sink, stderr=subprocess.DEVNULL,
                             preexec_fn=(lambda: os.sched_setaffinity(0, {min(os.sched_getaffinity(0))}))
                             if one_cpu else None)
        _, status, usage = os.wait4(p.pid, 0)
        wall = time.perf_counter() - start
    if status != 0:
        sys.exit("failed: " + " ".join(command))
    return wall, usage.ru_maxrss / 1024


def compare(label, a, b, runs, state, out_a, out_b, one_cpu_a=False):
    walls = {"A": [], "B": []}
    peaks = {"A": [], "B": []}
    ratios = []
    for _ in range(runs):
        prepare(state)
        wa, pa = run(a, out_a, one_cpu_a)
        prepare(state)
        wb, pb = run(b, out_b)
        walls["A"].append(wa)
        walls["B"].append(wb)
        peaks["A"].append(pa)
        peaks["B"].append(pb)
        ratios.append(wa / wb)
    ma, mb = statistics.median(walls["A"]), statistics.median(walls["B"])
    print(f"{label:<44} {state:<8} {ma:7.3f} s / {mb:7.3f} s = {ma / mb:5.2f}  "
          f"(pairwise median {statistics.median(ratios):5.2f})  peak {max(peaks['A']):6.1f} / "
          f"{max(peaks['B']):6.1f} MiB")


def main():
    ap = argparse.ArgumentParser(usage=__doc__)
    ap.add_argument("build")
    ap.add_argument("old", nargs="?")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--data", default=os.environ.get("VORTANE_BENCH_DATA", "/tmp/vortane-bench"))
    ap.add_argument("--only")
    ap.add_argument("--state", choices=["fresh", "recycled"])
    args = ap.parse_args()
    os.environ["LC_ALL"] = "C.UTF-8"  # the point separator
    binary = lambda build, name: os.path.join(build, "bin", name)
    vortane = binary(args.build, "vortane")
    data = args.data
    if not os.path.exists(os.path.join(data, "base.vsdb")):
        subprocess.run([sys.executable, os.path.join(HERE, "make_tables.py"), data], check=True)
    if not os.path.exists(os.path.join(data, "column.vsdb")):
        subprocess.run([sys.executable, os.path.join(HERE, "make_column.py"), data], check=True)
    states = [args.state] if args.state else ["recycled", "fresh"]
    tmp = tempfile.mkdtemp(prefix="vortane-printing-")
    a_out, b_out = os.path.join(tmp, "a"), os.path.join(tmp, "b")
    print(subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip())

    if args.only in (None, "table"):
        base = os.path.join(data, "base.vsdb")
        table = [vortane, "table", base]
        floor = [binary(args.build, "table_floor"), base]
        run(table, a_out)
        run(floor, b_out)
        print("table: output identical to the floor's:", filecmp.cmp(a_out, b_out, shallow=False))
        for state in states:
            compare("vortane table / table_floor (to /dev/null)", table, floor, args.runs, state,
                    os.devnull, os.devnull)

    if args.only in (None, "spline"):
        column = os.path.join(data, "column.vsdb")
        spline = [vortane, "column", column, "1", "--spline"]
        floor = [binary(args.build, "spline_floor"), column, "1"]
        run(spline, a_out)
        run(floor, b_out)
        print("spline: output identical to the floor's:", filecmp.cmp(a_out, b_out, shallow=False))
        for state in states:
            compare("column --spline, all processors / floor", spline, floor, args.runs, state,
                    a_out, b_out)
            compare("column --spline, one processor / floor", spline, floor, args.runs, state,
                    a_out, b_out, one_cpu_a=True)

    if args.only in (None, "convert") and args.old:
        book = os.path.join(data, "book.xlsx")
        new_book, old_book = os.path.join(tmp, "new.xlsx"), os.path.join(tmp, "old.xlsx")
        convert = [vortane, "convert", book, new_book]
        old = [binary(args.old, "vortane"), "convert", book, old_book]
        run(convert, a_out)
        run(old, b_out)
        run([vortane, "table", new_book], a_out)
        run([vortane, "table", old_book], b_out)
        print("convert: cells identical to the older build's:",
              filecmp.cmp(a_out, b_out, shallow=False),
              f"; size {os.path.getsize(new_book)} / {os.path.getsize(old_book)} bytes = "
              f"{os.path.getsize(new_book) / os.path.getsize(old_book):.2f}")
        for state in states:
            compare("convert .xlsx -> .xlsx / older build", convert, old, args.runs, state,
                    os.devnull, os.devnull)
    for f in os.listdir(tmp):
        os.remove(os.path.join(tmp, f))
    os.rmdir(tmp)


if __name__ == "__main__":
    main()
