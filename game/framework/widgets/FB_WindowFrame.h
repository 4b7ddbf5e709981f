// FB_WindowFrame: the framed, translucent windows of the in-game overlays and pop-ups, drawn
// from one picture of eight 16 x 16 tiles (four corners, four edges). A screen loads the tiles
// when it is entered and unloads them when it is left.
#pragma once

#include <cstdint>

namespace FB_WindowFrame {

// Makes the tile sheet from "windowframe.png"; a sheet left from an earlier load is freed first.
void load();
// Frees the tile sheet; drawing does nothing until the next load.
void unload();
// A frame covering 16 * (width / 16) by 16 * (height / 16) pixels from (x, y) rounded down
// to even numbers; a remainder below 16 is dropped.
void draw(int32_t x, int32_t y, int32_t width, int32_t height);

} // namespace FB_WindowFrame
