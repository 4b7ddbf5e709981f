// FB_HurtSound: the player's squeal when it takes damage: a loss of 5 or more, in one frame or
// summed over consecutive frames, squeals at most twice a second. Silent without a player.
#pragma once

namespace FB_HurtSound {

// Game state enter.
void reset();
// Game state leave: nothing to do.
void onLeave();
// Each frame the level runs without an overlay.
void update();
// Squeals since the last reset (tests).
int getSquealCount();

} // namespace FB_HurtSound
