#!/usr/bin/env python3
"""Checks that everything that tells of the releases tells the same story as
packaging/release.cmake: the same revisions, newest first, on the same dates, in
CHANGELOG.md (and nothing there still "Unreleased"), the Debian changelog and the
AppStream metainfo; and that the program's version block carries the same version.

usage: release_story_test.py release.cmake CHANGELOG.md debian/changelog metainfo.xml zahlawiya.rc
"""
import email.utils
import re
import sys
import xml.etree.ElementTree as ElementTree


def releases_of_cmake(text):
    block = re.search(r"set\(ZAHLAWIYA_RELEASES(.*?)\)", text, re.S)
    return [(version, date) for version, date in re.findall(r'"(\S+) (\d{4}-\d\d-\d\d)"', block.group(1))]


def releases_of_changelog(text):
    found = []
    for heading in re.findall(r"^## (.*)$", text, re.M):
        match = re.fullmatch(r"(\S+) — (\d{4}-\d\d-\d\d)", heading)
        found.append((match.group(1), match.group(2)) if match else (heading, None))
    return found


def releases_of_debian(text):
    versions = re.findall(r"^zahlawiya \((\S+)\) \S+; urgency=\w+$", text, re.M)
    dates = [email.utils.parsedate_to_datetime(stamp).date().isoformat()
             for stamp in re.findall(r"^ -- .+ <.+>  (.+)$", text, re.M)]
    return list(zip(versions, dates)) if len(versions) == len(dates) else [("mismatched entries", None)]


def releases_of_metainfo(path):
    root = ElementTree.parse(path).getroot()
    return [(release.get("version"), release.get("date")) for release in root.iter("release")]


def version_of_resource(text):
    numbers = re.search(r"^FILEVERSION (\d+),(\d+),(\d+),(\d+)", text, re.M)
    return ".".join(numbers.groups())


def main():
    cmake, changelog, debian, metainfo, resource = sys.argv[1:6]
    expected = releases_of_cmake(open(cmake, encoding="utf-8").read())
    failures = []
    if not expected:
        failures.append(f"{cmake} lists no releases")
    dates = [date for _, date in expected]
    if dates != sorted(dates, reverse=True):
        failures.append(f"{cmake} does not list its releases newest first: {dates}")
    for name, found in [
        (changelog, releases_of_changelog(open(changelog, encoding="utf-8").read())),
        (debian, releases_of_debian(open(debian, encoding="utf-8").read())),
        (metainfo, releases_of_metainfo(metainfo)),
    ]:
        if found != expected:
            failures.append(f"{name} tells of {found}, {cmake} of {expected}")
    program_version = expected[0][0].rsplit("-", 1)[0] if expected else None
    in_resource = version_of_resource(open(resource, encoding="utf-8").read())
    if in_resource != program_version:
        failures.append(f"{resource} carries version {in_resource}, the release {program_version}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
