// FB_LevelHooks: what the level modules need from the parts of the game above them (the
// in-game state, the cheats, the entity factory and grid, the comic screen, the HUD). The
// game world installs the hooks at start-up; until then, and for any hook left empty, the
// level modules go on as if the answer were "none", zero or false. This keeps the level
// library free of the entities and the front end, so it can be tested and fuzzed alone.
#pragma once

#include <cstdint>

class FB_EntityPlacement;

struct FB_LevelHooks {
    // In-game state: the running level's play time, score and percentage of counted enemies
    // destroyed; deleting every entity (and zeroing the enemy total) before a level spawns.
    double (*getPlayTime)() = nullptr;
    int32_t (*getScore)() = nullptr;
    int32_t (*enemiesDestroyedPercent)() = nullptr;
    void (*clearEntities)() = nullptr;
    // The help page that opens with the game when it is next entered.
    void (*showHelpOnEnter)(int32_t helpType) = nullptr;
    // Makes the placement's entity, adds it to the entity grid and counts it when it is a
    // counted enemy. The cheat rule (no enemies) is applied before this is called.
    void (*spawnPlacement)(const FB_EntityPlacement& placement) = nullptr;
    // The entity grid takes the size of a newly loaded level.
    void (*resizeEntityGrid)(double width, double height) = nullptr;

    // The player's dolphin: false when the level has none. x, y: its centre; radius: its
    // bounding radius.
    bool (*getPlayer)(double& x, double& y, double& radius, bool& dead) = nullptr;

    // Cheats.
    bool (*anyCheatOn)() = nullptr;
    bool (*isCheatOn)(int32_t cheat) = nullptr;
    bool (*isCodeUnlocked)() = nullptr;

    // Comic screen: the comic to show and the action level it leads to (-1: the logo intro).
    void (*setComic)(int32_t comic, int32_t nextLevel) = nullptr;

    // HUD and stunt scoring.
    void (*resetGoldCounter)() = nullptr;
    // A level start forgets the previous level's player.
    void (*resetPlayer)() = nullptr;
    int32_t (*getGoldCount)() = nullptr;
    int32_t (*getBestTrick)() = nullptr;
};

namespace FB_LevelHooksStore {

// Replaces every hook at once; a default-built value removes them all.
void install(const FB_LevelHooks& hooks);
const FB_LevelHooks& get();

} // namespace FB_LevelHooksStore

// Shorthands with the "none" answers.
namespace FB_LevelHook {

double playTime();
int32_t score();
bool cheatOn(int32_t cheat);
bool anyCheatOn();
bool player(double& x, double& y, double& radius, bool& dead);

} // namespace FB_LevelHook
