#!/usr/bin/env python3
"""Checks the hardening flags in the PE headers of Windows program files: data execution
prevention (NX_COMPAT), address space layout randomisation (DYNAMIC_BASE, with the
relocations it needs kept in the file) and terminal-server awareness. High-entropy ASLR
exists only for 64-bit files; these are 32-bit (PE32, i386), which is checked too.

usage: check_pe_hardening.py FILE.exe... [--prebuilt FILE.exe...]

Files after --prebuilt are made from a program we do not link (the installer, from the
stub NSIS ships, which comes without relocations): only their flags are checked.
"""
import struct
import sys

MACHINE_I386 = 0x14C
PE32_MAGIC = 0x10B
RELOCS_STRIPPED = 0x0001
REQUIRED = {
    "DYNAMIC_BASE": 0x0040,
    "NX_COMPAT": 0x0100,
    "TERMINAL_SERVER_AWARE": 0x8000,
}
BASE_RELOCATION_DIRECTORY = 5


def problems(path, ours):
    data = open(path, "rb").read()
    if data[:2] != b"MZ":
        return ["not a program file"]
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        return ["no PE header"]
    machine, _, _, _, _, optional_size, characteristics = struct.unpack_from("<HHIIIHH", data, pe + 4)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    found = []
    if machine != MACHINE_I386 or magic != PE32_MAGIC:
        found.append(f"not a 32-bit i386 file (machine {machine:#x}, magic {magic:#x})")
        return found
    dll_characteristics = struct.unpack_from("<H", data, optional + 70)[0]
    for name, bit in REQUIRED.items():
        if not dll_characteristics & bit:
            found.append(f"{name} is not set (DllCharacteristics {dll_characteristics:#06x})")
    # PE32: the data directories follow the 96 bytes of the optional header's fields.
    directories = optional + 96
    count = struct.unpack_from("<I", data, optional + 92)[0]
    relocations_size = 0
    if count > BASE_RELOCATION_DIRECTORY and directories + 8 * count <= optional + optional_size:
        relocations_size = struct.unpack_from("<II", data, directories + 8 * BASE_RELOCATION_DIRECTORY)[1]
    if ours and (characteristics & RELOCS_STRIPPED or relocations_size == 0):
        found.append("the relocations are stripped: the loader cannot move it, whatever DYNAMIC_BASE says")
    return found


def main():
    arguments = sys.argv[1:]
    if not arguments or arguments[0] == "--prebuilt":
        print(__doc__)
        return 2
    status = 0
    ours = True
    for argument in arguments:
        if argument == "--prebuilt":
            ours = False
            continue
        for problem in problems(argument, ours):
            print(f"FAIL: {argument}: {problem}")
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
