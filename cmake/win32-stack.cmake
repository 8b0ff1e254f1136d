# Checks the stack sizes that a Windows program's header asks for:
#   cmake -DEXE=<program> -DOBJDUMP=<objdump> -DRESERVE=<bytes> -DCOMMIT=<bytes>
#         -P win32-stack.cmake
# and fails unless the header's reserve and commit are exactly those (the
# linker takes the sizes from an option that is easily lost or misspelt).
execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE header RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${EXE} failed")
endif()
foreach(field Reserve Commit)
  if(NOT header MATCHES "SizeOfStack${field}[ \t]+([0-9a-fA-F]+)\n")
    message(FATAL_ERROR "${EXE}: the header shows no SizeOfStack${field}")
  endif()
  math(EXPR ${field} "0x${CMAKE_MATCH_1}")
endforeach()
if(NOT Reserve EQUAL RESERVE OR NOT Commit EQUAL COMMIT)
  message(FATAL_ERROR "${EXE}: the stack is ${Reserve} bytes reserved, ${Commit} committed; "
                      "the build asks for ${RESERVE} and ${COMMIT}")
endif()
