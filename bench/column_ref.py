#!/usr/bin/python3
"""The reference for bench/number_texts.sh: what `vortane column FILE 1 --lsm DEGREE` does, with
numpy. Reads the two-column text table (a header line, then "time value" lines), fits the
least-squares polynomial to the second column over the row index, and writes the fitted values
one per line with 15 significant digits, as the general number format does.

Usage: column_ref.py FILE.txt DEGREE [OUT]   (OUT defaults to standard output)
Prints the time of the three steps (read, fit, write) inside the process to standard error.
"""
import sys
import time

import numpy as np
from numpy.polynomial import Polynomial


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    path, degree = argv[0], int(argv[1])
    out = argv[2] if len(argv) > 2 else sys.stdout
    t0 = time.perf_counter()
    y = np.loadtxt(path, skiprows=1, usecols=1)
    t1 = time.perf_counter()
    x = np.arange(y.size, dtype=np.float64)
    v = Polynomial.fit(x, y, degree)(x)
    t2 = time.perf_counter()
    np.savetxt(out, v, fmt="%.15g")
    t3 = time.perf_counter()
    print(f"numpy: read {t1 - t0:.3f} s, fit {t2 - t1:.3f} s, write {t3 - t2:.3f} s",
          file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv[1:])
