set(ORLIX_FORMAT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/expand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/functions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prepared.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timetext.cpp
)
