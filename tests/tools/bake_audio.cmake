# The baker's sounds, music and fonts, baked into a temporary folder and read back with the
# engine's own sound readers.
finbolt_add_test(NAME bake_audio_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BakeAudio_test.cpp
          ${CMAKE_SOURCE_DIR}/tools/bake/BakeSounds.cpp
          ${CMAKE_SOURCE_DIR}/tools/bake/BakeMusic.cpp
          ${CMAKE_SOURCE_DIR}/tools/bake/BakeFonts.cpp
  LIBS finbolt_bake_audio zerva_sound PkgConfig::PNG
  TIMEOUT 600)
