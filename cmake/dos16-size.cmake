# Prints a DOS program's size from the symbols of its linker script:
#   cmake -DELF=<image> -DNM=<nm> -DNAME=<file> -P dos16-size.cmake
# and fails when a segment cannot hold its part (the link checks this too).
# The code has a 64 KB segment of its own; data, bss and the stack share the
# other, below 0xFFF0.
execute_process(COMMAND ${NM} ${ELF} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} ${ELF} failed")
endif()
foreach(sym __text_end __data_end __bss_start __bss_end __stack_bottom __stack_top)
  if(NOT symbols MATCHES "([0-9a-fA-F]+) [A-Za-z] ${sym}\n")
    message(FATAL_ERROR "${ELF} has no symbol ${sym}")
  endif()
  math(EXPR ${sym} "0x${CMAKE_MATCH_1}")
endforeach()
math(EXPR data "${__data_end} - 0x10")
math(EXPR bss "${__bss_end} - ${__bss_start}")
math(EXPR stack "${__stack_top} - ${__stack_bottom}")
math(EXPR codeFree "0x10000 - ${__text_end}")
math(EXPR dataFree "0xFFF0 - ${__stack_top}")
message("${NAME}: code ${__text_end} bytes (${codeFree} free in its segment); "
        "data ${data}, bss ${bss}, stack ${stack} bytes (${dataFree} free in theirs)")
if(codeFree LESS 0 OR dataFree LESS 0 OR stack LESS 0)
  message(FATAL_ERROR "${NAME} does not fit in its two 64 KB segments")
endif()
