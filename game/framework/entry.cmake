# fb_entry: the game's entry functions for the engine's main loop (an object library, so the
# engine's shell finds them whatever the link order). They hand over to the program shell.
add_library(fb_entry OBJECT ${CMAKE_CURRENT_LIST_DIR}/FB_GameEntry.cpp)
target_link_libraries(fb_entry PUBLIC fb_shell zerva_window)
