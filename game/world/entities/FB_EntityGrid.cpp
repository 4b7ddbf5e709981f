// FB_EntityGrid: nothing to build until levels can be played.
#include "FB_EntityGrid.h"

namespace FB_EntityGrid {

void init() {}
void shutdown() {}

} // namespace FB_EntityGrid
