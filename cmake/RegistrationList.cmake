# Writes one library's registration list at build time (cmake -P; see gloamwick_registration_list in
# Gloamwick.cmake): UNITS names a file of "anchor|source" lines, one for each of the library's
# sources; OUTPUT gets one -Wl,--undefined=anchor line for each source that registers something
# when the program starts. It runs again whenever one of the sources changes, so a registration added to a
# source already in the library is on the list at the next link.
#
# What counts as registering: a class, task, asset kind, state behaviour or blackboard type by its
# macro, or a frame hook added by a namespace-scope initializer at the start of a line
# (`[[maybe_unused]] const bool registered = [] { Engine::AddHook(...); ... }();` or
# `const int kResetHook = Engine::AddHook(...);`).
set(registers
  "GLOAMWICK_(CLASS|TASK|ASSET_KIND|STATE_BEHAVIOUR|OBJECT_VARIABLE|ENUM_VARIABLE)\\(|^(\\[\\[maybe_unused\\]\\] +)?(static +)?(const +)?(bool|int) +[A-Za-z_][A-Za-z0-9_]* *= *(\\[|[A-Za-z_:]*AddHook\\()")
file(STRINGS "${UNITS}" units)
set(list "")
foreach(unit IN LISTS units)
  string(REPLACE "|" ";" parts "${unit}")
  list(GET parts 0 anchor)
  list(GET parts 1 source)
  file(STRINGS "${source}" found REGEX "${registers}")
  if(found)
    string(APPEND list "-Wl,--undefined=${anchor}\n")
  endif()
endforeach()
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL list)
  file(WRITE "${OUTPUT}" "${list}")
else()
  file(TOUCH "${OUTPUT}") # up to date for the build tool
endif()
