#!/usr/bin/python3
"""Writes the OpenDocument fixtures of the .ods reader tests into this folder.

The spreadsheets a user would open come from real writers: LibreOffice (soffice --headless)
converts the flat OpenDocument and CSV sources below, and gnumeric's ssconvert writes one more
from the same CSV, so the tests see what these programs really put in content.xml (repeated rows
and cells, text:s blanks, paragraphs, annotations, formula errors, several sheets). The
dates_errors_* files are one workbook of dates, times and formula errors saved as .ods, .xls and
.xlsx by LibreOffice and, from LibreOffice's .ods, by gnumeric. The damaged and hostile files, and
excel_errors.ods (formula errors as Excel writes them to an .ods, which no program here writes),
are put together part by part with zipfile, each showing one trait exactly.
Run: /usr/bin/python3 tests/data/ods/make_fixtures.py   (Debian: libreoffice-calc, gnumeric)
"""
import os
import shutil
import subprocess
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
MIME = "application/vnd.oasis.opendocument.spreadsheet"

NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "number": "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0",
    "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
    "dc": "http://purl.org/dc/elements/1.1/",
    "of": "urn:oasis:names:tc:opendocument:xmlns:of:1.2",
    "config": "urn:oasis:names:tc:opendocument:xmlns:config:1.0",
}
XMLNS = " ".join('xmlns:%s="%s"' % kv for kv in NS.items())

# The cells of the station table, the same in the .csv, the .ods and the .xlsx made from it.
STATION = [
    ["Time", "U", "I"],
    ["0", "1.5", "-0.25"],
    ["0.5", "2.25", "0.125"],
    ["1", "3", "1E-05"],
    ["1.5", "3.75", "123456.789"],
    ["2", "4.5", "-7"],
    ["2.5", "5.25", "0.1"],
    ["3", "6", "2.5E+20"],
    ["3.5", "6.75", "0.3333333333333333"],
    ["4", "7.5", "42"],
]


def cell(kind, text=None, value=None, extra="", paragraphs=None, inner=""):
    attrs = ' office:value-type="%s"' % kind if kind else ""
    if value is not None:
        attrs += ' office:%s="%s"' % ("boolean-value" if kind == "boolean" else
                                      "date-value" if kind == "date" else "value", value)
    body = inner
    for p in (paragraphs if paragraphs is not None else ([text] if text is not None else [])):
        body += "<text:p>%s</text:p>" % p
    return "<table:table-cell%s%s>%s</table:table-cell>" % (attrs, extra, body)


def row(*cells):
    return "<table:table-row>%s</table:table-row>" % "".join(cells)


