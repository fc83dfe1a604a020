#!/usr/bin/python3
"""Generates the benchmark tables into a folder (default: /tmp/vortane-bench).

  base.vsdb   1,000,000 rows x 8 columns, numbers with a decimal comma (the cell list of .vsdb)
  base.csv    the same cells as a ';'-separated CSV, for pandas
  book.xlsx   100,000 rows x 10 columns: a header row of texts, then numbers

Usage: make_tables.py [FOLDER] [--rows N] [--book-rows N]
"""
import os
import random
import sys
import zipfile

args = [a for a in sys.argv[1:]]
folder = "/tmp/vortane-bench"
rows, book_rows = 1_000_000, 100_000
while args:
    a = args.pop(0)
    if a == "--rows":
        rows = int(args.pop(0))
    elif a == "--book-rows":
        book_rows = int(args.pop(0))
    else:
        folder = a
os.makedirs(folder, exist_ok=True)
random.seed(503)

COLS = 8
columns = []
for c in range(COLS):
    scale = 10 ** (c % 4)
    columns.append(["%.6f" % (random.uniform(-1, 1) * scale) for _ in range(rows)])
headers = ["Signal%d" % (c + 1) for c in range(COLS)]

with open(os.path.join(folder, "base.vsdb"), "w", newline="") as f:
    f.write("%d\r\n%d\r\n" % (COLS, rows + 1))
    for c in range(COLS):
        f.write(headers[c] + "\r\n")
        f.write("\r\n".join(v.replace(".", ",") for v in columns[c]))
        f.write("\r\n")

with open(os.path.join(folder, "base.csv"), "w", newline="") as f:
    f.write(";".join(headers) + "\n")
    for r in range(rows):
        f.write(";".join(columns[c][r].replace(".", ",") for c in range(COLS)) + "\n")

MAIN_NS = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"
BCOLS = 10
letters = [chr(65 + c) for c in range(BCOLS)]
with zipfile.ZipFile(os.path.join(folder, "book.xlsx"), "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("[Content_Types].xml",
               '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/'
               'package/2006/content-types"><Default Extension="rels" ContentType="application/'
               'vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" '
               'ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType='
               '"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
               '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/'
               'vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override '
               'PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-'
               'officedocument.spreadsheetml.sharedStrings+xml"/></Types>')
    z.writestr("_rels/.rels", '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="%s">'
               '<Relationship Id="rId1" Type="%s/officeDocument" Target="xl/workbook.xml"/>'
               '</Relationships>' % (PKG, REL))
    z.writestr("xl/workbook.xml", '<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="%s" '
               'xmlns:r="%s"><sheets><sheet name="Data" sheetId="1" r:id="rId1"/></sheets>'
               '</workbook>' % (MAIN_NS, REL))
    z.writestr("xl/_rels/workbook.xml.rels", '<?xml version="1.0" encoding="UTF-8"?>'
               '<Relationships xmlns="%s"><Relationship Id="rId1" Type="%s/worksheet" '
               'Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="%s/sharedStrings" '
               'Target="sharedStrings.xml"/></Relationships>' % (PKG, REL, REL))
    z.writestr("xl/sharedStrings.xml", '<?xml version="1.0" encoding="UTF-8"?><sst xmlns="%s" '
               'count="%d" uniqueCount="%d">%s</sst>' % (
                   MAIN_NS, BCOLS, BCOLS,
                   "".join("<si><t>Column %d</t></si>" % (c + 1) for c in range(BCOLS))))
    with z.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as s:
        s.write(('<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="%s"><sheetData>'
                 % MAIN_NS).encode())
        s.write(('<row r="1">%s</row>' % "".join(
            '<c r="%s1" t="s"><v>%d</v></c>' % (letters[c], c) for c in range(BCOLS))).encode())
        chunk = []
        for r in range(2, book_rows + 2):
            cells = "".join('<c r="%s%d"><v>%s</v></c>' % (letters[c], r,
                                                          repr(round(random.uniform(-1000, 1000), 4)))
                            for c in range(BCOLS))
            chunk.append('<row r="%d">%s</row>' % (r, cells))
            if len(chunk) == 5000:
                s.write("".join(chunk).encode())
                chunk = []
        s.write("".join(chunk).encode())
        s.write(b"</sheetData></worksheet>")
print("tables written to", folder)
