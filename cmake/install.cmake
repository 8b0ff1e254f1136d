# What `cmake --install build --prefix P` puts where users look, and the
# Debian package of the same (`cpack -G DEB` in the build folder):
#   P/bin/orlix                     the DOS build over the virtual DOS
#   P/share/man/man1/orlix.1        the manual page
#   P/share/doc/orlix/templates.md  the template cookbook
#   P/share/orlix/orlix.com         the real DOS program, where it was built
#   P/share/orlix/orlix32.exe       the Windows console program, where it was built
# The two cross-built programs are data on Linux (for DOSBox, wine, or a copy
# onto another machine), so they go under share/ without execute bits.
include(GNUInstallDirs)

install(TARGETS orlix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/doc/orlix.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/doc/templates.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Each cross build is installed where it is configured; where its compiler
# was missing it is left out, as it was left out of the build.
set(ORLIX_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/orlix)
if(ORLIX_HAVE_M16)
  install(FILES ${CMAKE_BINARY_DIR}/orlix.com DESTINATION ${ORLIX_SHARE_DIR})
endif()
if(ORLIX_MINGW_CXX)
  install(FILES ${CMAKE_BINARY_DIR}/orlix32.exe DESTINATION ${ORLIX_SHARE_DIR})
endif()

# The Debian package. Its dependencies are those that dpkg-shlibdeps finds
# for bin/orlix (the C and C++ runtimes); the DOS and Windows programs need
# nothing on Linux.
set(CPACK_PACKAGE_NAME orlix)
set(CPACK_PACKAGE_VERSION "0.1.0")
set(CPACK_PACKAGE_VENDOR "orlix")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "template-driven directory lister for DOS, Windows and Linux")
# One paragraph, wrapped as the package's control file wants it.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "orlix lists directory entries, one line per entry, in a form set by a\n"
  "template: literal text, escapes, fields for the name, size and paths with\n"
  "width and alignment, and functions for the time and for choices. It\n"
  "recurses, searches a wildcard pattern through subdirectories, and takes its\n"
  "template from the command line or from a file.\n"
  "This package holds orlix for Linux, over a virtual DOS that shows host\n"
  "folders as DOS drives, and the DOS and Windows programs orlix.com and\n"
  "orlix32.exe in /usr/share/orlix.")
set(CPACK_PACKAGE_CONTACT "orlix maintainers <orlix@localhost>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "dosbox, wine")
set(CPACK_STRIP_FILES TRUE)
include(CPack)
