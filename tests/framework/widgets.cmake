# Tests of fb_widgets: the widgets' mouse, keyboard and drawing rules through a fake mouse and
# recording pictures, and one of every widget drawn in a real GL context.
if(TARGET fb_widgets)
  finbolt_add_test(NAME fb_widgets_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets/FB_SpriteButton_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/widgets/FB_CompositeWidgets_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/widgets/FB_TextWidgets_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/widgets/FB_TextButton2_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/widgets/FB_TextBox_test.cpp
    LIBS fb_widgets)
  # A real Mesa context through SDL's offscreen driver; saves widgets_all.png in the build.
  finbolt_add_test(NAME fb_widgets_gl_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets/FB_WidgetsGL_test.cpp
    LIBS fb_widgets zerva_graphics zerva_image PkgConfig::SDL2 OpenGL::GL
    ENVIRONMENT SDL_VIDEODRIVER=offscreen FINBOLT_BASE=${CMAKE_BINARY_DIR}
                XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/widgets_gl_config)
endif()
