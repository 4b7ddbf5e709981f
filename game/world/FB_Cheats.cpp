// FB_Cheats: nothing to build until levels can be played.
#include "FB_Cheats.h"

namespace FB_Cheats {

void init() {}
void shutdown() {}

} // namespace FB_Cheats
