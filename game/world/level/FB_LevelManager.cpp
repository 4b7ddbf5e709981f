// FB_LevelManager: nothing to build until levels can be played.
#include "FB_LevelManager.h"

namespace FB_LevelManager {

void init() {}
void shutdown() {}

} // namespace FB_LevelManager
