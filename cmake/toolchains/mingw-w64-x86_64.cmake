# Cross build for 64-bit Windows with Debian's mingw-w64 (the POSIX thread
# model: g++-mingw-w64-x86-64-posix); the programs and the tests are static
# console programs, run here under Wine. tools/test-platform windows uses it:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
#         -DKVDEMO_GOOGLETEST_SOURCE=<GoogleTest's sources>
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KVDEMO_TARGET_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KVDEMO_TARGET_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KVDEMO_TARGET_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KVDEMO_TARGET_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KVDEMO_TARGET_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# No package of this machine is the target's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/${KVDEMO_TARGET_TRIPLE}/lib/pkgconfig")

# Static programs: no DLL of the compiler's run-time (libstdc++, libgcc,
# winpthread) has to stand beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The tests run under Wine, whose launcher Debian installs outside the PATH.
find_program(KVDEMO_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(KVDEMO_WINE NAMES wine64 wine)
if(KVDEMO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KVDEMO_WINE})
endif()
