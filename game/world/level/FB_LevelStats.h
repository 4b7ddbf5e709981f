// FB_LevelStats: the results store "completedlevels" in the user folder.
#pragma once

namespace FB_LevelStats {

void init();
void shutdown();

} // namespace FB_LevelStats
