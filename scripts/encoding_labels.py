#!/usr/bin/env python3
"""Writes the web's table of character-encoding labels, as the webencodings package keeps it
(the labels browsers accept in a Content-Type header or a meta tag and the encoding each names),
as C++ table rows: {"label", "encoding"},"""
import sys

import webencodings

with open(sys.argv[1], "w", encoding="ascii") as out:
    out.write("// Generated from the webencodings package at configure time; do not edit.\n")
    for label, name in sorted(webencodings.LABELS.items()):
        out.write('{"%s", "%s"},\n' % (label, name))
