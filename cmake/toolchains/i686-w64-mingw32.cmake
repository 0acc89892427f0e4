# Cross build for 32-bit Windows with Debian's mingw-w64 (g++-mingw-w64-i686).
#
# The posix thread model: its libstdc++ has std::thread and std::mutex, which the win32
# model of GCC 12 lacks, and -static links its winpthread in, so the programs still need no
# DLL beyond Windows' own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(ZAHLAWIYA_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_C_COMPILER ${ZAHLAWIYA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZAHLAWIYA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZAHLAWIYA_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZAHLAWIYA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The wide-character Windows API throughout. (-municode, for a wWinMain entry point, goes
# on the program alone: the tests keep GoogleTest's main.)
set(CMAKE_C_FLAGS_INIT "-DUNICODE -D_UNICODE")
set(CMAKE_CXX_FLAGS_INIT "-DUNICODE -D_UNICODE")
# No libgcc, libstdc++ or winpthread DLL to ship beside the programs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Optimised programs are linked stripped: the file built is the file shipped.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL_INIT "-s")
