// FB_EntityMaker: how the code below the entity factory (the player's weapons, the enemies'
// shots) makes entities: through the one maker the game world installs above it, the entity
// factory, so that whatever the factory does for a type reaches shots too. Without a maker
// nothing is made.
#pragma once

#include <cstdint>

class FB_Entity;

// The type numbers of the entities made during play, as the factory knows them.
enum {
    FB_TYPE_LASER1 = 1,
    FB_TYPE_LASER2 = 2,
    FB_TYPE_MISSILE1 = 4,
    FB_TYPE_TURRET_LASER = 7,
    FB_TYPE_BOMB = 11,
    FB_TYPE_EVIL_LASER1 = 15,
    FB_TYPE_TORPEDO1 = 19,
    FB_TYPE_LASER_SWORD = 20,
    FB_TYPE_BULLET = 21,
    FB_TYPE_POWER_LASER = 23
};

namespace FB_EntityMaker {

// The factory's signature: type, position, variables 1-3, velocity, angle, variables 4-8.
typedef FB_Entity* (*Make)(int32_t type, int32_t x, int32_t y, int32_t var1, int32_t var2, int32_t var3, double vx,
                           double vy, double angle, int32_t var4, int32_t var5, int32_t var6, int32_t var7,
                           int32_t var8);

// Replaces the maker; null removes it.
void install(Make make);
Make getInstalled();
// A new entity of the type at whole pixels, with var1 and every other variable 0; null when
// no maker is installed (one log line, once) or the maker makes none. The caller owns it.
FB_Entity* make(int32_t type, int32_t x, int32_t y, double vx, double vy, double angle, int32_t var1 = 0);

} // namespace FB_EntityMaker
