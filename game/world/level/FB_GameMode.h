// FB_GameMode: the game mode of the current level (action, stunt or race).
#pragma once

namespace FB_GameMode {

void init();
void shutdown();

} // namespace FB_GameMode
