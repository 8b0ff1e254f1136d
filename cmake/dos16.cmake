message(STATUS "the DOS program build is not written yet")
