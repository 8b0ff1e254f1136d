# The two cross builds, configured and built from the host build so that one
# `cmake --build build` makes all three programs. Each runs in its own binary
# folder under build/ and leaves its program in build/.
include(ExternalProject)

find_program(ORLIX_MINGW_CXX i686-w64-mingw32-g++-posix i686-w64-mingw32-g++)
if(ORLIX_MINGW_CXX)
  ExternalProject_Add(orlix32
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/win32
    CMAKE_ARGS -DORLIX_TARGET=win32
               -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/toolchain-mingw32.cmake
               -DORLIX_MINGW_CXX=${ORLIX_MINGW_CXX}
               -DCMAKE_BUILD_TYPE=Release
               -DORLIX_OUTPUT_DIR=${CMAKE_BINARY_DIR}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)
else()
  message(WARNING "i686-w64-mingw32-g++ not found: orlix32.exe is not built "
                  "(scripts/install-deps.sh installs mingw-w64)")
endif()

# orlix.com needs the 32-bit headers that g++-multilib brings for -m16.
include(CheckCXXSourceCompiles)
# The check compiles only: the program links no library, so none is needed.
set(CMAKE_REQUIRED_FLAGS "-m16 -ffreestanding")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
check_cxx_source_compiles("#include <stdint.h>\nint main() { return 0; }" ORLIX_HAVE_M16)
unset(CMAKE_TRY_COMPILE_TARGET_TYPE)
unset(CMAKE_REQUIRED_FLAGS)
if(ORLIX_HAVE_M16)
  ExternalProject_Add(orlix_com
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/dos16
    CMAKE_ARGS -DORLIX_TARGET=dos16
               -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/toolchain-dos16.cmake
               -DCMAKE_BUILD_TYPE=MinSizeRel
               -DORLIX_OUTPUT_DIR=${CMAKE_BINARY_DIR}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)
else()
  message(WARNING "g++ -m16 cannot compile here: orlix.com is not built "
                  "(scripts/install-deps.sh installs g++-multilib)")
endif()
