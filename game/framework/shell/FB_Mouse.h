// FB_Mouse: the game's view of the mouse for one frame. A snapshot of the position and the two
// buttons is taken once at the start of every frame; the press and release edges compare it
// with the previous frame and consume nothing, so every asker in a frame sees the same edges.
// The system cursor stays hidden for the whole run and the game draws its own cursor, in the
// shape the current screen or widget chose, as the last thing of every frame.
#pragma once

#include <cstdint>

enum {
    FB_CURSOR_ARROW = 0,
    FB_CURSOR_CROSSHAIR = 1,
    FB_CURSOR_HAND = 2
};

namespace FB_Mouse {

// Clears the state and hides the system cursor.
void init();
// Shows the system cursor again.
void shutdown();
// Takes this frame's snapshot; second step of every update.
void poll();

int32_t getX();
int32_t getY();
bool isLeftDown();
bool leftPressed();
bool leftReleased();
bool isRightDown();
bool rightPressed();
bool rightReleased();

void setArrowCursor();
void setCrosshairCursor();
void setHandCursor();
int32_t getCursorKind();
// Draws the cursor of the current kind; last step of every render. The cursor sprites live in
// the sprite bank, so this one is built with the media library (FB_MouseCursor.cpp).
void drawCursor();

} // namespace FB_Mouse
