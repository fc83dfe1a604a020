"""Files that once ended the workstation: a language file with a 1 GB line (the start read it
whole), and a project of 10^7 values whose six spline schedules and two portraits need far more
memory than there is. Both are read by vortane_system itself (offscreen; it stays open with its
message, so the run is ended by `timeout`: exit 124 is a refusal shown, 134 or 139 a crash).

The language file is read from the Languages folder beside the program: the command runs a copy
of the program from a folder of its own (BIN names the folder of the program under test)."""
import os

ROWS = 10_000_000
# The Boolean values the start reads; a key without one of them is damage and stops the start.
SETTINGS = ['HT', 'GraphLegend', 'Graph3D', 'PPLegend', 'PPPLegend', '5GRGraphsProperties',
            '5GRTimeShow', 'PP2GS', 'PPP2GS', 'GraphLineTypeThin', 'GraphLineTypeFat',
            'PPLineTypeThin', 'PPLineTypeFat', 'PPPLineTypeThin', 'PPPLineTypeFat',
            '5GraphsLineTypeThin', '5GraphsLineTypeFat']


def _language(folder):
    top = os.path.join(folder, 'crash_language')
    os.makedirs(os.path.join(top, 'Languages'), exist_ok=True)
    block = b'x' * (1 << 24)
    # The start reads the language file when the stored language is Russian.
    with open(os.path.join(top, 'Languages', 'Rus.ln'), 'wb') as f:
        for _ in range(64):  # 1 GB in one line
            f.write(block)
        f.write(b'\r\n')
    with open(os.path.join(top, 'Languages', 'Eng.ln'), 'wb') as f:
        f.write(b'x\r\n')
    os.makedirs(os.path.join(top, 'config', 'SoftWare'), exist_ok=True)
    with open(os.path.join(top, 'config', 'SoftWare', 'Vortane System.conf'), 'w') as f:
        f.write('[General]\nLanguages=Rus\n')
        for name in SETTINGS:
            f.write(f'{name}={1 if name.endswith("Thin") else 0}\n')
    return 'crash_language/Languages/Rus.ln', (
        'cp "$BIN"/vortane_system "$BIN"/libVTNUM.so* crash_language/ && '
        'XDG_CONFIG_HOME=crash_language/config QT_QPA_PLATFORM=offscreen timeout 20 '
        'crash_language/vortane_system')


def _project(folder):
    name = 'crash_huge.vsp'
    header = ['1', str(ROWS + 1)]
    header += ['0', '3', '0', '0'] * 6   # six spline schedules of column 0
    header += ['0', '2', '0']            # the phase portrait, spline
    header += ['0', '0', '2', '0']       # the pseudo-phase portrait, spline
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(('\r\n'.join(header) + '\r\nx\r\n').encode())
        line = b''.join(b'%d\r\n' % (k % 10) for k in range(1000))
        for _ in range(ROWS // 1000):
            f.write(line)
    return name, ('ulimit -v 8000000; HOME=$(mktemp -d) QT_QPA_PLATFORM=offscreen timeout 60 '
                  '"$BIN"/vortane_system ' + name)


def make(folder):
    return [_language(folder), _project(folder)]
