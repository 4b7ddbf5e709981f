# Tests of zerva_image: the picture in memory and the PNG and JPEG codecs. stb_image is the
# PNG reference decoder; libpng and libjpeg-turbo build the fixtures in memory.
finbolt_add_test(NAME zerva_image_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZImage_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ZImageHandlerPng_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ZImageHandlerJpg_test.cpp
  LIBS zerva_image PkgConfig::PNG PkgConfig::JPEG PkgConfig::ZLIB)
