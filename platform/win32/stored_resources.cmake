# platform_stored_resources(<target> <stored name> <file> [<stored name> <file> ...])
#
# Embeds each file in <target> as an RCDATA resource that platform::storedResource finds by
# its stored name ("skin/Skin1.skin"), named by the rule of platform/win32/resource_names.h:
# ASCII letters upper-cased, digits kept, any other character an underscore. <target> must
# be an executable or an OBJECT library: a static library's resource object would never be
# pulled into a program, as nothing refers to it.
function(platform_stored_resources target)
  set(arguments ${ARGN})
  set(lines "")
  set(files "")
  while(arguments)
    list(POP_FRONT arguments stored file)
    if(NOT stored MATCHES "^[A-Za-z]")
      message(FATAL_ERROR "Stored resource name '${stored}' must begin with a letter")
    endif()
    string(TOUPPER "${stored}" name)
    string(REGEX REPLACE "[^A-Z0-9]" "_" name "${name}")
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    string(APPEND lines "${name} RCDATA \"${file}\"\n")
    list(APPEND files ${file})
  endwhile()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_stored_resources.rc)
  file(CONFIGURE OUTPUT ${rc} CONTENT "${lines}" @ONLY)
  target_sources(${target} PRIVATE ${rc})
  # The resource compiler reads the files, which CMake's scan of the script does not see.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${files}")
endfunction()
