#!/usr/bin/python3
"""Writes the workbook fixtures of the workbook tests into this folder.

The .xlsx files are put together part by part with zipfile, so each shows one trait of the format
exactly (part names, absolute targets, sheet order, string kinds); one comes from openpyxl as a
real-world writer. The .xls files come from xlwt (Debian: python3-xlwt, python3-openpyxl).
Run: /usr/bin/python3 tests/data/workbook/make_fixtures.py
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


if __name__ == "__main__":
    ten_by_three()
    offset_c3()
    first_sheet_not_active()
    string_kinds()
    numbers()
    absolute_paths()
    broken()
    openpyxl_book()
    xls_books()
