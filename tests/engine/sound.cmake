# Tests of zerva_sound. Nothing here needs a sound card: the device tests render through an
# openal-soft loopback device. The streaming tests also run under ThreadSanitizer ("tsan").
# The fixtures encode Ogg Vorbis themselves, which takes libvorbis and libogg besides
# vorbisenc.
if(NOT TARGET PkgConfig::VORBIS)
  pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbis ogg)
endif()
add_library(zerva_sound_fixtures STATIC ${CMAKE_CURRENT_LIST_DIR}/SoundFixtures.cpp)
target_include_directories(zerva_sound_fixtures PUBLIC ${CMAKE_CURRENT_LIST_DIR}
                           ${CMAKE_CURRENT_LIST_DIR}/../../engine/src/linux)
target_link_libraries(zerva_sound_fixtures PUBLIC zerva_sound GTest::gtest
                      PRIVATE PkgConfig::VORBISENC PkgConfig::VORBIS PkgConfig::OPENAL)

finbolt_add_test(NAME zerva_sound_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZSoundTools_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ZSoundWave_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ZSoundVorbis_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ZSound_test.cpp
  LIBS zerva_sound zerva_sound_fixtures PkgConfig::OPENAL
  ENVIRONMENT ALSOFT_DRIVERS=null)

finbolt_add_test(NAME zerva_sound_stream_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZSoundStream_test.cpp
  LIBS zerva_sound zerva_sound_fixtures PkgConfig::OPENAL
  ENVIRONMENT ALSOFT_DRIVERS=null
  LABELS tsan)
