# The hardening that Debian builds its programs with, for every program and
# library of the host configuration (build/orlix, what it links, and the
# tests, which then test the same code): the checked variants of the C
# library's string and memory functions (_FORTIFY_SOURCE), a stack
# protector, relocations made read-only after start-up, all symbols bound at
# start-up, and a position-independent program. Each flag is used only
# where the compiler and the linker accept it.
#
# Left out:
# - the freestanding check's objects (orlix_freestanding), which must be
#   compiled as the -m16 build compiles the core;
# - a sanitized build (ORLIX_SANITIZE) and the fuzz build (ORLIX_FUZZ): the
#   checked functions hide calls from the address sanitizer's interceptors;
# - the two cross builds, which are configurations of their own and never
#   include this file: orlix.com is freestanding real-mode code with its own
#   stack check, orlix32.exe a Windows program.
if(ORLIX_SANITIZE OR ORLIX_FUZZ)
  return()
endif()
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)
include(CheckPIESupported)
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)

set(ORLIX_HARDENING_COMPILE "")
set(ORLIX_HARDENING_LINK "")

# The C library checks only what an optimising compile lets it see; a
# compiler that sets a level of its own (as some distributions' do) keeps it.
check_cxx_source_compiles("#ifdef _FORTIFY_SOURCE\n#error set\n#endif\nint main() {}"
                          ORLIX_FORTIFY_UNSET)
if(ORLIX_FORTIFY_UNSET)
  list(APPEND ORLIX_HARDENING_COMPILE $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()
check_cxx_compiler_flag(-fstack-protector-strong ORLIX_HAVE_STACK_PROTECTOR)
if(ORLIX_HAVE_STACK_PROTECTOR)
  list(APPEND ORLIX_HARDENING_COMPILE -fstack-protector-strong)
endif()
check_linker_flag(CXX "LINKER:-z,relro" ORLIX_HAVE_RELRO)
if(ORLIX_HAVE_RELRO)
  list(APPEND ORLIX_HARDENING_LINK "LINKER:-z,relro")
endif()
check_linker_flag(CXX "LINKER:-z,now" ORLIX_HAVE_BINDNOW)
if(ORLIX_HAVE_BINDNOW)
  list(APPEND ORLIX_HARDENING_LINK "LINKER:-z,now")
endif()
check_pie_supported(LANGUAGES CXX)

orlix_targets_below(${CMAKE_SOURCE_DIR} orlix_all_targets)
foreach(t ${orlix_all_targets})
  get_target_property(type ${t} TYPE)
  if(t STREQUAL "orlix_freestanding" OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$")
    continue()
  endif()
  target_compile_options(${t} PRIVATE ${ORLIX_HARDENING_COMPILE})
  if(type STREQUAL "EXECUTABLE")
    # -fPIE, and -pie where the linker takes it.
    set_target_properties(${t} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_link_options(${t} PRIVATE ${ORLIX_HARDENING_LINK})
  elseif(CMAKE_CXX_LINK_PIE_SUPPORTED)
    # The libraries' code goes into programs only: -fPIE, not the -fPIC of a
    # shared library, which would keep calls between the core's files from
    # being inlined.
    target_compile_options(${t} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
  endif()
endforeach()
