# Helpers that keep every CMakeLists short: one call per library, test, fuzz target or benchmark.

# Every test runs through this launcher: a fresh temporary HOME and XDG_CONFIG_HOME,
# XDG_CACHE_HOME and XDG_DATA_HOME of its own.
set(FINBOLT_TEST_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/../tests/with_temp_home.sh)

# finbolt_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>]
#                  [ENVIRONMENT <VAR=value...>] [TIMEOUT <seconds>] [OWN_X_SERVER])
# One GoogleTest program, registered with CTest as one test. OWN_X_SERVER runs it on an Xvfb of
# its own instead of the suite's shared display.
function(finbolt_add_test)
  cmake_parse_arguments(T "OWN_X_SERVER" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  set(server)
  if(T_OWN_X_SERVER)
    set(server ${CMAKE_SOURCE_DIR}/tests/with_own_x_server.sh)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${FINBOLT_TEST_LAUNCHER} ${server} $<TARGET_FILE:${T_NAME}>
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set(env "FINBOLT_NONINTERACTIVE=1" "FINBOLT_TEST_SOURCE=${CMAKE_SOURCE_DIR}" "FINBOLT_TEST_BUILD=${CMAKE_BINARY_DIR}")
  list(APPEND env ${T_ENVIRONMENT})
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}")
  if(T_LABELS)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
  endif()
  if(T_TIMEOUT)
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
  else()
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# finbolt_add_fuzz(NAME <name> SOURCES <files...> LIBS <targets...>)
# The target's seeds live in fuzz/seeds/<name>/ (and, when the build generates any, in
# <build>/fuzz/seeds/<name>/). In a normal build the target is linked with a small driver
# that feeds every seed once, and that run is a CTest test; with FINBOLT_FUZZ it is a
# libFuzzer program.
function(finbolt_add_fuzz)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${F_NAME} ${F_SOURCES})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  if(FINBOLT_FUZZ)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${F_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz/seed_runner.cpp)
    if(FINBOLT_TESTS)
      add_test(NAME ${F_NAME}_seeds
               COMMAND ${FINBOLT_TEST_LAUNCHER} $<TARGET_FILE:${F_NAME}> ${CMAKE_SOURCE_DIR}/fuzz/seeds/${F_NAME}
                       ${CMAKE_BINARY_DIR}/fuzz/seeds/${F_NAME})
      set_tests_properties(${F_NAME}_seeds PROPERTIES LABELS "fuzz-seeds" TIMEOUT 300
                           ENVIRONMENT "FINBOLT_NONINTERACTIVE=1")
    endif()
  endif()
endfunction()

# finbolt_add_bench(NAME <name> SOURCES <files...> LIBS <targets...>)
function(finbolt_add_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
