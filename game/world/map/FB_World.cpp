// FB_World: nothing to build until levels can be played.
#include "FB_World.h"

namespace FB_World {

void init() {}
void shutdown() {}

} // namespace FB_World
