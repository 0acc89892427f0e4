# skintool's readable description of a skin and the rule its image names follow: Qt Core
# only, so that the fuzz build can take it too. Included from skintool's folder and from
# the fuzz targets', defined once.
if(NOT TARGET skintool_description)
  add_library(skintool_description STATIC
    ${CMAKE_CURRENT_LIST_DIR}/description.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_names.cpp
    ${CMAKE_CURRENT_LIST_DIR}/json_keys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ordered_json.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shown_text.cpp
  )
  target_link_libraries(skintool_description PUBLIC skinctl_core Qt6::Core)
  set_target_properties(skintool_description PROPERTIES AUTOMOC OFF)
endif()
