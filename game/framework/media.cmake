# fb_media: sprite sheets with their frames and hotspots, the sprite bank, animated sprites,
# the sound effects and the music player.
add_library(fb_media STATIC
  ${CMAKE_CURRENT_LIST_DIR}/FB_SpriteFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FB_SpriteSheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FB_SpriteBank.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FB_Animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FB_Sprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FB_SoundFX.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FB_SoundFXVolumes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FB_MusicPlayer.cpp
)
target_include_directories(fb_media PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# The folders, camera, screen size and tile-set themes come from the shell's library, which
# links back to this one (see shell.cmake).
target_link_libraries(fb_media PUBLIC fb_core zerva_window zerva_graphics zerva_sound)
# The options store hands its volumes to setSoundVolumes here.
target_link_libraries(fb_core PUBLIC fb_media)
