#!/usr/bin/env python3
"""Prints the code points the game can draw, for cutting its fonts down (scripts/web): printable
ASCII and Latin-1 (what the developer panel's fields take from a keyboard), and every other
character written in the game's sources and data assets, as UTF-8 or as C++ escapes."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
points = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100)) | {0xFFFD}
escapes = re.compile(r'(?:\\x[0-9A-Fa-f]{2})+')
for folder in ('game', 'engine', 'app', 'assets'):
    for path in sorted((root / folder).rglob('*')):
        if path.suffix not in ('.cpp', '.h', '.json'):
            continue
        text = path.read_text(encoding='utf-8')
        points.update(ord(c) for c in text if ord(c) > 0x7F)
        for run in escapes.findall(text):
            data = bytes(int(run[i + 2:i + 4], 16) for i in range(0, len(run), 4))
            points.update(ord(c) for c in data.decode('utf-8', errors='ignore') if ord(c) > 0x7F)
print(','.join(f'U+{p:04X}' for p in sorted(points)))
