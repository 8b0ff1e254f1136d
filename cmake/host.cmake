# The host build: the DOS build over the virtual DOS, as build/orlix, and the
# libraries the tests link.

add_library(orlix_common STATIC ${ORLIX_COMMON_SOURCES})
target_include_directories(orlix_common PUBLIC ${ORLIX_SRC})
target_compile_options(orlix_common PRIVATE ${ORLIX_WARNINGS})

# The DOS runtime over kernel.h; its users see the DOS profile.
add_library(orlix_dosrt STATIC ${ORLIX_DOSRT_SOURCES})
target_include_directories(orlix_dosrt PUBLIC ${ORLIX_DOS_INCLUDES})
target_link_libraries(orlix_dosrt PUBLIC orlix_common)
target_compile_options(orlix_dosrt PRIVATE ${ORLIX_WARNINGS})

# The virtual DOS: kernel.h over POSIX.
add_library(orlix_vdos STATIC ${ORLIX_VDOS_SOURCES})
target_include_directories(orlix_vdos PUBLIC ${ORLIX_DOS_INCLUDES})
target_compile_options(orlix_vdos PRIVATE ${ORLIX_WARNINGS})
# It takes the status of a folder's entries on a few threads at once.
find_package(Threads REQUIRED)
target_link_libraries(orlix_vdos PUBLIC Threads::Threads)

# driver/ and format/ on the DOS profile.
add_library(orlix_core_dos STATIC ${ORLIX_CORE_SOURCES})
target_include_directories(orlix_core_dos PUBLIC ${ORLIX_DOS_INCLUDES})
target_link_libraries(orlix_core_dos PUBLIC orlix_dosrt)
target_compile_options(orlix_core_dos PRIVATE ${ORLIX_WARNINGS})

# The program's own start-up (the host main and the tail split, which calls
# the core's main) comes first; the libraries then form a plain chain, each
# calling only those after it.
add_executable(orlix ${ORLIX_VDOS_MAIN} ${ORLIX_DOS_TAILSPLIT})
target_link_libraries(orlix PRIVATE orlix_core_dos orlix_dosrt orlix_vdos orlix_common)
set_target_properties(orlix PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# The C++ library linked in where the compiler offers it: the dynamic
# loader's work on it (about 0.4 ms a start) is a tenth of a small
# listing's time. The C library stays shared, the one the package depends
# on; a sanitized build keeps the shared libraries that the sanitizers'
# runtime needs.
if(NOT ORLIX_SANITIZE)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-static-libstdc++" ORLIX_LINKS_LIBSTDCXX)
  if(ORLIX_LINKS_LIBSTDCXX)
    target_link_options(orlix PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endif()

# The freestanding core: driver/, format/, platform/common/ and platform/dos/
# outside host/ compiled for the host with the freestanding flags of the -m16
# build, and every symbol they leave undefined checked against what the
# project itself supplies.
add_library(orlix_freestanding OBJECT
  ${ORLIX_CORE_SOURCES} ${ORLIX_COMMON_SOURCES} ${ORLIX_DOSRT_SOURCES} ${ORLIX_DOS_TAILSPLIT})
target_include_directories(orlix_freestanding PRIVATE ${ORLIX_DOS_INCLUDES})
target_compile_options(orlix_freestanding PRIVATE
  -ffreestanding -fno-exceptions -fno-rtti -fno-pie -fno-stack-protector
  -fno-threadsafe-statics -fno-asynchronous-unwind-tables -Os)
# The check runs again only when an object or the script changes: its stamp
# is written only when it passes.
set(ORLIX_FREESTANDING_STAMP ${CMAKE_BINARY_DIR}/check_freestanding.stamp)
add_custom_command(OUTPUT ${ORLIX_FREESTANDING_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env NM=${CMAKE_NM} OBJDUMP=${CMAKE_OBJDUMP}
          sh ${CMAKE_SOURCE_DIR}/cmake/check-freestanding.sh $<TARGET_OBJECTS:orlix_freestanding>
  COMMAND ${CMAKE_COMMAND} -E touch ${ORLIX_FREESTANDING_STAMP}
  DEPENDS orlix_freestanding $<TARGET_OBJECTS:orlix_freestanding>
          ${CMAKE_SOURCE_DIR}/cmake/check-freestanding.sh
  COMMAND_EXPAND_LISTS
  COMMENT "Checking that the core needs no hosted library")
add_custom_target(check_freestanding ALL DEPENDS ${ORLIX_FREESTANDING_STAMP})

# Benchmarks (not run by the tests): `build/listing_bench`.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(listing_bench ${CMAKE_SOURCE_DIR}/bench/listing_bench.cpp)
  target_link_libraries(listing_bench PRIVATE
    orlix_core_dos orlix_dosrt orlix_vdos orlix_common benchmark::benchmark)
  set_target_properties(listing_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
