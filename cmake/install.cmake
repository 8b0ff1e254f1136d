# What `cmake --install build --prefix P` puts where users look, and the
# Debian package of the same (`cpack -G DEB` in the build folder, or the
# dist target, cmake/dist.cmake):
#   P/bin/orlix                         the DOS build over the virtual DOS, stripped
#   P/share/man/man1/orlix.1.gz         the manual page, with the version in its header
#   P/share/doc/orlix/copyright         the license, in Debian's machine-readable form
#   P/share/doc/orlix/changelog.gz      CHANGELOG.md as a Debian changelog (with a
#                                       maintainer only: its entries are signed)
#   P/share/doc/orlix/templates.md      the template cookbook
#   P/share/orlix/orlix.com             the real DOS program, where it was built
#   P/share/orlix/orlix32.exe           the Windows console program, where it was built
#   P/share/lintian/overrides/orlix     what lintian is told to pass over, and why, where
#                                       packaging/debian/lintian-overrides holds any
# The two cross-built programs are data on Linux (for DOSBox, wine, or a copy
# onto another machine), so they go under share/ without execute bits.
include(GNUInstallDirs)
# An install takes what the build made and builds nothing itself: cpack,
# which the dist target runs, would otherwise build every test program
# first (the install's dependency on all).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

# Who makes the packages: "Name <mail>", for the Debian package's Maintainer
# and changelog and the FreeDOS package's LSM. A build for oneself needs
# none; a package build stops without it and says what to set.
set(ORLIX_MAINTAINER "" CACHE STRING "the packages' maintainer, as \"Name <mail>\"")

if(ORLIX_MAINTAINER AND NOT ORLIX_MAINTAINER MATCHES "^[^<>]*[^<> ] <[^<>@ ]+@[^<>@ ]+\\.[^<>@ ]+>$")
  message(FATAL_ERROR "ORLIX_MAINTAINER is \"${ORLIX_MAINTAINER}\"; "
                      "it is written as \"Your Name <you@example.org>\"")
endif()

# Installed programs carry no symbols and no compiler notes (.comment), as
# Debian strips them.
install(TARGETS orlix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(CODE "
  set(orlix_installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/orlix\")
  execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                          \"\${orlix_installed}\" RESULT_VARIABLE orlix_strip)
  if(NOT orlix_strip EQUAL 0)
    message(FATAL_ERROR \"${CMAKE_STRIP} \${orlix_installed} failed\")
  endif()")
install(FILES ${CMAKE_SOURCE_DIR}/doc/templates.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(EXISTS ${CMAKE_SOURCE_DIR}/packaging/debian/lintian-overrides)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME orlix)
endif()

# The files made from the sources (packaging/dist.py): the manual page with
# the version, gzipped; the copyright file of LICENSE; the Debian changelog.
# The time that dates every file of the packages (SOURCE_DATE_EPOCH, or the
# newest release of CHANGELOG.md) is read here, for cpack and the dist
# target alike.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  set(ORLIX_DIST_PY ${CMAKE_SOURCE_DIR}/packaging/dist.py)
  set(ORLIX_DOC_OUT ${CMAKE_BINARY_DIR}/doc)
  execute_process(COMMAND ${Python3_EXECUTABLE} ${ORLIX_DIST_PY} epoch
                          --changelog ${CMAKE_SOURCE_DIR}/CHANGELOG.md
                  OUTPUT_VARIABLE ORLIX_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "packaging/dist.py epoch failed")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md)
  add_custom_command(OUTPUT ${ORLIX_DOC_OUT}/orlix.1 ${ORLIX_DOC_OUT}/orlix.1.gz
    COMMAND Python3::Interpreter ${ORLIX_DIST_PY} manual --page ${CMAKE_SOURCE_DIR}/doc/orlix.1
            --version ${PROJECT_VERSION} --out ${ORLIX_DOC_OUT}
    DEPENDS ${CMAKE_SOURCE_DIR}/doc/orlix.1 ${ORLIX_DIST_PY} VERBATIM)
  add_custom_command(OUTPUT ${ORLIX_DOC_OUT}/copyright
    COMMAND Python3::Interpreter ${ORLIX_DIST_PY} copyright --license ${CMAKE_SOURCE_DIR}/LICENSE
            --out ${ORLIX_DOC_OUT}/copyright
    DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE ${ORLIX_DIST_PY} VERBATIM)
  set(ORLIX_DOC_FILES ${ORLIX_DOC_OUT}/copyright)
  if(ORLIX_MAINTAINER)
    add_custom_command(OUTPUT ${ORLIX_DOC_OUT}/changelog.gz
      COMMAND Python3::Interpreter ${ORLIX_DIST_PY} changelog
              --changelog ${CMAKE_SOURCE_DIR}/CHANGELOG.md --version ${PROJECT_VERSION}
              "--maintainer=${ORLIX_MAINTAINER}"
              --out ${ORLIX_DOC_OUT}/changelog.gz
      DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${ORLIX_DIST_PY} VERBATIM)
    list(APPEND ORLIX_DOC_FILES ${ORLIX_DOC_OUT}/changelog.gz)
  endif()
  add_custom_target(orlix_docs ALL DEPENDS ${ORLIX_DOC_OUT}/orlix.1.gz ${ORLIX_DOC_FILES})
  install(FILES ${ORLIX_DOC_OUT}/orlix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${ORLIX_DOC_FILES} DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
  orlix_missing("python3 not found: the manual page and the package files are not made "
                "(scripts/install-deps.sh installs python3)")
endif()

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
# nothing on Linux. The version is native (no Debian revision): the package
# is made from this source, by its own build.
set(CPACK_PACKAGE_NAME orlix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the orlix authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "template-driven directory lister for DOS, Windows and Linux")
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
set(CPACK_PACKAGE_CONTACT "${ORLIX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORLIX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "dosbox, wine")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
# Read by cpack itself: it stops a package without a maintainer, and dates
# every file of the package as the dist target does (SOURCE_DATE_EPOCH).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/cpack-project.cmake)
set(CPACK_ORLIX_SOURCE_DATE_EPOCH "${ORLIX_SOURCE_DATE_EPOCH}")
include(CPack)
