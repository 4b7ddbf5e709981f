# Fuzz targets of the sound decoders: the WAVE reader and Ogg Vorbis from memory.
finbolt_add_fuzz(NAME zerva_wave SOURCES ${CMAKE_CURRENT_LIST_DIR}/zerva_wave.cpp LIBS zerva_sound)
finbolt_add_fuzz(NAME zerva_vorbis SOURCES ${CMAKE_CURRENT_LIST_DIR}/zerva_vorbis.cpp
  LIBS zerva_sound PkgConfig::VORBISFILE)
