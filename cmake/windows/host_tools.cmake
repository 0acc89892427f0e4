# The programs the Windows build runs on the build host (the icon renderer, skintool, and
# for the benchmarks the first-frame harness) are built for it from this same tree, in a
# Linux build of its own: a cross-compiled program never runs at build time. That build
# also packs the stored skin, and makes the compositor's hashes that the Windows build's
# must equal.
include(ExternalProject)

set(ZAHLAWIYA_HOST_TOOLS_DIR ${CMAKE_BINARY_DIR}/host-tools)
set(ZAHLAWIYA_HOST_RENDER_ICONS ${ZAHLAWIYA_HOST_TOOLS_DIR}/packaging/render_icons)
set(ZAHLAWIYA_HOST_SKINTOOL ${ZAHLAWIYA_HOST_TOOLS_DIR}/tools/skintool/skintool)
# The packed stored skin, for the Windows program to embed.
set(ZAHLAWIYA_HOST_STORED_SKIN ${ZAHLAWIYA_HOST_TOOLS_DIR}/skin/Skin1.skin)
set(host_targets render_icons skintool stored_skin)
set(host_byproducts ${ZAHLAWIYA_HOST_RENDER_ICONS} ${ZAHLAWIYA_HOST_SKINTOOL} ${ZAHLAWIYA_HOST_STORED_SKIN})
set(ZAHLAWIYA_HOST_COMPOSE_HASHES ${ZAHLAWIYA_HOST_TOOLS_DIR}/tests/skinctl/compose/compose_hashes)
list(APPEND host_targets compose_hashes)
list(APPEND host_byproducts ${ZAHLAWIYA_HOST_COMPOSE_HASHES})
set(host_tests ON)
if(ZAHLAWIYA_BENCH)
  set(ZAHLAWIYA_HOST_FIRST_FRAME ${ZAHLAWIYA_HOST_TOOLS_DIR}/bench/startup/first_frame)
  list(APPEND host_targets first_frame)
  list(APPEND host_byproducts ${ZAHLAWIYA_HOST_FIRST_FRAME})
endif()

# Its own ninja runs beside this build's: three jobs keep the two within the machine's share.
ExternalProject_Add(host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${ZAHLAWIYA_HOST_TOOLS_DIR}
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DZAHLAWIYA_TESTS=${host_tests} -DZAHLAWIYA_BENCH=${ZAHLAWIYA_BENCH}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ${host_targets} --parallel 3
  BUILD_BYPRODUCTS ${host_byproducts}
  INSTALL_COMMAND ""
  # Always asks the host build, which knows best whether a source of the tools changed.
  BUILD_ALWAYS ON
  USES_TERMINAL_CONFIGURE ON
  USES_TERMINAL_BUILD ON)
