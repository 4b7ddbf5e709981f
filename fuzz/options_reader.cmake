# Fuzz target for the options file reader.
finbolt_add_fuzz(NAME options_reader
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/options_reader.cpp
  LIBS fb_core)
