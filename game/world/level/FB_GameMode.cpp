// FB_GameMode: nothing to build until levels can be played.
#include "FB_GameMode.h"

namespace FB_GameMode {

void init() {}
void shutdown() {}

} // namespace FB_GameMode
