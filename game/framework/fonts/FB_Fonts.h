// FB_Fonts: the four bitmap fonts every screen, the HUD, the editor and the widgets write with,
// addressed by the font indices of FB_FontTables. Loaded once at start-up from the page
// pictures in the graphics folder and the program's own glyph tables, freed at shutdown.
#pragma once

#include <cstdint>

#include "FB_FontTables.h"

class ZText;

namespace FB_Fonts {

// Makes the four faces in index order. A page picture that fails to load leaves its face in
// place (it draws as the bitmap-font reader draws a face without a page).
void init();
void shutdown();
// The face of an index 0-3; null for any other index or outside init and shutdown.
ZText* getFont(int32_t index);
// The table's line height of an index 0-3 (16, 16, 18, 18), whatever the page holds; 0 for
// any other index.
int32_t getLineHeight(int32_t index);

} // namespace FB_Fonts
