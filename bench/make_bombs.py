#!/usr/bin/python3
"""Writes hostile workbooks: tiny files that decode to gigabytes or take the reader's time, each
the kind a stranger can mail. Used by bench/bombs.sh (full size) and by fuzz/run (small ones, as
seeds: whole .xlsx/.xls files for the workbook target, "shared XML NUL sheet XML" inputs for the
sheet-XML target).
Run: /usr/bin/python3 bench/make_bombs.py DIR [--small | --long-reads]
--long-reads writes instead two ordinary workbooks that take a while to read (bench/cancel.sh).

    bench/make_bombs.py DIR TOPIC... | --topics
writes instead the files of the named modules of bench/bombs/ (each offers `make(folder)`, which
returns the files' names with the command line that reads each), or of all of them with --topics,
and prints a line per file: topic, name, size, reading command.
"""
import importlib
import pkgutil
import os
import struct
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "data", "workbook"))
import make_fixtures as fx  # noqa: E402  (the compound file and BIFF records of the .xls tests)

SHEET_HEAD = ('<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="%s"><sheetData>'
              % fx.MAIN_NS).encode()
SHEET_TAIL = b"</sheetData></worksheet>"
SST_HEAD = ('<?xml version="1.0" encoding="UTF-8"?><sst xmlns="%s">' % fx.MAIN_NS).encode()
SST_TAIL = b"</sst>"
CHUNK = 1 << 24


def col(c):
    return fx.col_name(c)


def package(path, sheet_parts, shared_parts=None):
    """An .xlsx whose sheet (and shared strings) are given as iterables of byte pieces, written
    as they come: a part of gigabytes never stands in memory."""
    rels = [("rId1", fx.T_SHEET, "worksheets/sheet1.xml")]
    if shared_parts is not None:
        rels.append(("rId2", fx.T_SST, "sharedStrings.xml"))
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        z.writestr("[Content_Types].xml", fx.CONTENT_TYPES)
        z.writestr("_rels/.rels", fx.rels([("rId1", fx.T_DOC, "xl/workbook.xml")]))
        z.writestr("xl/workbook.xml", fx.workbook([("Sheet1", "rId1")]))
        z.writestr("xl/_rels/workbook.xml.rels", fx.rels(rels))
        for name, parts in (("xl/worksheets/sheet1.xml", sheet_parts),
                            ("xl/sharedStrings.xml", shared_parts)):
            if parts is None:
                continue
            with z.open(name, "w", force_zip64=True) as f:
                for piece in parts:
                    f.write(piece)