def kinds_fods():
    """Every kind of cell, repeated rows and cells, a cell far from the rest, a second sheet that
    is the active one."""
    num = lambda v, shown=None, extra="": cell("float", shown if shown else v, v, extra)
    rows = [
        row(cell("string", "Time"), cell("string", "U"), cell("string", "Note")),
        row(num("0"), num("1.5"), cell("string", None, paragraphs=["two<text:s/> blanks"])),
        row(num("0.5"), num("3.14159", "3.14", ' table:style-name="ce1"'),
            cell("string", None, paragraphs=["line one", "line two"])),
        row(num("1"), num("7"), num("7")),
        row(num("2"), num("2"), num("2")),
        row(num("2"), num("2"), num("2")),
        row(num("2"), num("2"), num("2")),
        row(cell("float", "#DIV/0!", "0", ' table:formula="of:=1/[.A2]"'),
            cell("float", "5", "5", ' table:formula="of:=2+3"'),
            cell("boolean", "TRUE", "true")),
        row(cell("percentage", "12%", "0.12", ' table:style-name="ce2"'),
            cell("date", "2024-03-01", "2024-03-01", ' table:style-name="ce3"'),
            cell("string", None, paragraphs=["with a note"],
                 inner="<office:annotation><text:p>not shown</text:p></office:annotation>")),
        row(num("-0.000123"), num("1E+20"), cell("string", None,
                                                     paragraphs=["<text:s/>leading blank"])),
        "<table:table-row><table:table-cell/></table:table-row>",
        row("<table:table-cell/>" * 5 + cell("string", "far")),
    ]
    first = ('<table:table table:name="Data"><table:table-column table:number-columns-repeated'
             '="6"/>%s</table:table>' % "".join(rows))
    second = ('<table:table table:name="Other"><table:table-column/>%s</table:table>'
              % row(cell("string", "second sheet")))
    settings = ('<office:settings><config:config-item-set config:name="ooo:view-settings">'
                '<config:config-item-map-indexed config:name="Views"><config:config-item-map-entry>'
                '<config:config-item config:name="ViewId" config:type="string">view1'
                '</config:config-item><config:config-item config:name="ActiveTable" '
                'config:type="string">Other</config:config-item></config:config-item-map-entry>'
                '</config:config-item-map-indexed></config:config-item-set></office:settings>')
    styles = ('<office:automatic-styles>'
              '<number:number-style style:name="N2"><number:number number:decimal-places="2" '
              'number:min-decimal-places="2" number:min-integer-digits="1"/></number:number-style>'
              '<number:percentage-style style:name="N10"><number:number number:decimal-places="0" '
              'number:min-integer-digits="1"/><number:text>%</number:text></number:percentage-style>'
              '<number:date-style style:name="N37"><number:year number:style="long"/><number:text>'
              '-</number:text><number:month number:style="long"/><number:text>-</number:text>'
              '<number:day number:style="long"/></number:date-style>'
              '<style:style style:name="ce1" style:family="table-cell" style:data-style-name="N2"/>'
              '<style:style style:name="ce2" style:family="table-cell" style:data-style-name="N10"/>'
              '<style:style style:name="ce3" style:family="table-cell" style:data-style-name="N37"/>'
              '</office:automatic-styles>')
    return ('<?xml version="1.0" encoding="UTF-8"?><office:document %s office:version="1.3" '
            'office:mimetype="%s">%s%s<office:body><office:spreadsheet>%s%s</office:spreadsheet>'
            '</office:body></office:document>' % (XMLNS, MIME, settings, styles, first, second))


