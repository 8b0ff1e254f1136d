# The dist target: `cmake --build build --target dist` builds the three
# programs and leaves in build/dist/ the four archives that orlix ships:
#   orlix_<version>_<arch>.deb   the Debian package (cpack -G DEB, cmake/install.cmake)
#   ORLIX.ZIP                    the FreeDOS package: APPINFO\ORLIX.LSM, BIN\ORLIX.COM,
#                                DOC\ORLIX\ORLIX.TXT (the manual as text), DOC\ORLIX\LICENSE.TXT
#   orlix-<version>-win32.zip    orlix32.exe, README.TXT (packaging/win32), LICENSE.TXT
#   orlix-<version>.tar.gz       the source as committed at HEAD
# Every file in them is dated ORLIX_SOURCE_DATE_EPOCH (cmake/install.cmake)
# and every archive lists its entries in order, so that two builds of one
# commit give the same bytes. A package names its maintainer: without
# ORLIX_MAINTAINER the target stops and says what to set.
# A sanitized configuration builds neither cross program, and so no dist.
if(ORLIX_SANITIZE OR NOT Python3_Interpreter_FOUND)
  return()
endif()
if(NOT ORLIX_HAVE_M16 OR NOT ORLIX_MINGW_CXX)
  add_custom_target(dist
    COMMAND ${CMAKE_COMMAND} -E echo
            "orlix: dist needs orlix.com and orlix32.exe, which this machine cannot build"
    COMMAND ${CMAKE_COMMAND} -E false)
  return()
endif()

set(ORLIX_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
set(ORLIX_DIST_ARGS --version ${PROJECT_VERSION} --epoch ${ORLIX_SOURCE_DATE_EPOCH})
set(ORLIX_DIST ${Python3_EXECUTABLE} ${ORLIX_DIST_PY})
set(ORLIX_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
add_custom_target(dist
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ORLIX_DIST_DIR}
  # The Debian package first: it stops the target when no maintainer is set.
  COMMAND ${ORLIX_DIST} deb --cpack ${CMAKE_CPACK_COMMAND}
          --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake --epoch ${ORLIX_SOURCE_DATE_EPOCH}
          --work ${CMAKE_BINARY_DIR}/cpack --out ${ORLIX_DIST_DIR}
  COMMAND ${ORLIX_DIST} freedos ${ORLIX_DIST_ARGS} --com ${CMAKE_BINARY_DIR}/orlix.com
          --page ${ORLIX_DOC_OUT}/orlix.1 --license ${CMAKE_SOURCE_DIR}/LICENSE
          --lsm ${ORLIX_PACKAGING}/freedos/ORLIX.LSM "--maintainer=${ORLIX_MAINTAINER}"
          --out ${ORLIX_DIST_DIR}/ORLIX.ZIP
  COMMAND ${ORLIX_DIST} win32 ${ORLIX_DIST_ARGS} --exe ${CMAKE_BINARY_DIR}/orlix32.exe
          --readme ${ORLIX_PACKAGING}/win32/README.TXT --license ${CMAKE_SOURCE_DIR}/LICENSE
          --out ${ORLIX_DIST_DIR}/orlix-${PROJECT_VERSION}-win32.zip
  COMMAND ${ORLIX_DIST} source ${ORLIX_DIST_ARGS} --tree ${CMAKE_SOURCE_DIR}
          --out ${ORLIX_DIST_DIR}/orlix-${PROJECT_VERSION}.tar.gz
  COMMENT "Making the packages in ${ORLIX_DIST_DIR}"
  VERBATIM)
add_dependencies(dist orlix orlix_docs orlix32 orlix_com)
