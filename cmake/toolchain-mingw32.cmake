# orlix32.exe: the mingw-w64 i686 cross compiler from Debian's packages.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
if(NOT ORLIX_MINGW_CXX)
  set(ORLIX_MINGW_CXX i686-w64-mingw32-g++)
endif()
set(CMAKE_CXX_COMPILER ${ORLIX_MINGW_CXX})
# The resource compiler of the same toolchain, beside the compiler:
# i686-w64-mingw32-g++(-posix) -> i686-w64-mingw32-windres.
string(REGEX REPLACE "g\\+\\+(-posix)?$" "windres" ORLIX_MINGW_WINDRES "${ORLIX_MINGW_CXX}")
set(CMAKE_RC_COMPILER ${ORLIX_MINGW_WINDRES})
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
