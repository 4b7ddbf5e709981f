# fb_widgets: the user-interface kit: sprite buttons, the button panel, check box, radio list
# and slider, text boxes and the rectangle text widgets, toggle buttons, dialog box, window
# frame and the three-part text button. (The tooltip they show is drawn by the shell's render
# step and lives in fb_shell.)
if(TARGET fb_shell)
  add_library(fb_widgets STATIC
    ${CMAKE_CURRENT_LIST_DIR}/FB_SpriteButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_ButtonPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_CheckBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_RadioList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_Slider.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_TextBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_TextButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_TextInput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_Label.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_ToggleButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_DialogBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_WindowFrame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_TextButton2.cpp
  )
  target_include_directories(fb_widgets PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(fb_widgets PUBLIC fb_shell fb_media fb_core zerva_text zerva_graphics)
endif()
