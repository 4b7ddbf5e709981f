// FB_Cheats: the cheat list, all switched off at start-up.
#pragma once

namespace FB_Cheats {

void init();
void shutdown();

} // namespace FB_Cheats
