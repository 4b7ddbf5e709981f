// FB_GameMode: the game mode of the loaded level, which decides how it is won and lost.
// Set by a level load and by the editor's "Game Mode" dialog.
#pragma once

#include <cstdint>

enum {
    FB_MODE_ACTION = 0,
    FB_MODE_STUNT = 1,
    FB_MODE_RACE = 2
};

namespace FB_GameMode {

// Mode action.
void init();
void shutdown();
int32_t getMode();
void setMode(int32_t mode);
// 0-2; a level file with any other value is refused.
bool isValidMode(int32_t mode);

} // namespace FB_GameMode
