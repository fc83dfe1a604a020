"""Hostile .xlsx and .xls workbooks: small files whose reading costs far more than their size.

Each reading command is `vortane table FILE`; the files are made in a second or so (the packed
filler is written through zlib or bzip2 a block at a time, never held whole).
"""
import os
import struct
import sys
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tests', 'data', 'workbook'))

NS = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
PKG = 'http://schemas.openxmlformats.org/package/2006/relationships'

ROOT_RELS = (f'<?xml version="1.0"?><Relationships xmlns="{PKG}"><Relationship Id="rId1" '
             f'Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
WORKBOOK = (f'<?xml version="1.0"?><workbook xmlns="{NS}" xmlns:r="{REL}"><sheets>'
            f'<sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')


def workbook_rels(sheet_target='worksheets/sheet1.xml', styles=False):
    extra = f'<Relationship Id="rId2" Type="{REL}/styles" Target="styles.xml"/>' if styles else ''
    return (f'<?xml version="1.0"?><Relationships xmlns="{PKG}"><Relationship Id="rId1" '
            f'Type="{REL}/worksheet" Target="{sheet_target}"/>{extra}</Relationships>')


def sheet(rows):
    return f'<?xml version="1.0"?><worksheet xmlns="{NS}"><sheetData>{rows}</sheetData></worksheet>'


ROW1 = '<row r="1"><c r="A1"><v>1</v></c></row>'
ROW2 = '<row r="2"><c r="A2"><v>2</v></c></row>'


def package(path, parts, method=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(path, 'w', method) as z:
        for name, data in parts:
            z.writestr(name, data)


def filler_package(path, piece, count, method):
    """A sheet of two rows with `count` copies of `piece` between them, packed by `method`."""
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('_rels/.rels', ROOT_RELS)
        z.writestr('xl/workbook.xml', WORKBOOK)
        z.writestr('xl/_rels/workbook.xml.rels', workbook_rels())
        info = zipfile.ZipInfo('xl/worksheets/sheet1.xml')
        info.compress_type = method
        with z.open(info, 'w', force_zip64=True) as out:
            head = sheet(ROW1 + '\0' + ROW2).encode()
            before, after = head.split(b'\0')
            out.write(before)
            block = piece.encode() * ((1 << 20) // len(piece))
            written = 0
            total = len(piece) * count
            while written < total:
                n = min(len(block), total - written)
                out.write(block[:n])
                written += n
            out.write(after)


def format_styles(path):
    code = '0' * 3900000
    xfs = '<xf numFmtId="164"/>' * 100000
    styles = (f'<?xml version="1.0"?><styleSheet xmlns="{NS}"><numFmts count="1">'
              f'<numFmt numFmtId="164" formatCode="{code}"/></numFmts>'
              f'<cellXfs count="100000">{xfs}</cellXfs></styleSheet>')
    package(path, [('_rels/.rels', ROOT_RELS), ('xl/workbook.xml', WORKBOOK),
                   ('xl/_rels/workbook.xml.rels', workbook_rels(styles=True)),
                   ('xl/styles.xml', styles),
                   ('xl/worksheets/sheet1.xml', sheet('<row r="1"><c r="A1" s="5"><v>1</v></c></row>'))])


def many_entries(path, count=1000000):
    """A zip of `count` empty stored entries, written record by record."""
    local, central = bytearray(), bytearray()
    for i in range(count):
        name = f'e{i}'.encode()
        offset = len(local)
        local += struct.pack('<IHHHHHIIIHH', 0x04034B50, 20, 0, 0, 0, 0, 0, 0, 0, len(name), 0) + name
        central += struct.pack('<IHHHHHHIIIHHHHHII', 0x02014B50, 20, 20, 0, 0, 0, 0, 0, 0, 0,
                               len(name), 0, 0, 0, 0, 0, offset) + name
    cd_offset = len(local)
    end64 = struct.pack('<IQHHIIQQQQ', 0x06064B50, 44, 45, 45, 0, 0, count, count, len(central),
                        cd_offset)
    locator = struct.pack('<IIQI', 0x07064B50, 0, cd_offset + len(central), 1)
    end = struct.pack('<IHHHHIIH', 0x06054B50, 0, 0, 0xFFFF, 0xFFFF, len(central), cd_offset, 0)
    with open(path, 'wb') as f:
        f.write(local + central + end64 + locator + end)


def many_sheets(path, count=1000000):
    sheets = ''.join(f'<sheet name="S{i}" sheetId="{i + 1}" r:id="rId{i + 1}"/>' for i in range(count))
    rels = ''.join(f'<Relationship Id="rId{i + 1}" Type="{REL}/worksheet" '
                   f'Target="worksheets/sheet1.xml"/>' for i in range(count))
    package(path, [('_rels/.rels', ROOT_RELS),
                   ('xl/workbook.xml', f'<?xml version="1.0"?><workbook xmlns="{NS}" '
                                       f'xmlns:r="{REL}"><sheets>{sheets}</sheets></workbook>'),
                   ('xl/_rels/workbook.xml.rels',
                    f'<?xml version="1.0"?><Relationships xmlns="{PKG}">{rels}</Relationships>'),
                   ('xl/worksheets/sheet1.xml', sheet(ROW1))])


def xls_sheet_records(path, sheets=100000, records=1000000):
    """10^5 sheet records naming one dialog sheet of 10^6 records (the dialog flag last)."""
    import make_fixtures as m
    body = m.bof(0x0010) + m.record(0x0000) * records + m.record(0x0081, struct.pack('<H', 0x0010)) \
        + m.record(0x000A)
    stream = m.biff_workbook([('D', 0, body)])
    # The one sheet record, repeated: each names the same offset.
    bound = stream.index(struct.pack('<H', 0x0085) + struct.pack('<H', 9))
    length = 4 + 9
    one = stream[bound:bound + length]
    stream = stream[:bound] + one * sheets + stream[bound + length:]
    offset = struct.unpack('<I', one[4:8])[0] + length * (sheets - 1)
    fixed = bytearray(stream)
    for k in range(sheets):
        at = bound + k * length + 4
        fixed[at:at + 4] = struct.pack('<I', offset)
    with open(path, 'wb') as f:
        f.write(m.compound_file([('Workbook', bytes(fixed))], shift=12))


def make(folder):
    made = []

    def add(name, build, *args):
        path = os.path.join(folder, name)
        build(path, *args)
        made.append((name, f'vortane table {name}'))

    add('format_styles.xlsx', format_styles)
    add('blanks_bzip2_1g.xlsx', filler_package, ' ', 1 << 30, zipfile.ZIP_BZIP2)
    add('blanks_deflate_1g.xlsx', filler_package, ' ', 1 << 30, zipfile.ZIP_DEFLATED)
    add('empty_elements_256m.xlsx', filler_package, '<x/>', 64 << 20, zipfile.ZIP_DEFLATED)
    add('empty_cells_256m.xlsx', filler_package, '<c/>', 64 << 20, zipfile.ZIP_DEFLATED)
    add('many_entries.xlsx', many_entries)
    add('many_sheets.xlsx', many_sheets)
    add('xls_sheet_records.xls', xls_sheet_records)
    return made
