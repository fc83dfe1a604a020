#!/usr/bin/python3
"""Writes the workbook fixtures of the workbook tests into this folder.

The .xlsx files are put together part by part with zipfile, so each shows one trait of the format
exactly (part names, absolute targets, sheet order, string kinds); one comes from openpyxl as a
real-world writer. The .xls files come from xlwt (Debian: python3-xlwt, python3-openpyxl), and the
cases_* and dates1904_* books from gnumeric and LibreOffice (Debian: gnumeric, libreoffice-calc),
which save a sheet written here as .xls and .xlsx.
Run: /usr/bin/python3 tests/data/workbook/make_fixtures.py [GROUP...]  (all groups by default:
xlsx openpyxl xlwt office crafted long)
"""
import os
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
MAIN_NS = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL_NS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_REL_NS = "http://schemas.openxmlformats.org/package/2006/relationships"
T_DOC = REL_NS + "/officeDocument"
T_SHEET = REL_NS + "/worksheet"
T_CHART = REL_NS + "/chartsheet"
T_SST = REL_NS + "/sharedStrings"
T_STYLES = REL_NS + "/styles"

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
</Types>"""


def rels(items):
    body = "".join('<Relationship Id="%s" Type="%s" Target="%s"/>' % it for it in items)
    return '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="%s">%s</Relationships>' % (
        PKG_REL_NS, body)


def workbook(sheets, active=0):
    body = "".join('<sheet name="%s" sheetId="%d" r:id="%s"/>' % (n, i + 1, rid)
                   for i, (n, rid) in enumerate(sheets))
    return ('<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="%s" xmlns:r="%s">'
            '<bookViews><workbookView activeTab="%d"/></bookViews><sheets>%s</sheets></workbook>'
            % (MAIN_NS, REL_NS, active, body))


def sheet(rows_xml, selected=False):
    view = '<sheetViews><sheetView workbookViewId="0"%s/></sheetViews>' % (
        ' tabSelected="1"' if selected else "")
    return ('<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="%s" xmlns:r="%s">%s'
            '<sheetData>%s</sheetData></worksheet>' % (MAIN_NS, REL_NS, view, rows_xml))


def sst(items_xml):
    return '<?xml version="1.0" encoding="UTF-8"?><sst xmlns="%s">%s</sst>' % (
        MAIN_NS, "".join(items_xml))


def col_name(c):
    s = ""
    c += 1
    while c:
        c, r = divmod(c - 1, 26)
        s = chr(65 + r) + s
    return s


def write_zip(name, parts):
    with zipfile.ZipFile(os.path.join(HERE, name), "w", zipfile.ZIP_DEFLATED) as z:
        for part, data in parts:
            z.writestr(part, data)


def simple_package(sheet_xml, shared=None, name="Sheet1"):
    parts = [("[Content_Types].xml", CONTENT_TYPES),
             ("_rels/.rels", rels([("rId1", T_DOC, "xl/workbook.xml")])),
             ("xl/workbook.xml", workbook([(name, "rId1")]))]
    wb_rels = [("rId1", T_SHEET, "worksheets/sheet1.xml")]
    if shared is not None:
        wb_rels.append(("rId2", T_SST, "sharedStrings.xml"))
        parts.append(("xl/sharedStrings.xml", sst(shared)))
    parts.append(("xl/_rels/workbook.xml.rels", rels(wb_rels)))
    parts.append(("xl/worksheets/sheet1.xml", sheet_xml))
    return parts


def ten_by_three():
    # 10 used rows, 3 used columns: headers as shared strings, then 9 rows of numbers.
    shared = ["<si><t>Time</t></si>", "<si><t>U</t></si>", "<si><t>I</t></si>"]
    rows = ['<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>'
            '<c r="C1" t="s"><v>2</v></c></row>']
    for r in range(2, 11):
        rows.append('<row r="%d"><c r="A%d"><v>%d</v></c><c r="B%d"><v>%s</v></c>'
                    '<c r="C%d"><v>%s</v></c></row>' % (r, r, r - 2, r, repr((r - 2) * 0.5), r,
                                                        repr(-(r - 2) * 0.25)))
    write_zip("ten_by_three.xlsx", simple_package(sheet("".join(rows)), shared))


def offset_c3():
    # Data at C3:D5 only; A1 still starts the table.
    rows = ('<row r="3"><c r="C3" t="inlineStr"><is><t>Head</t></is></c>'
            '<c r="D3" t="inlineStr"><is><t>Other</t></is></c></row>'
            '<row r="4"><c r="C4"><v>1</v></c><c r="D4"><v>2</v></c></row>'
            '<row r="5"><c r="C5"><v>3</v></c></row>')
    write_zip("offset_c3.xlsx", simple_package(sheet(rows)))


def first_sheet_not_active():
    # Workbook order: a chart sheet, "First", "Second" (active, selected). The first worksheet's
    # part is sheet2.xml, so neither the part names nor the active tab can pick it by accident.
    parts = [("[Content_Types].xml", CONTENT_TYPES),
             ("_rels/.rels", rels([("rId1", T_DOC, "xl/workbook.xml")])),
             ("xl/workbook.xml", workbook([("Chart1", "rId9"), ("First", "rId3"), ("Second", "rId1")],
                                          active=2)),
             ("xl/_rels/workbook.xml.rels",
              rels([("rId1", T_SHEET, "worksheets/sheet1.xml"),
                    ("rId3", T_SHEET, "worksheets/sheet2.xml"),
                    ("rId9", T_CHART, "chartsheets/sheet1.xml")])),
             ("xl/chartsheets/sheet1.xml", "<chartsheet/>"),
             ("xl/worksheets/sheet1.xml",
              sheet('<row r="1"><c r="A1" t="inlineStr"><is><t>second sheet</t></is></c>'
                    '<c r="E9"><v>9</v></c></row>', selected=True)),
             ("xl/worksheets/sheet2.xml",
              sheet('<row r="1"><c r="A1" t="inlineStr"><is><t>first sheet</t></is></c></row>'
                    '<row r="2"><c r="A2"><v>1</v></c><c r="B2"><v>2</v></c></row>'))]
    write_zip("first_sheet_not_active.xlsx", parts)


def string_kinds():
    shared = [
        "<si><t>plain</t></si>",                                                   # 0
        '<si><r><rPr><b/></rPr><t>ri</t></r><r><t xml:space="preserve">ch </t></r>'
        "<r><t>text</t></r></si>",                                                 # 1
        "<si><t>漢字</t><rPh sb=\"0\" eb=\"2\"><t>かんじ</t></rPh></si>",            # 2
        "<si><t>Код &amp; &lt;503&gt;</t></si>",                                   # 3
        "<si><t>line_x000D_break</t></si>",                                        # 4
        "<si><t></t></si>",                                                        # 5
    ]
    rows = ('<row r="1">'
            '<c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c>'
            '<c r="D1" t="s"><v>3</v></c><c r="E1" t="s"><v>4</v></c></row>'
            '<row r="2">'
            '<c r="A2" t="inlineStr"><is><t>inline</t></is></c>'
            '<c r="B2" t="inlineStr"><is><r><t>in</t></r><r><rPr><i/></rPr><t>line rich</t></r></is></c>'
            '<c r="C2" t="str"><f>CONCAT("a","b")</f><v>ab</v></c>'
            '<c r="D2" t="b"><v>1</v></c><c r="E2" t="b"><v>0</v></c></row>'
            '<row r="3">'
            '<c r="A3" t="e"><f>1/0</f><v>#DIV/0!</v></c>'
            '<c r="B3"><f>1+1.5</f><v>2.5</v></c>'
            '<c r="C3" s="1"/>'
            '<c r="D3" t="s"><v>5</v></c></row>'
            # A styled cell without a value far away does not widen the table.
            '<row r="40"><c r="Z40" s="1"/></row>')
    write_zip("string_kinds.xlsx", simple_package(sheet(rows), shared))


def date_cells():
    # Dates by the cell's format (a prefixed styles part, found by its relationship), ISO dates,
    # and cells whose format or value does not make a date.
    shared = ["<si><t>43835</t></si>"]
    rows = ('<row r="1"><c r="A1" s="1"><v>43835</v></c><c r="B1" s="2"><v>43835.5</v></c>'
            '<c r="C1" s="3"><v>43835</v></c><c r="D1" s="4"><v>43836</v></c></row>'
            '<row r="2"><c r="A2" t="d"><v>2020-01-05T12:30:00</v></c>'
            '<c r="B2" t="d"><v>2020-01-05</v></c><c r="C2" t="d"><v>not a date</v></c></row>'
            '<row r="3"><c r="A3" s="99"><v>43835</v></c><c r="B3" s="1" t="s"><v>0</v></c>'
            '<c r="C3" s="1"><v>-1</v></c><c r="D3" s="1"><v>60</v></c></row>')
    styles_xml = ('<?xml version="1.0" encoding="UTF-8"?><x:styleSheet xmlns:x="%s">'
                  '<x:numFmts count="2"><x:numFmt numFmtId="170" formatCode="d\-mmm\-yyyy"/>'
                  '<x:numFmt numFmtId="171" formatCode="0.0&quot;d&quot;"/></x:numFmts>'
                  '<x:cellStyleXfs count="1"><x:xf numFmtId="14"/></x:cellStyleXfs>'
                  '<x:cellXfs count="5"><x:xf numFmtId="0"/><x:xf numFmtId="14"/>'
                  '<x:xf numFmtId="22"/><x:xf numFmtId="171"/><x:xf numFmtId="170"/></x:cellXfs>'
                  '</x:styleSheet>' % MAIN_NS)
    parts = simple_package(sheet(rows), shared)
    parts = [(n, d.replace("</Relationships>", '<Relationship Id="rId9" Type="%s" '
                           'Target="/xl/theme/looks.xml"/></Relationships>' % T_STYLES)
              if n == "xl/_rels/workbook.xml.rels" else d) for n, d in parts]
    parts.append(("xl/theme/looks.xml", styles_xml))
    write_zip("date_cells.xlsx", parts)


NUMBERS = ["1.5", "-0.25", "1E-5", "123456789012345678", "0.30000000000000004", "1e20", "100",
           "0", "-0", "2.5E+3", "0.0001", "1E+15", "999999999999999", "3.14159265358979311"]


def numbers():
    rows = "".join('<row r="%d"><c r="A%d"><v>%s</v></c></row>' % (i + 1, i + 1, v)
                   for i, v in enumerate(NUMBERS))
    write_zip("numbers.xlsx", simple_package(sheet(rows)))


def absolute_paths():
    # Absolute targets everywhere, prefixed element names, rows and cells without references.
    x = 'xmlns:x="%s"' % MAIN_NS
    sheet_xml = ('<?xml version="1.0" encoding="UTF-8"?><x:worksheet %s><x:sheetData>'
                 '<x:row><x:c t="s"><x:v>0</x:v></x:c><x:c t="s"><x:v>1</x:v></x:c></x:row>'
                 '<x:row><x:c><x:v>1.25</x:v></x:c><x:c><x:v>7</x:v></x:c></x:row>'
                 '</x:sheetData></x:worksheet>' % x)
    shared = ('<?xml version="1.0" encoding="UTF-8"?><x:sst %s><x:si><x:t>X</x:t></x:si>'
              '<x:si><x:t>Y</x:t></x:si></x:sst>' % x)
    parts = [("[Content_Types].xml", CONTENT_TYPES),
             ("_rels/.rels", rels([("rId1", T_DOC, "/xl/workbook.xml")])),
             ("xl/workbook.xml", workbook([("Data", "rId7")])),
             ("xl/_rels/workbook.xml.rels",
              rels([("rId7", T_SHEET, "/xl/worksheets/data.xml"),
                    ("rId8", T_SST, "/xl/strings.xml")])),
             ("xl/strings.xml", shared),
             ("xl/worksheets/data.xml", sheet_xml)]
    write_zip("absolute_paths.xlsx", parts)


def broken():
    with open(os.path.join(HERE, "not_a_workbook.xlsx"), "w") as f:
        f.write("Time;U\n0;1,5\n")
    write_zip("no_worksheet.xlsx", [("hello.txt", "just a zip\n")])
    with open(os.path.join(HERE, "ten_by_three.xlsx"), "rb") as f:
        data = f.read()
    with open(os.path.join(HERE, "truncated.xlsx"), "wb") as f:
        f.write(data[: len(data) // 2])
    write_zip("broken_xml.xlsx", simple_package(
        sheet('<row r="1"><c r="A1"><v>1</v></c></row>').replace("</sheetData>", "</sheetDat>")))
    write_zip("bad_shared_index.xlsx", simple_package(
        sheet('<row r="1"><c r="A1" t="s"><v>7</v></c></row>'), ["<si><t>only</t></si>"]))
    write_zip("bad_reference.xlsx", simple_package(
        sheet('<row r="1"><c r="XFE1"><v>1</v></c></row>')))
    # A hundred cells on the last row: a small file whose table would take gigabytes.
    write_zip("sparse_far.xlsx", simple_package(sheet('<row r="1048576">%s</row>' % "".join(
        '<c r="%s1048576"><v>1</v></c>' % col_name(c) for c in range(100)))))
    write_zip("doctype.xlsx", simple_package(
        '<?xml version="1.0"?><!DOCTYPE w [<!ENTITY a "aaaaaaaaaa">]>'
        '<worksheet xmlns="%s"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>&a;</t></is>'
        '</c></row></sheetData></worksheet>' % MAIN_NS))
    # An OLE2 signature with nothing valid behind it.
    with open(os.path.join(HERE, "corrupt.xls"), "wb") as f:
        f.write(b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + bytes(range(256)) * 4)


def openpyxl_book():
    import openpyxl
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Measured"
    ws.append(["t", "x"])
    for i in range(5):
        ws.append([i, i * 0.1])
    other = wb.create_sheet("Notes")
    other["A1"] = "not this one"
    wb.active = 1
    wb.save(os.path.join(HERE, "openpyxl.xlsx"))


def xls_books():
    import xlwt
    book = xlwt.Workbook(encoding="utf-8")
    first = book.add_sheet("Данные")
    first.write(0, 0, "Время")
    first.write(0, 1, "U")
    for i in range(1, 5):
        first.write(i, 0, i)
        first.write(i, 1, i * 0.5 - 1)
    first.write(6, 3, "corner")
    second = book.add_sheet("Other")
    second.write(0, 0, "second sheet")
    book.set_active_sheet(1)
    path = os.path.join(HERE, "real.xls")
    book.save(path)
    with open(path, "rb") as f:
        data = f.read()
    with open(os.path.join(HERE, "truncated.xls"), "wb") as f:
        f.write(data[: len(data) // 3])


# ---------------------------------------------------------------------------------------------
# The sheet that both readers must read alike: written here as an .xlsx, then saved by gnumeric
# (ssconvert) and LibreOffice (soffice --headless) as .xls and .xlsx, whose files are committed.

CASE_FORMATS = {164: "dd.mm.yyyy", 165: "yyyy-mm-dd hh:mm:ss", 166: "0.00", 167: "[Red]0",
                168: '0" days"', 169: "[$-409]d-mmm-yy;@", 170: "[Red]dd/mm/yyyy",
                171: "[h]:mm"}
# Cell formats by index: the number format each shows.
CASE_XFS = [0, 14, 164, 20, 21, 22, 165, 166, 167, 168, 9, 169, 170, 171]


def styles(formats, xfs):
    from xml.sax.saxutils import quoteattr
    fmts = "".join('<numFmt numFmtId="%d" formatCode=%s/>' % (i, quoteattr(c))
                   for i, c in sorted(formats.items()))
    cell_xfs = "".join('<xf numFmtId="%d" fontId="0" fillId="0" borderId="0" xfId="0"%s/>'
                       % (n, ' applyNumberFormat="1"' if n else "") for n in xfs)
    return ('<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="%s">'
            '<numFmts count="%d">%s</numFmts>'
            '<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>'
            '<fills count="2"><fill><patternFill patternType="none"/></fill>'
            '<fill><patternFill patternType="gray125"/></fill></fills>'
            '<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>'
            '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
            '<cellXfs count="%d">%s</cellXfs>'
            '<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>'
            '</styleSheet>' % (MAIN_NS, len(formats), fmts, len(xfs), cell_xfs))


def cell_xml(ref, value=None, kind="n", style=0, formula=None):
    from xml.sax.saxutils import escape
    attrs = ' r="%s"' % ref
    if style:
        attrs += ' s="%d"' % style
    if kind == "text" and formula is None:
        return '<c%s t="inlineStr"><is><t xml:space="preserve">%s</t></is></c>' % (
            attrs, escape(value))
    types = {"n": "", "text": "str", "b": "b", "e": "e"}
    if types[kind]:
        attrs += ' t="%s"' % types[kind]
    body = "<f>%s</f>" % escape(formula) if formula is not None else ""
    if value is not None:
        body += "<v>%s</v>" % escape(str(value))
    return "<c%s>%s</c>" % (attrs, body)


def office_master(path, rows, date1904=False):
    """rows: {row number: [(column letter, value, kind, style, formula), ...]}"""
    xml = "".join('<row r="%d">%s</row>' % (r, "".join(
        cell_xml("%s%d" % (c[0], r), *c[1:]) for c in cells)) for r, cells in sorted(rows.items()))
    props = '<workbookPr date1904="1"/>' if date1904 else ""
    book = ('<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="%s" xmlns:r="%s">%s'
            '<bookViews><workbookView activeTab="1"/></bookViews><sheets>'
            '<sheet name="Data" sheetId="1" r:id="rId1"/><sheet name="Other" sheetId="2" r:id="rId2"/>'
            '</sheets></workbook>' % (MAIN_NS, REL_NS, props))
    ml = "application/vnd.openxmlformats-officedocument.spreadsheetml."
    types = CONTENT_TYPES.replace("</Types>", "".join(
        '<Override PartName="%s" ContentType="%s%s"/>' % (part, ml, kind) for part, kind in [
            ("/xl/workbook.xml", "sheet.main+xml"), ("/xl/styles.xml", "styles+xml"),
            ("/xl/worksheets/sheet1.xml", "worksheet+xml"),
            ("/xl/worksheets/sheet2.xml", "worksheet+xml")]) + "</Types>")
    parts = [("[Content_Types].xml", types),
             ("_rels/.rels", rels([("rId1", T_DOC, "xl/workbook.xml")])),
             ("xl/workbook.xml", book),
             ("xl/_rels/workbook.xml.rels",
              rels([("rId1", T_SHEET, "worksheets/sheet1.xml"),
                    ("rId2", T_SHEET, "worksheets/sheet2.xml"),
                    ("rId3", T_STYLES, "styles.xml")])),
             ("xl/styles.xml", styles(CASE_FORMATS, CASE_XFS)),
             ("xl/worksheets/sheet1.xml", sheet(xml)),
             ("xl/worksheets/sheet2.xml",
              sheet('<row r="1"><c r="A1" t="inlineStr"><is><t>not this one</t></is></c></row>',
                    selected=True))]
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for part, data in parts:
            z.writestr(part, data)


LONG_LATIN = "".join(chr(65 + i % 26) for i in range(9000))
LONG_CYRILLIC = "".join(chr(0x410 + i % 32) for i in range(5000))
LONG_MIXED = "abcгде" * 700


def case_rows():
    T = "text"
    rows = {
        1: [(c, h, T) for c, h in zip("ABCDEFGHIJKLMN", [
            "x", "2x", "text", "flag", "error", "date", "time", "date and time", "not a date",
            "Кириллица", "styled blank", "long", "many", "error value"])],
        2: [("A", 1.5), ("B", 3, "n", 0, "A2*2"), ("C", "ab", T, 0, '"a"&"b"'),
            ("D", 1, "b", 0, "A2>1"), ("E", "#DIV/0!", "e", 0, "1/0"), ("F", 43835, "n", 1),
            ("G", 0.5, "n", 3), ("H", 43835.5, "n", 5), ("I", 1234.5, "n", 7),
            ("J", "Привет, мир", T), ("K", None, "n", 7), ("L", LONG_LATIN, T),
            ("N", "#NULL!", "e")],
        3: [("A", 2.5), ("B", 5, "n", 0, "A3*2"), ("C", "КОТ", T, 0, 'UPPER("кот")'),
            ("D", 0, "b", 0, "A2>2"), ("E", "#N/A", "e", 0, "NA()"), ("F", 43836, "n", 2),
            ("G", 0.521006944444444, "n", 4, "TIME(12,30,15)"), ("H", 43835.75, "n", 6),
            ("I", 7, "n", 8), ("J", "Ёжик и ёлка", T), ("K", None, "n", 7),
            ("L", LONG_CYRILLIC, T), ("N", "#DIV/0!", "e")],
        4: [("A", 4), ("B", 8, "n", 0, "SUM(A2:A4)"), ("C", "xxx", T, 0, 'REPT("x",3)'),
            ("D", 1, "b"), ("E", "#NUM!", "e", 0, "ACOS(2)"), ("F", 61, "n", 1),
            ("G", 0.75, "n", 13), ("H", 43835.2549537037, "n", 6, "DATE(2020,1,5)+TIME(6,7,8)"),
            ("I", 3, "n", 9), ("J", "ΑΒΓ and Кир", T), ("K", None, "n", 7), ("L", LONG_MIXED, T),
            ("N", "#VALUE!", "e")],
        5: [("C", "", T, 0, '""&""'), ("D", 0, "b"), ("E", "#VALUE!", "e", 0, '"a"+1'),
            ("F", 59, "n", 1), ("I", 0.25, "n", 10), ("N", "#REF!", "e")],
        6: [("F", 43835, "n", 11), ("N", "#NAME?", "e")],
        7: [("F", 43835, "n", 12), ("N", "#NUM!", "e")],
        8: [("A", 1), ("B", 2), ("C", 3), ("D", 4), ("E", 5), ("F", 6), ("G", -7), ("H", 0.01),
            ("N", "#N/A", "e")],
        9: [("A", "blanks right", T), ("B", None, "n", 7), ("C", None, "n", 7), ("D", None, "n", 7),
            ("E", None, "n", 7)],
    }
    for i in range(2, 302):
        rows.setdefault(i, []).append(("M", ("row %d" if i % 2 else "строка %d") % i, T))
    for r in rows.values():
        r.sort(key=lambda c: c[0])
    defaults = (None, None, "n", 0, None)  # column, value, kind, cell format, formula
    return {r: [c + defaults[len(c):] for c in cells] for r, cells in rows.items()}


def run(*command):
    import subprocess
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)


def office_books():
    """cases_{gnumeric,libreoffice}.{xls,xlsx}, cases_gnumeric_biff5.xls and the 1904 books."""
    import shutil
    import tempfile
    work = tempfile.mkdtemp()
    profile = "-env:UserInstallation=file://" + os.path.join(work, "profile")
    try:
        for name, rows, date1904 in [
                ("cases", case_rows(), False),
                ("dates1904", {1: [("A", "date", "text", 0, None)],
                               2: [("A", 42373, "n", 1, None)],
                               3: [("A", 42373.5, "n", 5, None)]}, True)]:
            master = os.path.join(work, name + ".xlsx")
            office_master(master, rows, date1904)
            for kind, exporter in [("xls", "Gnumeric_Excel:excel_biff8"),
                                   ("xlsx", "Gnumeric_Excel:xlsx2")]:
                run("ssconvert", "-T", exporter, master,
                    os.path.join(HERE, "%s_gnumeric.%s" % (name, kind)))
            if name == "cases":
                # Excel 5/95 texts are bytes: gnumeric takes the code page from the locale (and
                # would write translated error names as #NAME?, unless its messages are English).
                run("env", "LANGUAGE=C", "LC_ALL=ru_RU.UTF-8", "ssconvert", "-T",
                    "Gnumeric_Excel:excel_biff7",
                    master, os.path.join(HERE, "cases_gnumeric_biff5.xls"))
            for kind, filt in [("xls", "xls:MS Excel 97"),
                               ("xlsx", "xlsx:Calc MS Excel 2007 XML")]:
                out = os.path.join(work, kind)
                run("soffice", profile, "--headless", "--convert-to", filt, "--outdir", out,
                    master)
                shutil.copy(os.path.join(out, "%s.%s" % (name, kind)),
                            os.path.join(HERE, "%s_libreoffice.%s" % (name, kind)))
    finally:
        shutil.rmtree(work)


# ---------------------------------------------------------------------------------------------
# Hand-made .xls files: a compound file and BIFF8 records written here, byte by byte, each showing
# one trait of the format (texts continued across records, every kind of cell record, sheets that
# are no worksheets) or one kind of damage.

import struct

ENDOFCHAIN, FREESECT, FATSECT = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD


def compound_file(streams, shift=9, damage=None):
    """A compound file with the streams [(name, bytes)] in its root storage; those under 4096 bytes
    go to the mini stream. damage(fat, minifat, entries) may break the tables before they are
    written (entries: [name, type, left, right, child, start, size])."""
    size = 1 << shift
    sectors = []  # payload of each sector, in order

    def chain(data):
        first = len(sectors)
        for i in range(0, max(len(data), 1), size):
            sectors.append(data[i:i + size].ljust(size, b"\0"))
        return first, (len(data) + size - 1) // size or 1

    fat_links = []  # (first sector, count) of each chain

    def alloc(data):
        first, count = chain(data)
        fat_links.append((first, count))
        return first

    entries = [["Root Entry", 5, FREESECT, FREESECT, FREESECT, ENDOFCHAIN, 0]]
    mini, minifat = b"", []
    for name, data in streams:
        if len(data) < 4096:
            start = len(mini) // 64
            count = max((len(data) + 63) // 64, 1)
            minifat += [start + k + 1 for k in range(count - 1)] + [ENDOFCHAIN]
            mini += data.ljust(count * 64, b"\0")
            entries.append([name, 2, FREESECT, FREESECT, FREESECT, start, len(data)])
        else:
            entries.append([name, 2, FREESECT, FREESECT, FREESECT, alloc(data), len(data)])
    # The root's children linked through their right siblings: a tree of one branch.
    entries[0][4] = 1 if len(entries) > 1 else FREESECT
    for i in range(1, len(entries) - 1):
        entries[i][3] = i + 1
    fat = {}
    if damage:
        damage(fat, minifat, entries)
    if mini:
        entries[0][5] = alloc(mini)
        entries[0][6] = len(mini)
    minifat_start = alloc(b"".join(struct.pack("<I", v) for v in minifat)) if minifat else ENDOFCHAIN

    def entry_bytes(e):
        name = e[0].encode("utf-16-le")
        return (name.ljust(64, b"\0") + struct.pack("<HBB", len(name) + 2, e[1], 1) +
                struct.pack("<III", e[2], e[3], e[4]) + b"\0" * 36 +
                struct.pack("<IQ", e[5], e[6]))

    directory = b"".join(entry_bytes(e) for e in entries)
    directory_start = alloc(directory.ljust(-(-len(directory) // size) * size, b"\0"))
    per = size // 4
    fat_count = 1
    while fat_count * per < len(sectors) + fat_count:
        fat_count += 1
    fat_start = len(sectors)
    table = [FREESECT] * (fat_count * per)
    for first, count in fat_links:
        for k in range(count):
            table[first + k] = first + k + 1 if k + 1 < count else ENDOFCHAIN
    for k in range(fat_count):
        table[fat_start + k] = FATSECT
    for at, value in fat.items():  # damage asked for
        table[at] = value
    for k in range(fat_count):
        sectors.append(b"".join(struct.pack("<I", v) for v in table[k * per:(k + 1) * per]))
    assert fat_count <= 109
    header = (b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 16 +
              struct.pack("<HHHHH", 0x3E, 3 if shift == 9 else 4, 0xFFFE, shift, 6) + b"\0" * 6 +
              struct.pack("<IIIIIIIII", 0 if shift == 9 else len(sectors), fat_count,
                          directory_start, 0, 4096, minifat_start, 1 if minifat else 0,
                          ENDOFCHAIN, 0) +
              b"".join(struct.pack("<I", fat_start + k if k < fat_count else FREESECT)
                       for k in range(109)))
    return header.ljust(size, b"\0") + b"".join(sectors)


def record(kind, data=b""):
    return struct.pack("<HH", kind, len(data)) + data


def bof(kind):
    return record(0x0809, struct.pack("<HHHHII", 0x0600, kind, 0x0DBB, 0x07CC, 0, 6))


def chars(text, wide):
    return text.encode("utf-16-le") if wide else text.encode("latin-1")


def unicode_string(text, wide=None, count_bytes=2):
    wide = any(ord(ch) > 255 for ch in text) if wide is None else wide
    count = struct.pack("<H" if count_bytes == 2 else "<B", len(text))
    return count + bytes([1 if wide else 0]) + chars(text, wide)


def cell(kind, row, col, xf, rest):
    return record(kind, struct.pack("<HHH", row, col, xf) + rest)


def rk(value, hundredfold=False, integer=None):
    if integer is not None:
        return ((integer << 2) | 2 | (1 if hundredfold else 0)) & 0xFFFFFFFF
    bits = struct.unpack("<Q", struct.pack("<d", value))[0]
    assert bits & 0xFFFFFFFF == 0, value
    return (bits >> 32) & 0xFFFFFFFC | (1 if hundredfold else 0)


def biff_workbook(sheets, sst_pieces=None, formats=(), xfs=(), extra_globals=b"",
                  date1904=False):
    """The workbook stream: globals (code page, date system, formats, cell formats, sheets, shared
    texts) and then each sheet's records. sheets: [(name, kind, records)], kind as BOUNDSHEET
    says it (0 worksheet or dialog sheet, 2 chart). sst_pieces: the shared text table's data,
    already cut into the SST record and its CONTINUE records."""
    head = bof(0x0005) + record(0x0042, struct.pack("<H", 1200)) + extra_globals
    head += record(0x0022, struct.pack("<H", 1 if date1904 else 0))
    for ident, code in formats:
        head += record(0x041E, struct.pack("<H", ident) + unicode_string(code))
    # Cell formats: 16 standard ones (General), then those asked for.
    for ifmt in [0] * 16 + list(xfs):
        head += record(0x00E0, struct.pack("<HHHBBBBIIH", 0, ifmt, 0, 0x20, 0, 0, 0, 0, 0, 0x20C0))
    bound_at = []
    for name, kind, _ in sheets:
        bound_at.append(len(head))
        head += record(0x0085, struct.pack("<IBB", 0, 0, kind) + unicode_string(name, None, 1))
    if sst_pieces:
        head += record(0x00FC, sst_pieces[0]) + b"".join(record(0x003C, p) for p in sst_pieces[1:])
    head += record(0x000A)
    body = b""
    offsets = []
    for _, _, records in sheets:
        offsets.append(len(head) + len(body))
        body += records
    stream = bytearray(head + body)
    for at, offset in zip(bound_at, offsets):
        stream[at + 4:at + 8] = struct.pack("<I", offset)
    return bytes(stream)


def sst_data(strings):
    """The SST record's data for simple strings (no cuts)."""
    return struct.pack("<II", len(strings), len(strings)) + b"".join(
        unicode_string(t) for t in strings)


