#!/usr/bin/python3
"""Drives the running calculator through the AT-SPI bus alone, as a screen reader would:
finds the window, its controls and the skin's title-bar buttons by name and role (the
title-bar buttons where the skin draws them, the maximize one there but not enabled),
writes the two numbers through the boxes' editable-text interface, presses the add button
through its action, reads the result box back, and last presses the close button.

Exits 0 on success, 1 with a message on the first failure."""
import sys
import time

import pyatspi

APPLICATION = "zahlawiya"
TITLE = "الحاسبة الزهلوفية"
BUTTONS = ["جمع", "طرح", "ضرب", "قسمة", "مسح", "خروج"]
TITLE_BAR_BUTTONS = ["قائمة النافذة", "تصغير", "إغلاق"]
MAXIMIZE = "تكبير"  # the skin draws it, but the window cannot grow: it is disabled
FIRST, SECOND, RESULT = "العدد الأول", "العدد الثاني", "النتيجة"


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, find, seconds=30.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    fail(f"no {what} after {seconds:g} s")


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    return next((app for app in desktop if app is not None and app.name == APPLICATION), None)


def descendants(accessible):
    for child in accessible:
        if child is not None:
            yield child
            yield from descendants(child)


def the_one(accessibles, role, name):
    matches = [a for a in accessibles if a.getRole() == role and a.name == name]
    if len(matches) != 1:
        fail(f"{len(matches)} controls of {role} named '{name}', not one")
    return matches[0]


def labelled_by(accessible):
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return [relation.getTarget(i) for i in range(relation.getNTargets())]
    return []


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def press_action(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    press_names = [n for n in names if n.lower() in ("press", "click")]
    if not press_names:
        fail(f"'{button.name}' offers no press action, only {names}")
    return action, names.index(press_names[0])


def press(button):
    action, index = press_action(button)
    if not action.doAction(index):
        fail(f"'{button.name}' refused its press action")


def extents(accessible):
    return accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def main():
    app = wait_for(f"application '{APPLICATION}' on the bus", application)
    window = wait_for(f"window '{TITLE}'", lambda: next(
        (w for w in app if w is not None and w.name == TITLE), None))
    if window.getRole() != pyatspi.ROLE_FRAME:
        fail(f"the window is a {window.getRoleName()}, not a frame")
    controls = list(descendants(window))

    for name in BUTTONS + TITLE_BAR_BUTTONS:
        button = the_one(controls, pyatspi.ROLE_PUSH_BUTTON, name)
        if not button.getState().contains(pyatspi.STATE_SENSITIVE):
            fail(f"'{name}' is disabled")
        press_action(button)
    maximize = the_one(controls, pyatspi.ROLE_PUSH_BUTTON, MAXIMIZE)
    for state in (pyatspi.STATE_SENSITIVE, pyatspi.STATE_ENABLED):
        if maximize.getState().contains(state):
            fail(f"'{MAXIMIZE}' is {pyatspi.stateToString(state)} on a window that cannot grow")

    # The title-bar buttons stand where the skin draws them: inside the window, above
    # every control of the client area.
    frame = extents(window)
    client_top = min(extents(the_one(controls, pyatspi.ROLE_PUSH_BUTTON, name)).y for name in BUTTONS)
    for name in TITLE_BAR_BUTTONS + [MAXIMIZE]:
        place = extents(the_one(controls, pyatspi.ROLE_PUSH_BUTTON, name))
        if place.width <= 0 or place.height <= 0:
            fail(f"'{name}' has no size: {place.width} x {place.height}")
        if not (frame.x <= place.x and place.x + place.width <= frame.x + frame.width
                and frame.y <= place.y and place.y + place.height <= client_top):
            fail(f"'{name}' at {place.x},{place.y} {place.width} x {place.height} is not in the title bar"
                 f" of the window at {frame.x},{frame.y} {frame.width} x {frame.height}")
    boxes = {name: the_one(controls, pyatspi.ROLE_TEXT, name) for name in (FIRST, SECOND, RESULT)}
    for name, box in boxes.items():
        labels = labelled_by(box)
        if [label.name for label in labels] != [name] or labels[0].getRole() != pyatspi.ROLE_LABEL:
            fail(f"box '{name}' is labelled by {[label.name for label in labels]}")

    for name, number in ((FIRST, "12"), (SECOND, "3")):
        if not boxes[name].queryEditableText().setTextContents(number):
            fail(f"box '{name}' refused its text")
        if text_of(boxes[name]) != number:
            fail(f"box '{name}' holds '{text_of(boxes[name])}' after writing '{number}'")
    press(the_one(controls, pyatspi.ROLE_PUSH_BUTTON, "جمع"))
    result = wait_for("result", lambda: text_of(boxes[RESULT]), seconds=5)
    if result != "15":
        fail(f"12 + 3 gave '{result}'")
    press(the_one(controls, pyatspi.ROLE_PUSH_BUTTON, "إغلاق"))


if __name__ == "__main__":
    main()
