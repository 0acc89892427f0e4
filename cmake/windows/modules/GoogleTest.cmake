# CMake's GoogleTest module, with gtest_discover_tests replaced for the tests under wine.
include(${CMAKE_ROOT}/Modules/GoogleTest.cmake)

# Under wine one ctest entry a test program, not one a test case: each entry costs a wine
# start, and listing the cases at build time would need a prefix before the run has one.
# GoogleTest prints each case and its failures in the entry's output.
function(gtest_discover_tests target)
  cmake_parse_arguments(arg "" "DISCOVERY_MODE;DISCOVERY_TIMEOUT;TEST_PREFIX;TEST_SUFFIX;WORKING_DIRECTORY"
                        "EXTRA_ARGS;PROPERTIES" ${ARGN})
  add_test(NAME ${arg_TEST_PREFIX}${target}${arg_TEST_SUFFIX} COMMAND ${target} ${arg_EXTRA_ARGS})
  set_tests_properties(${arg_TEST_PREFIX}${target}${arg_TEST_SUFFIX} PROPERTIES TIMEOUT 300)
  if(arg_WORKING_DIRECTORY)
    set_tests_properties(${arg_TEST_PREFIX}${target}${arg_TEST_SUFFIX} PROPERTIES
                         WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
  endif()
  zahlawiya_wine_test_properties(${arg_TEST_PREFIX}${target}${arg_TEST_SUFFIX} ${arg_PROPERTIES})
endfunction()
