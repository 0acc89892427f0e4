# Tests of the Windows build, run under wine.
#
# Every cross-built test program runs through run-in-wine (CMAKE_CROSSCOMPILING_EMULATOR)
# in one private prefix per ctest run: the wine_prefix fixture makes it before the first
# test and removes it after the last, so no test pays for making a prefix.

set(ZAHLAWIYA_WINE_STATE_DIR ${CMAKE_BINARY_DIR}/wine)
set(ZAHLAWIYA_RUN_IN_WINE ${CMAKE_CURRENT_LIST_DIR}/run-in-wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZAHLAWIYA_RUN_IN_WINE} ${ZAHLAWIYA_WINE_STATE_DIR})

# GoogleTest from Debian's source package, cross-built with the program's compiler.
set(ZAHLAWIYA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
if(NOT EXISTS ${ZAHLAWIYA_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${ZAHLAWIYA_GOOGLETEST_SOURCE}: install the "
                      "Debian package googletest (tools/require-packages)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${ZAHLAWIYA_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# The names find_package(GTest) gives on Linux, so the test folders read the same; and a
# package configuration that find_package(GTest) finds, so that they may still ask for it.
foreach(library gtest gtest_main gmock gmock_main)
  if(NOT TARGET GTest::${library})
    add_library(GTest::${library} ALIAS ${library})
  endif()
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/googletest-package/GTestConfig.cmake
     "# GoogleTest is part of this build (cmake/windows/wine_tests.cmake): nothing to import.\n")
set(GTest_DIR ${CMAKE_BINARY_DIR}/googletest-package CACHE PATH "GoogleTest of the Windows build" FORCE)

# include(GoogleTest), from any test folder, takes the module of modules/: CMake's own with
# gtest_discover_tests in its form for wine.
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/modules)

function(zahlawiya_wine_prefix_fixture)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/wine-prefix)
  add_test(NAME wine_prefix_setup COMMAND ${script} setup ${ZAHLAWIYA_WINE_STATE_DIR})
  add_test(NAME wine_prefix_cleanup COMMAND ${script} cleanup ${ZAHLAWIYA_WINE_STATE_DIR})
  set_tests_properties(wine_prefix_setup PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300)
  set_tests_properties(wine_prefix_cleanup PROPERTIES FIXTURES_CLEANUP wine_prefix)
endfunction()

# Tests that are no GoogleTest program (scripts that drive wine themselves) join the
# shared prefix by name. (A test without it still runs: run-in-wine then makes a prefix
# of its own.)
# Further properties may follow, as for set_tests_properties.
function(zahlawiya_wine_test_properties test)
  if(ARGN)
    set_tests_properties(${test} PROPERTIES ${ARGN})
  endif()
  set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED wine_prefix)
endfunction()
