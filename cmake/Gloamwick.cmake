# stb_image and stb_image_write, one build for the whole game: Debian's libstb, found once, as the
# target stb::stb (its headers and the library).
find_library(GLOAMWICK_STB_LIBRARY stb REQUIRED)
find_path(GLOAMWICK_STB_INCLUDE stb_image.h PATH_SUFFIXES stb REQUIRED)
if(NOT TARGET stb::stb)
  add_library(stb::stb UNKNOWN IMPORTED GLOBAL)
  set_target_properties(stb::stb PROPERTIES
    IMPORTED_LOCATION "${GLOAMWICK_STB_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${GLOAMWICK_STB_INCLUDE}")
endif()

# gloamwick_require_targets(USER deps...): every dependency a library or test names must be a target
# (a library file found by path, a link flag or a generator expression is taken as it is); a name that is not fails the configure, where it
# would otherwise have been skipped or handed to the linker as -lname. An imported target (Pkg::name)
# is seen only by the folder that found it, so it is checked at once; our own libraries are checked
# once the whole tree is configured, so a folder may name one that a later folder defines.
function(gloamwick_require_targets user)
  foreach(dep IN LISTS ARGN)
    if(IS_ABSOLUTE "${dep}" OR dep MATCHES "^(-|\\$<)")
      continue() # a library file by path, a link flag or a generator expression
    elseif(dep MATCHES "::")
      if(NOT TARGET ${dep})
        message(FATAL_ERROR "${user} names ${dep}, which is not a target (is its find_package missing?)")
      endif()
    else()
      set_property(GLOBAL APPEND PROPERTY GLOAMWICK_REQUIRED_TARGETS "${user}|${dep}")
    endif()
  endforeach()
endfunction()

function(gloamwick_check_required_targets)
  get_property(pairs GLOBAL PROPERTY GLOAMWICK_REQUIRED_TARGETS)
  set(missing)
  foreach(pair IN LISTS pairs)
    string(REPLACE "|" ";" parts "${pair}")
    list(GET parts 0 user)
    list(GET parts 1 dep)
    if(NOT TARGET ${dep})
      list(APPEND missing "${user} names ${dep}")
    endif()
  endforeach()
  if(missing)
    list(JOIN missing "\n  " text)
    message(FATAL_ERROR "Dependencies that are not targets:\n  ${text}")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL gloamwick_check_required_targets)

