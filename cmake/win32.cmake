# The Windows build: orlix32.exe, a statically linked 32-bit console program,
# from the shared code, the core on the Windows profile and the runtime over
# KERNEL32. Configured by cmake/cross.cmake with the mingw-w64 toolchain.
set(ORLIX_WIN32_FLAGS -fno-exceptions -fno-rtti)
if(NOT ORLIX_OUTPUT_DIR)
  set(ORLIX_OUTPUT_DIR ${CMAKE_BINARY_DIR})
endif()

add_library(orlix_common STATIC ${ORLIX_COMMON_SOURCES})
target_include_directories(orlix_common PUBLIC ${ORLIX_SRC})
target_compile_options(orlix_common PRIVATE ${ORLIX_WARNINGS} ${ORLIX_WIN32_FLAGS})

# driver/ and format/ see the Windows profile through the include path.
add_library(orlix_core_win32 STATIC ${ORLIX_CORE_SOURCES})
target_include_directories(orlix_core_win32 PUBLIC ${ORLIX_WIN32_INCLUDES})
target_link_libraries(orlix_core_win32 PUBLIC orlix_common)
target_compile_options(orlix_core_win32 PRIVATE ${ORLIX_WARNINGS} ${ORLIX_WIN32_FLAGS})

add_executable(orlix32 ${ORLIX_WIN32_SOURCES})
target_link_libraries(orlix32 PRIVATE orlix_core_win32 orlix_common)
# The C++ flags are not for the resource compiler.
target_compile_options(orlix32 PRIVATE
  "$<$<COMPILE_LANGUAGE:CXX>:${ORLIX_WARNINGS};${ORLIX_WIN32_FLAGS}>")

# The version resource (src/platform/win32/orlix32.rc, compiled by
# mingw-w64's windres): the project's version and the copyright line of the
# LICENSE file, through a header written here.
enable_language(RC)
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE ORLIX_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
if(NOT ORLIX_COPYRIGHT)
  message(FATAL_ERROR "LICENSE has no copyright line")
endif()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/rc/orlix32_version.h CONTENT
  "#define ORLIX_VERSION_MAJOR @PROJECT_VERSION_MAJOR@
#define ORLIX_VERSION_MINOR @PROJECT_VERSION_MINOR@
#define ORLIX_VERSION_PATCH @PROJECT_VERSION_PATCH@
#define ORLIX_VERSION_TEXT \"@PROJECT_VERSION@\"
#define ORLIX_COPYRIGHT_TEXT \"@ORLIX_COPYRIGHT@, MIT License\"
")
target_sources(orlix32 PRIVATE ${ORLIX_SRC}/platform/win32/orlix32.rc)
target_include_directories(orlix32 PRIVATE ${CMAKE_BINARY_DIR}/rc)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)

# Static C and C++ runtimes, a console program, and the stack that the
# deepest descent and a template nested to the bound need together (about
# 1.9 MiB, measured under wine by tests/win32): 3 MiB reserved, and 8 KiB
# committed at start, the rest as the stack grows. One linker argument,
# "reserve,commit", so it goes through -Xlinker rather than -Wl; the header
# is checked after the link.
set(ORLIX_WIN32_STACK_RESERVE 3145728)
set(ORLIX_WIN32_STACK_COMMIT 8192)
set(ORLIX_WIN32_LINK
  -static -static-libgcc -static-libstdc++ -mconsole
  "SHELL:-Xlinker --stack -Xlinker ${ORLIX_WIN32_STACK_RESERVE},${ORLIX_WIN32_STACK_COMMIT}")
# orlix32.exe is linked without its symbols (-s): it is the program that the
# packages ship, a third of the size, and nothing reads its symbols (the
# stack check under wine runs orlix32-stack.exe). Its header holds no link
# time, so that two builds of one source give the same program.
target_link_options(orlix32 PRIVATE ${ORLIX_WIN32_LINK} -s -Wl,--no-insert-timestamp)
add_custom_command(TARGET orlix32 POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:orlix32> -DOBJDUMP=${CMAKE_OBJDUMP}
          -DRESERVE=${ORLIX_WIN32_STACK_RESERVE} -DCOMMIT=${ORLIX_WIN32_STACK_COMMIT}
          -P ${CMAKE_SOURCE_DIR}/cmake/win32-stack.cmake
  VERBATIM)
set_target_properties(orlix32 PROPERTIES
  OUTPUT_NAME orlix32
  SUFFIX .exe
  RUNTIME_OUTPUT_DIRECTORY ${ORLIX_OUTPUT_DIR})

# orlix32.exe that reports at exit how much of its stack it never touched,
# for the stack check under wine (tests/win32).
add_executable(orlix32_stack ${ORLIX_WIN32_SOURCES} ${CMAKE_SOURCE_DIR}/tests/win32/stack_report.cpp)
target_link_libraries(orlix32_stack PRIVATE orlix_core_win32 orlix_common)
target_compile_options(orlix32_stack PRIVATE ${ORLIX_WARNINGS} ${ORLIX_WIN32_FLAGS})
target_link_options(orlix32_stack PRIVATE ${ORLIX_WIN32_LINK}
  -Wl,--wrap=main -Wl,--wrap=_ZN5orlix2rt4ExitEi)
set_target_properties(orlix32_stack PROPERTIES OUTPUT_NAME orlix32-stack SUFFIX .exe)

# The end-to-end tests' launcher: starts orlix32.exe under wine with an exact
# command line.
add_executable(orlix32_launch ${CMAKE_SOURCE_DIR}/tests/e2e/win32/launch.cpp)
target_link_options(orlix32_launch PRIVATE -static -static-libgcc -static-libstdc++ -mconsole)
set_target_properties(orlix32_launch PROPERTIES
  OUTPUT_NAME orlix32-launch
  SUFFIX .exe
  RUNTIME_OUTPUT_DIRECTORY ${ORLIX_OUTPUT_DIR})
