set(ORLIX_VDOS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/folders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kernel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tail.cpp
)
# The host start-up: main(), which makes the DOS command tail.
set(ORLIX_VDOS_START ${CMAKE_CURRENT_LIST_DIR}/start.cpp)
