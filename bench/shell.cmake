# Start-up of the real program shell on the baked data up to its first shown frame.
if(TARGET fb_shell)
  finbolt_add_bench(NAME shell_startup_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/shell_startup_bench.cpp
    LIBS fb_shell)
  target_compile_definitions(shell_startup_bench PRIVATE FINBOLT_BUILD_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(shell_startup_bench finbolt_data)
endif()
