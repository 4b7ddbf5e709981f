// FB_PlayerHooks: the installed answers, or none.
#include "FB_PlayerHooks.h"

namespace {

FB_PlayerHooks::CheatQuery g_cheatQuery = nullptr;
FB_PlayerHooks::Event g_hitWall = nullptr;
FB_PlayerHooks::Event g_laserShot = nullptr;

} // namespace

namespace FB_PlayerHooks {

void setCheatQuery(CheatQuery query) { g_cheatQuery = query; }
// With no query installed every cheat reads as off.
bool isCheatOn(int32_t cheat) { return g_cheatQuery && g_cheatQuery(cheat); }

void setStuntHooks(Event hitWall, Event laserShot)
{
    g_hitWall = hitWall;
    g_laserShot = laserShot;
}

void tellHitWall()
{
    // Without an installed hook the event is simply not passed on.
    if (g_hitWall)
        g_hitWall();
}

void tellLaserShot()
{
    if (g_laserShot)
        g_laserShot();
}

} // namespace FB_PlayerHooks
