# Helpers that give every module the same shape: a library from the sources in its folder,
# a test program from its tests/ folder, our warning flags and the sanitizer switches.

set(ORVANE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

if(ORVANE_SANITIZE)
  add_compile_options(${ORVANE_SANITIZER_FLAGS})
  add_link_options(${ORVANE_SANITIZER_FLAGS})
endif()

# A Ninja job pool that bounds how many memory-heavy steps run at once, whatever --parallel says:
# test sources (tables of cases over large headers; two to three times a library source's peak
# under the sanitizers) and test program links share "orvane_heavy". scripts/test.sh sizes it
# from the memory available; empty leaves it unbounded.
set(ORVANE_HEAVY_JOBS "" CACHE STRING "At most this many test compiles and links run at once")
if(ORVANE_HEAVY_JOBS)
  set_property(GLOBAL APPEND PROPERTY JOB_POOLS orvane_heavy=${ORVANE_HEAVY_JOBS})
endif()

function(orvane_heavy_target target)
  if(ORVANE_HEAVY_JOBS)
    set_property(TARGET ${target} PROPERTY JOB_POOL_COMPILE orvane_heavy)
    set_property(TARGET ${target} PROPERTY JOB_POOL_LINK orvane_heavy)
  endif()
endfunction()

function(orvane_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(ORVANE_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# orvane_module(NAME <target> [DEPENDS <targets>...] [PRIVATE_DEPENDS <targets>...]
#               [TEST_DEPENDS <targets>...])
# Builds every .cpp below the calling folder, except those in a tests/ folder, into a static
# library named <target>. Headers are included as "<folder under src>/<Header>.h". Sources in any
# tests/ folder of the module become <target>_tests, registered with CTest one GoogleTest case
# at a time.
function(orvane_module)
  cmake_parse_arguments(MODULE "" "NAME" "DEPENDS;PRIVATE_DEPENDS;TEST_DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  set(test_sources ${sources})
  list(FILTER test_sources INCLUDE REGEX "/tests/")
  list(FILTER sources EXCLUDE REGEX "/tests/")
  list(FILTER headers EXCLUDE REGEX "/tests/")

  if(sources)
    add_library(${MODULE_NAME} STATIC ${sources} ${headers})
    target_include_directories(${MODULE_NAME} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${MODULE_NAME} PUBLIC ${MODULE_DEPENDS} PRIVATE ${MODULE_PRIVATE_DEPENDS})
    orvane_target_warnings(${MODULE_NAME})
  else()
    add_library(${MODULE_NAME} INTERFACE ${headers})
    target_include_directories(${MODULE_NAME} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${MODULE_NAME} INTERFACE ${MODULE_DEPENDS})
  endif()

  if(ORVANE_BUILD_TESTS)
    if(test_sources)
      set(test_target ${MODULE_NAME}_tests)
      add_executable(${test_target} ${test_sources})
      target_link_libraries(${test_target} PRIVATE ${MODULE_NAME} ${MODULE_TEST_DEPENDS} orvane_test_support
                                                   GTest::gmock GTest::gtest_main)
      target_compile_definitions(${test_target} PRIVATE
        ORVANE_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
        ORVANE_MODULE_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests"
        ORVANE_MODULE_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
      orvane_target_warnings(${test_target})
      orvane_heavy_target(${test_target})
      gtest_discover_tests(${test_target}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
        PROPERTIES ENVIRONMENT "${ORVANE_TEST_ENVIRONMENT}")
    endif()
  endif()
endfunction()

# orvane_program(NAME <target> SOURCES <files>... [DEPENDS <targets>...])
function(orvane_program)
  cmake_parse_arguments(PROGRAM "" "NAME" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${PROGRAM_NAME} ${PROGRAM_SOURCES})
  target_link_libraries(${PROGRAM_NAME} PRIVATE ${PROGRAM_DEPENDS})
  orvane_target_warnings(${PROGRAM_NAME})
endfunction()
