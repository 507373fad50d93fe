# Helpers that give every module the same shape: a library from the sources in its folder,
# a test program from its tests/ folder, our warning flags and the sanitizer switches.

set(ORVANE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

if(ORVANE_SANITIZE)
  add_compile_options(${ORVANE_SANITIZER_FLAGS})
  add_link_options(${ORVANE_SANITIZER_FLAGS})
  # Sanitized programs are linked at a fixed address: a position-independent test program carries
  # millions of run-time relocations for the sanitizers' check records, which every test process
  # applies at start (half a second and hundreds of megabytes for the editor's tests, thousands of
  # times in a test run).
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()
# The fuzz build instruments everything for libFuzzer's coverage and the sanitizers; undefined
# behaviour aborts, so that the fuzzer stops on it and keeps the input.
if(ORVANE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# A Ninja job pool that bounds how many memory-heavy steps run at once, whatever --parallel says:
# the test sources a module names as heavy (those that include the whole document model need two
# to three times any other file's memory under the sanitizers) and every test program's link
# share "orvane_heavy". scripts/test.sh sizes it from the memory available; empty leaves it
# unbounded.
set(ORVANE_HEAVY_JOBS "" CACHE STRING "At most this many heavy test compiles and test links run at once")
if(ORVANE_HEAVY_JOBS)
  set_property(GLOBAL APPEND PROPERTY JOB_POOLS orvane_heavy=${ORVANE_HEAVY_JOBS})
endif()

# Unity builds compile a module's sources in batches, one translation unit per batch, so that the
# headers most sources share (the document model, GoogleTest, Qt) are parsed once per batch rather
# than once per file: they cut the cold build's processor time by about half. The test command
# turns them on; day-to-day builds keep one unit per file for quick rebuilds. Names at namespace
# scope in a source file therefore have to be distinct across the module, anonymous namespaces
# included.
option(ORVANE_UNITY_BUILD "Compile each module's sources in batches" OFF)
set(ORVANE_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")

# Sources that still define a name another source of their module defines too compile on their
# own: cmake/UnitySeparateSources.txt lists them, one path below the repository a line.
file(STRINGS "${PROJECT_SOURCE_DIR}/cmake/UnitySeparateSources.txt" ORVANE_UNITY_SEPARATE REGEX "^[^#]")

function(orvane_target_unity target)
  if(ORVANE_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ORVANE_UNITY_BATCH_SIZE})
    get_target_property(target_sources ${target} SOURCES)
    if(NOT target_sources)
      return()
    endif()
    foreach(source ${target_sources})
      file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${source}")
      if(relative IN_LIST ORVANE_UNITY_SEPARATE)
        set_source_files_properties("${source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
    # A source's anonymous-namespace types become those of an included file in a batch, which
    # GCC would report for every class of the source that holds one: the linkage is the same.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

function(orvane_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # Clang (the fuzz build) reports libstdc++ 12's own use of std::get_temporary_buffer, deprecated
  # in C++23, at every stable sort: a fault of those headers, not of our code. GCC, which builds
  # everything else and holds it to -Werror, still reports our own uses of what is deprecated.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:Clang>:-Wno-deprecated-declarations>)
  if(ORVANE_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# orvane_module(NAME <target> [DEPENDS <targets>...] [PRIVATE_DEPENDS <targets>...]
#               [TEST_DEPENDS <targets>...] [HEAVY_TEST_INCLUDES <header names>...]
#               [EXCLUDE_SUBDIRS <folders>...])
# Builds every .cpp below the calling folder, except those in a tests/ folder and in the
# EXCLUDE_SUBDIRS (which hold libraries of their own, added with add_subdirectory), into a static
# library named <target>. Headers are included as "<folder under src>/<Header>.h". Sources in any
# tests/ folder of the module become <target>_tests, registered with CTest one GoogleTest case
# at a time. A test source that includes one of the HEAVY_TEST_INCLUDES headers (by file name,
# without ".h") compiles in the heavy job pool.
function(orvane_module)
  cmake_parse_arguments(MODULE "" "NAME" "DEPENDS;PRIVATE_DEPENDS;TEST_DEPENDS;HEAVY_TEST_INCLUDES;EXCLUDE_SUBDIRS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  foreach(excluded ${MODULE_EXCLUDE_SUBDIRS})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${excluded}/")
    list(FILTER headers EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${excluded}/")
  endforeach()
  set(test_sources ${sources})
  list(FILTER test_sources INCLUDE REGEX "/tests/")
  list(FILTER sources EXCLUDE REGEX "/tests/")
  list(FILTER headers EXCLUDE REGEX "/tests/")

  if(sources)
    add_library(${MODULE_NAME} STATIC ${sources} ${headers})
    target_include_directories(${MODULE_NAME} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${MODULE_NAME} PUBLIC ${MODULE_DEPENDS} PRIVATE ${MODULE_PRIVATE_DEPENDS})
    orvane_target_warnings(${MODULE_NAME})
    orvane_target_unity(${MODULE_NAME})
  else()
    add_library(${MODULE_NAME} INTERFACE ${headers})
    target_include_directories(${MODULE_NAME} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${MODULE_NAME} INTERFACE ${MODULE_DEPENDS})
  endif()

  if(ORVANE_BUILD_TESTS)
    if(test_sources)
      set(test_target ${MODULE_NAME}_tests)
      set(heavy_sources)
      if(MODULE_HEAVY_TEST_INCLUDES)
        list(JOIN MODULE_HEAVY_TEST_INCLUDES "|" heavy_names)
        foreach(source ${test_sources})
          file(STRINGS "${source}" heavy_include REGEX "^#include \"([^\"]*/)?(${heavy_names})\\.h\"" LIMIT_COUNT 1)
          if(heavy_include)
            list(APPEND heavy_sources "${source}")
          endif()
        endforeach()
        list(REMOVE_ITEM test_sources ${heavy_sources})
      endif()
      add_executable(${test_target} ${test_sources})
      set(test_targets ${test_target})
      if(heavy_sources)
        add_library(${test_target}_heavy OBJECT ${heavy_sources})
        list(APPEND test_targets ${test_target}_heavy)
        target_link_libraries(${test_target} PRIVATE ${test_target}_heavy)
        if(ORVANE_HEAVY_JOBS)
          set_property(TARGET ${test_target}_heavy PROPERTY JOB_POOL_COMPILE orvane_heavy)
        endif()
      endif()
      foreach(target ${test_targets})
        target_link_libraries(${target} PRIVATE ${MODULE_NAME} ${MODULE_TEST_DEPENDS} orvane_test_support
                                                GTest::gmock orvane_test_main)
        target_compile_definitions(${target} PRIVATE
          ORVANE_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
          ORVANE_MODULE_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests"
          ORVANE_MODULE_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
        orvane_target_warnings(${target})
        orvane_target_unity(${target})
        # Under the sanitizers a test's own code needs neither optimisation nor debug information:
        # the libraries it calls keep theirs, a failed expectation names its file and line itself,
        # and a test source compiles in half the time, without the optimiser's false
        # maybe-uninitialized reports on disengaged optionals that GCC 12 gives at -O1.
        # The optimised test build (scripts/test.sh runs the end-to-end tests on the editor as users
        # build it) treats test sources the same way: what it checks is the libraries' optimised code.
        if(ORVANE_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Release")
          target_compile_options(${target} PRIVATE -O0 -g0)
        endif()
      endforeach()
      if(ORVANE_HEAVY_JOBS)
        set_property(TARGET ${test_target} PROPERTY JOB_POOL_LINK orvane_heavy)
      endif()
      gtest_discover_tests(${test_target}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
        PROPERTIES ENVIRONMENT "${ORVANE_TEST_ENVIRONMENT}")
    endif()
  endif()
endfunction()

# Makes a program that compiles symbols allocate through jemalloc instead of glibc's malloc. A
# cold compile makes millions of small allocations on every thread of the task pool, and glibc's
# allocator took about a seventh of its time in its bins; jemalloc's thread caches serve the same
# requests in fewer instructions. The library is only linked: it replaces malloc and free by
# their names, so no code calls it, and the linker is told to keep libraries nothing refers to.
# Not for a program that caps its address space (the thumbnailer): it keeps glibc to a single
# arena for that, which jemalloc would ignore. Under the sanitizers their own allocator stays.
function(orvane_link_allocator target)
  if(NOT ORVANE_SANITIZE)
    target_link_options(${target} PRIVATE "LINKER:--no-as-needed")
    target_link_libraries(${target} PRIVATE platform_allocator PkgConfig::JEMALLOC)
  endif()
endfunction()

# orvane_under_x_test(TARGET <test program> [NAME <test name>] [FILTER <gtest filter>] [TIMEOUT <s>] [SERIAL])
# Runs a module's widget tests once more in a private X server (scripts/run-under-x.sh), as a
# person sees the editor, labelled "x11". Leak checks stay on; the strict string checks go, since
# the X libraries (libxkbcommon-x11 reading its keymap names with strndup) read past the ends of
# strings they are handed, though within bounds. Outside the sanitizers the program allocates as
# the editor does, so the optimised run meets the memory reuse that users' builds have.
function(orvane_under_x_test)
  cmake_parse_arguments(UNDER_X "SERIAL" "TARGET;NAME;FILTER;TIMEOUT" "" ${ARGN})
  if(NOT ORVANE_BUILD_TESTS OR NOT TARGET ${UNDER_X_TARGET})
    return()
  endif()
  find_program(XVFB_RUN xvfb-run)
  if(NOT XVFB_RUN)
    return()
  endif()
  orvane_link_allocator(${UNDER_X_TARGET})
  set(environment ${ORVANE_TEST_ENVIRONMENT})
  list(FILTER environment EXCLUDE REGEX "^ASAN_OPTIONS=")
  list(APPEND environment "ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0")
  set(arguments)
  if(UNDER_X_FILTER)
    set(arguments "--gtest_filter=${UNDER_X_FILTER}")
  endif()
  if(NOT UNDER_X_TIMEOUT)
    set(UNDER_X_TIMEOUT 300)
  endif()
  if(NOT UNDER_X_NAME)
    set(UNDER_X_NAME ${UNDER_X_TARGET}_under_x)
  endif()
  add_test(NAME ${UNDER_X_NAME}
    COMMAND "${PROJECT_SOURCE_DIR}/scripts/run-under-x.sh" $<TARGET_FILE:${UNDER_X_TARGET}> ${arguments})
  set_tests_properties(${UNDER_X_NAME} PROPERTIES LABELS "x11" TIMEOUT ${UNDER_X_TIMEOUT}
    ENVIRONMENT "${environment}")
  if(UNDER_X_SERIAL)
    set_tests_properties(${UNDER_X_NAME} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# orvane_program(NAME <target> SOURCES <files>... [DEPENDS <targets>...])
function(orvane_program)
  cmake_parse_arguments(PROGRAM "" "NAME" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${PROGRAM_NAME} ${PROGRAM_SOURCES})
  target_link_libraries(${PROGRAM_NAME} PRIVATE ${PROGRAM_DEPENDS})
  orvane_target_warnings(${PROGRAM_NAME})
endfunction()
