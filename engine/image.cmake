# zerva_image: pictures in memory and the image codecs (PNG with CgBI, JPEG). No GL.
add_library(zerva_image STATIC
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZImageHandlerPng.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZImageHandlerJpg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZPngCgbi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZImageFile.cpp
)
target_include_directories(zerva_image PUBLIC ${CMAKE_CURRENT_LIST_DIR}/headers
                                       PRIVATE ${CMAKE_CURRENT_LIST_DIR}/src/generic)
target_link_libraries(zerva_image PUBLIC zerva_core PRIVATE PkgConfig::PNG PkgConfig::JPEG PkgConfig::ZLIB)
