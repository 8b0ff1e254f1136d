# orlix.com's own layer: the kernel over int 21h, the .COM start-up, the
# small runtime that replaces the C and helper libraries, and the linker
# script that lays each program out as a small-model MZ executable.
# Listed apart, since the stack-reporting build compiles the kernel and the
# start-up again with the report turned on.
set(ORLIX_INT21_KERNEL ${CMAKE_CURRENT_LIST_DIR}/kernel.cpp)
set(ORLIX_INT21_RUNTIME ${CMAKE_CURRENT_LIST_DIR}/rtlib.cpp)
# The real-mode start-up, the first bytes of every program's code.
set(ORLIX_INT21_REALMODE ${CMAKE_CURRENT_LIST_DIR}/realmode.cpp)
# ComMain, which hands over to the tail split of the listing program.
set(ORLIX_INT21_COMMAIN ${CMAKE_CURRENT_LIST_DIR}/commain.cpp)
set(ORLIX_INT21_LDSCRIPT ${CMAKE_CURRENT_LIST_DIR}/exe.ld)
