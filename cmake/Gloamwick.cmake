# gloamwick_library(NAME SOURCES... [DEPS targets...])
# One shared library per folder, with the repository root as its include root. Shared, so that the
# class registrations of components that only content names still run when the library loads.
function(gloamwick_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# gloamwick_test(NAME LABEL label SOURCES... [DEPS targets...])
# A GoogleTest executable whose tests carry the module's ctest label.
function(gloamwick_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    GLOAMWICK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    GLOAMWICK_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${ARG_LABEL}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60)
endfunction()

# Engine and kit libraries announce themselves, so that game libraries can link all of them.
function(gloamwick_announce_lower name)
  set_property(GLOBAL APPEND PROPERTY GLOAMWICK_LOWER_LIBS ${name})
endfunction()

# gloamwick_engine_library(NAME SOURCES... [DEPS ...]): a library of engine/ or kits/.
function(gloamwick_engine_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  gloamwick_library(${name} SOURCES ${ARG_SOURCES} DEPS gloamwick_engine ${ARG_DEPS} PRIVATE_DEPS ${ARG_PRIVATE_DEPS})
  gloamwick_announce_lower(${name})
endfunction()

# gloamwick_game_library(NAME DIR [DEPS game libraries...]): every .cpp below DIR, on top of every
# engine and kit library and of the game libraries named (those that exist yet).
function(gloamwick_game_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return() # the folder has no code yet
  endif()
  get_property(lower GLOBAL PROPERTY GLOAMWICK_LOWER_LIBS)
  set(deps ${lower})
  foreach(dep IN LISTS ARG_DEPS)
    if(TARGET ${dep})
      list(APPEND deps ${dep})
    endif()
  endforeach()
  gloamwick_library(${name} SOURCES ${sources} DEPS ${deps})
endfunction()

# gloamwick_module_tests(NAME LABEL label DIR dir DEPS ...): one test executable of every
# *_test.cpp below DIR.
function(gloamwick_module_tests name)
  cmake_parse_arguments(ARG "" "LABEL;DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*_test.cpp")
  if(sources)
    set(deps gloamwick_test_support)
    foreach(dep IN LISTS ARG_DEPS)
      if(TARGET ${dep})
        list(APPEND deps ${dep})
      endif()
    endforeach()
    gloamwick_test(${name} LABEL ${ARG_LABEL} SOURCES ${sources} DEPS ${deps})
  endif()
endfunction()
