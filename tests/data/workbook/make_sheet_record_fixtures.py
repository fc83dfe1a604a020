#!/usr/bin/python3
"""Writes the .xls fixtures of sheet records that point at one sheet, and of a MULRK record that
runs past the last column of an Excel 97-2003 worksheet.
  sheet_records_one_dialog.xls  500 sheet records naming one dialog sheet (its flag after its
                                cells), then one naming the worksheet: the worksheet is read
  mulrk_past_last_column.xls    a MULRK of 8 values from column 250 (IP): columns 256 and on
                                are no columns of such a worksheet
The streams come from the helpers of make_fixtures.py.
Run: /usr/bin/python3 tests/data/workbook/make_sheet_record_fixtures.py
"""
import os
import struct

import make_fixtures as mf

HERE = os.path.dirname(os.path.abspath(__file__))


def sheet_records():
    dialog = (mf.bof(0x0010) + mf.cell(0x0204, 0, 0, 15, mf.unicode_string("dialog")) +
              mf.record(0x0081, struct.pack("<H", 0x0010)) + mf.record(0x000A))
    data = mf.crafted_sheet(mf.cell(0x0204, 0, 0, 15, mf.unicode_string("data")))
    stream = bytearray(mf.biff_workbook([("D", 0, dialog), ("Data", 0, data)]))
    # The dialog sheet's record, repeated: each copy names the same offset.
    kind = struct.pack("<H", 0x0085)
    first = stream.index(kind + struct.pack("<H", 9))
    one = bytes(stream[first:first + 13])
    copies = 500
    stream[first:first + 13] = one * copies
    shift = 13 * (copies - 1)
    # Every sheet offset moves by the inserted copies.
    at = first
    while True:
        at = stream.find(kind, at)
        if at < 0 or at > first + 13 * copies + 20:
            break
        size = struct.unpack("<H", stream[at + 2:at + 4])[0]
        offset = struct.unpack("<I", stream[at + 4:at + 8])[0]
        stream[at + 4:at + 8] = struct.pack("<I", offset + shift)
        at += 4 + size
    mf.write_bytes("sheet_records_one_dialog.xls",
                   mf.compound_file([("Workbook", mf.padded(bytes(stream)))]))


def mulrk():
    values = b"".join(struct.pack("<HI", 15, mf.rk(0, integer=k)) for k in range(8))
    cells = mf.record(0x00BD, struct.pack("<HH", 0, 250) + values + struct.pack("<H", 257))
    mf.write_bytes("mulrk_past_last_column.xls", mf.compound_file([("Workbook", mf.padded(
        mf.biff_workbook([("Data", 0, mf.crafted_sheet(cells))])))]))


if __name__ == "__main__":
    sheet_records()
    mulrk()
