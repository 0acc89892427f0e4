# The skins built in code that the stream's tests, fuzzer seeds and benchmark share;
# included from each of those folders, defined once.
if(NOT TARGET skin_fixture)
  add_library(skin_fixture STATIC ${CMAKE_CURRENT_LIST_DIR}/skin_fixture.cpp)
  target_include_directories(skin_fixture PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(skin_fixture PUBLIC skinctl_core)
  set_target_properties(skin_fixture PROPERTIES AUTOMOC OFF)
endif()
