#!/usr/bin/env python3
"""Writes the hostile files the readers are measured against: small files that unpack or declare far
more than they hold. Each module in bench/bombs/ offers `make(folder)`, which writes its files into
the folder and returns their names with the command line that reads each (for /usr/bin/time).

    bench/make_bombs.py OUT_FOLDER [TOPIC ...]

With topics (module names), only those are made. Prints one line per file: name, size, reading command.
"""
import importlib
import os
import pkgutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    wanted = set(sys.argv[2:])
    os.makedirs(out, exist_ok=True)
    import bombs
    for info in sorted(pkgutil.iter_modules(bombs.__path__), key=lambda m: m.name):
        if wanted and info.name not in wanted:
            continue
        module = importlib.import_module('bombs.' + info.name)
        for name, command in module.make(out):
            path = os.path.join(out, name)
            print(f'{info.name}\t{name}\t{os.path.getsize(path)}\t{command}')


if __name__ == '__main__':
    main()
