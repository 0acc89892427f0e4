# The programs the Windows build runs while it builds (the icon renderer, skintool) are
# built for the build host from this same tree, in a Linux build of its own: a
# cross-compiled program never runs at build time.
include(ExternalProject)

set(ZAHLAWIYA_HOST_TOOLS_DIR ${CMAKE_BINARY_DIR}/host-tools)
set(ZAHLAWIYA_HOST_RENDER_ICONS ${ZAHLAWIYA_HOST_TOOLS_DIR}/packaging/render_icons)
set(ZAHLAWIYA_HOST_SKINTOOL ${ZAHLAWIYA_HOST_TOOLS_DIR}/tools/skintool/skintool)

# Its own ninja runs beside this build's: three jobs keep the two within the machine's share.
ExternalProject_Add(host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${ZAHLAWIYA_HOST_TOOLS_DIR}
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DZAHLAWIYA_TESTS=OFF -DZAHLAWIYA_BENCH=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target render_icons skintool --parallel 3
  BUILD_BYPRODUCTS ${ZAHLAWIYA_HOST_RENDER_ICONS} ${ZAHLAWIYA_HOST_SKINTOOL}
  INSTALL_COMMAND ""
  # Always asks the host build, which knows best whether a source of the tools changed.
  BUILD_ALWAYS ON
  USES_TERMINAL_CONFIGURE ON
  USES_TERMINAL_BUILD ON)
