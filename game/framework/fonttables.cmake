# fb_fonttables: the glyph tables and page names of the four bitmap fonts, shared by the game
# and the asset baker. Constant data only; it needs the engine headers for ZTextGlyph and
# nothing else.
add_library(fb_fonttables STATIC ${CMAKE_CURRENT_LIST_DIR}/FB_FontTables.cpp)
target_include_directories(fb_fonttables PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_SOURCE_DIR}/engine/headers)
