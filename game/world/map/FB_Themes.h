// FB_Themes: the tile-set switch. Five themes each name the pictures of the seven tile-set
// sheets of the sprite bank, so the same tile codes draw the sunset, snow, volcano or alien
// variant of every tile. Every theme's picture for a slot shares the size and frame layout of
// the others: the sheets are cut once, from the start-up theme.
#pragma once

#include <cstdint>

namespace FB_Themes {

const int32_t THEME_COUNT = 5;
const int32_t SLOT_COUNT = 7;

// Fills the theme table and selects theme 4, loading its pictures into the seven sheets. The
// sprite bank calls it once all its sheets exist and before it cuts the tile-set sheets.
void init();
// Loads the theme's pictures into the sheets whose file changes; selecting the current theme
// again loads nothing. An index outside 0-4 selects theme 0 (only a damaged level file can
// give one).
void selectTheme(int32_t index);
// The theme after the current one, 4 wrapping to 0 (the editor's "Change Tile Set").
void nextTheme();
// The current theme, -1 before the first selection.
int32_t getTheme();
void shutdown();

} // namespace FB_Themes
