#!/usr/bin/python3
"""Writes the fixtures of formula cells without a stored result into this folder.

Programs that generate workbooks often write a formula and leave its calculation to the
spreadsheet program, so the file holds no result for it. The same small table is written three
ways, each the way such a writer leaves it:
  formulas_uncalculated.xlsx  <c> with <f> and no <v>
  formulas_uncalculated.ods   table:formula without office:value and without text
  formulas_uncalculated.xls   FORMULA records saying "the result is a text" with no STRING after
  formulas_uncalculated_biff2.xls, formulas_uncalculated_biff4.xls  the same in the bare record
                              streams of Excel 2.x and 4.0
Cells (row by row): x, y, sum, note / 1, 10, =A2+B2 (result 11 kept), ="" (empty result kept) /
2, =A3*10, =A3+B3 (no results) / 3, =A4*10, =A4+B4 (no results): four formulas without a
result, the first B3. The .xlsx and .xls parts come from the helpers of make_fixtures.py, the
Excel 2.x and 4.0 streams from those of ../xls/make_old_biff.py.
Run: /usr/bin/python3 tests/data/workbook/make_formula_fixtures.py
"""
import os
import struct
import sys
import zipfile

import make_fixtures as mf

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "xls"))
import make_old_biff as old  # noqa: E402


def xlsx():
    rows = [
        '<row r="1">%s%s%s%s</row>' % (mf.cell_xml("A1", "x", "text"), mf.cell_xml("B1", "y", "text"),
                                       mf.cell_xml("C1", "sum", "text"),
                                       mf.cell_xml("D1", "note", "text")),
        '<row r="2">%s%s%s%s</row>' % (mf.cell_xml("A2", 1), mf.cell_xml("B2", 10),
                                       mf.cell_xml("C2", 11, formula="A2+B2"),
                                       mf.cell_xml("D2", "", "text", formula='""')),
        '<row r="3">%s%s%s</row>' % (mf.cell_xml("A3", 2), mf.cell_xml("B3", formula="A3*10"),
                                     mf.cell_xml("C3", formula="A3+B3")),
        '<row r="4">%s%s%s</row>' % (mf.cell_xml("A4", 3), mf.cell_xml("B4", formula="A4*10"),
                                     mf.cell_xml("C4", formula="A4+B4")),
    ]
    mf.write_zip("formulas_uncalculated.xlsx", mf.simple_package(mf.sheet("".join(rows))))


ODS_NS = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
          'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
          'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
          'xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"')


def ods():
    def text(t):
        return ('<table:table-cell office:value-type="string"><text:p>%s</text:p>'
                '</table:table-cell>' % t)

    def number(v):
        return ('<table:table-cell office:value-type="float" office:value="%s"><text:p>%s</text:p>'
                '</table:table-cell>' % (v, v))

    def formula(f, repeat=1):
        # As generators write it: the formula, perhaps a value type, and nothing else.
        rep = ' table:number-columns-repeated="%d"' % repeat if repeat > 1 else ""
        return '<table:table-cell table:formula="of:=%s" office:value-type="float"%s/>' % (f, rep)

    rows = [
        text("x") + text("y") + text("sum") + text("note"),
        number(1) + number(10) +
        '<table:table-cell table:formula="of:=[.A2]+[.B2]" office:value-type="float" '
        'office:value="11"><text:p>11</text:p></table:table-cell>'
        '<table:table-cell table:formula="of:=&quot;&quot;" office:value-type="string" '
        'office:string-value=""/>',
        number(2) + formula("[.A3]*10") + formula("[.A3]+[.B3]"),
        # One cell element standing for two: both are formulas without a result.
        number(3) + formula("[.A4]*10", 2),
    ]
    content = ('<?xml version="1.0" encoding="UTF-8"?><office:document-content %s '
               'office:version="1.2"><office:body><office:spreadsheet>'
               '<table:table table:name="Sheet1">%s</table:table>'
               '</office:spreadsheet></office:body></office:document-content>'
               % (ODS_NS, "".join("<table:table-row>%s</table:table-row>" % r for r in rows)))
    manifest = ('<?xml version="1.0" encoding="UTF-8"?><manifest:manifest '
                'xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" '
                'manifest:version="1.2"><manifest:file-entry manifest:full-path="/" '
                'manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>'
                '<manifest:file-entry manifest:full-path="content.xml" '
                'manifest:media-type="text/xml"/></manifest:manifest>')
    with zipfile.ZipFile(os.path.join(HERE, "formulas_uncalculated.ods"), "w") as z:
        z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet",
                   zipfile.ZIP_STORED)
        z.writestr("META-INF/manifest.xml", manifest, zipfile.ZIP_DEFLATED)
        z.writestr("content.xml", content, zipfile.ZIP_DEFLATED)


def xls():
    formula = struct.pack("<HIH", 0, 0, 3) + b"\x1E\x01\x00"  # =1 (the tokens are not read)
    text_result = struct.pack("<BBBBHH", 0, 0, 0, 0, 0, 0xFFFF) + formula
    empty_result = struct.pack("<BBBBHH", 3, 0, 0, 0, 0, 0xFFFF) + formula
    c = b""
    for col, t in enumerate(["x", "y", "sum", "note"]):
        c += mf.cell(0x0204, 0, col, 15, mf.unicode_string(t))
    c += mf.cell(0x0203, 1, 0, 15, struct.pack("<d", 1))
    c += mf.cell(0x0203, 1, 1, 15, struct.pack("<d", 10))
    c += mf.cell(0x0006, 1, 2, 15, struct.pack("<d", 11) + formula)
    c += mf.cell(0x0006, 1, 3, 15, empty_result)
    for row in (2, 3):
        c += mf.cell(0x0203, row, 0, 15, struct.pack("<d", row))
        # A text result is announced, and no STRING record brings it.
        c += mf.cell(0x0006, row, 1, 15, text_result)
        c += mf.cell(0x0006, row, 2, 15, text_result)
    book = mf.biff_workbook([("Sheet1", 0, mf.crafted_sheet(c))])
    mf.write_bytes("formulas_uncalculated.xls",
                   mf.compound_file([("Workbook", mf.padded(book))]))


def old_biff():
    for name, sheet in (("formulas_uncalculated_biff2.xls", old.Biff2()),
                        ("formulas_uncalculated_biff4.xls", old.Biff4())):
        sheet.xf(0)
        for col, t in enumerate(["x", "y", "sum", "note"]):
            sheet.label(0, col, t)
        sheet.number(1, 0, 1)
        sheet.number(1, 1, 10)
        sheet.formula(1, 2, old.result_number(11), old.tok_int(11))
        sheet.formula(1, 3, old.result_special(3), old.tok_str(""))
        for row in (2, 3):
            sheet.number(row, 0, row)
            # A text result is announced, and no STRING record brings it.
            sheet.formula(row, 1, old.result_special(0), old.tok_str(""))
            sheet.formula(row, 2, old.result_special(0), old.tok_str(""))
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(sheet.end())


if __name__ == "__main__":
    xlsx()
    ods()
    xls()
    old_biff()
