# The releases that the packages, both changelogs and the AppStream metainfo tell of, in
# this one place; the test release_story_agrees checks that all of them say the same.
#
# The program's own version (its version block: 1.0.0.0, written "1.00") is fixed; each
# later delivery of it is a new revision of its packages: zahlawiya_1.0.0.0-2_amd64.deb,
# zahlawiya-1.0.0.0-2-win32-setup.exe.

# Every revision that went out, newest first: "VERSION-REVISION DATE".
set(ZAHLAWIYA_RELEASES
  "1.0.0.0-2 2026-12-25"
  "1.0.0.0-1 2026-12-22")

list(GET ZAHLAWIYA_RELEASES 0 newest)
string(REGEX MATCH "^(([0-9.]+)-([0-9]+)) ([0-9-]+)$" matched "${newest}")
if(NOT matched)
  message(FATAL_ERROR "release.cmake: '${newest}' is not \"VERSION-REVISION DATE\"")
endif()
set(ZAHLAWIYA_PACKAGE_VERSION ${CMAKE_MATCH_1}) # 1.0.0.0-2
set(ZAHLAWIYA_VERSION ${CMAKE_MATCH_2})         # 1.0.0.0, the program's
set(ZAHLAWIYA_PACKAGE_REVISION ${CMAKE_MATCH_3})
set(ZAHLAWIYA_RELEASE_DATE ${CMAKE_MATCH_4})
unset(newest)
unset(matched)