def crafted_sst():
    """Shared texts cut across CONTINUE records in every way the format allows."""
    first = struct.pack("<II", 9, 9)
    first += unicode_string("plain")                                  # 0
    # 1: starts one byte wide, goes on two bytes wide in the next record.
    first += struct.pack("<HB", 6, 0) + b"abc"
    second = b"\x01" + chars("ЖЖЖ", True)
    # 2: starts two bytes wide, goes on one byte wide.
    second += struct.pack("<HB", 5, 1) + chars("ЖЖ", True)
    third = b"\x00" + b"xyz"
    # 3: the record ends right after the header; the characters begin with their own flag byte.
    third += struct.pack("<HB", 4, 0)
    fourth = b"\x00" + b"head"
    # 4: rich text, its formatting runs cut across records (runs carry no flag byte).
    fourth += struct.pack("<HBH", 4, 0x08, 2) + b"rich" + struct.pack("<HH", 0, 1)
    fifth = struct.pack("<HH", 2, 0)
    # 5: extended data cut across records, then rich and extended together.
    fifth += struct.pack("<HBI", 3, 0x04, 10) + b"ext" + b"\xEE" * 4
    sixth = b"\xEE" * 6
    fifth_text = "ЯЯ"
    sixth += struct.pack("<HBHI", 2, 0x0D, 1, 3) + chars(fifth_text, True) + b"\0\0\1\0" + b"\xEE" * 3
    sixth += unicode_string("")                                       # 7: empty
    sixth += unicode_string("end")                                    # 8
    return [first, second, third, fourth, fifth, sixth]


