// FB_PlayerHooks: what the player's modules need from modules above them. The cheats live with
// the in-game state and the stunt scoring above the player; each installs its answer here.
// Without a hook no cheat is on and the stunt scoring is not told.
#pragma once

#include <cstdint>

// The cheats the player's modules read (the same indices as the cheat list).
enum {
    FB_PLAYER_CHEAT_INVINCIBLE = 0,
    FB_PLAYER_CHEAT_MINI_DOLPHIN = 1,
    FB_PLAYER_CHEAT_BIG_DOLPHIN = 2,
    FB_PLAYER_CHEAT_FLYING_DOLPHIN = 7,
    FB_PLAYER_CHEAT_SUPER_LASER = 8,
    FB_PLAYER_CHEAT_CLOAKED_DOLPHIN = 9,
    FB_PLAYER_CHEAT_FAST_DOLPHIN = 10,
    FB_PLAYER_CHEAT_SLOW_DOLPHIN = 11,
    FB_PLAYER_CHEAT_RUDDER_CONTROL = 14,
    FB_PLAYER_CHEAT_HOMING_TORPEDO = 17,
    FB_PLAYER_CHEAT_4X_DAMAGE = 18,
    FB_PLAYER_CHEAT_MACHINE_GUN = 19,
    FB_PLAYER_CHEAT_LASER_SWORD = 20
};

namespace FB_PlayerHooks {

typedef bool (*CheatQuery)(int32_t cheat);
void setCheatQuery(CheatQuery query);
bool isCheatOn(int32_t cheat);

// The stunt scoring: the player touched a wall; a plain laser shot was fired.
typedef void (*Event)();
void setStuntHooks(Event hitWall, Event laserShot);
void tellHitWall();
void tellLaserShot();

} // namespace FB_PlayerHooks
