// The backdrop of the game select, level select and options screens: a dark fill between a
// top bar and a bottom bar, each bar edged with a white line, on the primitive picture.
#pragma once

#include <cstdint>

// top and bottom are the bars' heights; fill covers the screen between the bars that are drawn.
void drawMenuBackdrop(int32_t top, int32_t bottom, bool fill, bool topBar, bool bottomBar);
