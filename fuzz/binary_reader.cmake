# Fuzz target for the binary file readers: strings, counts, vectors, arrays and both grids.
finbolt_add_fuzz(NAME binary_reader
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/binary_reader.cpp
  LIBS fb_core)
