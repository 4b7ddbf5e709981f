// FB_LevelManager: the four level lists (action, stunt, race, custom) and the level being played.
#pragma once

namespace FB_LevelManager {

void init();
void shutdown();

} // namespace FB_LevelManager
