# The program.
add_executable(finbolt ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZMain.cpp)
set_target_properties(finbolt PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
