// FB_EntityGrid: the level's entities in cells of 144 pixels. Made at start-up, emptied with its entities at shutdown.
#pragma once

namespace FB_EntityGrid {

void init();
void shutdown();

} // namespace FB_EntityGrid
