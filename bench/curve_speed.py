#!/usr/bin/python3
"""`vortane curve F 1 1000000 1 > /dev/null` beside the muParser driver (muparser_curve) printing
the same values with %.15g, for the three standard formulas, in both memory states:

  fresh     about 6 s idle before each run (this kind of virtual machine hands freed memory back
            to the host within seconds, and the next first touch of huge pages is much slower)
  recycled  1.5 GB of huge pages touched and freed just before each run

Runs alternate (vortane, muParser, vortane, ...); the medians, their ratio and the evaluations per
second of each are printed, with the load average. Before timing, the two outputs are compared
value by value (they differ in notation only, and in the last digit where the curve maker's
15-digit intermediate values round).

  curve_speed.py BUILD_DIR [RUNS] [OTHER_VORTANE]
      (default 5 runs; BUILD_DIR built with VORTANE_BUILD_BENCH; OTHER_VORTANE, another build's
      vortane, for instance of an earlier commit, is timed in the same turns and compared too)
"""
import mmap
import os
import statistics
import subprocess
import sys
import time

FORMULAS = [
    ("x^2", "x^2"),
    ("2sin x^2+3x(x+1)-log x", "2*sin(x^2)+3*x*(x+1)-log10(x)"),
    ("x^3/3-2x^2+cos x", "x^3/3-2*x^2+cos(x)"),
]
POINTS = ["1", "1000000", "1"]
COUNT = 1000000


def prepare(state):
    if state == "fresh":
        time.sleep(6)
        return
    size = 1536 << 20
    m = mmap.mmap(-1, size, flags=mmap.MAP_PRIVATE | mmap.MAP_ANONYMOUS)
    if hasattr(m, "madvise") and hasattr(mmap, "MADV_HUGEPAGE"):
        m.madvise(mmap.MADV_HUGEPAGE)
    for offset in range(0, size, 4096):
        m[offset] = 1
    m.close()


def timed(command, state):
    prepare(state)
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def values(command):
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout.split("\n")
    return [float(v.replace(",", ".")) for v in out[1:] if v]


def main(argv):
    if not argv:
        sys.exit(__doc__)
    bindir = os.path.join(argv[0], "bin")
    runs = int(argv[1]) if len(argv) > 1 else 5
    other = argv[2] if len(argv) > 2 else None
    env = dict(os.environ, LC_ALL="C.UTF-8")
    os.environ.update(env)
    for ours, theirs in FORMULAS:
        a = [os.path.join(bindir, "vortane"), "curve", ours] + POINTS
        b = [os.path.join(bindir, "muparser_curve"), theirs] + POINTS
        va, vb = values(a), values(b)
        worst = max(abs(x - y) / max(abs(y), 1e-300) for x, y in zip(va, vb))
        print(f"{ours}: {len(va)} and {len(vb)} values, largest relative difference {worst:.2g}")
    print(f"load average before: {os.getloadavg()}")
    for state in ("recycled", "fresh"):
        for ours, theirs in FORMULAS:
            a = [os.path.join(bindir, "vortane"), "curve", ours] + POINTS
            b = [os.path.join(bindir, "muparser_curve"), theirs] + POINTS
            c = [other, "curve", ours] + POINTS if other else None
            ta, tb, tc = [], [], []
            for _ in range(runs):
                ta.append(timed(a, state))
                tb.append(timed(b, state))
                if c:
                    tc.append(timed(c, state))
            ma, mb = statistics.median(ta), statistics.median(tb)
            line = (f"{state:<8} {ours:<26} vortane {ma:6.3f} s ({COUNT / ma / 1e6:5.2f} M/s)  "
                    f"muParser {mb:6.3f} s  ratio {ma / mb:5.2f}")
            if c:
                mc = statistics.median(tc)
                line += (f"  other {mc:6.3f} s ({COUNT / mc / 1e6:5.2f} M/s, {mc / mb:5.2f} of "
                         f"muParser, {ma / mc:5.3f} of it)")
            print(line, flush=True)
    print(f"load average after: {os.getloadavg()}")


if __name__ == "__main__":
    main(sys.argv[1:])
