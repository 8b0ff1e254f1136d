message(STATUS "the Windows build is not written yet")