def repeat(piece, times):
    """`times` copies of piece, in pieces of about CHUNK bytes."""
    per = max(CHUNK // len(piece), 1)
    block = piece * per
    while times >= per:
        yield block
        times -= per
    if times:
        yield piece * times


def shared_cells(rows, columns, index=0):
    yield SHEET_HEAD
    for r in range(1, rows + 1):
        yield ('<row r="%d">' % r + "".join('<c r="%s%d" t="s"><v>%d</v></c>' % (col(c), r, index)
                                            for c in range(columns)) + "</row>").encode()
    yield SHEET_TAIL


def make_xlsx(out, small):
    n = 1000 if small else 1
    # One text of the most a cell holds, shown by 16,384 x 8 cells.
    package(os.path.join(out, "shared_one_text.xlsx"), shared_cells(16384 // (n // 10 or 1), 8),
            [SST_HEAD, b"<si><t>" + b"x" * 32767 + b"</t></si>", SST_TAIL])
    # 300 million empty texts; the cells show the first, or the last one.
    count = 300_000_000 // (n * 10 if small else 1)
    for name, index in (("sst_empty_first.xlsx", 0), ("sst_empty_last.xlsx", count - 1)):
        package(os.path.join(out, name), shared_cells(2, 2, index),
                [SST_HEAD] + list(repeat(b"<si/>", count)) + [SST_TAIL])
    # 10 million nested elements in the sheet data.
    depth = 10_000_000 // n
    package(os.path.join(out, "nesting.xlsx"),
            [SHEET_HEAD] + list(repeat(b"<x>", depth)) + list(repeat(b"</x>", depth)) + [SHEET_TAIL])
    # One value of 2 GB, one inline text of 3 GB.
    size = (2 << 30) // n
    package(os.path.join(out, "long_value.xlsx"),
            [SHEET_HEAD, b'<row r="1"><c r="A1"><v>'] + list(repeat(b"1", size)) +
            [b"</v></c></row>", SHEET_TAIL])
    size = (3 << 30) // n
    package(os.path.join(out, "long_inline.xlsx"),
            [SHEET_HEAD, b'<row r="1"><c r="A1" t="inlineStr"><is><t>'] + list(repeat(b"y", size)) +
            [b"</t></is></c></row>", SHEET_TAIL])
    # One attribute of 128 MB and one of 1.5 GB.
    for name, size in (("long_attribute_128m.xlsx", 128 << 20), ("long_attribute_1g5.xlsx", 3 << 29)):
        package(os.path.join(out, name),
                [SHEET_HEAD, b'<row r="1" x="'] + list(repeat(b"a", size // n)) +
                [b'"><c r="A1"><v>1</v></c></row>', SHEET_TAIL])


def make_xls(out, small):
    # One shared text of the most a cell holds, shown by 65,536 x 2 cells of an .xls sheet.
    rows = 65536 // (100 if small else 1)
    sst = fx.continued(struct.pack("<II", 1, 1), "x" * 32767)
    cells = b"".join(fx.cell(0x00FD, r, c, 15, struct.pack("<I", 0))
                     for r in range(rows) for c in range(2))
    sheet = fx.bof(0x0010) + fx.record(0x0200, struct.pack("<IIHHH", 0, rows, 0, 2, 0)) + cells + \
        fx.record(0x000A)
    with open(os.path.join(out, "xls_shared_one_text.xls"), "wb") as f:
        f.write(fx.compound_file([("Workbook", fx.biff_workbook([("Data", 0, sheet)], sst))]))


def sheet_xml_seeds(out):
    """Inputs of the sheet-XML target: shared strings XML, a NUL byte, sheet XML; under 64 KB."""
    def seed(name, shared, sheet):
        with open(os.path.join(out, name), "wb") as f:
            f.write(shared + b"\0" + sheet)
    rows = b"".join(('<row r="%d">' % r + "".join('<c r="%s%d" t="s"><v>0</v></c>' % (col(c), r)
                                                  for c in range(8)) + "</row>").encode()
                    for r in range(1, 40))
    seed("bomb_shared_one_text", SST_HEAD + b"<si><t>" + b"x" * 32767 + b"</t></si>" + SST_TAIL,
         SHEET_HEAD + rows + SHEET_TAIL)
    seed("bomb_sst_empty", SST_HEAD + b"<si/>" * 10000 + SST_TAIL,
         SHEET_HEAD + b'<row r="1"><c r="A1" t="s"><v>9999</v></c></row>' + SHEET_TAIL)
    seed("bomb_nesting", b"", SHEET_HEAD + b"<x>" * 9000 + b"</x>" * 9000 + SHEET_TAIL)
    seed("bomb_long_value", b"", SHEET_HEAD + b'<row r="1"><c r="B7"><v>' + b"1" * 40000 +
         b"</v></c></row>" + SHEET_TAIL)
    seed("bomb_long_attribute", b"", SHEET_HEAD + b'<row r="1" x="' + b"a" * 60000 +
         b'"><c r="A1"><v>1</v></c></row>' + SHEET_TAIL)


def make_long_reads(out):
    """1,000,000 rows x 8 numbers as .xlsx; 65,535 rows x 40 numbers as .xls."""
    def rows():
        yield SHEET_HEAD
        for r in range(1, 1_000_001):
            yield ('<row r="%d">' % r + "".join('<c r="%s%d"><v>%d.%d</v></c>' % (col(c), r, r, c)
                                                for c in range(8)) + "</row>").encode()
        yield SHEET_TAIL
    package(os.path.join(out, "long_read.xlsx"), rows())
    cells = b"".join(fx.cell(0x0203, r, c, 15, struct.pack("<d", r + c / 8))
                     for r in range(65535) for c in range(40))
    sheet = fx.bof(0x0010) + fx.record(0x0200, struct.pack("<IIHHH", 0, 65535, 0, 40, 0)) + \
        cells + fx.record(0x000A)
    with open(os.path.join(out, "long_read.xls"), "wb") as f:
        f.write(fx.compound_file([("Workbook", fx.biff_workbook([("Data", 0, sheet)]))], shift=12))


def make_topics(out, topics):
    """The files of the bench/bombs/ modules named (all of them when topics is empty)."""
    sys.path.insert(0, HERE)
    import bombs
    for info in sorted(pkgutil.iter_modules(bombs.__path__), key=lambda m: m.name):
        if topics and info.name not in topics:
            continue
        module = importlib.import_module("bombs." + info.name)
        for name, command in module.make(out):
            path = os.path.join(out, name)
            print(f"{info.name}\t{name}\t{os.path.getsize(path)}\t{command}")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    small = "--small" in sys.argv[2:]
    os.makedirs(out, exist_ok=True)
    topics = [a for a in sys.argv[2:] if not a.startswith("--")]
    if topics or "--topics" in sys.argv[2:]:
        make_topics(out, topics)
        return
    if "--long-reads" in sys.argv[2:]:
        make_long_reads(out)
        return
    make_xlsx(out, small)
    make_xls(out, small)
    if small:
        sheet_xml_seeds(out)


if __name__ == "__main__":
    main()
