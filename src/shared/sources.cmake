# The layer under driver/ and format/: the option states that the driver
# sets and both read, and the failure reporting that both end through.
set(ORLIX_SHARED_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/report.cpp
)
