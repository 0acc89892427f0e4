#!/usr/bin/env python3
"""Compiles the Windows resource script with the MinGW windres and checks what the object
holds: the version numbers, the version strings in UTF-16LE (the Arabic ones unmangled)
and the icon group with every size.

usage: check_windows_resource.py <zahlawiya.rc> <zahlawiya.ico> <work-dir>
"""
import os
import re
import shutil
import struct
import subprocess
import sys

SKIP = 77
WINDRES = "i686-w64-mingw32-windres"

EXPECTED_STRINGS = {
    "FileVersion": "1.00",
    "ProductVersion": "1.00",
    "InternalName": "الزهلوفية",
    "ProductName": "الحاسبة الزهلوفية",
    "FileDescription": "الحاسبة الزهلوفية",
    "OriginalFilename": "zahlawiya.exe",
    "CompanyName": "The Zahlawiya team",
    "LegalCopyright": "Copyright © 2026 The Zahlawiya team",
}
VERSION = (1, 0, 0, 0)


def utf16(text):
    return text.encode("utf-16-le")


def main():
    rc, ico, work = sys.argv[1:4]
    if not shutil.which(WINDRES):
        print(f"{WINDRES} is not installed")
        return SKIP
    if not os.path.exists(ico):
        print(f"{ico} was not rendered in this build")
        return SKIP
    os.makedirs(work, exist_ok=True)
    obj = os.path.join(work, "zahlawiya-res.o")
    # The host's cpp preprocesses: the MinGW compiler is not needed for a resource script.
    subprocess.run([WINDRES, "--preprocessor=cpp", "--preprocessor-arg=-DRC_INVOKED",
                    "-I", os.path.dirname(ico), "-i", rc, "-O", "coff", "-o", obj],
                   check=True)
    data = open(obj, "rb").read()
    failures = []

    # VS_FIXEDFILEINFO: signature, structure version, then file and product versions.
    at = data.find(struct.pack("<I", 0xFEEF04BD))
    if at < 0:
        failures.append("no fixed version info")
    else:
        file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<4I", data, at + 8)
        want_ms = VERSION[0] << 16 | VERSION[1]
        want_ls = VERSION[2] << 16 | VERSION[3]
        if (file_ms, file_ls) != (want_ms, want_ls):
            failures.append(f"FILEVERSION is {file_ms:#x},{file_ls:#x}")
        if (product_ms, product_ls) != (want_ms, want_ls):
            failures.append(f"PRODUCTVERSION is {product_ms:#x},{product_ls:#x}")

    # Each string as a key, its terminator, padding to 32 bits, then its value.
    for key, value in EXPECTED_STRINGS.items():
        pattern = re.escape(utf16(key)) + b"\0\0(?:\0\0)?" + re.escape(utf16(value)) + b"\0\0"
        if not re.search(pattern, data):
            failures.append(f"{key} is not {value!r} in UTF-16LE")

    # The icon group (RT_GROUP_ICON) lists one entry per size of the .ico.
    ico_bytes = open(ico, "rb").read()
    count = struct.unpack_from("<H", ico_bytes, 4)[0]
    group_header = struct.pack("<HHH", 0, 1, count)
    if group_header not in data:
        failures.append(f"no icon group of {count} sizes")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