def dates_errors_fods():
    """Dates, times and date-times (the first days of the 1900 system, a time of more than a day)
    and formulas giving each error, for LibreOffice to compute and save as .ods, .xls and .xlsx."""
    def typed(kind, attribute, value, style):
        return ('<table:table-cell office:value-type="%s" office:%s="%s" table:style-name="%s">'
                '<text:p>%s</text:p></table:table-cell>' % (kind, attribute, value, style, value))

    def formula(f):
        return '<table:table-cell table:formula="of:=%s"/>' % f

    date = lambda v: typed("date", "date-value", v, "ceD")
    stamp = lambda v: typed("date", "date-value", v, "ceDT")
    time = lambda v, style="ceT": typed("time", "time-value", v, style)
    cells = [
        ("date", date("2020-01-05")),
        ("first day", date("1900-01-01")),
        ("day 59", date("1900-02-28")),
        ("day 61", date("1900-03-01")),
        ("date and time", stamp("2020-01-05T12:30:00")),
        ("date and time with seconds", stamp("2020-01-05T06:07:08")),
        ("time", time("PT12H30M00S")),
        ("time with seconds", time("PT12H30M15S")),
        ("36 hours", time("PT36H00M00S", "ceTH")),
        ("midnight", time("PT00H00M00S")),
        ("formula date", formula("DATE(2021;2;3)")),
        ("formula time", formula("TIME(6;7;8)")),
        ("formula date and time", formula("DATE(2021;2;3)+TIME(18;0;0)")),
        ("division by zero", formula("1/0")),
        ("not available", formula("NA()")),
        ("not a number", formula("ACOS(2)")),
        ("wrong value", formula("&quot;a&quot;+1")),
        ("bad reference", formula("#REF!")),
        ("number", '<table:table-cell office:value-type="float" office:value="2.5">'
                   '<text:p>2.5</text:p></table:table-cell>'),
    ]
    rows = "".join('<table:table-row>%s%s</table:table-row>' % (cell("string", what), c)
                   for what, c in cells)
    styles = ('<office:automatic-styles>'
              '<number:date-style style:name="ND"><number:year number:style="long"/><number:text>'
              '-</number:text><number:month number:style="long"/><number:text>-</number:text>'
              '<number:day number:style="long"/></number:date-style>'
              '<number:date-style style:name="NDT"><number:year number:style="long"/>'
              '<number:text>-</number:text><number:month number:style="long"/><number:text>-'
              '</number:text><number:day number:style="long"/><number:text> </number:text>'
              '<number:hours number:style="long"/><number:text>:</number:text><number:minutes '
              'number:style="long"/><number:text>:</number:text><number:seconds number:style='
              '"long"/></number:date-style>'
              '<number:time-style style:name="NT"><number:hours number:style="long"/><number:text>'
              ':</number:text><number:minutes number:style="long"/><number:text>:</number:text>'
              '<number:seconds number:style="long"/></number:time-style>'
              '<number:time-style style:name="NTH" number:truncate-on-overflow="false">'
              '<number:hours number:style="long"/><number:text>:</number:text><number:minutes '
              'number:style="long"/></number:time-style>'
              '<style:style style:name="ceD" style:family="table-cell" style:data-style-name="ND"/>'
              '<style:style style:name="ceDT" style:family="table-cell" '
              'style:data-style-name="NDT"/>'
              '<style:style style:name="ceT" style:family="table-cell" style:data-style-name="NT"/>'
              '<style:style style:name="ceTH" style:family="table-cell" '
              'style:data-style-name="NTH"/></office:automatic-styles>')
    table = ('<table:table table:name="Dates"><table:table-column table:number-columns-repeated='
             '"2"/>%s</table:table>' % rows)
    return ('<?xml version="1.0" encoding="UTF-8"?><office:document %s office:version="1.3" '
            'office:mimetype="%s">%s<office:body><office:spreadsheet>%s</office:spreadsheet>'
            '</office:body></office:document>' % (XMLNS, MIME, styles, table))


def excel_ods_content():
    """A sheet as Excel writes it to .ods: a formula's error as the value 0 with the error's text,
    no calcext marks; dates with a time of midnight."""
    def error(text, f):
        return ('<table:table-cell table:formula="of:=%s" office:value-type="float" '
                'office:value="0"><text:p>%s</text:p></table:table-cell>' % (f, text))
    rows = [
        (cell("string", "name"), error("#NAME?", "NOSUCH()")),
        (cell("string", "division"), error("#DIV/0!", "1/0")),
        (cell("string", "value"), error("#VALUE!", "&quot;a&quot;+1")),
        (cell("string", "reference"), error("#REF!", "#REF!")),
        (cell("string", "not available"), error("#N/A", "NA()")),
        (cell("string", "number"), error("#NUM!", "ACOS(2)")),
        (cell("string", "null"), error("#NULL!", "[.A1:.A2]![.B3:.B4]")),
        (cell("string", "LibreOffice"), error("Err:502", "ACOS()")),
        # A formula whose result is 0, and a plain 0 shown as an error's text, stay numbers.
        (cell("string", "zero"), '<table:table-cell table:formula="of:=1-1" office:value-type='
                                 '"float" office:value="0"><text:p>0</text:p></table:table-cell>'),
        (cell("string", "not a formula"), cell("float", "#NAME?", "0")),
        (cell("string", "text like an error"), error("Err:5", "1/0")),
        (cell("string", "date"), '<table:table-cell office:value-type="date" office:date-value='
                                 '"2020-01-05T00:00:00"><text:p>05.01.2020</text:p>'
                                 '</table:table-cell>'),
        (cell("string", "time"), '<table:table-cell office:value-type="time" office:time-value='
                                 '"PT12H30M15.0004S"><text:p>12:30</text:p></table:table-cell>'),
    ]
    return content('<table:table table:name="Sheet1">%s</table:table>'
                   % "".join("<table:table-row>%s%s</table:table-row>" % r for r in rows))


