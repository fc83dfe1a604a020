"""OpenDocument spreadsheets that cost far more to read than they hold: filler between rows,
markup in one cell, cells and rows past the sheet's limits, rows that repeat their cells."""
import os
import zipfile

HEAD = ('<?xml version="1.0" encoding="UTF-8"?>'
        '<office:document-content'
        ' xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
        ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
        ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0">'
        '<office:body><office:spreadsheet><table:table table:name="S">')
TAIL = '</table:table></office:spreadsheet></office:body></office:document-content>'
ROW = ('<table:table-row><table:table-cell office:value-type="string"><text:p>{}</text:p>'
       '</table:table-cell></table:table-row>')
CHUNK = 1 << 20


def write(path, parts):
    """A package of the mimetype and a content.xml streamed from `parts` (texts, or pairs of a
    text and how often it repeats), deflated."""
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        z.writestr('mimetype', 'application/vnd.oasis.opendocument.spreadsheet',
                   zipfile.ZIP_STORED)
        info = zipfile.ZipInfo('content.xml')
        info.compress_type = zipfile.ZIP_DEFLATED
        with z.open(info, 'w', force_zip64=True) as f:
            for part in parts:
                text, times = (part, 1) if isinstance(part, str) else part
                data = text.encode()
                block = data * max(1, CHUNK // len(data))
                per = len(block) // len(data)
                while times >= per:
                    f.write(block)
                    times -= per
                f.write(data * times)


def make(folder):
    made = []

    def bomb(name, parts):
        write(os.path.join(folder, name), parts)
        made.append((name, f'vortane table {name}'))

    bomb('ods_blanks_between_rows.ods',
         [HEAD, ROW.format('a'), (' ', 512 << 20), ROW.format('b'), TAIL])
    bomb('ods_empty_elements.ods',
         [HEAD, ROW.format('a'), ('<x/>', 64 << 20), ROW.format('b'), TAIL])
    bomb('ods_spans_in_cell.ods',
         [HEAD, '<table:table-row><table:table-cell office:value-type="string"><text:p>a',
          ('<text:span/>', 16 << 20), '</text:p></table:table-cell></table:table-row>', TAIL])
    bomb('ods_covered_cells.ods',
         [HEAD, '<table:table-row><table:table-cell office:value-type="string"><text:p>a'
          '</text:p></table:table-cell>', ('<table:covered-table-cell/>', 10 ** 7),
          '</table:table-row>', TAIL])
    bomb('ods_empty_rows.ods', [HEAD, ('<table:table-row/>', 10 ** 7), ROW.format('z'), TAIL])
    # Rows of a hundred repeated cells, each row repeated a thousand times: a few KB that
    # declare far more cells than any table holds in memory.
    rows = ''.join('<table:table-row table:number-rows-repeated="1000">'
                   '<table:table-cell table:number-columns-repeated="100"'
                   f' office:value-type="string"><text:p>row{i:05d}cell</text:p>'
                   '</table:table-cell></table:table-row>' for i in range(1000))
    bomb('ods_repeated_rows.ods', [HEAD, rows, TAIL])
    return made
