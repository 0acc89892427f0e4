#!/usr/bin/env python3
"""Subsets a face of the captions' font for embedding and gives it a family name of its own.

usage: subset_font.py SOURCE.ttf OUTPUT.ttf FAMILY UNICODES

UNICODES is pyftsubset's list (U+0020-007E,U+0621,...). Every layout feature is kept,
since shaping needs the joining forms, ligatures and mark positioning of what remains.

The new family name keeps a font installed on the machine under the original name (wine
shows the host's fonts to Windows programs) from being chosen in place of the embedded
one, and an embedded face from being taken for an installed one; the face's style
(Regular, Bold) stays. The licence allows the modified font to be renamed, and its
copyright and licence records stay as they are.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# name IDs: family, unique identifier, full name, PostScript name, typographic family
FAMILY, UNIQUE, FULL, POSTSCRIPT, TYPOGRAPHIC_FAMILY = 1, 3, 4, 6, 16


def main():
    source, output, family, unicodes = sys.argv[1:5]
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = False
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(unicodes))
    subsetter.subset(font)

    names = font["name"]
    style = names.getDebugName(2) or "Regular"
    postscript = family.replace(" ", "") + "-" + style.replace(" ", "")
    renamed = {FAMILY: family, FULL: f"{family} {style}", POSTSCRIPT: postscript,
               UNIQUE: f"{postscript} subset"}
    for record in names.names:
        if record.nameID in renamed:
            record.string = renamed[record.nameID]
        elif record.nameID == TYPOGRAPHIC_FAMILY:
            record.string = family
    font.save(output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
