set(ORLIX_COMMON_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/pathsplit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calendar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timefmt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cmdline.cpp
)
