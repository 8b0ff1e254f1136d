# orlix.com: the DOS build as a real DOS program for the 386.
#
# Every source, the core's included, is compiled by g++ -m16 (the toolchain
# file) as freestanding code, and linked by our own script (exe.ld) with
# nothing but the project's code into an ELF image that objcopy writes out
# as the DOS file. Code, data, bss and the stack together exceed the 64 KB
# of a .COM image, so the file is a small-model MZ executable: one segment
# for the code, one for data, bss and stack, where the stack takes whatever
# data and bss leave. DOS tells the formats apart by the "MZ" signature, not
# by the name, so it keeps the name orlix.com. The link fails when either
# segment overflows or the stack left is less than the program needs, and
# each build prints the program's size.
#
# Besides orlix.com (in ORLIX_OUTPUT_DIR), this folder gets the test
# programs that the DOSBox tests run, in the same format: orlix-stack.com
# (orlix.com that reports at exit how much of its stack it never touched),
# launch.com (runs a program with its standard streams in files) and
# kprobe.com (prints what the kernel's services return).
if(NOT ORLIX_OUTPUT_DIR)
  set(ORLIX_OUTPUT_DIR ${CMAKE_BINARY_DIR})
endif()
find_program(ORLIX_OBJCOPY NAMES objcopy REQUIRED)
find_program(ORLIX_NM NAMES nm REQUIRED)

set(ORLIX_DOS16_FLAGS
  -fno-pie -fno-pic -fno-stack-protector -fno-asynchronous-unwind-tables
  -fno-unwind-tables -fno-threadsafe-statics -fno-builtin -fno-common
  -ffunction-sections -fdata-sections -fno-ident
  # No SSE on a 386: 4-byte stack alignment is all the code needs, and
  # the 16 bytes of the 32-bit ABI would waste stack in every frame.
  -mpreferred-stack-boundary=2
  # The first three arguments in registers, not on the stack: in real mode
  # every push and every load of an argument is an instruction with prefixes
  # that an emulator decodes and runs one at a time. All of a program is
  # compiled alike, the runtime's helpers that the compiler calls included,
  # and no hand-written code calls a function with arguments.
  -mregparm=3
  -Wall -Wextra)

# The core and the runtimes, shared by every program of this build.
add_library(orlix_dos16_core OBJECT
  ${ORLIX_CORE_SOURCES} ${ORLIX_COMMON_SOURCES} ${ORLIX_DOSRT_SOURCES})
add_library(orlix_dos16_rt OBJECT ${ORLIX_INT21_RUNTIME} ${ORLIX_INT21_KERNEL})
# The start-up, and the kernel again, with the stack report.
add_library(orlix_dos16_stackrt OBJECT ${ORLIX_INT21_REALMODE} ${ORLIX_INT21_KERNEL})
target_compile_definitions(orlix_dos16_stackrt PRIVATE ORLIX_STACK_REPORT)
add_library(orlix_dos16_start OBJECT ${ORLIX_INT21_REALMODE})
# The core runs once per entry listed, emulated instruction by instruction
# in DOSBox: it is compiled for speed (-O3 after the build type's -Os), the
# runtimes and the start-up for size. The code segment has the room. It is
# optimised as a whole when a program is linked (-flto), so that the steps
# of an entry, which lie in several files, are inlined into one another:
# every call and every argument passed is instructions that DOSBox
# interprets one by one.
target_compile_options(orlix_dos16_core PRIVATE -O3 -flto)
foreach(lib orlix_dos16_core orlix_dos16_rt orlix_dos16_stackrt orlix_dos16_start)
  target_include_directories(${lib} PRIVATE ${ORLIX_DOS_INCLUDES})
  target_compile_options(${lib} PRIVATE ${ORLIX_DOS16_FLAGS})
  # Code that runs emulated picks its string instructions by this.
  target_compile_definitions(${lib} PRIVATE ORLIX_DOS16)
endforeach()

# The least stack the listing needs: the deepest run of the DOSBox stack
# check (the deepest descent, a match at every level, a template nested to
# the bound: 38.2 KB measured) and the 1 KB that interrupts may take, with
# some room for the code to grow. When data and bss leave less, the link
# fails; the DOSBox check measures the true need.
set(ORLIX_DOS16_LISTING_STACK 43008)

