#!/usr/bin/env python3
"""Gives the X server's keymap a free keycode for each character given, for good, so that
xdotool types them with a key of the map. Otherwise it maps a spare keycode for each
keystroke and maps it back at once, and a program slow to read the changed map reads the
restored one and gets a key without text. Usage: add_keysym.py CHARACTER..."""
import ctypes
import sys

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                 ctypes.POINTER(ctypes.c_int)]
x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                    ctypes.POINTER(ctypes.c_int)]
x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                       ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
low, high = ctypes.c_int(), ctypes.c_int()
x11.XDisplayKeycodes(display, ctypes.byref(low), ctypes.byref(high))
count = high.value - low.value + 1
per_key = ctypes.c_int()
keymap = x11.XGetKeyboardMapping(display, low.value, count, ctypes.byref(per_key))
free = [low.value + k for k in range(count)
        if all(keymap[k * per_key.value + s] == 0 for s in range(per_key.value))]
x11.XFree(keymap)
characters = [c for c in "".join(sys.argv[1:])]
if len(free) < len(characters):
    sys.exit("no free keycode left in the keymap")
for keycode, character in zip(reversed(free), characters):
    # Unicode keysyms are the code point plus 0x1000000.
    keysyms = (ctypes.c_ulong * 2)(0x1000000 + ord(character), 0x1000000 + ord(character))
    x11.XChangeKeyboardMapping(display, keycode, 2, keysyms, 1)
x11.XSync(display, 0)
x11.XCloseDisplay(display)
