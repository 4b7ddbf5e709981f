# zerva_sound: samples, voices and streams on openal-soft, Ogg Vorbis through vorbisfile.
add_library(zerva_sound STATIC
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZSoundTools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZSoundVorbis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZSoundWave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZSound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZSoundDevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/linux/ZSoundStream.cpp
)
target_include_directories(zerva_sound PUBLIC ${CMAKE_CURRENT_LIST_DIR}/headers
                           PRIVATE ${CMAKE_CURRENT_LIST_DIR}/src/linux)
target_link_libraries(zerva_sound PUBLIC zerva_core PRIVATE PkgConfig::OPENAL PkgConfig::VORBISFILE)