# orlix_dos16_program(<file> <dir> [STACK <bytes> | STACK_LEAST <bytes>]
#                     SOURCES <sources or objects>...)
# links one DOS program into <dir>/<file>. STACK gives the stack's size;
# without it the stack is the rest of the data segment, which must hold at
# least STACK_LEAST bytes.
function(orlix_dos16_program file dir)
  cmake_parse_arguments(P "" "STACK;STACK_LEAST" "SOURCES" ${ARGN})
  string(REGEX REPLACE "[^A-Za-z0-9]" "_" elf ${file})
  add_executable(${elf}.elf ${P_SOURCES})
  target_include_directories(${elf}.elf PRIVATE ${ORLIX_DOS_INCLUDES})
  target_compile_options(${elf}.elf PRIVATE ${ORLIX_DOS16_FLAGS})
  # The script sees a stack size of the program's own only when it is
  # defined before the script is read.
  if(P_STACK)
    target_link_options(${elf}.elf PRIVATE -Wl,--defsym=__stack_request=${P_STACK})
  endif()
  if(P_STACK_LEAST)
    target_link_options(${elf}.elf PRIVATE -Wl,--defsym=__stack_least=${P_STACK_LEAST})
  endif()
  # The core's code is made here, by the core's own flags.
  target_link_options(${elf}.elf PRIVATE -flto=auto -O3 ${ORLIX_DOS16_FLAGS}
    -Wl,-T,${ORLIX_INT21_LDSCRIPT} -Wl,--gc-sections -Wl,--build-id=none -Wl,--no-warn-rwx-segments
    -Wl,-Map,${CMAKE_CURRENT_BINARY_DIR}/${elf}.map)
  set_target_properties(${elf}.elf PROPERTIES LINK_DEPENDS ${ORLIX_INT21_LDSCRIPT})
  add_custom_command(TARGET ${elf}.elf POST_BUILD
    COMMAND ${ORLIX_OBJCOPY} -O binary $<TARGET_FILE:${elf}.elf> ${dir}/${file}
    COMMAND ${CMAKE_COMMAND} -DELF=$<TARGET_FILE:${elf}.elf> -DNM=${ORLIX_NM}
            -DNAME=${file} -P ${ORLIX_SRC}/../cmake/dos16-size.cmake
    VERBATIM)
endfunction()

orlix_dos16_program(orlix.com ${ORLIX_OUTPUT_DIR} STACK_LEAST ${ORLIX_DOS16_LISTING_STACK} SOURCES
  $<TARGET_OBJECTS:orlix_dos16_start> $<TARGET_OBJECTS:orlix_dos16_core>
  $<TARGET_OBJECTS:orlix_dos16_rt> ${ORLIX_INT21_COMMAIN} ${ORLIX_DOS_TAILSPLIT})
orlix_dos16_program(orlix-stack.com ${CMAKE_BINARY_DIR} STACK_LEAST ${ORLIX_DOS16_LISTING_STACK} SOURCES
  $<TARGET_OBJECTS:orlix_dos16_stackrt> $<TARGET_OBJECTS:orlix_dos16_core>
  ${ORLIX_INT21_RUNTIME} ${ORLIX_INT21_COMMAIN} ${ORLIX_DOS_TAILSPLIT})

# Test programs: they use the kernel and the runtime, not the core.
set(ORLIX_DOS16_TESTS ${ORLIX_SRC}/../tests/dos)
orlix_dos16_program(launch.com ${CMAKE_BINARY_DIR} STACK 4096 SOURCES
  $<TARGET_OBJECTS:orlix_dos16_start> $<TARGET_OBJECTS:orlix_dos16_rt>
  ${ORLIX_DOS16_TESTS}/launcher.cpp)
orlix_dos16_program(kprobe.com ${CMAKE_BINARY_DIR} STACK 4096 SOURCES
  $<TARGET_OBJECTS:orlix_dos16_start> $<TARGET_OBJECTS:orlix_dos16_rt>
  ${ORLIX_DOS16_TESTS}/kprobe.cpp)
