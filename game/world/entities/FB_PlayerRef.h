// FB_PlayerRef: where the rest of the game finds the player's dolphin (controllers, pickups,
// hoops, goals, HUD, stunt scoring, the score cheer). A level may have no player: every reader
// must cope with getPlayer answering null.
//
// While the dolphin is in play the entity grid owns it. When it leaves the grid (it died and
// was removed, or the grid was cleared or resized) the grid hands it over here instead of
// deleting it, so that its state (dead, say) stays readable; the reference then owns it and
// frees it at the next reset, when another dolphin replaces it, or at shutdown.
#pragma once

class FB_Entity;

namespace FB_PlayerRef {

// The entity factory, when it makes the dolphin. A replaced dolphin that the reference owns
// is freed.
void setPlayer(FB_Entity* dolphin);
// The current dolphin, or null (before the first level, after reset, or in a level without a
// player start).
FB_Entity* getPlayer();
// Level start: no player; an owned dolphin is freed.
void reset();
// Frees an owned dolphin and forgets the player.
void shutdown();

// The grid's hand-over: when entity is the current player, the reference takes it (true);
// otherwise the caller keeps it (false).
bool takeUnhooked(FB_Entity* entity);
// The reference owns the dolphin it points to.
bool ownsPlayer();
// A dolphin being deleted: forget it when it is the player.
void forget(const FB_Entity* entity);

} // namespace FB_PlayerRef
