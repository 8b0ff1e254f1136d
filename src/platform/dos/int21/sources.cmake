# orlix.com's own layer: the kernel over int 21h, the .COM start-up, the
# small runtime that replaces the C and helper libraries, and the linker
# script that lays each program out as a small-model MZ executable.
set(ORLIX_INT21_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/kernel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtlib.cpp
  ${CMAKE_CURRENT_LIST_DIR}/start.cpp
)
# The entry that hands over to the DOS start-up of the listing program.
set(ORLIX_INT21_ENTRY ${CMAKE_CURRENT_LIST_DIR}/entry.cpp)
set(ORLIX_INT21_LDSCRIPT ${CMAKE_CURRENT_LIST_DIR}/exe.ld)
