# The audio half of the asset baker: sound effects, music, TrueType copies and bitmap font pages.
# The recipes and encoders form a library that the baker and the audio tests share; the three
# entry points are compiled into finbolt_bake itself (bake.cmake applies these properties), so
# they replace the baker's weak stand-ins at link time.
# vorbisenc's own pkg-config entry names only its library; the codec it drives lives in libvorbis
# and the container in libogg.
pkg_check_modules(FINBOLT_VORBIS_CODEC REQUIRED IMPORTED_TARGET GLOBAL vorbis ogg)

add_library(finbolt_bake_audio STATIC
  ${CMAKE_CURRENT_LIST_DIR}/BakeSoundsSynth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BakeSoundsCodec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BakeSoundsEffects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BakeMusicTracks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BakeFontsRender.cpp)
target_include_directories(finbolt_bake_audio PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(finbolt_bake_audio PUBLIC finbolt_bake_assets fb_fonttables
  PkgConfig::VORBISENC PkgConfig::FINBOLT_VORBIS_CODEC PkgConfig::FREETYPE m)

set_property(GLOBAL APPEND PROPERTY FINBOLT_BAKE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BakeSounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BakeMusic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BakeFonts.cpp)
set_property(GLOBAL APPEND PROPERTY FINBOLT_BAKE_LIBS finbolt_bake_audio)
