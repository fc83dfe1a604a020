#!/usr/bin/python3
"""Writes the column of bench/number_texts.sh in the two forms the compared programs read:

  column.vsdb   a data base of two columns, "Time" (k / 2) and "Signal", N values each
  column.txt    the same cells as a text table: a header line, then "time signal" per row

The signal is the integer formula of smoothing_ref.py, written with 15 significant digits as the
suite writes numbers. Usage: make_column.py FOLDER [N]   (N defaults to 1,000,000)
"""
import os
import sys


def general(v):
    # %.15g, with the exponent written the suite's way (1E-5, not 1e-05).
    text = "%.15g" % v
    if "e" in text:
        mantissa, exponent = text.split("e")
        text = mantissa + "E" + str(int(exponent))
    return text


def main(argv):
    if not argv:
        sys.exit(__doc__)
    folder = argv[0]
    n = int(argv[1]) if len(argv) > 1 else 1_000_000
    os.makedirs(folder, exist_ok=True)
    times = [general(k / 2) for k in range(n)]
    signal = [general(((k * k) % 1009) / 1009.0 + 3.0 * k / n) for k in range(n)]
    with open(os.path.join(folder, "column.vsdb"), "w", newline="") as f:
        f.write("2\r\n%d\r\n" % (n + 1))
        f.write("Time\r\n" + "\r\n".join(times) + "\r\n")
        f.write("Signal\r\n" + "\r\n".join(signal) + "\r\n")
    with open(os.path.join(folder, "column.txt"), "w", newline="") as f:
        f.write("Time Signal\n")
        f.writelines("%s %s\n" % (t, s) for t, s in zip(times, signal))


if __name__ == "__main__":
    main(sys.argv[1:])
