# WebAssembly with Emscripten: Emscripten's own toolchain file, from the
# Emscripten whose em-config is on the PATH (Debian's emscripten package or
# any other install), and node to run the tests. tools/test-platform wasm
# uses it, and so can any other WebAssembly build of the project:
#   cmake -S . -B build-wasm -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/emscripten.cmake \
#         -DKVDEMO_GOOGLETEST_SOURCE=<GoogleTest's sources>
# What the project itself needs there (C++ exceptions) is in CMakeLists.txt
# under EMSCRIPTEN; what only the tests under node need, in tests/.
find_program(KVDEMO_EM_CONFIG em-config)
if(NOT KVDEMO_EM_CONFIG)
  message(FATAL_ERROR "em-config not found: install Emscripten (Debian: emscripten)")
endif()
execute_process(COMMAND ${KVDEMO_EM_CONFIG} EMSCRIPTEN_ROOT
  OUTPUT_VARIABLE kvdemo_emscripten_root OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# The tests run under node. Emscripten up to 3.1.x loads the .wasm beside the
# .js with fetch() wherever fetch() exists, and node's (18 and later) takes
# no file path: node runs without it, and Emscripten reads the file instead.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(KVDEMO_NODE NAMES node nodejs)
  if(KVDEMO_NODE)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${KVDEMO_NODE};--no-experimental-fetch" CACHE STRING
      "Runs the WebAssembly tests")
  endif()
endif()

include(${kvdemo_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
# pkg-config answers for packages built for WebAssembly only, never with this
# machine's.
set(ENV{PKG_CONFIG_LIBDIR} "${EMSCRIPTEN_SYSROOT}/local/lib/pkgconfig:${EMSCRIPTEN_SYSROOT}/lib/pkgconfig")
