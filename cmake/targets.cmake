# orlix_targets_below(<dir> <out>): the targets defined in dir and in the
# folders below it, for the settings that apply to every host target
# (cmake/sanitize.cmake, cmake/hardening.cmake).
function(orlix_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    orlix_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()
