# talvenor_warnings(<target>): the project's warning set, as errors when TALVENOR_WERROR is on.
function(talvenor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(TALVENOR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# talvenor_test(<name> [THREADED] SOURCES ... LIBS ... [PROPERTIES ...]): one GoogleTest
# executable registered with CTest. THREADED suites carry the label "threaded", by which the
# ThreadSanitizer stage picks them, and the target talvenor_threaded_tests builds them all.
function(talvenor_test name)
  cmake_parse_arguments(arg "THREADED" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  talvenor_warnings(${name})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} talvenor_test_support GTest::gtest
    GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TALVENOR_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  set(labels "")
  if(arg_THREADED)
    set(labels LABELS threaded)
    set_property(GLOBAL APPEND PROPERTY TALVENOR_THREADED_TESTS ${name})
  endif()
  # A cross build lists its tests when they run (under the emulator, if any), not when built.
  set(discovery "")
  if(CMAKE_CROSSCOMPILING)
    set(discovery DISCOVERY_MODE PRE_TEST)
  endif()
  gtest_discover_tests(${name} ${discovery} DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 ${labels} ${arg_PROPERTIES})
endfunction()