# gloamwick_library(NAME SOURCES... [DEPS targets...])
# One static library per folder, with the repository root as its include root. Each executable
# takes from it only the objects it uses, plus every object on the library's registration list
# (below), so that the classes only content names are registered as they were when each library
# was a shared one loaded whole.
# The layering is still held by the linker: beside each library a link check (lib<NAME>_link_check.so,
# loaded by nothing) links the whole library with -z defs against the libraries it names, so a
# symbol that none of them defines fails the build, and a library cannot lean on one above it in
# the layers (the sanitizer build links the sanitizer runtimes into each check through -fsanitize on
# the link line). The fuzz build (clang) leaves the check to the ordinary build: clang links the
# sanitizer and fuzzer runtimes into the programs only, so its objects leave those symbols to the
# program by design.
function(gloamwick_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  gloamwick_require_targets(${name} ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
  gloamwick_registration_list(${name} ${ARG_SOURCES})
  if(NOT GLOAMWICK_FUZZ)
    add_library(${name}_link_check SHARED ${CMAKE_SOURCE_DIR}/cmake/LinkCheck.cpp)
    target_link_libraries(${name}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
    set_target_properties(${name}_link_check PROPERTIES GLOAMWICK_LINK_CHECK ON)
    # Loaded by nothing, so it keeps no debug information: in the sanitizer build it would be
    # gigabytes beside the programs.
    target_link_options(${name}_link_check PRIVATE LINKER:-z,defs LINKER:--no-gc-sections LINKER:--strip-debug)
  endif()
endfunction()

# gloamwick_registration_list(NAME SOURCES...): the library's registration list. Each source gets
# a symbol of its own (cmake/UnitAnchor.h, included first); at build time cmake/RegistrationList.cmake
# writes the symbols of the sources that register something when the program starts (a class, an
# asset kind, a frame hook, ...: the forms are listed there) into NAME.registrations, one
# -Wl,--undefined=symbol a line. That list goes onto the link of every executable and check that links
# the library, directly or through others: the linker then takes those objects as if the program
# called into each of them, and with them their registrations.
function(gloamwick_registration_list name)
  set(units "")
  set(scanned "")
  foreach(source IN LISTS ARGN)
    get_filename_component(path "${source}" ABSOLUTE)
    if(NOT EXISTS "${path}" OR NOT path MATCHES "\\.cpp$")
      continue() # generated sources register nothing
    endif()
    file(RELATIVE_PATH unit ${CMAKE_SOURCE_DIR} "${path}")
    string(MAKE_C_IDENTIFIER "${unit}" id)
    set(anchor "gloamwick_registers_${id}")
    set_property(SOURCE "${path}" APPEND PROPERTY COMPILE_DEFINITIONS GLOAMWICK_UNIT_ANCHOR=${anchor})
    set_property(SOURCE "${path}" APPEND PROPERTY COMPILE_OPTIONS "-include${CMAKE_SOURCE_DIR}/cmake/UnitAnchor.h")
    string(APPEND units "${anchor}|${path}\n")
    list(APPEND scanned "${path}")
  endforeach()
  set(dir "${CMAKE_CURRENT_BINARY_DIR}")
  file(CONFIGURE OUTPUT "${dir}/${name}.units" CONTENT "${units}" @ONLY)
  add_custom_command(OUTPUT "${dir}/${name}.registrations"
    COMMAND ${CMAKE_COMMAND} -DUNITS=${dir}/${name}.units -DOUTPUT=${dir}/${name}.registrations
      -P ${CMAKE_SOURCE_DIR}/cmake/RegistrationList.cmake
    DEPENDS ${scanned} "${dir}/${name}.units" ${CMAKE_SOURCE_DIR}/cmake/RegistrationList.cmake
    COMMENT "Registration list of ${name}" VERBATIM)
  target_sources(${name} PRIVATE "${dir}/${name}.registrations")
  # Read by the compiler driver (GCC and clang both), which hands each line to the linker. A link
  # check takes its own library whole and leaves out the lists of the libraries below it (their own
  # checks hold them).
  target_link_options(${name} INTERFACE
    "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:GLOAMWICK_LINK_CHECK>>>:@${dir}/${name}.registrations>")
endfunction()

# gloamwick_fixed_address(TARGET): a test program is started once per test case, so it links at a
# fixed address: the loader then has no relocations of its own to apply at each start (in the
# sanitizer build they are most of a start). The game itself stays position independent.
function(gloamwick_fixed_address target)
  target_link_options(${target} PRIVATE -no-pie)
endfunction()

# gloamwick_test(NAME LABEL label SOURCES... [DEPS targets...])
# A GoogleTest executable whose tests carry the module's ctest label.
function(gloamwick_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  gloamwick_require_targets(${name} ${ARG_DEPS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gloamwick_fixed_address(${name})
  target_compile_definitions(${name} PRIVATE
    GLOAMWICK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    GLOAMWICK_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  # The leak checker ignores what system libraries keep (tools/lsan-suppressions.txt), however the
  # tests are started.
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${ARG_LABEL}
      ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan-suppressions.txt"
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
# engine and kit library and of the game libraries named.
function(gloamwick_game_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return() # the folder has no code yet
  endif()
  get_property(lower GLOBAL PROPERTY GLOAMWICK_LOWER_LIBS)
  gloamwick_library(${name} SOURCES ${sources} DEPS ${lower} ${ARG_DEPS})
endfunction()

# gloamwick_module_tests(NAME LABEL label DIR dir DEPS ...): one test executable of every
# *_test.cpp below DIR.
function(gloamwick_module_tests name)
  cmake_parse_arguments(ARG "" "LABEL;DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*_test.cpp")
  if(sources)
    gloamwick_test(${name} LABEL ${ARG_LABEL} SOURCES ${sources} DEPS gloamwick_test_support ${ARG_DEPS})
  endif()
endfunction()
