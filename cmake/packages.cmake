# What is installed, and the packages made of it with CPack:
#
# - cmake --install (Linux): bin/kvdemo and bin/kelvarin, the sample
#   settings file as share/kvdemo/CLRVALUE, the manual pages in man1.
# - A Debian package (configure with -DKVDEMO_DEBIAN_PACKAGE=ON
#   -DCMAKE_INSTALL_PREFIX=/usr, then cpack -G DEB): the same files under
#   /usr, the manual pages compressed, the copyright and changelog that
#   Debian's policy asks for; its dependencies are the libraries the
#   programs link (dpkg-shlibdeps), and libcups2 is recommended, as the
#   programs load it only when a print-out goes to a queue.
# - A zip for Windows (a build with the mingw-w64 toolchain, then cpack -G
#   ZIP): kvdemo.exe and kelvarin.exe, the sample CLRVALUE beside them (one
#   of the places they look for it), and the README as README.txt.
option(KVDEMO_DEBIAN_PACKAGE "Install as the Debian package lays out its files (compressed manual pages, copyright)" OFF)

set(CPACK_PACKAGE_NAME kvdemo)
set(CPACK_PACKAGE_VENDOR "the KELVARIN developers")
set(CPACK_PACKAGE_CONTACT "KELVARIN developers <kvdemo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "self-running demonstration of a loan amortization program")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
if(WIN32 OR KVDEMO_DEBIAN_PACKAGE)
  # A package needs only what it holds built, not the tests and tools.
  set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
endif()

if(WIN32)
  install(TARGETS kvdemo kelvarin RUNTIME DESTINATION .)
  install(FILES CLRVALUE DESTINATION .)
  install(FILES README.md DESTINATION . RENAME README.txt)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME kvdemo-${PROJECT_VERSION}-windows-x86_64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  include(CPack)
  return()
endif()

install(TARGETS kvdemo kelvarin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES CLRVALUE DESTINATION ${CMAKE_INSTALL_DATADIR}/kvdemo)
if(NOT KVDEMO_DEBIAN_PACKAGE)
  install(FILES docs/kvdemo.1 docs/kelvarin.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  return()
endif()

# Debian's policy: manual pages and the changelog compressed with gzip -9n
# (no name or time stamp inside, so the same package comes out each time).
find_program(KVDEMO_GZIP gzip REQUIRED)
set(kvdemo_compressed)
foreach(page kvdemo.1 kelvarin.1)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/debian
    COMMAND ${KVDEMO_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/docs/${page} > ${CMAKE_BINARY_DIR}/debian/${page}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/${page} VERBATIM)
  install(FILES ${CMAKE_BINARY_DIR}/debian/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  list(APPEND kvdemo_compressed ${CMAKE_BINARY_DIR}/debian/${page}.gz)
endforeach()
# The changelog's entry carries the project's version.
configure_file(cmake/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
  COMMAND ${KVDEMO_GZIP} -9n -c ${CMAKE_BINARY_DIR}/debian/changelog > ${CMAKE_BINARY_DIR}/debian/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog VERBATIM)
list(APPEND kvdemo_compressed ${CMAKE_BINARY_DIR}/debian/changelog.gz)
add_custom_target(kvdemo_debian_files ALL DEPENDS ${kvdemo_compressed})
install(FILES ${CMAKE_BINARY_DIR}/debian/changelog.gz cmake/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libcups2)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The first line (the synopsis) is CPACK_PACKAGE_DESCRIPTION_SUMMARY.
set(CPACK_PACKAGE_DESCRIPTION "kvdemo shows, on an 80 x 25 colour terminal, a guided tour of how the terms
of a debt decide what it really costs, with four full amortization tables,
and prints an order form. kelvarin is the loan program it advertises: a
loan's table month by month on the screen, on the printer, or as text or
CSV on standard output.")
include(CPack)
