// FB_PlayerRef: one pointer and whether this module owns what it points to.
#include "FB_PlayerRef.h"

#include "FB_Entity.h"

namespace {

FB_Entity* g_player = nullptr;
bool g_owned = false;

// Forget first, then delete: the entity's destructor asks this module to forget it again.
void freeOwned()
{
    FB_Entity* old = g_owned ? g_player : nullptr;
    g_player = nullptr;
    g_owned = false;
    delete old;
}

} // namespace

namespace FB_PlayerRef {

void setPlayer(FB_Entity* dolphin)
{
    if (dolphin == g_player)
        return;
    freeOwned();
    g_player = dolphin;
}

FB_Entity* getPlayer() { return g_player; }

void reset() { freeOwned(); }

void shutdown() { freeOwned(); }

bool takeUnhooked(FB_Entity* entity)
{
    if (!entity || entity != g_player)
        return false;
    g_owned = true;
    return true;
}

bool ownsPlayer() { return g_owned; }

void forget(const FB_Entity* entity)
{
    if (entity && entity == g_player) {
        g_player = nullptr;
        g_owned = false;
    }
}

} // namespace FB_PlayerRef
