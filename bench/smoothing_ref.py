#!/usr/bin/python3
"""The reference smoothing of bench/smoothing.cpp, with numpy and scipy, and the comparison.

  smoothing_ref.py lsm N DEGREE [OUT]   numpy.polynomial.Polynomial.fit, values and derivative
  smoothing_ref.py spline N [OUT]       scipy CubicSpline(bc_type='natural') at the sub-points
  smoothing_ref.py compare lsm|spline N OURS REF
                                        largest difference of values and of derivatives,
                                        relative to the column's largest absolute value
The timed work includes building the sub-points for the spline, as the smoothing program does.
"""
import sys
import time

import numpy as np


def column(n):
    k = np.arange(n, dtype=np.int64)
    return ((k * k) % 1009) / 1009.0 + 3.0 * k / n


def lsm(n, degree):
    from numpy.polynomial import Polynomial
    y = column(n)
    t0 = time.perf_counter()
    x = np.arange(n, dtype=np.float64)
    p = Polynomial.fit(x, y, degree)
    v = p(x)
    d = p.deriv()(x)
    return time.perf_counter() - t0, v, d


def spline(n):
    from scipy.interpolate import CubicSpline
    y = column(n)
    t0 = time.perf_counter()
    cs = CubicSpline(np.arange(n, dtype=np.float64), y, bc_type="natural")
    s = np.arange(1, 51, dtype=np.float64) * 0.02
    u = (s[None, :] + np.arange(n - 1, dtype=np.float64)[:, None]).ravel()
    v = cs(u)
    d = cs(u, 1)
    return time.perf_counter() - t0, v, d


def compare(kind, n, ours, ref):
    a = np.fromfile(ours, dtype=np.float64)
    b = np.fromfile(ref, dtype=np.float64)
    if a.shape != b.shape:
        sys.exit(f"compare: {a.size} against {b.size} numbers")
    half = a.size // 2
    scale = np.max(np.abs(column(n)))
    dv = np.max(np.abs(a[:half] - b[:half])) / scale
    dd = np.max(np.abs(a[half:] - b[half:])) / scale
    print(f"{kind} n={n}: largest difference / max|y|: values {dv:.2e}, derivatives {dd:.2e}")


def main(argv):
    if len(argv) >= 5 and argv[0] == "compare":
        compare(argv[1], int(argv[2]), argv[3], argv[4])
        return
    if len(argv) >= 3 and argv[0] == "lsm":
        seconds, v, d = lsm(int(argv[1]), int(argv[2]))
        out = argv[3] if len(argv) > 3 else None
    elif len(argv) >= 2 and argv[0] == "spline":
        seconds, v, d = spline(int(argv[1]))
        out = argv[2] if len(argv) > 2 else None
    else:
        sys.exit(__doc__)
    print(f"{argv[0]}: {int(argv[1])} values, {v.size} points, {seconds:.4f} s")
    if out:
        np.concatenate([v, d]).tofile(out)


if __name__ == "__main__":
    main(sys.argv[1:])
