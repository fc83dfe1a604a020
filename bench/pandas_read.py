#!/usr/bin/python3
"""The reference for the .vsdb benchmark: pandas reads the same cells from a CSV, every cell as
text (dtype=str), and with --print writes them again TAB-separated, as `vortane table` does.
Usage: pandas_read.py FILE.csv [--print]"""
import sys

import pandas

frame = pandas.read_csv(sys.argv[1], sep=";", dtype=str, header=None, keep_default_na=False)
if "--print" in sys.argv[2:]:
    frame.to_csv(sys.stdout, sep="\t", header=False, index=False)
else:
    print(len(frame), "rows", file=sys.stderr)
