# Decoding speed of the PNG and JPEG codecs against the libraries called directly and stb_image.
finbolt_add_bench(NAME zerva_image_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/image_decode_bench.cpp
  LIBS zerva_image PkgConfig::PNG PkgConfig::JPEG PkgConfig::ZLIB)
target_include_directories(zerva_image_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
