#!/usr/bin/python3
"""Reference values for the analysis tests, from numpy and scipy.

Writes reference.txt beside this script. The columns are made from integer formulas that give the
same doubles in C++ (see column() in the tests), so only the results are stored. Each case is
  lsm NAME GENERATOR N DEGREE      or      spline NAME GENERATOR N
followed by lines "INDEX VALUE DERIVATIVE" for a sample of the points and a line "end".
Least squares: numpy.polynomial.Polynomial.fit at the point indexes (values, derivative per sample).
Spline: scipy.interpolate.CubicSpline(bc_type='natural') at the sub-points s * 0.02 + (k - 1),
s = 1..50, k = 1..N-1, in that order (INDEX counts the sub-points from 0).

Run: /usr/bin/python3 make_reference.py   (Debian: python3-numpy, python3-scipy)
"""
import os
import numpy as np
from numpy.polynomial import Polynomial
from scipy.interpolate import CubicSpline


def column(gen, n):
    k = np.arange(n, dtype=np.int64)
    if gen == 1:  # trend with pseudo-noise
        return ((k * k) % 1009) / 1009.0 + 3.0 * k / n
    if gen == 2:  # small variation on a large offset
        return 1000.0 + ((k * 37) % 101) / 101.0
    if gen == 3:  # small integers
        return ((k * k * k) % 17).astype(np.float64) - 8.0
    raise ValueError(gen)


def sample(count, stride):
    idx = list(range(0, count, stride))
    if idx[-1] != count - 1:
        idx.append(count - 1)
    return idx


def lsm(out, name, gen, n, degree, stride):
    y = column(gen, n)
    x = np.arange(n, dtype=np.float64)
    p = Polynomial.fit(x, y, degree)
    v = p(x)
    d = p.deriv()(x)
    out.append(f"lsm {name} {gen} {n} {degree}")
    out += [f"{i} {v[i]!r} {d[i]!r}" for i in sample(n, stride)]
    out.append("end")


def spline(out, name, gen, n, stride):
    y = column(gen, n)
    cs = CubicSpline(np.arange(n, dtype=np.float64), y, bc_type="natural")
    s = np.arange(1, 51, dtype=np.float64) * 0.02
    u = (s[None, :] + np.arange(n - 1, dtype=np.float64)[:, None]).ravel()
    v = cs(u)
    d = cs(u, 1)
    out.append(f"spline {name} {gen} {n}")
    out += [f"{i} {v[i]!r} {d[i]!r}" for i in sample(len(u), stride)]
    out.append("end")


def main():
    out = ["# Reference values from numpy and scipy; made by make_reference.py, do not edit."]
    lsm(out, "trend", 1, 5000, 7, 25)
    lsm(out, "trend", 1, 5000, 10, 25)
    lsm(out, "offset", 2, 3000, 1, 30)
    lsm(out, "offset", 2, 3000, 7, 30)
    lsm(out, "offset", 2, 3000, 10, 30)
    lsm(out, "long", 1, 200000, 10, 1000)
    lsm(out, "just_enough", 3, 11, 10, 1)
    lsm(out, "one_more", 3, 12, 10, 1)
    spline(out, "trend", 1, 2000, 331)
    spline(out, "integers", 3, 6, 1)
    spline(out, "two", 1, 2, 1)
    spline(out, "long", 2, 70000, 17011)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reference.txt")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
