#!/usr/bin/python3
"""Writes the Excel 2.x, 3.0 and 4.0 fixtures of the workbook tests into this folder.

Each file is a bare BIFF2, BIFF3 or BIFF4 record stream (no compound file around it), written
here record by record so that each shows the cell records of its version, the code page of its
byte texts and the number formats that make a cell a date. The formulas hold tokens that compute
their stored results, so a program that calculates again shows the same cells. gnumeric's
ssconvert reads them all (the tests compare its CSV with our reader, cell for cell).
Run: /usr/bin/python3 tests/data/xls/make_old_biff.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def record(kind, data=b""):
    return struct.pack("<HH", kind, len(data)) + data


def byte_text(text, code_page="cp1252", count=1):
    raw = text.encode(code_page)
    return struct.pack("<B" if count == 1 else "<H", len(raw)) + raw


# Formula tokens (BIFF2 to BIFF4): a constant, so that calculating gives the stored result.
def tok_int(value):
    return struct.pack("<BH", 0x1E, value)


def tok_num(value):
    return struct.pack("<Bd", 0x1F, value)


def tok_str(text, code_page="cp1252"):
    return b"\x17" + byte_text(text, code_page)


def tok_bool(value):
    return struct.pack("<BB", 0x1D, 1 if value else 0)


def tok_err(code):
    return struct.pack("<BB", 0x1C, code)


def result_number(value):
    return struct.pack("<d", value)


def result_special(kind, value=0):
    # Not a number: the last two bytes 0xFFFF, the first the kind (0 text, 1 boolean, 2 error).
    return bytes([kind, 0, value, 0, 0, 0, 0xFF, 0xFF])


class Biff2:
    """A worksheet of Excel 2.x: cells carry three attribute bytes instead of an XF index."""
    bof = 0x0009

    def __init__(self, code_page="cp1252"):
        self.cp = code_page
        self.out = record(0x0009, struct.pack("<HH", 0x0002, 0x0010))

    def attr(self, xf, fmt=0):
        return bytes([min(xf, 63), fmt & 0x3F, 0])

    def cell(self, kind, row, col, xf, rest, fmt=0):
        if xf >= 63:
            self.out += record(0x0044, struct.pack("<H", xf))  # IXFE: the real index
        self.out += record(kind, struct.pack("<HH", row, col) + self.attr(xf, fmt) + rest)

    def add(self, data):
        self.out += data

    def formats(self, codes):
        for code in codes:
            self.out += record(0x001E, byte_text(code, self.cp))

    def xf(self, fmt):
        self.out += record(0x0043, bytes([0, 0, fmt & 0x3F, 0]))

    def blank(self, row, col, xf=0):
        self.cell(0x0001, row, col, xf, b"")

    def integer(self, row, col, value, xf=0):
        self.cell(0x0002, row, col, xf, struct.pack("<H", value))

    def number(self, row, col, value, xf=0, fmt=0):
        self.cell(0x0003, row, col, xf, struct.pack("<d", value), fmt)

    def label(self, row, col, text, xf=0):
        self.cell(0x0004, row, col, xf, byte_text(text, self.cp))

    def boolerr(self, row, col, value, error=False, xf=0):
        self.cell(0x0005, row, col, xf, bytes([value, 1 if error else 0]))

    def formula(self, row, col, result, tokens, text=None, xf=0):
        self.cell(0x0006, row, col, xf, result + bytes([0, len(tokens)]) + tokens)
        if text is not None:
            self.out += record(0x0007, byte_text(text, self.cp))

    def end(self):
        return self.out + record(0x000A)


class Biff3(Biff2):
    """A worksheet of Excel 3.0: cells carry a 16-bit XF index; RK numbers."""
    bof = 0x0209
    formula_kind = 0x0206
    xf_kind = 0x0243
    format_kind = 0x001E

    def __init__(self, code_page="cp1252", kind=0x0010):
        self.cp = code_page
        self.out = record(self.bof, struct.pack("<HHH", 0, kind, 0))

    def cell(self, kind, row, col, xf, rest, fmt=0):
        self.out += record(kind, struct.pack("<HHH", row, col, xf) + rest)

    def formats(self, codes):
        for i, code in enumerate(codes):
            head = struct.pack("<H", i) if self.format_kind == 0x041E else b""
            self.out += record(self.format_kind, head + byte_text(code, self.cp))

    def xf(self, fmt):
        self.out += record(self.xf_kind, bytes([0, fmt]) + bytes(10))

    def blank(self, row, col, xf=0):
        self.cell(0x0201, row, col, xf, b"")

    def number(self, row, col, value, xf=0, fmt=0):
        self.cell(0x0203, row, col, xf, struct.pack("<d", value))

    def rk(self, row, col, rk_value, xf=0):
        self.cell(0x027E, row, col, xf, struct.pack("<I", rk_value))

    def label(self, row, col, text, xf=0):
        self.cell(0x0204, row, col, xf, byte_text(text, self.cp, count=2))

    def boolerr(self, row, col, value, error=False, xf=0):
        self.cell(0x0205, row, col, xf, bytes([value, 1 if error else 0]))

    def formula(self, row, col, result, tokens, text=None, xf=0):
        self.cell(self.formula_kind, row, col, xf,
                  result + struct.pack("<HH", 0, len(tokens)) + tokens)
        if text is not None:
            self.out += record(0x0207, byte_text(text, self.cp, count=2))


class Biff4(Biff3):
    """A worksheet of Excel 4.0: FORMAT records with a (restated) index."""
    bof = 0x0409
    formula_kind = 0x0406
    xf_kind = 0x0443
    format_kind = 0x041E


def rk_int(value, hundredfold=False):
    return ((value & 0x3FFFFFFF) << 2) | 0x02 | (0x01 if hundredfold else 0)


def rk_double(value, hundredfold=False):
    bits = struct.unpack("<Q", struct.pack("<d", value))[0]
    return ((bits >> 32) & 0xFFFFFFFC) | (0x01 if hundredfold else 0)


FORMATS = ["General", "0.00", "dd.mm.yyyy", "dd.mm.yyyy hh:mm", "hh:mm"]
# 2020-01-05 in the 1900 and in the 1904 date system.
DAY_1900 = 43835.0
DAY_1904 = DAY_1900 - 1462


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def biff2_book():
    s = Biff2()
    s.formats(FORMATS)
    s.xf(0)      # 0: General
    s.xf(2)      # 1: a date
    s.xf(3)      # 2: a date and time
    for _ in range(3, 63):
        s.xf(0)
    s.xf(2)      # 63: a date, named through IXFE
    s.add(record(0x0000, struct.pack("<HHHH", 0, 7, 0, 4)))  # DIMENSIONS
    s.label(0, 0, "plain")
    s.integer(0, 1, 7)
    s.number(0, 2, 3.14159)
    s.number(0, 3, DAY_1900, xf=1, fmt=2)
    s.label(1, 0, "café")
    s.integer(1, 1, 65535)
    s.number(1, 2, -0.025)
    s.number(1, 3, DAY_1900 + 0.5, xf=2, fmt=3)
    s.boolerr(2, 0, 1)
    s.boolerr(2, 1, 0x07, error=True)
    s.boolerr(2, 2, 0)
    s.number(2, 3, DAY_1900, xf=63, fmt=2)
    s.formula(3, 0, result_number(42.0), tok_int(42))
    s.formula(3, 1, result_special(0), tok_str("formula text"), text="formula text")
    s.formula(3, 2, result_special(1, 1), tok_bool(True))
    s.formula(3, 3, result_special(2, 0x2A), tok_err(0x2A))
    s.blank(4, 0)
    s.label(4, 1, "after a blank")
    s.number(6, 3, 1e-7)
    write("biff2_cells.xls", s.end())


def biff3_book():
    s = Biff3("cp1251")
    s.add(record(0x0042, struct.pack("<H", 1251)))  # CODEPAGE
    s.formats(FORMATS)
    s.xf(0)
    s.xf(2)
    s.xf(3)
    s.xf(4)
    s.xf(1)
    s.label(0, 0, "Время")
    s.label(0, 1, "Сила, Н")
    s.label(0, 2, "Дата")
    s.rk(1, 0, rk_int(7))
    s.rk(1, 1, rk_int(123, hundredfold=True))
    s.rk(1, 2, rk_int(int(DAY_1900)), xf=1)
    s.rk(2, 0, rk_double(0.5))
    s.rk(2, 1, rk_double(-2.5, hundredfold=True))
    s.number(2, 2, DAY_1900 + 0.25, xf=2)
    s.number(3, 0, 2.0 / 3.0)
    s.number(3, 1, 1.5, xf=4)
    s.number(3, 2, 0.75, xf=3)
    s.boolerr(4, 0, 1)
    s.boolerr(4, 1, 0x0F, error=True)
    s.blank(4, 2)
    s.formula(5, 0, result_number(2.5), tok_num(2.5))
    s.formula(5, 1, result_special(0), tok_str("итог", "cp1251"), text="итог")
    s.formula(5, 2, result_special(1, 0), tok_bool(False))
    write("biff3_cells.xls", s.end())


def biff4_cells(s, day):
    s.label(0, 0, "x")
    s.label(0, 1, "y")
    s.label(0, 2, "when")
    s.rk(1, 0, rk_int(1))
    s.number(1, 1, 0.1)
    s.number(1, 2, day, xf=1)
    s.rk(2, 0, rk_int(2))
    s.formula(2, 1, result_number(0.2), tok_num(0.2))
    s.formula(2, 2, result_number(day + 0.5), tok_num(day + 0.5), xf=2)
    s.rk(3, 0, rk_int(3))
    s.formula(3, 1, result_special(2, 0x07), tok_err(0x07))
    s.formula(3, 2, result_special(0), tok_str("Größe"), text="Größe")


def biff4_book():
    s = Biff4()
    s.add(record(0x0042, struct.pack("<H", 1252)))
    s.add(record(0x0022, struct.pack("<H", 1)))  # DATEMODE: the 1904 system
    s.formats(FORMATS)
    s.xf(0)
    s.xf(2)
    s.xf(3)
    biff4_cells(s, DAY_1904)
    write("biff4_cells_1904.xls", s.end())


def biff4_workbook():
    # Globals, then the sheets; BUNDLESHEET gives where each sheet's BOF is.
    sheets = []
    first = Biff4(kind=0x0010)
    first.formats(FORMATS)
    first.xf(0)
    first.xf(2)
    first.xf(3)
    biff4_cells(first, DAY_1900)
    second = Biff4(kind=0x0010)
    second.label(0, 0, "second sheet")
    sheets = [("First", first.end()), ("Second", second.end())]
    head = record(0x0409, struct.pack("<HHH", 0, 0x0100, 0))
    head += record(0x0042, struct.pack("<H", 1252))
    bundles_size = sum(4 + 6 + 1 + len(n) for n, _ in sheets)
    offset = len(head) + bundles_size + 4  # after the bundles and the EOF
    bundles = b""
    for name, data in sheets:
        bundles += record(0x008F, struct.pack("<IH", offset, 0) + byte_text(name))
        offset += len(data)
    stream = head + bundles + record(0x000A) + b"".join(d for _, d in sheets)
    write("biff4_workbook.xlw", stream)


def unreadable():
    s = Biff4()
    s.add(record(0x002F, bytes(4)))  # FILEPASS: the rest is encrypted
    s.label(0, 0, "secret")
    write("biff4_password.xls", s.end())

    chart = Biff3(kind=0x0020)
    write("biff3_chart.xls", chart.end())

    cut = Biff3()
    cut.label(0, 0, "cut")
    data = cut.end()
    data = data[:-10] + record(0x0203, b"\x00\x00")[:4]  # a NUMBER record that says 0 bytes
    data = data[:-2] + struct.pack("<H", 14)            # ... then claims 14 it has not got
    write("biff3_truncated.xls", data)

    # Lotus 1-2-3 Release 2 (a BOF record of version 0x0406), and an HTML table named .xls.
    write("lotus.wk1", record(0x0000, struct.pack("<H", 0x0406)) + record(0x0001))
    write("web_page.xls", b"<html><body><table><tr><td>1</td></tr></table></body></html>\n")


def in_compound_files():
    # The compound file writer of the other workbook fixtures.
    import sys
    sys.path.insert(0, os.path.join(HERE, "..", "workbook"))
    from make_fixtures import compound_file
    s = Biff4()
    s.formats(FORMATS)
    s.xf(0)
    s.xf(2)
    s.xf(3)
    biff4_cells(s, DAY_1900)
    stream = s.end()
    write("biff4_in_compound_file.xls", compound_file([("Book", stream + bytes(5000 - len(stream)))]))
    # An .xlsx saved with a password: its encryption described, the package encrypted.
    write("encryption_info_only.xls", compound_file([("EncryptionInfo", b"\4\0\4\0" + bytes(200))]))
    write("presentation.ppt", compound_file([("PowerPoint Document", bytes(600))]))


if __name__ == "__main__":
    biff2_book()
    biff3_book()
    biff4_book()
    biff4_workbook()
    unreadable()
    in_compound_files()
