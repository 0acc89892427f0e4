#!/usr/bin/env python3
"""Writes the embedded font's licence file for the Windows packages: the font's own
copyright notice, then the licence text from the Debian package's copyright file.

usage: font_licence.py FONT.ttf DEBIAN-COPYRIGHT EMBEDDED-FAMILY OUTPUT.txt
"""
import sys

from fontTools.ttLib import TTFont

COPYRIGHT, FAMILY, VERSION, LICENCE_URL = 0, 1, 5, 14


def licence_paragraph(copyright_text, name):
    """The stand-alone "License: NAME" paragraph of a DEP-5 file, unindented."""
    lines = copyright_text.splitlines()
    for i, line in enumerate(lines):
        if line.strip() == f"License: {name}" and i + 1 < len(lines) and lines[i + 1].startswith(" "):
            body = []
            for text in lines[i + 1:]:
                if not text.startswith(" "):
                    break
                text = text[1:]
                body.append("" if text.strip() == "." else text.rstrip())
            return "\n".join(body).strip("\n")
    raise SystemExit(f"no stand-alone License: {name} paragraph")


def main():
    font_file, copyright_file, embedded_family, output = sys.argv[1:5]
    names = TTFont(font_file)["name"]
    notice = names.getDebugName(COPYRIGHT)
    family = names.getDebugName(FAMILY)
    version = names.getDebugName(VERSION)
    text = licence_paragraph(open(copyright_file, encoding="utf-8").read(), "OFL")
    with open(output, "w", encoding="utf-8", newline="\r\n") as out:
        out.write(f"The font {family} ({version}) is embedded in zahlawiya.exe, subset and\n"
                  f"renamed \"{embedded_family}\", under this licence.\n\n")
        out.write(f"{notice}\n\n{text}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