CRAFTED_SHARED = ["plain", "abcЖЖЖ", "ЖЖxyz", "head", "rich", "ext", "ЯЯ", "", "end"]


def crafted_sheet(cells):
    return bof(0x0010) + record(0x0200, struct.pack("<IIHHH", 0, 12, 0, 8, 0)) + cells + record(0x000A)


def crafted_cells(sst_index=None):
    c = b""
    for i in range(len(CRAFTED_SHARED)):
        c += cell(0x00FD, i, 0, 15, struct.pack("<I", i if sst_index is None else sst_index))
    c += cell(0x027E, 0, 1, 15, struct.pack("<I", rk(0, integer=7)))
    c += cell(0x027E, 1, 1, 15, struct.pack("<I", rk(0, True, 123)))       # 1.23
    c += cell(0x027E, 2, 1, 15, struct.pack("<I", rk(0.5)))
    c += cell(0x027E, 3, 1, 15, struct.pack("<I", rk(-2.5, True)))         # -0.025
    c += cell(0x0203, 4, 1, 15, struct.pack("<d", 3.14159))
    c += cell(0x0205, 0, 2, 15, struct.pack("<BB", 1, 0))                   # TRUE
    c += cell(0x0205, 1, 2, 15, struct.pack("<BB", 0x07, 1))                # #DIV/0!
    c += cell(0x0205, 2, 2, 15, struct.pack("<BB", 0, 0))                   # FALSE
    formula = struct.pack("<HIH", 0, 0, 3) + b"\x1E\x01\x00"                # =1
    c += cell(0x0006, 3, 2, 15, struct.pack("<d", 42) + formula)
    c += cell(0x0006, 4, 2, 15, struct.pack("<BBBBHH", 0, 0, 0, 0, 0, 0xFFFF) + formula)
    c += record(0x04BC, b"\0" * 10)  # a shared formula between the formula and its text
    c += record(0x0207, unicode_string("formula text"))
    c += cell(0x0006, 5, 2, 15, struct.pack("<BBBBHH", 1, 0, 0, 0, 0, 0xFFFF) + formula)  # FALSE
    c += cell(0x0006, 6, 2, 15, struct.pack("<BBBBHH", 2, 0, 0x2A, 0, 0, 0xFFFF) + formula)  # #N/A
    c += cell(0x0006, 7, 2, 15, struct.pack("<BBBBHH", 3, 0, 0, 0, 0, 0xFFFF) + formula)  # ""
    c += cell(0x0204, 0, 3, 15, unicode_string("label Ω"))
    c += cell(0x0204, 1, 3, 15, unicode_string("label é", wide=False))
    # A string formula whose text goes on in a CONTINUE record, one byte wide there.
    c += cell(0x0006, 2, 3, 15, struct.pack("<BBBBHH", 0, 0, 0, 0, 0, 0xFFFF) + formula)
    c += record(0x0207, struct.pack("<HB", 6, 1) + chars("ЖЖ", True)) + record(0x003C, b"\x00long")
    c += cell(0x0201, 3, 3, 16, b"")                                        # a styled blank
    c += cell(0x0203, 0, 4, 16, struct.pack("<d", 43835))                   # built-in date
    c += cell(0x027E, 1, 4, 17, struct.pack("<I", rk(0, integer=43835)))   # custom date
    c += cell(0x0203, 2, 4, 17, struct.pack("<d", 43835.5))
    c += cell(0x0203, 3, 4, 18, struct.pack("<d", 0.25))                    # not a date
    # An embedded chart: a substream of its own inside the sheet, whose records are no cells.
    c += bof(0x0020) + cell(0x0203, 0, 0, 15, struct.pack("<d", 99)) + record(0x000A)
    c += record(0x00BD, struct.pack("<HH", 9, 0) + b"".join(
        struct.pack("<HI", 15, v) for v in [rk(0, integer=1), rk(2.5), rk(0, integer=-3),
                                              rk(0, True, 7)]) + struct.pack("<H", 3))
    c += record(0x00BE, struct.pack("<HH", 10, 0) + struct.pack("<HHH", 15, 15, 15) +
                struct.pack("<H", 2))
    c += cell(0x0204, 10, 4, 15, unicode_string("after blanks"))
    return c


