# Tests of zerva_text. Drawing logic is read back through a recording picture (no GL); the
# TrueType tests use DejaVu Sans from fonts-dejavu-core. Extended glyph mode is class-wide and
# cannot be switched off, so its tests run in a program of their own.
finbolt_add_test(NAME zerva_text_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTextFace_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ZTextClip_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ZTextParagraph_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ZTextDescription_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ZTextAlloc_test.cpp
          ${CMAKE_SOURCE_DIR}/tests/AllocationCounter.cpp
  LIBS zerva_text)
finbolt_add_test(NAME zerva_truetext_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTrueText_test.cpp
  LIBS zerva_text)
finbolt_add_test(NAME zerva_text_extended_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTextExtended_test.cpp
  LIBS zerva_text)
# A real Mesa context through SDL's offscreen driver; saves text_paragraphs.png in the build.
finbolt_add_test(NAME zerva_text_gl_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTextGL_test.cpp
  LIBS zerva_text zerva_graphics PkgConfig::SDL2 OpenGL::GL
  ENVIRONMENT SDL_VIDEODRIVER=offscreen)
