# zerva_window: the application shell and main loop, the game window on SDL2 and OpenGL, its
# events, flip and frame timing, display modes and view state, the input module and the
# engine factory. The platform headers in src/linux are public for the GL drawing modules.
add_library(zerva_window STATIC
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZApplication.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZFrameTiming.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZInputCursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZInputSDL.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZNativeEventSDL.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZWindowGL.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZWindowGLDisplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZWindowGLEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZWindowGLFlip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZWindowGLModules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZWindowGLView.cpp
)
target_include_directories(zerva_window PUBLIC ${CMAKE_CURRENT_LIST_DIR}/headers ${CMAKE_CURRENT_LIST_DIR}/src/linux)
# The window creates, flushes and frees the drawing module's pictures and cleans up the text
# faces; those libraries call back into the window, a cycle CMake resolves for static libraries.
target_link_libraries(zerva_window PUBLIC zerva_core zerva_image zerva_graphics zerva_text PkgConfig::SDL2
                                          OpenGL::GL OpenGL::GLX)
