# fb_core: frame timer and interval timers, math and text helpers, FB_Vec2, binary file
# primitives with the tile and byte grids, and the options store.
add_library(fb_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/FB_Utils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FB_Vec2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FB_FrameTimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FB_Timer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FB_TileGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FB_ByteGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FB_BinaryFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FB_Options.cpp
)
target_include_directories(fb_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(fb_core PUBLIC zerva_core)
