# Tests of fb_media: sprite sheets, the sprite bank and animated sprites through a recording
# picture (no GL), and the sound effects and music player on openal-soft's null output.
finbolt_add_test(NAME fb_sprite_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FB_SpriteSheet_test.cpp ${CMAKE_CURRENT_LIST_DIR}/FB_Sprite_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FB_SpriteAlloc_test.cpp
  LIBS fb_media)
# The bank is checked against the baker's picture table.
finbolt_add_test(NAME fb_spritebank_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FB_SpriteBank_test.cpp
  LIBS fb_media finbolt_bake_assets)
finbolt_add_test(NAME fb_soundfx_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FB_SoundFX_test.cpp
  LIBS fb_media zerva_sound_fixtures
  ENVIRONMENT ALSOFT_DRIVERS=null)
finbolt_add_test(NAME fb_music_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FB_MusicPlayer_test.cpp
  LIBS fb_media zerva_sound_fixtures
  ENVIRONMENT ALSOFT_DRIVERS=null)
