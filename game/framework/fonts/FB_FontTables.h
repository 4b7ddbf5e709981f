// The game's four bitmap fonts: for each font index its page picture (a file of the graphics
// folder), its glyph table and its line height. The game loads its fonts from these rows and
// the asset baker renders the page pictures from the same tables, so a page and its table
// can never disagree. Pure constant data: no loading, no engine objects.
#pragma once

#include <cstdint>

#include "ZText.h"

// Bitmap font indices; the index is also the order of loading.
enum {
    FB_FONT_WIDGET = 0,
    FB_FONT_MENU = 1,
    FB_FONT_HUD = 2,
    FB_FONT_TRICK = 3,
    FB_FONT_COUNT = 4
};

struct FB_BitmapFontRow {
    const char* pageName;     // picture file in the graphics folder
    const ZTextGlyph* table;  // ends with an all-zero record
    int32_t lineHeight;       // the table's line height, not the face's own measure
};

namespace FB_FontTables {

// The row of a font index 0-3; null for any other index.
const FB_BitmapFontRow* getRow(int32_t index);

// Number of records before the terminating one.
int32_t countGlyphs(const ZTextGlyph* table);

}  // namespace FB_FontTables
