# fb_shellbase: the folders and the controller front, which the options store in fb_core
# already needs; kept apart so fb_core does not pull in the window and the drawing modules.
add_library(fb_shellbase STATIC
  ${CMAKE_CURRENT_LIST_DIR}/FB_Paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FB_ControllerStub.cpp
)
target_include_directories(fb_shellbase PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(fb_shellbase PUBLIC zerva_core)
target_link_libraries(fb_core PUBLIC fb_shellbase)

# fb_shell: the program shell and its state machine, the window set-up, key and mouse state,
# the status line and the controller, menu and touch hooks, the bitmap and TrueType font tables, and the
# screens of the game world, the front end and the editor as far as the shell drives them
# (those move to their own libraries when they are built out).
if(TARGET fb_media)
  set(_game ${CMAKE_SOURCE_DIR}/game)
  add_library(fb_shell STATIC
    ${CMAKE_CURRENT_LIST_DIR}/FB_Program.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_ProgramStates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_ProgramWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_KeyState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_TextKeys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_EscapeKey.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_Mouse.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_UtilsScreen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_MenuStub.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_TouchTracker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_StatusText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_Fonts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_TrueTypeFont.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_TrueTypeFonts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FB_Tooltip.cpp
    ${_game}/world/FB_GameEngine.cpp
    ${_game}/world/FB_World.cpp
    ${_game}/world/FB_EntityGrid.cpp
    ${_game}/world/FB_ParticleSystem.cpp
    ${_game}/world/FB_LevelManager.cpp
    ${_game}/world/FB_LevelStats.cpp
    ${_game}/world/FB_Cheats.cpp
    ${_game}/world/FB_GameMode.cpp
    ${_game}/world/FB_CodeEntry.cpp
    ${_game}/world/FB_Camera.cpp
    ${_game}/world/FB_Themes.cpp
    ${_game}/frontend/FB_LogoIntro.cpp
    ${_game}/frontend/FB_MainMenu.cpp
    ${_game}/frontend/FB_GameSelect.cpp
    ${_game}/frontend/FB_LevelSelect.cpp
    ${_game}/frontend/FB_OptionsMenu.cpp
    ${_game}/frontend/FB_ComicManager.cpp
    ${_game}/frontend/FB_ShoalgateLogo.cpp
    ${_game}/editor/FB_LevelEditor.cpp
  )
  target_include_directories(fb_shell PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${_game}/world ${_game}/frontend ${_game}/editor)
  target_link_libraries(fb_shell PUBLIC fb_core fb_fonttables fb_media zerva_window zerva_graphics zerva_text
                                        zerva_sound)
  # The media modules call back into the shell (folders, window, camera, themes): a cycle of
  # static libraries that CMake resolves by repeating them on the link line.
  target_link_libraries(fb_media PUBLIC fb_shell)
endif()
