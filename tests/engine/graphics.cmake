# Tests of zerva_graphics in a real Mesa context through SDL's offscreen driver; one test saves
# graphics_variants.png in the build folder.
finbolt_add_test(NAME zerva_graphics_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZGraphicGLDraw_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ZGraphicGLLoad_test.cpp
  LIBS zerva_graphics PkgConfig::SDL2
  ENVIRONMENT SDL_VIDEODRIVER=offscreen)
