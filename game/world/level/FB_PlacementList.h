// FB_PlacementList: the loaded level's ordered placements. Order matters: placements spawn,
// draw their labels and are found in list order, and the file keeps it. The level reader
// replaces the whole list at once; play never changes it.
#pragma once

#include <cstdint>
#include <vector>

#include "FB_EntityPlacement.h"

namespace FB_PlacementList {

// Most gold dolphins add lets a level hold.
const int32_t MAX_GOLD = 5;

void clear();
// Appends a placement (every other field 0); nothing when it would be a sixth gold dolphin.
void add(int32_t type, int32_t x, int32_t y);
// The first placement near the point, or null.
FB_EntityPlacement* findNear(int32_t x, int32_t y);
// Deletes that placement (the editor's "DELETE"); nothing when it is not in the list.
void remove(const FB_EntityPlacement* placement);
void drawLabels(double camX, double camY);
// Adds a player start at (500, 1000), each side moved inside the level interior when the
// level is smaller, when no placement has type 0.
void ensurePlayerStart();
int32_t countHoops();
void removeOutsideLevel();
// Clears the entity grid (through the hook), then spawns every placement in order.
void spawnAll();

int32_t count();
// The placement at index, or null.
FB_EntityPlacement* get(int32_t index);
// The level reader's commit: the list becomes exactly these placements.
void replaceAll(std::vector<FB_EntityPlacement>& placements);

} // namespace FB_PlacementList
