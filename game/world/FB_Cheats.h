// FB_Cheats: the 23 cheats the player earns by progress in the results store. Each changes one
// rule of play while it is on; the parts that honour a cheat ask isOn when they act. The
// switches live only in memory: every run starts with all of them off.
#pragma once

#include <cstdint>
#include <string>

enum {
    FB_CHEAT_INVINCIBLE = 0,
    FB_CHEAT_MINI_DOLPHIN = 1,
    FB_CHEAT_BIG_DOLPHIN = 2,
    FB_CHEAT_MINI_ENEMIES = 3,
    FB_CHEAT_BIG_ENEMIES = 4,
    FB_CHEAT_LOW_GRAVITY = 5,
    FB_CHEAT_HIGH_GRAVITY = 6,
    FB_CHEAT_FLYING_DOLPHIN = 7,
    FB_CHEAT_SUPER_LASER = 8,
    FB_CHEAT_CLOAKED_DOLPHIN = 9,
    FB_CHEAT_FAST_DOLPHIN = 10,
    FB_CHEAT_SLOW_DOLPHIN = 11,
    FB_CHEAT_ENEMIES_RUN_AWAY = 12,
    FB_CHEAT_CLOAKED_ENEMIES = 13,
    FB_CHEAT_RUDDER_CONTROL = 14,
    FB_CHEAT_NO_ENEMIES = 15,
    FB_CHEAT_INVINCIBLE_ENEMIES = 16,
    FB_CHEAT_HOMING_TORPEDO = 17,
    FB_CHEAT_4X_DAMAGE = 18,
    FB_CHEAT_MACHINE_GUN = 19,
    FB_CHEAT_LASER_SWORD = 20,
    FB_CHEAT_NO_TIME_LIMIT = 21,
    FB_CHEAT_SHOW_TRICKS = 22,
    FB_CHEAT_COUNT = 23
};

struct FB_Cheat {
    std::string name;
    bool on = false;
};

// What the unlock rules read from the results store.
struct FB_CheatProgress {
    int32_t goldDolphins;        // gold dolphins over the action levels
    int32_t clearedLevels;       // action levels with every counted enemy destroyed
    int32_t progressA, progressB, progressC;
};

namespace FB_Cheats {

// Builds the 23 cheats, all off, and lets the world's gravity ask them.
void init();
void shutdown();
int32_t count();
// The display text; "" outside 0-22.
std::string getName(int32_t index);
// Outside 0-22 (or before init): false, and setOn does nothing.
bool isOn(int32_t index);
void setOn(int32_t index, bool on);
// The cheat's rule over the results store's progress now; false outside 0-22.
bool isUnlocked(int32_t index);
// The rule itself, over given progress values.
bool isUnlockedWith(int32_t index, const FB_CheatProgress& progress);
FB_CheatProgress readProgress();
bool anyUnlocked();
bool anyOn();
// "Cheats On - Doesn't Count" at the top of the screen while any cheat is on.
void drawNotice();

} // namespace FB_Cheats
