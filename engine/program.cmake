# The program: the engine's process entry with the game's entry functions.
add_executable(finbolt ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZMain.cpp)
target_link_libraries(finbolt PRIVATE fb_entry zerva_window zerva_sound zerva_text)
set_target_properties(finbolt PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
