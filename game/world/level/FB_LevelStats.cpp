// FB_LevelStats: nothing to build until levels can be played.
#include "FB_LevelStats.h"

namespace FB_LevelStats {

void init() {}
void shutdown() {}

} // namespace FB_LevelStats