def soffice(source, fmt, out_dir, profile):
    subprocess.run(["soffice", "--headless", "-env:UserInstallation=file://" + profile,
                    "--convert-to", fmt, "--outdir", out_dir, source],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def package(name, content, mimetype=MIME, manifest=None, extra=()):
    """An .ods put together by hand: the mimetype first and stored, then the parts."""
    with zipfile.ZipFile(os.path.join(HERE, name), "w", zipfile.ZIP_DEFLATED) as z:
        if mimetype is not None:
            z.writestr(zipfile.ZipInfo("mimetype"), mimetype, compress_type=zipfile.ZIP_STORED)
        z.writestr("META-INF/manifest.xml", manifest or (
            '<?xml version="1.0" encoding="UTF-8"?><manifest:manifest xmlns:manifest="urn:oasis:'
            'names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3"><manifest:file-entry'
            ' manifest:full-path="/" manifest:media-type="%s"/><manifest:file-entry manifest:full-'
            'path="content.xml" manifest:media-type="text/xml"/></manifest:manifest>' % MIME))
        if content is not None:
            z.writestr("content.xml", content)
        for part, data in extra:
            z.writestr(part, data)


def content(table_xml):
    return ('<?xml version="1.0" encoding="UTF-8"?><office:document-content %s office:version='
            '"1.3"><office:body><office:spreadsheet>%s</office:spreadsheet></office:body>'
            '</office:document-content>' % (XMLNS, table_xml))


def main():
    work = tempfile.mkdtemp(prefix="vortane-ods-")
    profile = os.path.join(work, "profile")
    try:
        with open(os.path.join(work, "kinds.fods"), "w", encoding="utf-8") as f:
            f.write(kinds_fods())
        soffice(os.path.join(work, "kinds.fods"), "ods", HERE, profile)

        with open(os.path.join(work, "station.csv"), "w", encoding="utf-8") as f:
            f.write("".join(",".join(r) + "\n" for r in STATION))
        soffice(os.path.join(work, "station.csv"), "ods", HERE, profile)
        soffice(os.path.join(work, "station.csv"), "xlsx", HERE, profile)
        subprocess.run(["ssconvert", os.path.join(work, "station.csv"),
                        os.path.join(HERE, "station_gnumeric.ods")],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        # One workbook of dates, times and formula errors saved three ways by each program:
        # LibreOffice from the flat source, gnumeric from LibreOffice's .ods.
        source = os.path.join(work, "dates_errors_libreoffice.fods")
        with open(source, "w", encoding="utf-8") as f:
            f.write(dates_errors_fods())
        for fmt in ("ods", "xls", "xlsx"):
            soffice(source, fmt, HERE, profile)
        for fmt in ("ods", "xls", "xlsx"):
            subprocess.run(["ssconvert", os.path.join(HERE, "dates_errors_libreoffice.ods"),
                            os.path.join(HERE, "dates_errors_gnumeric." + fmt)],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    # A cell repeated a thousand million times along its row, and a row of values repeated as
    # often: a few bytes in the file, gigabytes if taken at their word.
    package("repeat_bomb_columns.ods", content(
        '<table:table table:name="S"><table:table-row><table:table-cell office:value-type="float" '
        'office:value="1" table:number-columns-repeated="1000000000"/></table:table-row>'
        '</table:table>'))
    package("repeat_bomb_rows.ods", content(
        '<table:table table:name="S"><table:table-row table:number-rows-repeated="1048576">'
        '<table:table-cell office:value-type="float" office:value="1" '
        'table:number-columns-repeated="16384"/></table:table-row></table:table>'))
    # Repeats a reader must expand: rows of values repeated inside a row group, cells repeated
    # along a row, header rows, a covered (merged) cell keeping its place.
    num = '<table:table-cell office:value-type="float" office:value="%s"%s/>'
    package("repeated_rows.ods", content(
        '<table:table table:name="S"><table:table-header-rows><table:table-row>'
        + cell("string", "h1") + cell("string", "h2") + cell("string", "h3")
        + '</table:table-row></table:table-header-rows><table:table-row-group>'
        '<table:table-row table:number-rows-repeated="3">'
        + num % ("1.5", ' table:number-columns-repeated="2"') + num % ("-2", "")
        + '</table:table-row></table:table-row-group><table:table-row><table:covered-table-cell/>'
        + cell("string", "after covered")
        + '</table:table-row></table:table>'))
    # A first sheet without rows before a second one with some: the first sheet is the table.
    package("empty_first_sheet.ods", content(
        '<table:table table:name="A"><table:table-column/></table:table>'
        '<table:table table:name="B"><table:table-row>' + cell("string", "second sheet")
        + '</table:table-row></table:table>'))
    # Damage before the first row, where a reader that skips to the rows would not look.
    package("broken_head.ods", content(
        '<table:table table:name="S"><table:table-column table:style-name="co1>'
        '<table:table-row>' + cell("string", "x") + '</table:table-row></table:table>'))
    # Empty cells and rows repeated beyond any sheet, as writers pad a sheet, then nothing more.
    package("empty_padding.ods", content(
        '<table:table table:name="S"><table:table-row><table:table-cell office:value-type='
        '"string"><text:p>only</text:p></table:table-cell><table:table-cell table:number-columns-'
        'repeated="1000000000"/></table:table-row><table:table-row table:number-rows-repeated='
        '"1000000000"><table:table-cell table:number-columns-repeated="1000000000"/>'
        '</table:table-row></table:table>'))
    package("blank_bomb.ods", content(
        '<table:table table:name="S"><table:table-row>' + '<table:table-cell><text:p>'
        + '<text:s text:c="1000000"/>' * 400 + '</text:p></table:table-cell></table:table-row>'
        '</table:table>'))
    package("encrypted.ods", "\x8a\x17 enciphered bytes", manifest=(
        '<?xml version="1.0" encoding="UTF-8"?><manifest:manifest xmlns:manifest="urn:oasis:names:'
        'tc:opendocument:xmlns:manifest:1.0"><manifest:file-entry manifest:full-path="content.xml" '
        'manifest:media-type="text/xml"><manifest:encryption-data manifest:checksum-type="SHA1/1K"'
        '/></manifest:file-entry></manifest:manifest>'))
    package("text_document.ods", content(""), mimetype="application/vnd.oasis.opendocument.text")
    package("no_content.ods", None)
    package("excel_errors.ods", excel_ods_content())
    package("doctype.ods", '<?xml version="1.0"?><!DOCTYPE x [<!ENTITY a "aaaaaaaa">]>'
            + content('<table:table table:name="S"/>')[len('<?xml version="1.0" encoding='
                                                          '"UTF-8"?>'):])
    package("broken_xml.ods", content(
        '<table:table table:name="S"><table:table-row><table:table-cell office:value-type='
        '"string"><text:p>cut</text:table-cell></table:table-row></table:table>'))
    with open(os.path.join(HERE, "kinds.ods"), "rb") as f:
        whole = f.read()
    with open(os.path.join(HERE, "truncated.ods"), "wb") as f:
        f.write(whole[: len(whole) // 2])


if __name__ == "__main__":
    main()
