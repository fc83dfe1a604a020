"""Text files that declare or start more columns, rows or characters than a table holds: projects and
data bases of millions of columns, cells of gigabytes, files of nothing but line breaks, UTF-16 text
of hundreds of megabytes and a sparse CSV file of 200 GB.

The reading commands name the programs of a build's bin folder: BIN/vortane (the table as the
programs read it) and BIN/vortane_system (the workstation, offscreen; it stays open, so its run is
cut by `timeout` and only its peak memory says anything).
"""
import os

HEADER_LINES = 33


def _project(columns, rows, cells=b''):
    lines = [str(columns).encode(), str(rows).encode()] + [b'-1'] * (HEADER_LINES - 2)
    return b'\r\n'.join(lines) + b'\r\n' + cells


def _write(path, parts):
    with open(path, 'wb') as f:
        for part in parts:
            f.write(part)


def _repeat(piece, total, block=1 << 24):
    """`total` bytes of `piece` repeated, in blocks."""
    chunk = piece * (block // len(piece))
    left = total
    while left > 0:
        n = min(left, len(chunk))
        yield chunk[:n]
        left -= n


def make(folder):
    out = []
    table = 'BIN/vortane table --all {}'
    window = 'QT_QPA_PLATFORM=offscreen timeout 20 BIN/vortane_system {}'

    def add(name, command):
        out.append((name, command.format(os.path.join(folder, name))))

    # 178 bytes declaring 2,097,151 columns: nine choosers of that many items each.
    _write(os.path.join(folder, 'columns_2097151.vsp'), [_project(2097151, 2, b'h\r\n1\r\n')])
    add('columns_2097151.vsp', window)
    # 2 MB of one-word columns.
    _write(os.path.join(folder, 'words_1e6.vsdb'), [b'1\r\n1\r\n', b'w\r\n' * 1000000])
    add('words_1e6.vsdb', window)
    add('words_1e6.vsdb', table)
    # 10^7 one-word columns, and 10^8 empty lines (each a column of its own).
    _write(os.path.join(folder, 'words_1e7.vsdb'), [b'1\r\n1\r\n', b'w\n' * 10000000])
    add('words_1e7.vsdb', table)
    _write(os.path.join(folder, 'empty_1e8.vsdb'), [b'1\r\n1\r\n'] + list(_repeat(b'\n', 10 ** 8)))
    add('empty_1e8.vsdb', table)
    # Cells of gigabytes: a 2 GB CSV field and a 1 GB .txt line.
    _write(os.path.join(folder, 'field_2g.csv'), [b'a,b\r\n1,'] + list(_repeat(b'x', 2 << 30)))
    add('field_2g.csv', table)
    _write(os.path.join(folder, 'line_1g.txt'), [b'a\r\n'] + list(_repeat(b'x', 1 << 30)))
    add('line_1g.txt', table)
    # 10^8 empty lines as CSV and as text.
    for name in ('empty_1e8.csv', 'empty_1e8.txt'):
        _write(os.path.join(folder, name), _repeat(b'\n', 10 ** 8))
        add(name, table)
    # A value below 10^8 empty lines: a row entry for each of them.
    for name in ('tail_1e8.csv', 'tail_1e8.txt'):
        _write(os.path.join(folder, name), [b'h\n'] + list(_repeat(b'\n', 10 ** 8)) + [b'1\n'])
        add(name, table)
    # 400 MB of UTF-16 text, as CSV and as text.
    line = 'Спад;12,5\r\n'.encode('utf-16-le')
    for name in ('utf16_400m.csv', 'utf16_400m.txt'):
        _write(os.path.join(folder, name), [b'\xff\xfe'] + list(_repeat(line, 400 << 20)))
        add(name, table)
    # A sparse file of 200 GB: a few megabytes of records, then a hole that reads as NUL bytes.
    sparse = os.path.join(folder, 'sparse_200g.csv')
    records = b'Time;Value\r\n' + b''.join(b'%d;%d,5\r\n' % (i, 3 * i) for i in range(1000000))
    _write(sparse, [records])
    os.truncate(sparse, 200 << 30)
    add('sparse_200g.csv', table)
    # 181 bytes declaring 2^31 - 1 rows: a grid of that many rows.
    _write(os.path.join(folder, 'rows_2p31.vsp'), [_project(1, 2 ** 31 - 1, b'h\r\n1\r\n')])
    add('rows_2p31.vsp', window)
    return out
