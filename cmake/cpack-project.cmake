# Read by cpack before it makes each package (CPACK_PROJECT_CONFIG_FILE),
# with the variables of CPackConfig.cmake.
# A Debian package names its maintainer, whom only the packager knows.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_DEBIAN_PACKAGE_MAINTAINER)
  message(FATAL_ERROR "orlix: a package needs a maintainer: configure with "
                      "-DORLIX_MAINTAINER=\"Your Name <you@example.org>\"")
endif()
# Every file of the package dated alike, so that two builds of one source
# give the same package: the time that the configuration read, unless the
# caller sets its own.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND CPACK_ORLIX_SOURCE_DATE_EPOCH)
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_ORLIX_SOURCE_DATE_EPOCH}")
endif()
