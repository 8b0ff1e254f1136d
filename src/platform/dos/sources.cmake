set(ORLIX_DOSRT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/errors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fullpath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resolve.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fnsplit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dirstream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/handedout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/streams.cpp
  ${CMAKE_CURRENT_LIST_DIR}/time.cpp
)
# The tail split: builds the argument vector and calls main. Listed with
# each program's start-up, not in the runtime's library, so that the
# libraries form a plain chain (core, runtime, kernel, common).
set(ORLIX_DOS_TAILSPLIT ${CMAKE_CURRENT_LIST_DIR}/tailsplit.cpp)
