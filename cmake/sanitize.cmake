# ORLIX_SANITIZE: every host program and host test built with the address and
# undefined-behaviour sanitizers, each finding fatal. Included after the host
# targets and the tests are defined, it instruments each executable and
# library of the host configuration, except the freestanding check's own
# objects (orlix_freestanding): the check must see the core as the -m16
# build compiles it, and an instrumented object calls the sanitizers'
# runtime, which the core neither has nor may need.
# The cross builds are their own configurations and take none of this;
# cmake/cross.cmake leaves them, and their tests, to the plain configuration.
if(NOT ORLIX_SANITIZE)
  return()
endif()

set(ORLIX_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
                         -fno-omit-frame-pointer)

include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
orlix_targets_below(${CMAKE_SOURCE_DIR} orlix_all_targets)
foreach(t ${orlix_all_targets})
  get_target_property(type ${t} TYPE)
  get_target_property(dir ${t} SOURCE_DIR)
  # The fuzz targets bring their sanitizers with them.
  if(t STREQUAL "orlix_freestanding" OR dir MATCHES "/fuzz$")
    continue()
  endif()
  if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$")
    target_compile_options(${t} PRIVATE ${ORLIX_SANITIZE_FLAGS})
  endif()
  if(type STREQUAL "EXECUTABLE")
    target_link_options(${t} PRIVATE ${ORLIX_SANITIZE_FLAGS})
  endif()
endforeach()
