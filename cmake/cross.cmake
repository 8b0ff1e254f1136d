# The two cross builds, configured and built from the host build so that one
# `cmake --build build` makes all three programs. Each runs in its own binary
# folder under build/ and leaves its program in build/.
# A sanitized host configuration (ORLIX_SANITIZE) builds neither: the cross
# builds cannot be sanitized, and the plain configuration builds and tests
# them.
if(ORLIX_SANITIZE)
  return()
endif()
include(ExternalProject)

# orlix_cross_build(<name> <target> <toolchain> <build type> [<cache args>...])
# configures this source tree for ORLIX_TARGET <target> in build/<target>.
# The sub-build is run on every build (its own make finds what changed), and
# its failure fails this one.
function(orlix_cross_build name target toolchain type)
  ExternalProject_Add(${name}
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/${target}
    CMAKE_ARGS -DORLIX_TARGET=${target}
               -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/${toolchain}
               -DCMAKE_BUILD_TYPE=${type}
               -DORLIX_OUTPUT_DIR=${CMAKE_BINARY_DIR}
               ${ARGN}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)
endfunction()

# A compiler not found is looked for again at every configuration.
find_program(ORLIX_MINGW_CXX i686-w64-mingw32-g++-posix i686-w64-mingw32-g++)
if(ORLIX_MINGW_CXX)
  orlix_cross_build(orlix32 win32 toolchain-mingw32.cmake Release
                    -DORLIX_MINGW_CXX=${ORLIX_MINGW_CXX})
else()
  orlix_missing("i686-w64-mingw32-g++ not found: orlix32.exe is not built "
                "(scripts/install-deps.sh installs mingw-w64)")
endif()

# orlix.com needs the 32-bit headers that g++-multilib brings for -m16.
# A failed check is not kept: once the headers are installed, the next
# configuration of the same build folder finds them.
if(NOT ORLIX_HAVE_M16)
  unset(ORLIX_HAVE_M16 CACHE)
endif()
include(CheckCXXSourceCompiles)
# The check compiles only: the program links no library, so none is needed.
set(CMAKE_REQUIRED_FLAGS "-m16 -ffreestanding")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
check_cxx_source_compiles("#include <stdint.h>\nint main() { return 0; }" ORLIX_HAVE_M16)
unset(CMAKE_TRY_COMPILE_TARGET_TYPE)
unset(CMAKE_REQUIRED_FLAGS)
if(ORLIX_HAVE_M16)
  orlix_cross_build(orlix_com dos16 toolchain-dos16.cmake MinSizeRel)
else()
  orlix_missing("g++ -m16 cannot compile here: orlix.com is not built "
                "(scripts/install-deps.sh installs g++-multilib)")
endif()
