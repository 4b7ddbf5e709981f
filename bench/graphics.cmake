# Cost of 10,000 alpha-blended blits per frame on Mesa against one vertex array in one call.
finbolt_add_bench(NAME zerva_graphics_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/graphics_blit_bench.cpp
  LIBS zerva_graphics PkgConfig::SDL2)
target_include_directories(zerva_graphics_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
