#!/usr/bin/env python3
"""Writes every character the app can draw as text: all printable ASCII and every other
character found in the given source files. The browser build's font is cut down to these.

    font-text.py OUT SOURCE...
"""
import sys

chars = {chr(c) for c in range(0x20, 0x7F)}
for path in sys.argv[2:]:
    with open(path, encoding="utf-8", errors="ignore") as f:
        chars.update(ch for ch in f.read() if ord(ch) > 0x7F and ch.isprintable())
with open(sys.argv[1], "w", encoding="utf-8") as out:
    out.write("".join(sorted(chars)) + "\n")
