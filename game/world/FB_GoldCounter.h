// FB_GoldCounter: the gold-dolphin counter at the top right of an action level. It slides in on
// every pickup, stays 3 s and slides out; with all five collected it pulses while in view. It
// animates only while it is drawn.
#pragma once

#include <cstdint>

namespace FB_GoldCounter {

// Level load: count 0, the drawn edge back at the top.
void reset();
// A gold dolphin was picked up: one more, shown, and a laugh at the player (none without one).
void collect();
// Keeps the panel in view (the pause overlay, every frame).
void show();
int32_t getCount();
// The sliding and pulsing step; run by draw.
void animate();
// Action mode only.
void draw();

double getDrawY();
double getSlideY();
double getZoom();

} // namespace FB_GoldCounter
