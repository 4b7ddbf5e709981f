# The asset baker `finbolt_bake` and the build step that runs it: every build writes the game's
# data tree to <build>/data/full (graphics, sound, music, f) through the target `finbolt_data`,
# which is part of ALL and which the game executable depends on.

# The picture table and the file helpers, shared with the asset tests.
add_library(finbolt_bake_assets STATIC
  ${CMAKE_CURRENT_LIST_DIR}/BakeAssets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BakeFiles.cpp)
target_include_directories(finbolt_bake_assets PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(finbolt_bake_assets PUBLIC PkgConfig::PNG zerva_core)

add_executable(finbolt_bake
  ${CMAKE_CURRENT_LIST_DIR}/BakeMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BakeStubs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BakePictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BakeArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BakePaintDolphin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BakePaintCreatures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BakePaintMachines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BakePaintUi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BakePaintTiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BakePaintCoral.cpp)
target_link_libraries(finbolt_bake PRIVATE finbolt_bake_assets PkgConfig::CAIRO m)

set(FINBOLT_DATA_DIR ${CMAKE_BINARY_DIR}/data/full)
set(_finbolt_bake_stamp ${CMAKE_BINARY_DIR}/data/full.stamp)
add_custom_command(
  OUTPUT ${_finbolt_bake_stamp}
  COMMAND ${CMAKE_COMMAND} -E env
          "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
          $<TARGET_FILE:finbolt_bake> ${FINBOLT_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${_finbolt_bake_stamp}
  DEPENDS finbolt_bake
  COMMENT "Baking the game's data into data/full"
  VERBATIM)
add_custom_target(finbolt_data ALL DEPENDS ${_finbolt_bake_stamp})

# Sources and libraries from the audio side's fragment (global properties, see Bake.h) and the
# game's dependency on its data are applied once the whole tree is configured, so the order in
# which fragments and directories are read does not matter.
function(_finbolt_bake_finish)
  get_property(_sources GLOBAL PROPERTY FINBOLT_BAKE_SOURCES)
  get_property(_libs GLOBAL PROPERTY FINBOLT_BAKE_LIBS)
  if(_sources)
    target_sources(finbolt_bake PRIVATE ${_sources})
  endif()
  if(_libs)
    target_link_libraries(finbolt_bake PRIVATE ${_libs})
  endif()
  if(TARGET finbolt)
    add_dependencies(finbolt finbolt_data)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _finbolt_bake_finish)
