// FB_PlacementList: an ordered vector of placements. Entries are values, so the editor must
// not keep a pointer from get or findNear across an add or remove.
#include "FB_PlacementList.h"

#include <cstddef>

#include "FB_LevelHooks.h"
#include "FB_World.h"

namespace {

// Where a missing player start goes: the designed point, moved inside the level interior
// when the level is smaller, so the start is not dropped when the level is written.
const int32_t PLAYER_START_X = 500, PLAYER_START_Y = 1000;

std::vector<FB_EntityPlacement> g_list;

int32_t insideInterior(int32_t wanted, int32_t levelSide)
{
    const int32_t last = levelSide - FB_CELL_SIZE;
    return wanted > last ? last : wanted;
}

int32_t countType(int32_t type)
{
    int32_t n = 0;
    for (const FB_EntityPlacement& p : g_list)
        n += p.type == type ? 1 : 0;
    return n;
}

} // namespace

namespace FB_PlacementList {

void clear() { g_list.clear(); }

void add(int32_t type, int32_t x, int32_t y)
{
    if (type == FB_ENTITY_GOLD_FISH && countType(FB_ENTITY_GOLD_FISH) >= MAX_GOLD)
        return;
    g_list.emplace_back(type, x, y);
}

FB_EntityPlacement* findNear(int32_t x, int32_t y)
{
    for (FB_EntityPlacement& p : g_list) {
        if (p.isNear(x, y))
            return &p;
    }
    return nullptr;
}

void remove(const FB_EntityPlacement* placement)
{
    for (auto it = g_list.begin(); it != g_list.end(); ++it) {
        if (&*it == placement) {
            g_list.erase(it);
            return;
        }
    }
}

void drawLabels(double camX, double camY)
{
    for (const FB_EntityPlacement& p : g_list)
        p.drawLabel(camX, camY);
}

void ensurePlayerStart()
{
    if (countType(FB_ENTITY_DOLPHIN) == 0)
        add(FB_ENTITY_DOLPHIN, insideInterior(PLAYER_START_X, FB_World::getLevelWidth()),
            insideInterior(PLAYER_START_Y, FB_World::getLevelHeight()));
}

int32_t countHoops() { return countType(FB_ENTITY_HOOP); }

void removeOutsideLevel()
{
    std::vector<FB_EntityPlacement> kept;
    kept.reserve(g_list.size());
    for (const FB_EntityPlacement& p : g_list) {
        if (p.isInsideLevel())
            kept.push_back(p);
    }
    g_list.swap(kept);
}

void spawnAll()
{
    const FB_LevelHooks& hooks = FB_LevelHooksStore::get();
    if (hooks.clearEntities)
        hooks.clearEntities();
    for (const FB_EntityPlacement& p : g_list)
        p.spawn();
}

int32_t count() { return static_cast<int32_t>(g_list.size()); }

FB_EntityPlacement* get(int32_t index)
{
    return index >= 0 && index < count() ? &g_list[static_cast<size_t>(index)] : nullptr;
}

void replaceAll(std::vector<FB_EntityPlacement>& placements) { g_list.swap(placements); }

} // namespace FB_PlacementList
