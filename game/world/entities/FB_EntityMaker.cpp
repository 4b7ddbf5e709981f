// FB_EntityMaker: one installed function pointer.
#include "FB_EntityMaker.h"

#include "ZLog.h"

namespace {

FB_EntityMaker::Make g_make = nullptr;
bool g_toldMissing = false;

} // namespace

namespace FB_EntityMaker {

void install(Make make)
{
    g_make = make;
    g_toldMissing = false;
}

Make getInstalled() { return g_make; }

FB_Entity* make(int32_t type, int32_t x, int32_t y, double vx, double vy, double angle, int32_t var1)
{
    if (!g_make) {
        // Once: a missing maker would otherwise log on every shot of every frame.
        if (!g_toldMissing)
            ZLog::write("Game: no entity maker installed, type %d not made, ERROR", static_cast<int>(type));
        g_toldMissing = true;
        return nullptr;
    }
    return g_make(type, x, y, var1, 0, 0, vx, vy, angle, 0, 0, 0, 0, 0);
}

} // namespace FB_EntityMaker
