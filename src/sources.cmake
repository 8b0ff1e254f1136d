# The sources of each layer, shared by the three builds. Each layer lists its
# own files in its folder's sources.cmake.
set(ORLIX_SRC ${CMAKE_CURRENT_LIST_DIR})
include(${ORLIX_SRC}/shared/sources.cmake)         # ORLIX_SHARED_SOURCES
include(${ORLIX_SRC}/driver/sources.cmake)         # ORLIX_DRIVER_SOURCES
include(${ORLIX_SRC}/format/sources.cmake)         # ORLIX_FORMAT_SOURCES
include(${ORLIX_SRC}/platform/common/sources.cmake) # ORLIX_COMMON_SOURCES
include(${ORLIX_SRC}/platform/dos/sources.cmake)    # ORLIX_DOSRT_SOURCES, ORLIX_DOS_TAILSPLIT
include(${ORLIX_SRC}/platform/dos/host/sources.cmake)  # ORLIX_VDOS_SOURCES, ORLIX_VDOS_MAIN
include(${ORLIX_SRC}/platform/dos/int21/sources.cmake) # ORLIX_INT21_KERNEL, _RUNTIME, _REALMODE, _COMMAIN, _LDSCRIPT
include(${ORLIX_SRC}/platform/win32/sources.cmake)  # ORLIX_WIN32_SOURCES
set(ORLIX_CORE_SOURCES ${ORLIX_SHARED_SOURCES} ${ORLIX_DRIVER_SOURCES} ${ORLIX_FORMAT_SOURCES})
# The include path of every source of the DOS build, the core's included.
# Every header is included by its path from src/, the one include root; a
# build adds only the folder of its profile.h, which the core includes as
# "profile.h".
set(ORLIX_DOS_INCLUDES ${ORLIX_SRC} ${ORLIX_SRC}/platform/dos/profile)
set(ORLIX_WIN32_INCLUDES ${ORLIX_SRC} ${ORLIX_SRC}/platform/win32/profile)
