#!/usr/bin/python3
"""Construct on the Schedule page with the spline of a 1,000,000-value column drawn at once
(49,999,950 sub-points), click to painted chart, beside scipy's natural CubicSpline computing the
same sub-points and their derivatives (smoothing_ref.py spline), in both memory states:

  fresh     about 6 s idle before each run (this kind of virtual machine hands freed memory back
            to the host within seconds, and the next first touch of huge pages is much slower)
  recycled  1.5 GB of huge pages touched and freed just before each run

Runs alternate (ours, scipy, ours, ...; with a second build directory, its schedule_construct
too). The medians of the click (as schedule_construct reports it) and of scipy's computing time
(as smoothing_ref.py reports it), their ratio, and the peak memory of each process are printed
with the load average.

  spline_click.py BUILD_DIR [BEFORE_BUILD_DIR] [RUNS]   (default 5 runs; built with
                                                         VORTANE_BUILD_BENCH)
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

COUNT = 1_000_000
HERE = os.path.dirname(os.path.abspath(__file__))


def general(v):
    # %.15g, with the exponent written the suite's way (1E-5, not 1e-05).
    text = "%.15g" % v
    if "e" in text:
        mantissa, exponent = text.split("e")
        text = mantissa + "E" + str(int(exponent))
    return text


def write_column(path, n):
    # The column of smoothing_ref.py, as a data base of one column.
    with open(path, "w", newline="") as out:
        out.write(f"1\r\n{n + 1}\r\nSignal\r\n")
        for k in range(n):
            out.write(general(((k * k) % 1009) / 1009.0 + 3.0 * k / n) + "\r\n")


RECYCLE = """
import mmap
size = 1536 << 20
m = mmap.mmap(-1, size, flags=mmap.MAP_PRIVATE | mmap.MAP_ANONYMOUS)
if hasattr(m, "madvise") and hasattr(mmap, "MADV_HUGEPAGE"):
    m.madvise(mmap.MADV_HUGEPAGE)
for offset in range(0, size, 4096):
    m[offset] = 1
m.close()
"""


def prepare(state):
    if state == "fresh":
        time.sleep(6)
        return
    # In a process of its own: a child's peak memory counts its parent's at the fork.
    subprocess.run(["/usr/bin/python3", "-c", RECYCLE], check=True)


def run(command, state, pattern, scale):
    """The figure the command prints (matched by pattern, times scale: seconds) and its peak MiB."""
    prepare(state)
    child = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    out = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    found = re.search(pattern, out)
    if child.returncode != 0 or not found:
        sys.exit(f"{command[0]} failed ({child.returncode}): {out.strip()}")
    return float(found.group(1)) * scale, usage.ru_maxrss / 1024.0


def main(argv):
    if not argv:
        sys.exit(__doc__)
    builds = [argv[0]]
    runs = 5
    for a in argv[1:]:
        if a.isdigit():
            runs = int(a)
        else:
            builds.append(a)
    os.environ.update(QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
    folder = tempfile.mkdtemp(prefix="spline-click-")
    column = os.path.join(folder, "signal.vsdb")
    write_column(column, COUNT)
    click = r"click to painted chart (\d+) ms"
    commands = [(f"schedule_construct ({b})",
                 [os.path.join(b, "bin", "schedule_construct"), column, "spline"], click, 1e-3)
                for b in builds]
    commands.append(("scipy CubicSpline", ["/usr/bin/python3", os.path.join(HERE, "smoothing_ref.py"),
                                            "spline", str(COUNT)], r"points, ([0-9.]+) s", 1.0))
    print(f"load average before: {os.getloadavg()}")
    for state in ("recycled", "fresh"):
        figures = {name: ([], []) for name, _, _, _ in commands}
        for _ in range(runs):
            for name, command, pattern, scale in commands:
                seconds, peak = run(command, state, pattern, scale)
                figures[name][0].append(seconds)
                figures[name][1].append(peak)
        reference = statistics.median(figures["scipy CubicSpline"][0])
        reference_peak = statistics.median(figures["scipy CubicSpline"][1])
        for name, (seconds, peaks) in figures.items():
            s, p = statistics.median(seconds), statistics.median(peaks)
            print(f"{state:<8} {name:<40} {s:6.3f} s  peak {p:7.1f} MiB  "
                  f"ratio to scipy: time {s / reference:5.3f}, peak {p / reference_peak:5.3f}")
    print(f"load average after: {os.getloadavg()}")
    os.remove(column)
    os.rmdir(folder)


if __name__ == "__main__":
    main(sys.argv[1:])
