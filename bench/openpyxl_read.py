#!/usr/bin/python3
"""The reference for the workbook benchmark: openpyxl in read-only mode reads every value of the
first worksheet. Usage: openpyxl_read.py FILE.xlsx"""
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1], read_only=True, data_only=True)
rows = 0
for row in book.worksheets[0].iter_rows(values_only=True):
    rows += 1
print(rows, "rows", file=sys.stderr)
