// FB_StuntScore: the tricks of stunt levels. It watches the player's dolphin every frame, names
// each trick in a line of text at the bottom of the screen, adds its points to the jump's total,
// multiplies the total by the quality of the water entry and banks it into the level score at
// the landing. A short hop followed by more short hops is a glide, scored by its length.
// Touching a wall spoils the jump: it banks nothing.
//
// Active in stunt levels and, with the "Show Tricks" cheat, in every mode. Totals are worked out
// in 64 bits and held at 2,147,483,647. Nothing here allocates after start-up: the text lines
// are fixed buffers, so the per-frame step stays allocation-free.
#pragma once

#include <cstdint>

namespace FB_StuntScore {

// Entering the game state: best trick 0, ground values, then resetTricks.
void reset();
// The per-jump values (a take-off that starts no glide).
void resetTricks();
void onLeave();
bool isActive();
// Once per game update while no overlay is open; nothing when not active.
void update();
// After the exit arrow; nothing when not active.
void draw();

// Counted whether or not the module is active; only resetTricks clears them.
void countHoop();
void countLaserShot();
void setHitWall();

int32_t getBestTrick();
// The running total of the current jump or glide.
int32_t getPoints();
bool isGliding();
int32_t getLineCount();
// Line i of the trick text; "" outside the lines.
const char* getLine(int32_t i);

} // namespace FB_StuntScore