CRAFTED_FORMATS = [(164, "dd/mm/yyyy"), (165, '0.00" h"')]
CRAFTED_XFS = [14, 164, 165]  # cell formats 16, 17, 18


def crafted_book(cells=None, sheets=None, sst=None, **options):
    cells = crafted_cells() if cells is None else cells
    if sheets is None:
        sheets = [("Chart1", 2, bof(0x0020) + record(0x000A)),
                  ("Dialog", 0, bof(0x0010) + record(0x0081, struct.pack("<H", 0x0010)) +
                   cell(0x0204, 0, 0, 15, unicode_string("dialog")) + record(0x000A)),
                  ("Data", 0, crafted_sheet(cells)),
                  ("Other", 0, crafted_sheet(cell(0x0204, 0, 0, 15, unicode_string("other"))))]
    return biff_workbook(sheets, crafted_sst() if sst is None else sst, CRAFTED_FORMATS,
                         CRAFTED_XFS, **options)


def padded(stream, size=5000):
    # Excel too pads small workbook streams with zeros after the last record.
    return stream.ljust(size, b"\0")


def write_bytes(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def crafted_books():
    book = crafted_book()
    write_bytes("crafted.xls", compound_file([("Workbook", padded(book))]))
    write_bytes("crafted_mini.xls", compound_file([("Workbook", book)]))
    write_bytes("crafted_4096.xls", compound_file([("Workbook", padded(book))], shift=12))
    # An absurd count of shared texts is only an upper bound: the table has what is there.
    sst = crafted_sst()
    sst[0] = struct.pack("<II", 0xFFFFFFFF, 0xFFFFFFFF) + sst[0][8:]
    write_bytes("crafted_sst_count.xls",
                compound_file([("Workbook", padded(crafted_book(sst=sst)))]))

    # The directory's links lead back to an entry already seen: the streams are still found.
    def directory_loop(fat, minifat, entries):
        entries[2][3] = 1

    write_bytes("crafted_directory_loop.xls", compound_file(
        [("Workbook", padded(book)), ("Extra", b"x" * 100)], damage=directory_loop))

    def damaged(name, stream=None, **options):
        write_bytes("damaged_%s.xls" % name,
                    compound_file([("Workbook", padded(book) if stream is None else stream)],
                                  **options))

    def loop(fat, minifat, entries):
        fat[entries[1][5] + 3] = entries[1][5] + 1

    def beyond(fat, minifat, entries):
        fat[entries[1][5] + 2] = 5000

    def mini_loop(fat, minifat, entries):
        minifat[entries[1][5] + 2] = entries[1][5]

    damaged("fat_loop", damage=loop)
    damaged("sector_beyond", damage=beyond)
    damaged("mini_loop", book, damage=mini_loop)
    damaged("sst_index", padded(crafted_book(crafted_cells(sst_index=9))))
    # The last record of the sheet says it is longer than what is left of the stream.
    damaged("record_past_end", biff_workbook(
        [("Data", 0, bof(0x0010) + crafted_cells() + struct.pack("<HH", 0x0203, 0x2000) + b"\0" * 8)],
        crafted_sst()))
    text_long = crafted_cells() + cell(0x0204, 11, 0, 15, struct.pack("<HB", 500, 0) + b"short")
    damaged("text_past_end", padded(crafted_book(text_long)))
    # The sheet list puts the first sheet beyond the end of the stream.
    stream = bytearray(padded(crafted_book()))
    at = stream.find(b"\0\0\4\0Data") - 4  # the offset, before the sheet's kind and name
    assert at > 0
    stream[at:at + 4] = struct.pack("<I", 0x00FFFFFF)
    damaged("sheet_offset", bytes(stream))
    # Declares more sectors for its allocation table than the file holds.
    data = bytearray(compound_file([("Workbook", padded(book))]))
    data[44:48] = struct.pack("<I", 0x7FFFFFFF)
    write_bytes("damaged_fat_count.xls", bytes(data))
    no_end = biff_workbook([("Data", 0, crafted_sheet(crafted_cells())[:-4])], crafted_sst())
    damaged("sheet_without_end", no_end)
    write_bytes("password.xls", compound_file([("Workbook", padded(crafted_book(
        extra_globals=record(0x002F, struct.pack("<HHH", 1, 1, 1) + b"\0" * 48))))]))
    write_bytes("encrypted_package.xls", compound_file(
        [("EncryptionInfo", b"\4\0\4\0" + b"\0" * 200), ("EncryptedPackage", b"\0" * 5000)]))
    write_bytes("no_workbook_stream.xls", compound_file([("WordDocument", b"\0" * 600)]))
    write_bytes("only_chart.xls", compound_file([("Workbook", biff_workbook(
        [("Chart1", 2, bof(0x0020) + record(0x000A))], None))]))


def continued(head, text, limit=8000):
    """The data of a record holding a one-byte-wide text after `head`, and of its CONTINUE
    records: each continuation restates the width in a flag byte of its own."""
    data = text.encode("latin-1")
    pieces = [head + struct.pack("<HB", len(text), 0) + data[:limit]]
    for at in range(limit, len(data), limit):
        pieces.append(b"\0" + data[at:at + limit])
    return pieces


def records_of(kind, pieces):
    return record(kind, pieces[0]) + b"".join(record(0x003C, p) for p in pieces[1:])


def long_cells():
    """Cells of more characters than a cell holds (32,767), each in the record kind that can
    carry them: a label, a shared text, a formula's text; and a shared text of exactly 32,767."""
    most, over = "m" * 32767, "o" * 32768
    first = rk(0, integer=1)
    write_bytes("long_label.xls", compound_file([("Workbook", biff_workbook(
        [("Data", 0, crafted_sheet(cell(0x027E, 0, 0, 15, struct.pack("<I", first)) +
                                   records_of(0x0204, continued(struct.pack("<HHH", 1, 2, 15),
                                                                over))))], None))]))
    # The shared texts: the first one in the SST record, the second from a continuation on.
    sst = continued(struct.pack("<II", 2, 2), most)
    sst += continued(b"", over)
    write_bytes("long_shared.xls", compound_file([("Workbook", biff_workbook(
        [("Data", 0, crafted_sheet(cell(0x00FD, 0, 0, 15, struct.pack("<I", 0)) +
                                   cell(0x00FD, 6, 1, 15, struct.pack("<I", 1))))], sst))]))
    write_bytes("long_shared_most.xls", compound_file([("Workbook", biff_workbook(
        [("Data", 0, crafted_sheet(cell(0x00FD, 0, 0, 15, struct.pack("<I", 0))))],
        continued(struct.pack("<II", 1, 1), most)))]))
    formula = struct.pack("<HIH", 0, 0, 3) + b"\x1E\x01\x00"
    text_result = cell(0x0006, 2, 0, 15, struct.pack("<BBBBHH", 0, 0, 0, 0, 0, 0xFFFF) + formula)
    write_bytes("long_formula.xls", compound_file([("Workbook", biff_workbook(
        [("Data", 0, crafted_sheet(text_result + records_of(0x0207, continued(b"", over))))],
        None))]))


GROUPS = {
    "xlsx": [ten_by_three, offset_c3, first_sheet_not_active, string_kinds, numbers, absolute_paths,
             broken, date_cells],
    "openpyxl": [openpyxl_book],
    "xlwt": [xls_books],
    "office": [office_books],
    "crafted": [crafted_books],
    "long": [long_cells],
}

if __name__ == "__main__":
    import sys
    for group in sys.argv[1:] or GROUPS:
        for make in GROUPS[group]:
            make()
