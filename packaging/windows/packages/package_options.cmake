# Read by cpack for each generator (CPACK_PROJECT_CONFIG_FILE).
if(CPACK_GENERATOR STREQUAL "NSIS")
  # The installer's name says what it is beside the zip of the same version.
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
  # The zip unpacks into one folder named like the file. (The installer has no use for
  # it, and CPack warns when it is set for one.)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
