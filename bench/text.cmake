# Drawing speed of text faces against plain picture blits from one texture (needs GL).
finbolt_add_bench(NAME zerva_text_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_draw_bench.cpp ${CMAKE_SOURCE_DIR}/tests/AllocationCounter.cpp
  LIBS zerva_text zerva_graphics PkgConfig::SDL2 OpenGL::GL)
target_include_directories(zerva_text_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
