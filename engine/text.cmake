# zerva_text: text faces (TrueType through a glyph atlas, bitmap fonts and their description
# files), paragraph layout, clipped text and hit tests. Draws only through ZGraphic.
add_library(zerva_text STATIC
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZTextFace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZTextFaceClip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZTextParagraph.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZTextGlyphLookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZTextDescription.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZTextFileWrite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZTrueText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZTrueTextAtlas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/generic/ZTrueTextCharset.cpp
)
target_include_directories(zerva_text PUBLIC ${CMAKE_CURRENT_LIST_DIR}/headers
                                      PRIVATE ${CMAKE_CURRENT_LIST_DIR}/src/generic)
target_link_libraries(zerva_text PUBLIC zerva_core zerva_image zerva_window zerva_graphics PRIVATE PkgConfig::FREETYPE)
