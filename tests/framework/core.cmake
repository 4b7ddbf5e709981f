# Tests of fb_core: helpers and FB_Vec2, the frame timer and interval timers, the binary
# file primitives with the grids, and the options store.
finbolt_add_test(NAME fb_utils_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FB_Utils_test.cpp ${CMAKE_CURRENT_LIST_DIR}/FB_Vec2_test.cpp
  LIBS fb_core)
finbolt_add_test(NAME fb_frametimer_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FB_FrameTimer_test.cpp
  LIBS fb_core)
finbolt_add_test(NAME fb_binaryfile_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FB_BinaryFile_test.cpp
  LIBS fb_core)
finbolt_add_test(NAME fb_options_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FB_Options_test.cpp
  LIBS fb_core)
