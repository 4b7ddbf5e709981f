// FB_World: the level world: tile definitions, collision shapes, the eight tile layers and the collision and substance grids. Built once at start-up, after the sprite bank.
#pragma once

namespace FB_World {

void init();
void shutdown();

} // namespace FB_World
