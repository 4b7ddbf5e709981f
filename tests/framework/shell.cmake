# Tests of the program shell (fb_shell).
set(_shell_tests ${CMAKE_CURRENT_LIST_DIR}/shell)
set(_shell_src ${CMAKE_SOURCE_DIR}/game/framework)

if(TARGET fb_shell)
  find_package(X11 REQUIRED)
  # The shell's orders and state machine over recording stand-ins of every module it calls:
  # only the shell's own two sources are real.
  finbolt_add_test(NAME fb_shell_program_test
    SOURCES ${_shell_src}/FB_Program.cpp ${_shell_src}/FB_ProgramStates.cpp
            ${_shell_tests}/ProgramFakes.cpp ${_shell_tests}/FB_Program_test.cpp
    LIBS zerva_core)
  target_include_directories(fb_shell_program_test PRIVATE
    $<TARGET_PROPERTY:fb_shell,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:fb_media,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:fb_fonttables,INTERFACE_INCLUDE_DIRECTORIES>)

  # Key and mouse state, the folders and the hooks; no display needed.
  finbolt_add_test(NAME fb_shell_test
    SOURCES ${_shell_tests}/FB_KeyState_test.cpp ${_shell_tests}/FB_Mouse_test.cpp
            ${_shell_tests}/FB_UtilsScreen_test.cpp ${_shell_tests}/FB_Paths_test.cpp
            ${_shell_tests}/FB_ShellHooks_test.cpp ${_shell_tests}/FB_TrueTypeFont_test.cpp
    LIBS fb_shell)

  # The real start-up on the baked data, in process and as the real program under X.
  finbolt_add_test(NAME fb_shell_run_test
    SOURCES ${_shell_tests}/FB_ProgramRun_test.cpp
    LIBS fb_shell X11::X11 ${CMAKE_DL_LIBS}
    TIMEOUT 120)
  add_dependencies(fb_shell_run_test finbolt finbolt_data)
endif()
