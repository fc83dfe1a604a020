#!/usr/bin/env python3
"""Builds the sample data base sunspots_co2.vsdb from the measurements in data/.

Columns: Year and Sunspots (yearly mean sunspot number, 1700-2008), CO2_year and CO2_ppm
(monthly means of the weekly Mauna Loa flask measurements, 1958-2001; a month without any
measurement is interpolated linearly from its neighbours, so the column has no gaps).

The .vsdb layout: the column count, the row count, then every non-empty cell column by column,
each column's header first; numbers with the decimal comma; CR LF after every line.
Run from anywhere: python3 examples/make_sample.py
"""
import csv
import os

here = os.path.dirname(os.path.abspath(__file__))


def number(value):
    """The general format: up to 15 significant digits, decimal comma, no trailing zeros."""
    text = "%.15g" % value
    return text.replace(".", ",")


def sunspots():
    with open(os.path.join(here, "data", "sunspots.csv"), newline="") as f:
        rows = list(csv.reader(f))[1:]
    return [float(r[0]) for r in rows], [float(r[1]) for r in rows]


def co2_monthly():
    sums = {}
    with open(os.path.join(here, "data", "co2.csv"), newline="") as f:
        for date, ppm in list(csv.reader(f))[1:]:
            if not ppm.strip():
                continue
            key = (int(date[:4]), int(date[4:6]))
            total, count = sums.get(key, (0.0, 0))
            sums[key] = (total + float(ppm), count + 1)
    first, last = min(sums), max(sums)
    months = []
    y, m = first
    while (y, m) <= last:
        months.append((y, m))
        y, m = (y + 1, 1) if m == 12 else (y, m + 1)
    values = [sums[k][0] / sums[k][1] if k in sums else None for k in months]
    for i, v in enumerate(values):
        if v is None:
            lo = max(j for j in range(i) if values[j] is not None)
            hi = min(j for j in range(i + 1, len(values)) if values[j] is not None)
            values[i] = values[lo] + (values[hi] - values[lo]) * (i - lo) / (hi - lo)
    # The middle of each month as a decimal year.
    times = [y + (m - 0.5) / 12 for y, m in months]
    return [round(t, 3) for t in times], [round(v, 2) for v in values]


def main():
    year, spots = sunspots()
    co2_year, co2 = co2_monthly()
    columns = [
        ["Year"] + [number(v) for v in year],
        ["Sunspots"] + [number(v) for v in spots],
        ["CO2_year"] + [number(v) for v in co2_year],
        ["CO2_ppm"] + [number(v) for v in co2],
    ]
    lines = [str(len(columns)), str(max(len(c) for c in columns))]
    for c in columns:
        lines.extend(c)
    with open(os.path.join(here, "sunspots_co2.vsdb"), "w", newline="", encoding="ascii") as f:
        f.write("".join(line + "\r\n" for line in lines))


if __name__ == "__main__":
    main()
