# Tests of the game window, its events, input, frame timing and the main loop.
set(_window_tests ${CMAKE_CURRENT_LIST_DIR}/window)

# No display needed: the loop on a fake window and clock, the limiter, key and event rules.
finbolt_add_test(NAME zerva_window_test
  SOURCES ${_window_tests}/ZApplication_test.cpp ${_window_tests}/ZFrameTiming_test.cpp
          ${_window_tests}/ZInput_test.cpp ${_window_tests}/ZWindowEvents_test.cpp
          ${_window_tests}/ZWindowRules_test.cpp
  LIBS zerva_window)

# A real Mesa context through SDL's offscreen driver, and again on an X server of its own
# (-noreset: a server that restarts when its last client leaves refuses the next test's
# connection while it does).
finbolt_add_test(NAME zerva_window_gl_test
  SOURCES ${_window_tests}/ZWindowGL_test.cpp ${_window_tests}/GLDriverPin.cpp
  LIBS zerva_window ${CMAKE_DL_LIBS}
  ENVIRONMENT SDL_VIDEODRIVER=offscreen)
add_test(NAME zerva_window_gl_x11_test
  COMMAND xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" $<TARGET_FILE:zerva_window_gl_test>
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(zerva_window_gl_x11_test PROPERTIES TIMEOUT 120 ENVIRONMENT
  "FINBOLT_NONINTERACTIVE=1;FINBOLT_TEST_SOURCE=${CMAKE_SOURCE_DIR};FINBOLT_TEST_BUILD=${CMAKE_BINARY_DIR};SDL_VIDEODRIVER=x11")

# A real X server of 800 x 600 started by the test command itself (the full-screen mode must
# be the screen's size), driven with xdotool; it also runs the program and closes its window.
find_package(X11 REQUIRED)
add_executable(zerva_window_x11_test ${_window_tests}/ZWindowX11_test.cpp ${_window_tests}/GLDriverPin.cpp)
target_link_libraries(zerva_window_x11_test PRIVATE zerva_window X11::X11 ${CMAKE_DL_LIBS} GTest::gtest GTest::gtest_main)
add_dependencies(zerva_window_x11_test finbolt)
add_test(NAME zerva_window_x11_test
  COMMAND xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp -noreset" $<TARGET_FILE:zerva_window_x11_test>
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
# The program it starts writes its user folder: keep that inside the build tree.
set_tests_properties(zerva_window_x11_test PROPERTIES TIMEOUT 120 ENVIRONMENT
  "FINBOLT_NONINTERACTIVE=1;FINBOLT_TEST_SOURCE=${CMAKE_SOURCE_DIR};FINBOLT_TEST_BUILD=${CMAKE_BINARY_DIR};XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/x11-test-config")
