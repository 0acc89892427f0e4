#!/usr/bin/env python3
"""Prints the version block of a Windows program file as Explorer's Details tab reads it:
"FILEVERSION=a.b.c.d" from the fixed part, then one "Key=Value" line for each string of
each language's table.

usage: version_strings.py FILE.exe
"""
import struct
import sys


def blocks(data, start, end):
    """The child blocks between start and end: (key, value bytes, value type, children)."""
    at = start
    while at + 6 <= end:
        length, value_length, value_type = struct.unpack_from("<HHH", data, at)
        if length == 0:
            break
        key_end = at + 6
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = data[at + 6:key_end].decode("utf-16-le")
        value_at = (key_end + 2 + 3) & ~3
        # A text value's length counts UTF-16 units, a binary one's bytes.
        value_size = value_length * 2 if value_type == 1 else value_length
        children_at = (value_at + value_size + 3) & ~3
        yield key, data[value_at:value_at + value_size], value_type, (children_at, at + length)
        at = (at + length + 3) & ~3


def main():
    data = open(sys.argv[1], "rb").read()
    root = data.find("VS_VERSION_INFO".encode("utf-16-le"))
    if root < 6:
        print("no version block", file=sys.stderr)
        return 1
    start = root - 6
    length = struct.unpack_from("<H", data, start)[0]
    for key, value, _, children in blocks(data, start, start + length):
        if key != "VS_VERSION_INFO":
            continue
        if len(value) >= 16:
            ms, ls = struct.unpack_from("<II", value, 8)
            print(f"FILEVERSION={ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}")
        for section, _, _, tables in blocks(data, *children):
            if section != "StringFileInfo":
                continue
            for _, _, _, strings in blocks(data, *tables):
                for name, text, _, _ in blocks(data, *strings):
                    print(f"{name}={text.decode('utf-16-le').rstrip(chr(0))}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
