# zerva_graphics: the picture on OpenGL (ZGraphicGL), its texture upload, the GL state cache,
# blits and primitives. The window (zerva_window) registers itself through ZGraphicGL::setupWindow.
add_library(zerva_graphics STATIC
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZGraphic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZGLStateCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZGraphicGL.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZGraphicGLUpload.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZGraphicGLDraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZGraphicGLTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZGraphicGLWindow.cpp
)
target_include_directories(zerva_graphics PUBLIC ${CMAKE_CURRENT_LIST_DIR}/headers ${CMAKE_CURRENT_LIST_DIR}/src/linux)
target_link_libraries(zerva_graphics PUBLIC zerva_image zerva_core OpenGL::GL)
# Pictures use the factory's high-resolution names; the window in turn creates and frees the
# pictures: a cycle CMake resolves for static libraries.
target_link_libraries(zerva_graphics PUBLIC zerva_window)
