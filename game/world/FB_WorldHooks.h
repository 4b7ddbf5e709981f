// FB_WorldHooks: connects the level modules to the in-game state, the cheats, the entity
// factory and grid and the player reference, which all sit above the level library, and the
// weapons and enemy shots below to the entity factory. The program installs them once at
// start-up, before the level lists are built.
#pragma once

#include "FB_PickupHooks.h"

struct FB_LevelHooks;

namespace FB_WorldHooks {

// The level hooks this library answers; the program adds its own (the comic screen) before
// installing them.
FB_LevelHooks levelHooks();
// The pickups' hooks: the gold counter, the player's weapons and hoops, race goals and tricks.
FB_PickupHooks::Hooks pickupHooks();
void install();

} // namespace FB_WorldHooks
