// FB_LevelHooks: one store of hooks, read through shorthands that answer "none" without one.
#include "FB_LevelHooks.h"

namespace {

FB_LevelHooks g_hooks;

} // namespace

namespace FB_LevelHooksStore {

void install(const FB_LevelHooks& hooks) { g_hooks = hooks; }
const FB_LevelHooks& get() { return g_hooks; }

} // namespace FB_LevelHooksStore

namespace FB_LevelHook {

double playTime() { return g_hooks.getPlayTime ? g_hooks.getPlayTime() : 0.0; }
int32_t score() { return g_hooks.getScore ? g_hooks.getScore() : 0; }
bool cheatOn(int32_t cheat) { return g_hooks.isCheatOn && g_hooks.isCheatOn(cheat); }
bool anyCheatOn() { return g_hooks.anyCheatOn && g_hooks.anyCheatOn(); }

bool player(double& x, double& y, double& radius, bool& dead)
{
    x = y = radius = 0;
    dead = false;
    return g_hooks.getPlayer && g_hooks.getPlayer(x, y, radius, dead);
}

} // namespace FB_LevelHook
