# Cross build for 64-bit ARM Linux with Debian's cross compiler
# (g++-aarch64-linux-gnu); the tests run under qemu-user. tools/test-platform
# aarch64 uses it:
#   cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
#         -DKVDEMO_GOOGLETEST_SOURCE=<GoogleTest's sources>
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(KVDEMO_TARGET_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${KVDEMO_TARGET_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${KVDEMO_TARGET_TRIPLE}-g++)

# The target's C library lies where the cross compiler finds it: the folder
# above the lib/ that holds its libc.so.6.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libc.so.6
  OUTPUT_VARIABLE kvdemo_target_libc OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(KVDEMO_TARGET_ROOT "${kvdemo_target_libc}/../.." ABSOLUTE)

set(CMAKE_FIND_ROOT_PATH ${KVDEMO_TARGET_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config answers for the target's packages only (Debian's multiarch
# folder for it), never with this machine's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/${KVDEMO_TARGET_TRIPLE}/pkgconfig:/usr/share/pkgconfig")

# The tests run under qemu-user with the target's C library.
find_program(KVDEMO_QEMU qemu-aarch64)
if(KVDEMO_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KVDEMO_QEMU} -L ${KVDEMO_TARGET_ROOT})
endif()
